/*
 * Tells whether a pair's styles have reached their limit and turns stored names into shown ones.
 */
#include "styles/StyleMap.h"

namespace styles {

namespace {

// "標準設定" in Shift-JIS.
constexpr std::string_view kJapaneseDefaultName = "\x95\x57\x8F\x80\x90\xDD\x92\xE8";

} // namespace

bool IsStyleMapFull(const StyleMap& styles)
{
    // The default style counts too, so 19 named styles beside it fill the map.
    return styles.size() >= kMaxStylesPerPair;
}

std::string DefaultStyleDisplayName(int languageIndex)
{
    return std::string(languageIndex == 0 ? std::string_view("Default") : kJapaneseDefaultName);
}

std::string StyleDisplayName(std::string_view storedName, int languageIndex)
{
    return storedName.empty() ? DefaultStyleDisplayName(languageIndex) : std::string(storedName);
}

} // namespace styles
