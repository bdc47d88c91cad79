#include "platform/jaen-lib/SentenceCutter.h"

#include <array>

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
        if (ender && !(text.compare(at, ender, "．") == 0 && IsDigitAt(text, at + ender))) {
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
