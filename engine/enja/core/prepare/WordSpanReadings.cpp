// Readings over runs of words: hyphen runs (state-of-the-art, A-1) get a small family of
// hyphenated-word readings, capital runs a capital-sequence noun; and the cells that stick
// out of a hyphen run are marked.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include <algorithm>
#include <limits>

namespace enja {
namespace {

constexpr std::int32_t kWordHyphenRun = 1;
constexpr std::int32_t kNumberHyphenRun = 2;
constexpr std::int32_t kCapitalRun = 3;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool StartsAlnum(std::string_view text) { return !text.empty() && IsAsciiAlnum(text.front()); }

std::vector<std::string_view> HyphenTemplates(std::int32_t kind)
{
    if (kind == kWordHyphenRun)
        return {"N_HYPHEN", "VI01_HYPHEN", "VT01_HYPHEN", "ADJ_HYPHEN", "ADV_HYPHEN"};
    return {"N_HYPHEN"};
}

// The hyphenated text as a brace literal of the Japanese notation, as an untranslated
// word's: the English words pass through as written, never read as romanised Japanese, and
// a blank closes them off from the particle or verb ending that follows. Braces inside
// the text would end the literal early, so they are left out.
std::string LiteralText(std::string_view text)
{
    std::string literal = "{";
    for (const char c : text)
        if (c != '{' && c != '}')
            literal += c;
    return literal + " }";
}

} // namespace

void ScaleWeight(const Reading& reading, int factor)
{
    const long product = static_cast<long>(reading.GetWeight()) * factor;
    reading.SetWeight(static_cast<SHORT>(std::clamp<long>(product, std::numeric_limits<SHORT>::min(),
                                                          std::numeric_limits<SHORT>::max())));
}

void LexicalAnalyzer::RecordHyphenRuns()
{
    const std::vector<SentenceWord>& words = Words();
    std::optional<std::size_t> start;
    std::size_t digits = 0;
    for (std::size_t p = 0; p < words.size(); ++p) {
        if (words[p].hyphenStarts != 0) {
            start = p;
            digits = 0;
        }
        if (!start)
            continue;
        digits += static_cast<std::size_t>(std::count_if(words[p].text.begin(), words[p].text.end(), IsAsciiDigit));
        if (words[p].hyphenEnds == 0)
            continue;
        const SentenceWord& first = words[*start];
        if (StartsAlnum(first.text) && StartsAlnum(words[p].text)) {
            const bool numbers = digits > 1 || (IsAsciiDigit(first.text.front()) && words[p].text.size() < 3);
            std::string text = context_.TextOfTokens(first.token, words[p].token);
            if (text.empty())
                for (std::size_t w = *start; w <= p; ++w)
                    text += words[w].text;
            context_.spanMarks.push_back({numbers ? kNumberHyphenRun : kWordHyphenRun, std::move(text),
                                          static_cast<WORD>(*start), static_cast<WORD>(p)});
        }
        start.reset();
    }
}

void LexicalAnalyzer::AddWordSpanReadings(const Dictionary_EX& tokenDictionary)
{
    const std::size_t n = Words().size();
    HyphenGroups groups{std::vector<WORD>(n), std::vector<WORD>(n)};
    for (const WordSpanMark& mark : context_.spanMarks) {
        const std::size_t first = mark.firstWord;
        const std::size_t last = mark.lastWord;
        if (first > last || last >= n)
            continue;
        if (mark.kind == kWordHyphenRun || mark.kind == kNumberHyphenRun) {
            ++groups.starts[first];
            ++groups.ends[last];
            if (!Chart().Cell(first, last).Empty())
                continue;
            const std::string literal = LiteralText(mark.text);
            for (std::string_view name : HyphenTemplates(mark.kind)) {
                if (const std::optional<Reading> reading =
                        MakeSyntheticReading(tokenDictionary, "(hyphenseq)", literal, name)) {
                    ScaleWeight(*reading, static_cast<int>(last - first + 1));
                    AddReading(*reading, first, last - first, false);
                }
            }
        } else if (mark.kind == kCapitalRun) {
            if (const std::optional<Reading> reading =
                    MakeSyntheticReading(tokenDictionary, "(capseq)", "", "N_CAPSEQ")) {
                ScaleWeight(*reading, static_cast<int>(last - first));
                AddReading(*reading, first, last - first, true);
            }
        }
    }
    MarkHyphenRunEdges(groups);
}

void LexicalAnalyzer::MarkHyphenRunEdges(const HyphenGroups& groups)
{
    const std::size_t n = Words().size();
    std::optional<std::size_t> previousEdge;
    for (std::size_t c = 0; c < n; ++c) {
        if (groups.starts[c] == 0)
            continue;
        const std::size_t s = c;
        std::size_t e = s + 1;
        while (e < n && groups.ends[e] == 0)
            ++e;
        if (e >= n)
            return;
        c = e;
        std::optional<std::size_t> a;
        for (std::size_t first = 0; first <= s && !a; ++first)
            if (!Chart().Cell(first, s).Empty())
                a = first;
        if (!a)
            continue;
        if (previousEdge && *a <= *previousEdge) {
            for (std::size_t i = 0; i < Chart().CellCount(); ++i)
                Chart().CellAt(i).wordFlags &= static_cast<BYTE>(~ChartCell::kHyphenRunsApart);
            return;
        }
        std::optional<std::size_t> b;
        for (std::size_t last = n; last-- > e && !b;)
            if (!Chart().Cell(e, last).Empty())
                b = last;
        if (!b)
            continue;
        previousEdge = b;
        for (std::size_t w = e + 1; w <= *b; ++w)
            if (groups.starts[w] != 0)
                return;
        c = *b;
        for (std::size_t first = 0; first < *a; ++first)
            Chart().Cell(first, s).readingFlags |= ChartCell::kCrossesHyphenRun;
        for (std::size_t last = *b + 1; last < n; ++last)
            Chart().Cell(e, last).readingFlags |= ChartCell::kCrossesHyphenRun;
    }
}

} // namespace enja
