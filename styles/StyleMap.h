// The translation styles of one language pair as the style manager holds them: each style's
// stored name (code page 932; the default style's is empty) with its engine preferences
// object, ordered by the names' bytes so that the default style comes first.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace styles {

// At most this many styles per language pair, the default style included.
inline constexpr std::size_t kMaxStylesPerPair = 20;
// The longest style name the name fields take, in characters.
inline constexpr int kMaxStyleNameLength = 32;

struct StyleEntry {
    std::string name;                    // as stored
    com::ComPtr<IDispatch> preferences;  // serves ITranslationPreferences2
};

// std::string compares as unsigned bytes, which is the order the styles are shown in.
using StyleMap = std::map<std::string, StyleEntry>;

// True when no further style may be made beside those of the map.
bool IsStyleMapFull(const StyleMap& styles);

// "Default" in the English interface (language index 0), "標準設定" otherwise; code page 932.
std::string DefaultStyleDisplayName(int languageIndex);
// The name a style is shown under: its stored name, the default style's display name for the
// empty one.
std::string StyleDisplayName(std::string_view storedName, int languageIndex);

} // namespace styles
