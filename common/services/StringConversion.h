// Conversions between narrow text in a code page (0: the ANSI code page, 932) and UTF-16.
// Both stop at the text's first zero. A code page the text layer does not convert gives
// the empty string, as the system's conversion writes nothing for it.
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <string_view>

namespace client {

std::u16string NarrowToWideString(std::string_view text, UINT codePage = 0);
std::string WideToNarrowCodePage(std::u16string_view text, UINT codePage);
std::string WideToNarrow(std::u16string_view text);

} // namespace client
