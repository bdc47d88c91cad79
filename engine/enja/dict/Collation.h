// The order of headwords in every dictionary: byte by byte, with ASCII letters folded
// except in the second byte of a two-byte Shift-JIS character, a shorter text first.
#pragma once

#include <cstddef>

namespace enja {

// <0, 0 or >0 as a orders before, with or after b (both NUL-terminated).
int CompareHeadwords(const char* a, const char* b);
// The same over at most n bytes: 0 after n equal bytes.
int CompareHeadwordsN(const char* a, const char* b, std::size_t n);

} // namespace enja
