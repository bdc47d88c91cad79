/*
 * Reads Shift-JIS text forward, one character at a time. A second byte can have the value of an
 * ASCII letter or sign, so a position is meaningful only when it is the start of a character. The
 * normalising, trimming and blank tests all step by WhiteSpaceLength, and the first two use
 * CharacterLength where there is no blank.
 */
#include "engine/enja/tma/ArchiveText.h"

namespace enja {

namespace {

constexpr std::string_view kPunctuation = ".,?\"'?<>{}()*&#`|[]\\/$@~-_=+^%";

bool IsAsciiWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

bool IsIdeographicSpace(std::string_view text, std::size_t position)
{
    return position + 1 < text.size() && static_cast<unsigned char>(text[position]) == 0x81 &&
           static_cast<unsigned char>(text[position + 1]) == 0x40;
}

// The position must lie inside the text, because the byte there is read without a check.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t position)
{
    if (IsIdeographicSpace(text, position))
        return 2;
    return IsAsciiWhiteSpace(text[position]) ? 1 : 0;
}

std::string NormalisedText(std::string_view text, bool upperCase)
{
    std::string result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t blank = WhiteSpaceLength(text, i)) {
            // Stays false until something has been written, which drops leading blanks. A trailing
            // run is dropped because the space is written only once another character follows.
            pendingSpace = !result.empty();
            i += blank;
            continue;
        }
        if (pendingSpace)
            result += ' ';
        pendingSpace = false;
        const std::size_t length = CharacterLength(text, i);
        // Both bytes are copied untouched, as a second byte from 61 to 7A would otherwise be
        // raised like a letter.
        if (length == 2)
            result.append(text.substr(i, 2));
        else
            result += upperCase ? Upper(text[i]) : text[i];
        i += length;
    }
    return result;
}

void NormaliseText(std::string& text, bool upperCase) { text = NormalisedText(text, upperCase); }

std::string TrimmedText(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && WhiteSpaceLength(text, begin) != 0)
        begin += WhiteSpaceLength(text, begin);
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        const std::size_t blank = WhiteSpaceLength(text, i);
        const std::size_t length = blank != 0 ? blank : CharacterLength(text, i);
        i += length;
        if (blank == 0)
            end = i;
    }
    return std::string(text.substr(begin, end - begin));
}

bool IsBlank(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t blank = WhiteSpaceLength(text, i);
        if (blank == 0)
            return false;
        i += blank;
    }
    return true;
}

bool IsWordDelimiter(char c) { return c == ' ' || IsPunctuation(c); }

bool IsPunctuation(char c) { return c != '\0' && kPunctuation.find(c) != std::string_view::npos; }

} // namespace enja
