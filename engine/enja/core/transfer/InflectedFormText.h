// Text primitives of inflected-form generation: finding where the base-form ending of a
// stored Japanese word begins, so that an inflection can replace it, and the width
// conversion of letters and digits that a translation's width setting asks for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace enja {

// Where an ending starts inside a word, and how many of the ending's characters are not
// there (0 when the whole ending was found in place).
struct BaseEnding {
    std::size_t position = 0;
    short missing = 0;
};

// Finds the romanised ending at the end of a Shift-JIS word, counting whole characters.
// A word shorter than the ending, or one whose ending is not where expected, gives the
// word's end with the ending's whole length missing (the latter is logged as a fault of
// the data). A word that ends in fewer romanised letters after its last Japanese character
// than the ending has gives the end of that character, never a position inside the stem;
// missing then counts the ending's characters those letters do not spell.
BaseEnding LocateBaseEnding(std::string_view word, std::string_view ending);

// Width mode 1 makes full-width letters and digits half-width, mode 2 makes ASCII letters
// and digits full-width; other modes change nothing. True when the text changed.
bool WidthConvert(int mode, std::u16string& text);

} // namespace enja
