#include "engine/enja/core/transfer/InflectedFormText.h"

#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/shared/NarrowOffsets.h"
#include "platform/text/ShiftJis.h"

#include <vector>

namespace enja {

namespace {

// Byte offsets of the characters of a text, with the text's length appended. A lead byte
// with a non-NUL byte after it starts a two-byte character.
std::vector<std::size_t> CharacterOffsets(std::string_view text)
{
    std::vector<std::size_t> offsets;
    std::size_t offset = 0;
    while (offset < text.size()) {
        offsets.push_back(offset);
        const bool pair = text::IsSjisLeadByte(static_cast<unsigned char>(text[offset])) && offset + 1 < text.size()
                          && text[offset + 1] != '\0';
        offset += pair ? 2 : 1;
    }
    offsets.push_back(text.size());
    return offsets;
}

// The index of the last character whose first byte is 0x80 or above, or -1.
long LastNonAsciiCharacter(std::string_view text, const std::vector<std::size_t>& offsets)
{
    for (std::size_t i = offsets.size() - 1; i-- > 0;) {
        if (static_cast<unsigned char>(text[offsets[i]]) >= 0x80)
            return static_cast<long>(i);
    }
    return -1;
}

// The full-width letters and digits of code page 932 are the double-byte characters of
// this lead byte; the trail byte is the ASCII character's byte plus an offset.
constexpr char kFullWidthLead = '\x82';
constexpr int kDigitOrCapitalOffset = 0x1F;
constexpr int kSmallLetterOffset = 0x20;

bool IsDigitOrCapital(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }
bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }

// The ASCII letter or digit whose full-width form ends with this trail byte; NUL for others.
char HalfWidthOf(BYTE trail)
{
    for (const int offset : {kDigitOrCapitalOffset, kSmallLetterOffset}) {
        const char c = static_cast<char>(trail - offset);
        if (offset == kDigitOrCapitalOffset ? IsDigitOrCapital(c) : IsSmallLetter(c))
            return c;
    }
    return '\0';
}

std::string HalfWidthText(std::string_view text)
{
    std::string converted;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodedCharacterBytes(text, i);
        const char half = length == 2 && text[i] == kFullWidthLead ? HalfWidthOf(static_cast<BYTE>(text[i + 1])) : '\0';
        if (half != '\0')
            converted += half;
        else
            converted += text.substr(i, length);
        i += length;
    }
    return converted;
}

std::string FullWidthText(std::string_view text)
{
    std::string converted;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodedCharacterBytes(text, i);
        const char c = text[i];
        if (length == 1 && (IsDigitOrCapital(c) || IsSmallLetter(c))) {
            converted += kFullWidthLead;
            converted += static_cast<char>(c + (IsSmallLetter(c) ? kSmallLetterOffset : kDigitOrCapitalOffset));
        } else {
            converted += text.substr(i, length);
        }
        i += length;
    }
    return converted;
}

void LogMisplacedEnding(std::string_view word, std::string_view ending, std::string_view found)
{
    const std::string w(word), e(ending), f(found);
    RecordCoreDiagnostic({"In synthesis, word " + w + " should end with " + e + " but ends with " + f,
                          w + ", " + e + ", " + f});
}

} // namespace

BaseEnding LocateBaseEnding(std::string_view word, std::string_view ending)
{
    const std::vector<std::size_t> wordOffsets = CharacterOffsets(word);
    const long k = static_cast<long>(wordOffsets.size()) - 1;
    const long m = static_cast<long>(CharacterOffsets(ending).size()) - 1;
    if (k < m)
        return {word.size(), static_cast<short>(m)};
    const long a = LastNonAsciiCharacter(word, wordOffsets);
    if (static_cast<long>(ending.size()) == m && a >= 0 && k - a < m)
        return {wordOffsets[k - a], static_cast<short>(m - k + a)};
    const std::size_t candidate = wordOffsets[k - m];
    if (word.substr(candidate) == ending)
        return {candidate, 0};
    LogMisplacedEnding(word, ending, word.substr(candidate));
    return {word.size(), static_cast<short>(m)};
}

bool WidthConvert(int mode, std::string& text)
{
    if (mode != 1 && mode != 2)
        return false;
    std::string converted = mode == 1 ? HalfWidthText(text) : FullWidthText(text);
    if (converted == text)
        return false;
    text = std::move(converted);
    return true;
}

} // namespace enja
