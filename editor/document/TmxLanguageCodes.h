// The language names of the engines and the two-letter codes of TMX files, both ways, and
// the UTC time stamps of a TMX header.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace editor {

// The code of an English language name, matched exactly; "en" for a name not known.
std::u16string LanguageNameToCode(std::u16string_view name);
// The English name of a code's first two letters, in any case; "English" for a code not known.
std::u16string LanguageCodeToName(std::u16string_view code);
// The time in UTC as TMX writes it: "20040203T090507Z".
std::u16string UtcTimeStamp(std::time_t time);

} // namespace editor
