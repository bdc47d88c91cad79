// Positions between a text in code page 932 and its UTF-16 form, so that the core converts
// a text once where it enters or leaves and maps positions in it without converting again:
// each table answers, for every offset of one form, what converting the text up to that
// offset would measure in the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace enja {

// Bytes of the character at position of a code page 932 text as the conversion to UTF-16
// takes them: two for a lead byte followed by a trail byte, else one.
std::size_t DecodedCharacterBytes(std::string_view narrow, std::size_t position);

// For every byte offset of a code page 932 text (0 to its size), the UTF-16 length of the
// text's bytes before it decoded: one unit per character, a cut double-byte character
// counting as the one unit its lone lead byte decodes to.
std::vector<std::uint32_t> Utf16UnitsBefore(std::string_view narrow);

// For every offset of a UTF-16 text (0 to its size), the byte length of its units before it
// encoded in code page 932, given the whole text's encoding (as text::FromUtf16 makes it):
// one character per unit, a surrogate pair and a cut pair each counting as the one default
// character they become.
std::vector<std::uint32_t> NarrowBytesBefore(std::u16string_view wide, std::string_view narrow);

} // namespace enja
