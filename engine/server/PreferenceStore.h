// A translation preference set as the engine's preferences object holds it: the ordered
// name/value pairs, the change count that grows by one with every effective change, and the
// dirty flag that says whether the set changed since it was last saved or started anew.
// One lock guards all three, so one set may be read and changed from several threads.
#pragma once

#include "engine/server/PreferenceRecord.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class PreferenceStore {
public:
    // The value, or nothing when the name is not in the set.
    std::optional<std::u16string> Get(std::u16string_view name) const;
    // Stores the pair; a value equal to the one already there changes nothing. E_INVALIDARG,
    // with nothing changed, for a name or value longer than kMaxPreferenceLength.
    HRESULT Put(std::u16string_view name, std::u16string_view value);
    // Removes the name; false, with nothing changed, when it is not in the set.
    bool Clear(std::u16string_view name);
    // Removes every name; an empty set stays as it is, change count included.
    void ClearAll();

    // The names in the set's order.
    std::vector<std::u16string> Names() const;
    PreferenceMap Values() const;

    ULONG ChangeCount() const;
    // Marks the set changed: the count grows by one and the set is dirty.
    void IncrementChangeCount();
    bool IsDirty() const;
    void ClearDirty();

    // Writes the set's record. With `clearDirty`, a successful write clears the dirty flag
    // unless the set changed while it was being written.
    HRESULT Save(IStream* stream, bool clearDirty);
    // Replaces the set with a whole record and, with `countChange`, counts the change; a
    // damaged record fails (see LoadPreferenceRecord) and leaves the set, its count and its
    // flag as they were.
    HRESULT Load(IStream* stream, bool countChange = true);

private:
    void CountChange(); // with the lock held

    mutable std::mutex lock_;
    PreferenceMap values_;
    ULONG changeCount_ = 0;
    bool dirty_ = false;
};

} // namespace server
