// Small operations on narrow (code page 932) strings that the client library shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace client {

// Equal when lower-cased in ASCII; other bytes compare as they stand.
bool StringsEqualNoCase(std::string_view a, std::string_view b);

// A copy without trailing ASCII white space. The scan from the end stops at a byte with its
// high bit set, so the second byte of a Shift-JIS character is never taken for a blank.
std::string TrimTrailingSpaces(std::string_view text);

// The last `count` bytes of the text, or all of it when it is shorter.
std::string RightSubstring(std::string_view text, std::size_t count);

} // namespace client
