#include "editor/document/TrimWhitespace.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace editor {

// Every white-space character lies in the basic plane, so the text is read unit by unit:
// a surrogate is never white space.
std::u16string TrimWhitespace(std::u16string_view text)
{
    const auto white = [](char16_t c) { return u_isUWhiteSpace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), white);
    const auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), white).base();
    return std::u16string(begin, end);
}

} // namespace editor
