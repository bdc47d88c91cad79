#include "platform/jaen-lib/SentenceCutter.h"

#include <algorithm>
#include <array>
#include <string>

namespace jaenlib {
namespace {

constexpr std::array<std::string_view, 4> kEnders = {"。", "！", "？", "．"};
constexpr std::array<std::string_view, 7> kClosers = {"」", "』", "）", "”", "’", "】", "〕"};
constexpr std::array<std::string_view, 7> kOpeners = {"「", "『", "（", "“", "‘", "【", "〔"};
// Commas and white space, after which an overlong sentence is best cut.
constexpr std::array<std::string_view, 6> kPauses = {"、", "，", ",", " ", "\t", "\xE3\x80\x80"};
// What follows a quotation that goes on with its sentence: 「…。」と言った.
constexpr std::array<std::string_view, 2> kQuoteParticles = {"と", "って"};

std::size_t MatchAny(std::string_view text, std::size_t at, auto const& set)
{
    for (std::string_view s : set) {
        if (text.compare(at, s.size(), s) == 0)
            return s.size();
    }
    return 0;
}

bool IsDigitAt(std::string_view text, std::size_t at)
{
    // Full-width digits U+FF10..U+FF19: EF BC 90..99
    return text.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < text.size() &&
           static_cast<unsigned char>(text[at + 2]) >= 0x90 && static_cast<unsigned char>(text[at + 2]) <= 0x99;
}

// The Latin letter at `at`, of either width, in lower-case ASCII; 0 for none.
char LatinLetterAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    const char c = text[at];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return static_cast<char>(c | 0x20);
    if (at + 3 > text.size() || text[at] != '\xEF')
        return 0;
    const auto lead = static_cast<unsigned char>(text[at + 1]);
    const auto last = static_cast<unsigned char>(text[at + 2]);
    if (lead == 0xBC && last >= 0xA1 && last <= 0xBA) // Ａ..Ｚ
        return static_cast<char>('a' + (last - 0xA1));
    if (lead == 0xBD && last >= 0x81 && last <= 0x9A) // ａ..ｚ
        return static_cast<char>('a' + (last - 0x81));
    return 0;
}

// The Latin letter that ends just before `at`, and its length in bytes; 0 for none.
std::size_t LatinLetterBefore(std::string_view text, std::size_t at, char& letter)
{
    for (std::size_t n : {std::size_t{1}, std::size_t{3}}) {
        if (at >= n && (letter = LatinLetterAt(text, at - n)) != 0)
            return n;
    }
    return 0;
}

// Words that a full stop shortens and a name or more of the sentence follows: Mr. Smith.
bool IsTitle(std::string_view word)
{
    static constexpr std::array<std::string_view, 11> kTitles = {"mr", "mrs", "ms", "dr", "prof", "st",
                                                                 "mt", "jr", "sr", "messrs", "vs"};
    return std::find(kTitles.begin(), kTitles.end(), word) != kTitles.end();
}

std::size_t BlanksAt(std::string_view text, std::size_t at)
{
    std::size_t n = 0;
    while (at + n < text.size() && text[at + n] != '\n' && text[at + n] != '\r') {
        const std::size_t blank = WhiteSpaceAt(text, at + n);
        if (blank == 0)
            break;
        n += blank;
    }
    return n;
}

// Whether the full stop from `at` to `after` stands inside Latin text rather than ending the
// sentence: between letters (U.S.A, example.com), or after a single letter or a title with
// more of the sentence after it (J. Smith, Mr. Smith, U.S.A.に).
bool IsLatinStop(std::string_view text, std::size_t at, std::size_t after)
{
    // The word before the stop, as far as the longest title reaches.
    constexpr std::size_t kLongest = 7;
    std::string word;
    char letter = 0;
    for (std::size_t p = at, n = 0; word.size() < kLongest && (n = LatinLetterBefore(text, p, letter)) != 0; p -= n)
        word.insert(word.begin(), letter);
    if (word.empty())
        return false;
    if (LatinLetterAt(text, after) || IsDigitAt(text, after))
        return true;
    const bool title = IsTitle(word);
    if (word.size() > 1 && !title)
        return false;
    const std::size_t blanks = BlanksAt(text, after);
    if (blanks > 0)
        return LatinLetterAt(text, after + blanks) != 0;
    // Japanese right after the stop goes on the sentence after a title or the last of a
    // chain of initials (U.S.A.), not after a letter of its own (答えはＡ．).
    const std::size_t wordStart = at - (LatinLetterAt(text, at - 1) ? 1 : 3);
    const bool chain = !title && wordStart >= 3 && text.compare(wordStart - 3, 3, "．") == 0 &&
                       LatinLetterBefore(text, wordStart - 3, letter) != 0;
    return (title || chain) && after < text.size() && text[after] != '\n' && text[after] != '\r' &&
           !MatchAny(text, after, kEnders) && !MatchAny(text, after, kClosers);
}

// Whether the character at `at` can be none of the marks the cutter looks for (sentence
// ends, brackets, pauses, line ends, protected-span markers): an ASCII character other
// than a blank, a comma or a line end, or a character whose first bytes no mark has
// (marks start E2 80, E3 80 or EF).
bool IsPlainCharacter(std::string_view text, std::size_t at)
{
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80)
        return c != ' ' && c != ',' && c != '\t' && c != '\n' && c != '\r';
    if (c != 0xE2 && c != 0xE3)
        return c != 0xEF;
    return at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) != 0x80;
}

