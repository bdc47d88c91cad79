// What a new style starts from: the 20-style limit checked before any dialog, and the
// preferences of the source the new-style dialog names, either a style of the pair (its own
// object, which storing does not change) or a template file, loaded over the default style
// and rid of the dictionaries this engine cannot find. A template that does not load makes
// no style.
#pragma once

#include "styles/StyleMap.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace styles {

// The alert text when the pair holds as many styles as it may; none while New may run.
std::optional<std::u16string> RefusalOfNewStyle(const StyleMap& styles, int languageIndex);


struct NewStyleSource {
    com::ComPtr<IDispatch> preferences; // null when the source gives none
    std::u16string refusal;             // then the alert text
};

// The preferences for a new style made from `source`: a stored style's name or a template's
// address.
NewStyleSource SourceOfNewStyle(const StyleMap& styles, std::string_view source, int languageIndex);

} // namespace styles
