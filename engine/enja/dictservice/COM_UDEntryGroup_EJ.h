// One user-dictionary entry as it travels between the file object, its iterators and the
// browsing service: a copy of the entry behind IUDEntryGroup, with range-checked setters
// that mark it changed, comparison, validation with reports to the client, and the
// reading of any IUDEntryGroup back into an entry.
#pragma once

#include "engine/enja/dictservice/InternalComObject.h"
#include "engine/enja/userdict/UDFileInterfaces.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"

#include <limits>
#include <mutex>

namespace enja {

class COM_UDEntryGroup_EJ final : public InternalComObject<COM_UDEntryGroup_EJ, IUDEntryGroup> {
public:
    IUDEntryGroup_METHODS

    // A copy of the entry held.
    UDEntryInOSS_EX Entry();

private:
    friend class com::ComObject<COM_UDEntryGroup_EJ, IUDEntryGroup>;
    explicit COM_UDEntryGroup_EJ(UDEntryInOSS_EX entry = {}) : entry_(std::move(entry)) {}

    HRESULT GetText(const std::u16string& field, BSTR* text);
    HRESULT SetText(std::u16string& field, BSTR text);
    template <class Field>
    HRESULT GetNumber(const Field& field, LONG* value);
    // Refuses a value outside [lowest, highest]; without bounds any LONG is taken.
    template <class Field>
    HRESULT SetNumber(Field& field, LONG value, LONG lowest = std::numeric_limits<LONG>::min(),
                      LONG highest = std::numeric_limits<LONG>::max());

    std::mutex lock_;
    UDEntryInOSS_EX entry_;
};

// The entry of any IUDEntryGroup, read field by field through the interface; throws the
// HRESULT of a failing read.
UDEntryInOSS_EX UDEntryFromGroup(IUDEntryGroup* group);

// A new entry object holding a copy of the entry.
com::ComPtr<IUDEntryGroup> MakeEntryGroup(const UDEntryInOSS_EX& entry);

} // namespace enja
