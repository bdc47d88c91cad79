// The text without its leading and trailing white space, as Unicode defines white space
// (ideographic blanks included).
#pragma once

#include <string>
#include <string_view>

namespace editor {

std::u16string TrimWhitespace(std::u16string_view text);

} // namespace editor
