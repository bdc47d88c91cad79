// The UTF-8 form in which user-dictionary records keep their texts, to and from the
// program's UTF-16 strings. Every UTF-16 string survives the round trip: pairs are written
// as 4-byte sequences and read back as pairs, lone surrogates as 3-byte sequences.
#pragma once

#include <string>
#include <string_view>

namespace enja {

// Decodes UTF-8 leniently: a code point above U+FFFF becomes a surrogate pair, a 3-byte
// surrogate value becomes that unit, and every overlong, cut-off or broken sequence (and
// every 5- or 6-byte form) becomes one U+FFFD; nothing is ever refused.
std::u16string Utf8ToWide(std::string_view bytes);

// Encodes UTF-16 as UTF-8, a high surrogate followed by a low one as one 4-byte sequence.
// A NUL unit ends the text.
std::string WideToUtf8(std::u16string_view text);

} // namespace enja
