// Narrow (Shift-JIS) string routines the dictionary code shares: comparison that folds
// ASCII letters only, suffix tests on character boundaries, white space and words, and
// case conversion through UTF-16.
#pragma once

#include "platform/text/CaseFold.h"
#include "platform/text/ShiftJis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

// Compares at most n bytes of two NUL-terminated texts, folding ASCII letters but
// comparing the second byte of a's two-byte characters exactly: 0 when the first n bytes
// agree, else the difference of the folded bytes where they first differ, or minus b's
// byte when a ends first.
int CompareNoCaseSjisN(const char* a, const char* b, std::size_t n);
// The same comparison when the first `agreed` bytes are known to agree and `trail` tells
// whether byte `agreed` is the second byte of a two-byte character. On return `agreed` is
// the number of bytes that agree from the start (at most n; a's end never agrees) and
// `trail` the same flag for the byte there. Inline (below), as the compiled dictionaries'
// searches make it many times over.
inline int CompareNoCaseSjisNFrom(const char* a, const char* b, std::size_t n, std::size_t& agreed, bool& trail);

// The same over two ranges: 1 when b's range ends first, -1 when a's does, 0 when both end
// together.
int CompareNoCaseSjisRange(const char* aFrom, const char* aTo, const char* bFrom, const char* bTo);

// Whether b is a with its one-byte capitals in lower case where b has them: the same byte
// length, every character of a equal to b's, or a capital whose small letter is b's byte.
bool EqualsUpperToLowerSjis(std::string_view a, std::string_view b);

// Whether b begins with a's first word (up to its NUL or first ASCII white space), each
// byte equal or a's byte lowered equal to b's, and b's word ends there too.
bool WordEqualsNoCase(const char* a, const char* b);

// Whether text ends with suffix and the suffix starts on a character boundary of text.
bool EndsWithSjis(std::string_view text, std::string_view suffix);
// Where suffix would start in text, when it ends text on a character boundary.
std::optional<std::size_t> SjisSuffixStart(std::string_view text, std::string_view suffix);

// ASCII white space, which separates the words of narrow texts (bytes of 0x80 and above
// are never white space).
constexpr bool IsSpaceA(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Copy without leading ASCII white space.
std::string TrimLeadingSpaceA(std::string_view text);
// Every run of ASCII white space becomes one blank.
std::string CollapseSpaceA(std::string_view text);
// Skips ASCII white space at the cursor and returns the word after it (up to white space
// or NUL), leaving the cursor after the word; an exhausted cursor gives an empty word.
std::string NextWordA(const char*& cursor);
// The same word as a view of the cursor's text.
std::string_view NextWordViewA(const char*& cursor);
// The last word (trailing white space set aside); rest, when given, gets the text before it.
std::string LastWordA(std::string_view text, std::string* rest = nullptr);
// The word n places from the end (0: the last); empty when there are fewer words.
std::string NthWordFromEndA(std::string_view text, std::size_t n);

// Upper- or lower-case from UTF-16 character from on, converting through code page 932.
std::string MakeUpperA(std::string_view text, std::size_t from = 0);
std::string MakeLowerA(std::string_view text, std::size_t from = 0);

namespace sjis {

// The comparison of one byte pair: 0 when they agree. trail tells whether a's byte is the
// second byte of a two-byte character, and is set for the next pair.
inline int CompareBytes(char a, char b, bool& trail)
{
    const int byteA = static_cast<BYTE>(a);
    if (trail) {
        trail = false;
        return byteA - static_cast<BYTE>(b);
    }
    const int difference = static_cast<BYTE>(text::AsciiToLower(a)) - static_cast<BYTE>(text::AsciiToLower(b));
    trail = difference == 0 && text::IsSjisLeadByte(static_cast<BYTE>(a));
    return difference;
}

// Whether the pair agrees as an ASCII character other than the terminator, the same in
// both: the common case, which needs neither folding nor a lead-byte test.
inline bool SameAsciiCharacter(char a, char b, bool trail)
{
    return !trail && a == b && static_cast<unsigned>(static_cast<BYTE>(a) - 1) < 0x7Fu;
}

} // namespace sjis

inline int CompareNoCaseSjisNFrom(const char* a, const char* b, std::size_t n, std::size_t& agreed, bool& trail)
{
    for (std::size_t i = agreed; i < n; ++i) {
        if (sjis::SameAsciiCharacter(a[i], b[i], trail))
            continue;
        const bool trailHere = trail;
        const int difference = a[i] == '\0' ? -static_cast<BYTE>(b[i]) : sjis::CompareBytes(a[i], b[i], trail);
        if (a[i] == '\0' || difference != 0) {
            agreed = i;
            trail = trailHere;
            return difference;
        }
    }
    agreed = n;
    return 0;
}

} // namespace enja
