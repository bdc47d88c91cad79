// Names of languages and code pages as the user reads them, in the current interface
// language. A key that the tables do not hold is shown as it stands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace client {

// The display name of an English language name ("Japanese" -> "日本語" in a Japanese
// interface); exact, case-sensitive match.
std::u16string LanguageDisplayName(std::string_view englishName);

// The display name of a code page given as its decimal text ("932", "037").
std::u16string CodePageDisplayName(std::string_view codePage);

// The code pages that have a display name, as their decimal texts, in table order.
std::size_t CodePageDisplayNameCount();
std::string_view CodePageDisplayNameKey(std::size_t index);

} // namespace client
