// The romanised length of a translation's surface: the byte length, in romanised
// Japanese, of the text a dictionary translation shows once converted to kana and to the
// translator's width of letters and digits. Clients receive it with every translated word.
// Also the text of a translation that asks for the English word itself to be shown.
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <string_view>

namespace enja {

// A stored translation beginning with this marker shows the English word in its place.
inline constexpr std::string_view kUseSurfaceForm = "zxqUSE_SURFACE_FORM";

// The English word in braces followed by the rest of the translation after the marker,
// with a blank before the closing brace when the word is all ASCII and a rest follows.
std::string SurfaceFormText(std::string_view storedText, std::string_view englishWord);

// The romanised length of a stored translation of the given English word under a width
// mode (0 keep, 1 half-width, 2 full-width letters and digits); at most 0xFFFE, because
// 0xFFFF means that a word has no length.
WORD TranslationSurfaceLength(std::string_view storedText, std::string_view englishWord, int widthMode);

} // namespace enja
