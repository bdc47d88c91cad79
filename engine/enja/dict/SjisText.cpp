/*
 * Walks Shift-JIS byte strings one character at a time, so that the second byte of a two-byte
 * character is not taken for a character of its own. The counting, boundary and search functions
 * step by CharLength, which accepts a cut-off last character as one byte. The well-formedness
 * check is stricter and stops at such a byte. Blank tests and trimming step by BlankLength, where
 * 0 means that the character is not blank.
 */
#include "engine/enja/dict/SjisText.h"

#include "engine/enja/dict/NarrowStrings.h"
#include "platform/text/ShiftJis.h"

namespace enja {

namespace {

bool IsLead(char c) { return text::IsSjisLeadByte(static_cast<BYTE>(c)); }

// Bytes of the character at offset: 2 for a lead byte with a byte after it, else 1.
std::size_t CharLength(std::string_view text, std::size_t offset)
{
    // A lead byte at the very end counts as 1, so adding the result to an offset inside the text
    // cannot pass its end.
    return IsLead(text[offset]) && offset + 1 < text.size() ? 2 : 1;
}

// Bytes of the blank at offset (an ASCII white-space byte or a full-width space), 0 when
// the character there is not blank.
std::size_t BlankLength(std::string_view text, std::size_t offset)
{
    if (IsSpaceA(text[offset]))
        return 1;
    // substr shortens at the end of the text, so a lone last 0x81 compares unequal instead of
    // being read past.
    if (text.substr(offset, 2) == "\x81\x40")
        return 2;
    return 0;
}

} // namespace

std::size_t ByteLengthOfCharacters(std::string_view text, std::size_t count)
{
    std::size_t offset = 0;
    for (std::size_t n = 0; n < count && offset < text.size(); ++n)
        offset += CharLength(text, offset);
    return offset;
}

bool IsCharacterBoundary(std::string_view text, std::size_t bytes, std::size_t* characterCount)
{
    if (bytes > text.size())
        return false;
    std::size_t offset = 0;
    std::size_t count = 0;
    while (offset < bytes) {
        offset += CharLength(text, offset);
        ++count;
    }
    // Lengths come from the whole text, so a cut character overshoots the limit: for 82 4F 41 and
    // bytes 1, offset goes from 0 to 2 and the answer is false. characterCount is then left
    // untouched.
    if (offset != bytes)
        return false;
    if (characterCount)
        *characterCount = count;
    return true;
}

bool IsValidCharacterAt(const char* position, const char* end)
{
    // Reads the first byte without comparing position with end, so position must lie before end.
    if (*position == '\0')
        return false;
    if (!IsLead(*position))
        return true;
    return position + 1 < end && text::IsSjisTrailByte(static_cast<BYTE>(position[1]));
}

const char* FirstBrokenCharacter(const char* text, const char* end)
{
    const char* p = text;
    while (p < end) {
        if (!IsValidCharacterAt(p, end))
            return p;
        // The check above has already found the second byte before end, so a step of 2 stays
        // within the text.
        p += IsLead(*p) ? 2 : 1;
    }
    return end;
}

bool IsFullWidthDigit(std::string_view text)
{
    return text.size() >= 2 && static_cast<BYTE>(text[0]) == 0x82 && static_cast<BYTE>(text[1]) >= 0x4F &&
           static_cast<BYTE>(text[1]) <= 0x58;
}

bool IsBlankText(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        const auto blank = BlankLength(text, offset);
        if (blank == 0)
            return false;
        offset += blank;
    }
    return true;
}

std::optional<std::size_t> FindCharacter(std::string_view text, std::string_view character)
{
    if (character.empty())
        return std::nullopt;
    // Only the first character of the argument is searched for; further bytes are ignored.
    const std::string_view wanted = character.substr(0, CharLength(character, 0));
    for (std::size_t offset = 0; offset < text.size(); offset += CharLength(text, offset)) {
        if (text.substr(offset, wanted.size()) == wanted)
            return offset;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindText(std::string_view text, std::string_view pattern)
{
    if (pattern.empty())
        return text.size();
    // Matches are tried at character starts only: in 83 5C 5C, a search for 5C skips offset 1, the
    // second byte of the first character, and gives 2.
    for (std::size_t offset = 0; offset < text.size(); offset += CharLength(text, offset)) {
        if (text.substr(offset, pattern.size()) == pattern)
            return offset;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindByte(std::string_view text, char byte) { return FindText(text, {&byte, 1}); }

std::string TrimSpaces(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && BlankLength(text, begin) > 0)
        begin += BlankLength(text, begin);
    // end moves only past non-blank characters, so inner blanks stay and trailing ones drop off:
    // for " a b ", begin is 1, end becomes 2, then 4, and the result is "a b".
    std::size_t end = begin;
    for (std::size_t offset = begin; offset < text.size();) {
        const auto blank = BlankLength(text, offset);
        offset += blank > 0 ? blank : CharLength(text, offset);
        if (blank == 0)
            end = offset;
    }
    return std::string(text.substr(begin, end - begin));
}

} // namespace enja
