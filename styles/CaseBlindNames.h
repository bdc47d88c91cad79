// File names compared without regard to case as Unicode folds it (full-width and accented
// letters included), as the engines' folders are taken to compare them.
#pragma once

#include <string_view>

namespace styles {

bool NamesEqualIgnoringCase(std::u16string_view a, std::u16string_view b);

} // namespace styles
