// What a translation chain reads of the request it serves: the markup switches, the names
// of the engine's dictionaries and the request's own list of them, the pre- and post-edit
// rule files, and whether e-mail quotation marks are blanked at line starts. The engine
// server implements it over the user's preferences.
#pragma once

#include "engine/enja/front/DictSourceStore.h"
#include "engine/framework/MarkupPreferences.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace enja {

class RequestPreferences : public framework::MarkupPreferences, public DictionaryNameSource {
public:
    // The rule files, as the user's preferences name them; empty when none is in use.
    virtual std::filesystem::path PreEditRuleFile() const = 0;
    virtual std::filesystem::path PostEditRuleFile() const = 0;
    // "HandleInputEMailPrefixes"; nothing when the preference is absent.
    virtual std::optional<int> HandleInputEMailPrefixes() const = 0;
    // The request's dictionary names; a dictionary's client id is its position.
    virtual std::vector<std::u16string> DictionaryNames() const = 0;
};

} // namespace enja
