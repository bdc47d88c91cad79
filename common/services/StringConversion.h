// Conversions between narrow text in a code page (0: the ANSI code page, 932) and UTF-16.
// The string conversions stop at the text's first zero; the conversion of bytes (a file's
// text) takes every byte, a zero too. A code page the text layer does not convert gives
// the empty string, as the system's conversion writes nothing for it.
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <string_view>

namespace client {

std::u16string NarrowToWideString(std::string_view text, UINT codePage = 0);
// All of the bytes, a zero among them kept as a character of the text.
std::u16string BytesToWideString(std::string_view bytes, UINT codePage);
std::string WideToNarrowCodePage(std::u16string_view text, UINT codePage);
std::string WideToNarrow(std::u16string_view text);

} // namespace client
