// Byte-level helpers for Shift-JIS (code page 932) text: which bytes start or end a
// double-byte character, and stepping forward and back by whole characters.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <string_view>

namespace text {

// 0x81–0x9F and 0xE0–0xFC start a double-byte character.
constexpr bool IsSjisLeadByte(BYTE b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// 0x40–0x7E and 0x80–0xFC can end a double-byte character.
constexpr bool IsSjisTrailByte(BYTE b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The character after the one at p in NUL-terminated text: p itself at the NUL, one byte on
// for a lead byte followed by the NUL.
const char* SjisNext(const char* p);

// The start of the character before p in text that begins at start; start when p is start.
// Correct after runs of bytes that have lead-byte values, as it counts them from start's side.
const char* SjisPrev(const char* start, const char* p);

// Bytes of the character at offset in s: 2 for a lead byte followed by a byte other than NUL
// within s, 1 otherwise, 0 at or past the end.
std::size_t SjisCharLength(std::string_view s, std::size_t offset);

} // namespace text
