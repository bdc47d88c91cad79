// The names of phrase and word categories as the editor shows them, in the interface
// language: the display name, and the short label in parentheses that the side-by-side
// panes write after a word.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// English for interface language 0, Japanese for any other; a category the editor does not
// know as it is given.
std::u16string PhraseCategoryDisplayName(std::u16string_view category);

// "(n)", "(名)" and the like; a category the editor does not know in parentheses.
std::u16string ShortPOSLabel(std::u16string_view category);

} // namespace editor
