/*
 * Compares, splits, trims and changes the case of byte strings, many of them Shift-JIS, where the
 * second byte of a character can look like an ASCII letter or sign. The comparisons and the suffix
 * search therefore keep track of character boundaries where that matters, while the word functions
 * split at white-space bytes. Case mapping handles ASCII text in place and sends other text
 * through UTF-16.
 */
#include "engine/enja/dict/NarrowStrings.h"

#include "engine/enja/dict/WideStrings.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Conversion.h"
#include "platform/text/ShiftJis.h"

#include <algorithm>
#include <array>
#include <vector>

namespace enja {

namespace {

bool IsLead(char c) { return text::IsSjisLeadByte(static_cast<BYTE>(c)); }

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpaceA(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSpaceA(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace

int CompareNoCaseSjisN(const char* a, const char* b, std::size_t n)
{
    std::size_t agreed = 0;
    bool trail = false;
    return CompareNoCaseSjisNFrom(a, b, n, agreed, trail);
}

int CompareNoCaseSjisRange(const char* aFrom, const char* aTo, const char* bFrom, const char* bTo)
{
    bool trail = false;
    // When one range is the beginning of the other, the shorter one sorts first. trail lives
    // outside the loop because it carries state from one byte to the next.
    for (;; ++aFrom, ++bFrom) {
        const bool aEnded = aFrom >= aTo;
        const bool bEnded = bFrom >= bTo;
        if (aEnded && bEnded)
            return 0;
        if (bEnded)
            return 1;
        if (aEnded)
            return -1;
        if (sjis::SameAsciiCharacter(*aFrom, *bFrom, trail))
            continue;
        if (const int difference = sjis::CompareBytes(*aFrom, *bFrom, trail))
            return difference;
    }
}

bool EqualsUpperToLowerSjis(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A two-byte character must match exactly: 83 41 and 83 61 are different characters,
        // though their second bytes are "A" and "a". A lead byte at the very end has no partner
        // and is compared as a single byte.
        if (IsLead(a[i]) && i + 1 < a.size()) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
            // The match goes one way: "ABC" in a equals "abc" in b, but "abc" in a does not equal
            // "ABC" in b.
            ++i;
        } else if (a[i] != b[i] && !(a[i] >= 'A' && a[i] <= 'Z' && text::AsciiToLower(a[i]) == b[i])) {
            return false;
        }
    }
    return true;
}

bool WordEqualsNoCase(const char* a, const char* b)
{
    std::size_t i = 0;
    for (; a[i] != '\0' && !IsSpaceA(a[i]); ++i) {
        // Lowers a's letter but not b's, so b is expected in lower case. If b ends first, its
        // terminator or space differs from a's letter, and the loop stops before reading past it.
        if (a[i] != b[i] && text::AsciiToLower(a[i]) != b[i])
            return false;
    }
    // a's word has ended; b's must end at the same place, so "go" does not match "gone".
    return b[i] == '\0' || IsSpaceA(b[i]);
}

std::optional<std::size_t> SjisSuffixStart(std::string_view text, std::string_view suffix)
{
    if (suffix.size() > text.size() || text.substr(text.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::size_t start = text.size() - suffix.size();
    std::size_t offset = 0;
    // Walks whole characters from the front, since equal bytes alone do not prove a match. For the
    // text 83 5C and the suffix 5C, start is 1, but the walk steps from 0 to 2, so the suffix is
    // only half of a character and is refused.
    while (offset < start)
        offset += IsLead(text[offset]) && offset + 1 < text.size() ? 2 : 1;
    if (offset != start)
        return std::nullopt;
    return start;
}

bool EndsWithSjis(std::string_view text, std::string_view suffix) { return SjisSuffixStart(text, suffix).has_value(); }

std::string TrimLeadingSpaceA(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpaceA(text[i]))
        ++i;
    return std::string(text.substr(i));
}

std::string CollapseSpaceA(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        if (IsSpaceA(text[i])) {
            // A run becomes one space at the ends of the text too: " a \t b" gives " a b".
            result += ' ';
            while (i < text.size() && IsSpaceA(text[i]))
                ++i;
        } else {
            result += text[i++];
        }
    }
    return result;
}

namespace {

// What each byte is to a walk over words: part of a word, white space, or the text's end.
enum class ByteKind : unsigned char { kWord, kSpace, kEnd };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    // Value-initialised, so each byte starts as kWord, the enumerator with value 0.
    std::array<ByteKind, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        if (IsSpaceA(static_cast<char>(byte)))
            kinds[byte] = ByteKind::kSpace;
    }
    // Set after the loop so that the terminator is kEnd in any case; both loops in NextWordViewA
    // stop on it.
    kinds[0] = ByteKind::kEnd;
    return kinds;
}();

ByteKind KindOf(char c) { return kByteKinds[static_cast<BYTE>(c)]; }

} // namespace

// Leaves the cursor just after the word, ready for the next call. At the end of the text it stays
// on the terminator and returns an empty view, again on each further call. The view points into
// the caller's text and lasts no longer than that.
std::string_view NextWordViewA(const char*& cursor)
{
    while (KindOf(*cursor) == ByteKind::kSpace)
        ++cursor;
    const char* start = cursor;
    while (KindOf(*cursor) == ByteKind::kWord)
        ++cursor;
    return std::string_view(start, static_cast<std::size_t>(cursor - start));
}

std::string NextWordA(const char*& cursor) { return std::string(NextWordViewA(cursor)); }

std::string LastWordA(std::string_view text, std::string* rest)
{
    std::size_t end = text.size();
    while (end > 0 && IsSpaceA(text[end - 1]))
        --end;
    std::size_t start = end;
    while (start > 0 && !IsSpaceA(text[start - 1]))
        --start;
    // The space before the word stays in rest: "go home " gives "home" and leaves "go ". A text of
    // nothing but white space gives two empty strings.
    if (rest)
        *rest = std::string(text.substr(0, start));
    return std::string(text.substr(start, end - start));
}

std::string NthWordFromEndA(std::string_view text, std::size_t n)
{
    const auto words = Words(text);
    if (n >= words.size())
        return {};
    // n counts from 0, so 0 is the last word.
    return std::string(words[words.size() - 1 - n]);
}

namespace {

// Code page 932 keeps ASCII as it is and Unicode maps no ASCII character's case outside
// ASCII, so an all-ASCII text (most words) is mapped byte by byte, each byte its own
// UTF-16 character, without the round trip through UTF-16.
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<BYTE>(c) < 0x80; });
}

// The mapping is a template argument so that it is inlined into the loop over the bytes.
template <char (*kMap)(char)>
std::string MapAsciiCase(std::string_view text, std::size_t from)
{
    std::string result(text);
    // Bytes before from keep their case, and a from at or past the end changes nothing.
    for (std::size_t i = from; i < result.size(); ++i)
        result[i] = kMap(result[i]);
    return result;
}

} // namespace

std::string MakeUpperA(std::string_view text, std::size_t from)
{
    if (IsAscii(text))
        return MapAsciiCase<text::AsciiToUpper>(text, from);
    return text::FromUtf16(MakeUpperW(text::ToUtf16(text), from));
}

std::string MakeLowerA(std::string_view text, std::size_t from)
{
    if (IsAscii(text))
        return MapAsciiCase<text::AsciiToLower>(text, from);
    return text::FromUtf16(MakeLowerW(text::ToUtf16(text), from));
}

} // namespace enja
