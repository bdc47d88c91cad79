// The letters of the labels that open the items of a list: "a" of "a)", "iv" of "(iv)",
// "b" of "b.". The sentence-end rules keep such a label with its item, and the translation
// core writes its letter as it stands.
#pragma once

#include <string_view>

namespace enja {

// One ASCII letter, or a roman numeral from 1 to 39 written all in small letters or all
// in capitals.
bool IsListLabelLetter(std::string_view text);
bool IsListLabelLetter(std::u16string_view text);

} // namespace enja
