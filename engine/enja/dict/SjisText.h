// Character-aware operations on Shift-JIS (code page 932) byte strings. A byte 0x81-0x9F
// or 0xE0-0xFC that is followed by another byte starts a two-byte character; every other
// byte is a character of its own. A well-formed second byte is 0x40-0x7E or 0x80-0xFC.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

// Bytes taken by the first count characters (fewer when the text ends first).
std::size_t ByteLengthOfCharacters(std::string_view text, std::size_t count);

// Whether the first bytes bytes are whole characters; false when the text is shorter or a
// character would cross the limit. characterCount, when given, receives their number.
bool IsCharacterBoundary(std::string_view text, std::size_t bytes, std::size_t* characterCount = nullptr);

// False at a zero byte and at a first byte whose second byte is missing (at or past end)
// or not a well-formed second byte; true otherwise.
bool IsValidCharacterAt(const char* position, const char* end);

// The first position before end where no well-formed character starts, stepping over whole
// characters; end when the whole text is well-formed.
const char* FirstBrokenCharacter(const char* text, const char* end);
inline const char* FirstInvalidSjisChar(const char* begin, const char* end) { return FirstBrokenCharacter(begin, end); }
inline bool IsWellFormedSjis(std::string_view text)
{
    return FirstBrokenCharacter(text.data(), text.data() + text.size()) == text.data() + text.size();
}

// Whether the text begins with a full-width digit (82 4F to 82 58).
bool IsFullWidthDigit(std::string_view text);

// Whether the text holds only ASCII white space and full-width spaces (81 40).
bool IsBlankText(std::string_view text);

// Where a one- or two-byte character first starts; none when absent or empty.
std::optional<std::size_t> FindCharacter(std::string_view text, std::string_view character);
// The first character position where the pattern starts; an empty pattern gives the end.
std::optional<std::size_t> FindText(std::string_view text, std::string_view pattern);
std::optional<std::size_t> FindByte(std::string_view text, char byte);

// The text without its leading and trailing ASCII white space and full-width spaces.
std::string TrimSpaces(std::string_view text);
inline std::string TrimSjisSpaces(std::string_view text) { return TrimSpaces(text); }

} // namespace enja
