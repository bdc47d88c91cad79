// What a translation chain reads of the request it serves: the markup switches, the names
// of the engine's dictionaries and the request's own list of them, the pre- and post-edit
// rule files, whether e-mail quotation marks are blanked at line starts, how a translated
// page is prepared for display, and the engine object the markup chain's tag translator
// keeps alive. The engine server implements it over the user's preferences.
#pragma once

#include "engine/enja/front/DictSourceStore.h"
#include "engine/framework/MarkupPreferences.h"

#include "platform/com/Unknown.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace enja {

// What the markup chain's start-of-body stage is given: the page's base address (which is
// also the page's own address for its frames and fragment links) and the link prefix that
// frames are fetched through; empty texts leave the page as it is.
struct StartOfBodySetting {
    std::u16string baseAddress;
    std::u16string linkPrefix;
};

class RequestPreferences : public framework::MarkupPreferences, public DictionaryNameSource {
public:
    // The rule files, as the user's preferences name them; empty when none is in use.
    virtual std::filesystem::path PreEditRuleFile() const = 0;
    virtual std::filesystem::path PostEditRuleFile() const = 0;
    // "HandleInputEMailPrefixes"; nothing when the preference is absent.
    virtual std::optional<int> HandleInputEMailPrefixes() const = 0;
    // The request's dictionary names; a dictionary's client id is its position.
    virtual std::vector<std::u16string> DictionaryNames() const = 0;
    // The base address and link prefix of an HTML page; none unless told.
    virtual StartOfBodySetting StartOfBody() const { return {}; }
    // The engine object the markup chain's tag translator holds; none unless told.
    virtual IUnknown* EngineInterface() const { return nullptr; }
};

} // namespace enja
