// Turns a stored translation-style name into the name shown to the user: the default
// style, stored with the empty name, shows as "標準設定" in every interface language.
#pragma once

#include <string>
#include <string_view>

namespace client {

class StyleNameConverter {
public:
    StyleNameConverter() = default;
    virtual ~StyleNameConverter() = default;

    // Narrow (Shift-JIS) names; the pair is accepted for every caller and changes nothing.
    std::string ToDisplayName(std::string_view languagePair, std::string_view storedName) const;
};

} // namespace client
