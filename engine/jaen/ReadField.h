// The tokenizer of dictionary listings: one field up to the first of some delimiters,
// where a delimiter right after a "\" does not count (and, in Shift-JIS, neither does the
// second byte of a double-byte character).
#pragma once

#include "engine/jaen/WideTextStream.h"

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace jaen {

// A field with no characters.
class EmptyFieldError : public std::runtime_error {
public:
    EmptyFieldError() : std::runtime_error("empty field in a dictionary listing") {}
};

// Takes characters up to and including the first delimiter (or to the end of the input)
// and gives those before the delimiter. With `unescape`, each "\" is dropped and the
// character after it taken as it stands; otherwise the "\" stays in the field. Throws
// EmptyFieldError when the field has no characters.
std::u16string ReadField(std::istream& sjis, std::string_view delimiters, bool unescape);
std::u16string ReadField(WideTextReader& text, std::u16string_view delimiters, bool unescape);

// As ReadField, but an empty field is no error.
std::u16string TakeField(std::istream& sjis, std::string_view delimiters, bool unescape);
std::u16string TakeField(WideTextReader& text, std::u16string_view delimiters, bool unescape);

} // namespace jaen
