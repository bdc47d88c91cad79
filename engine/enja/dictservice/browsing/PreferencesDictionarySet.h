// The dictionaries a browsing client's preferences select, as the engine has them open:
// the configuration the preferences' record holds (built when the set has none, with no
// error object and a missing system dictionary allowed), its open dictionaries in search
// order and its table of names and identifiers. A client's set that is not the engine's
// own is first copied into a private set. The record is shared: result entries keep the
// table, and with it the configuration, alive after the look-up has ended.
#pragma once

#include "common/services/DictionaryIDTable.h"
#include "engine/enja/dict/Handles.h"
#include "platform/com/Dispatch.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

struct DecorePrefs;

class PreferencesDictionarySet {
public:
    // Throws the failure to copy the set or to build its configuration.
    explicit PreferencesDictionarySet(IDispatch* preferences);

    const std::vector<Dictionary_EX>& Dictionaries() const;
    // The table of names (code page 932) and identifiers, sharing the record.
    std::shared_ptr<const client::DictionaryIDTable> Names() const;

    // The open dictionary a client's name denotes: a system dictionary's file name
    // (".SDEJ" in any case) counts as its "builtin://" name, ASCII letters in any case.
    // Throws E_INVALIDARG when no open dictionary has the name.
    Dictionary_EX FindOpenDictionaryByName(std::u16string_view name) const;

private:
    std::shared_ptr<const DecorePrefs> record_;
};

// The form in which preferences list a client's dictionary name: a name ending in ".SDEJ"
// (any case) that is not already a "builtin://" name becomes one.
std::string CanonicalDictionaryName(std::string_view name);

} // namespace enja
