// The name of a language pair ("Chinese to English") as the user reads it in the interface
// language: "中国語から英語へ" in Japanese, "chino a inglés" in Spanish. The text is UTF-16,
// as the client framework's other display names are: the Spanish letters have no place in
// the narrow (Shift-JIS) code page.
#pragma once

#include <string>
#include <string_view>

namespace client {

// For the 90 pairs of two different languages of the suite (exact, case-sensitive narrow
// names); any other name is given back as it stands, widened from the ANSI code page.
std::u16string GetLanguagePairDisplayName(std::string_view pairName);

} // namespace client
