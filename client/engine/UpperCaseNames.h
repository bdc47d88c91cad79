// Names upper-cased for comparisons that ignore letter case: file names of imported styles
// and of the engines' user data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace client {

// The text from `start` on with each UTF-16 unit mapped to its simple upper case where that
// is one unit too (full-width letters included); other units stay. A start past the end
// gives "".
std::u16string MakeUpperCase(std::u16string_view text, std::size_t start = 0);
// The same for narrow text in code page 932, converted to UTF-16 and back.
std::string MakeUpperCase(std::string_view text, std::size_t start = 0);

} // namespace client
