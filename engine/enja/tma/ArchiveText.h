// The Shift-JIS text routines that archive keys and sentence matching share: characters of
// one or two bytes, white space with the ideographic space, the normal form of a sentence,
// and the word delimiters and punctuation of matching.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace enja {

inline bool IsLeadByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The byte length of the character at a position: 2 for a lead byte with a byte after it.
inline std::size_t CharacterLength(std::string_view text, std::size_t position)
{
    return IsLeadByte(text[position]) && position + 1 < text.size() ? 2 : 1;
}

// Whether the text at the position begins with the ideographic space (81 40).
bool IsIdeographicSpace(std::string_view text, std::size_t position);

// ASCII white space or the ideographic space at the position: its byte length, else 0.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t position);

// Drops leading and trailing white space, turns every inner run of it into one ASCII space
// and, with upperCase, raises single-byte letters; two-byte characters stay as they are.
void NormaliseText(std::string& text, bool upperCase);
// A normalised copy.
std::string NormalisedText(std::string_view text, bool upperCase);

// The text without its leading and trailing white space; the inside stays as it is.
std::string TrimmedText(std::string_view text);

// Whether the text is empty or holds only white space.
bool IsBlank(std::string_view text);

// The single-byte characters that end a word in matching, and the same without the space.
bool IsWordDelimiter(char c);
bool IsPunctuation(char c);

} // namespace enja