std::size_t CharLength(std::string_view text, std::size_t at)
{
    auto c = static_cast<unsigned char>(text[at]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - at);
}

} // namespace

std::size_t WhiteSpaceAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return 1;
    return text.compare(at, 3, "\xE3\x80\x80") == 0 ? 3 : 0;
}

std::optional<SentenceSpan> NextSentence(std::string_view text, std::size_t from)
{
    std::size_t start = from;
    while (std::size_t n = WhiteSpaceAt(text, start))
        start += n;
    if (start >= text.size())
        return std::nullopt;
    std::size_t at = start;
    bool inProtected = false;
    int depth = 0; // brackets open: a sentence end inside them ends no sentence
    bool quoteEnded = false;
    std::size_t lastPause = start;
    while (at < text.size()) {
        if (!inProtected && at - start >= kMaxSentenceBytes)
            return SentenceSpan{start, lastPause > start ? lastPause : at};
        if (IsPlainCharacter(text, at)) {
            quoteEnded = quoteEnded && depth == 0;
            at += CharLength(text, at);
            continue;
        }
        if (std::size_t pause = inProtected ? 0 : MatchAny(text, at, kPauses); pause)
            lastPause = at + pause;
        if (text.compare(at, kProtectOpen.size(), kProtectOpen) == 0)
            inProtected = true;
        else if (text.compare(at, kProtectClose.size(), kProtectClose) == 0)
            inProtected = false;
        if (!inProtected && (text[at] == '\n' || text[at] == '\r'))
            return SentenceSpan{start, at};
        if (!inProtected && depth > 0) {
            if (std::size_t opener = MatchAny(text, at, kOpeners)) {
                ++depth;
                at += opener;
                continue;
            }
            if (std::size_t closer = MatchAny(text, at, kClosers)) {
                at += closer;
                // A quotation that ended its own sentence ends this one, unless と goes on.
                if (--depth == 0 && quoteEnded && !MatchAny(text, at, kQuoteParticles))
                    return SentenceSpan{start, at};
                continue;
            }
            quoteEnded = MatchAny(text, at, kEnders) > 0;
            at += CharLength(text, at);
            continue;
        }
        if (std::size_t opener = inProtected ? 0 : MatchAny(text, at, kOpeners)) {
            depth = 1;
            quoteEnded = false;
            at += opener;
            continue;
        }
        std::size_t ender = inProtected ? 0 : MatchAny(text, at, kEnders);
        const bool fullStop = ender && text.compare(at, ender, "．") == 0;
        if (ender && !(fullStop && (IsDigitAt(text, at + ender) || IsLatinStop(text, at, at + ender)))) {
            at += ender;
            while (std::size_t more = MatchAny(text, at, kEnders))
                at += more;
            while (std::size_t closer = MatchAny(text, at, kClosers))
                at += closer;
            return SentenceSpan{start, at};
        }
        at += CharLength(text, at);
    }
    return SentenceSpan{start, text.size()};
}

} // namespace jaenlib
