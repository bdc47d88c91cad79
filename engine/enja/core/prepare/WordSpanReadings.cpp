// Readings over runs of words: hyphen runs (state-of-the-art, A-1) get a small family of
// hyphenated-word readings, translated part by part where the dictionaries know the parts,
// capital runs a capital-sequence noun; and the cells that stick out of a hyphen run are
// marked.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/ShiftJis.h"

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

// The English text as a brace literal of the Japanese notation, as an untranslated word's:
// the words pass through as written, never read as romanised Japanese. Braces inside the
// text would end the literal early, so they are left out.
std::string Literal(std::string_view text)
{
    std::string literal = "{";
    for (const char c : text)
        if (c != '{' && c != '}')
            literal += c;
    return literal + "}";
}

// Whether every character of the Shift-JIS text is a double-byte one (whose second byte
// may look like ASCII).
bool IsPureJapanese(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (!text::IsSjisLeadByte(static_cast<BYTE>(text[i])) || i + 1 == text.size())
            return false;
    return !text.empty();
}

// The readings a part of a hyphen run is translated by, in the order they are tried.
enum class PartReading { kNoun, kAdjective, kUninflected, kInflected };

// Whether the text is a dictionary's Japanese that needs no inflection: romanised or not,
// with no stem boundary waiting for an ending, no brace literal and no capital of a
// grammar placeholder (HAVE, DO).
bool IsUninflectedJapanese(std::string_view text)
{
    return !text.empty() && !text.starts_with("zx") && std::none_of(text.begin(), text.end(), [](char c) {
        return c == '-' || c == '{' || c == '}' || (c >= 'A' && c <= 'Z');
    });
}

// Whether the reading is of the kind asked for: a noun or an adjective whose translation
// is Japanese throughout (no romanised ending waits for an inflection, no English passes
// through), any reading of a dictionary whose translation needs no inflection, or any
// whose inflected form (a verb's dictionary form) is Japanese throughout.
bool IsPartTranslation(const Reading& reading, PartReading kind)
{
    const int category = reading.GetCategory();
    const char* name = category < kFirstPhraseCode ? GrammarTables().CategoryName(category) : nullptr;
    if (!name)
        return false;
    const std::string_view label(name);
    const std::string text = reading.GetParaphrases().Current().GetStoredText();
    switch (kind) {
    case PartReading::kNoun: return label == "N" && IsPureJapanese(text);
    case PartReading::kAdjective: return label.starts_with("ADJ") && IsPureJapanese(text);
    case PartReading::kUninflected: return IsUninflectedJapanese(text);
    case PartReading::kInflected:
        return IsPureJapanese(reading.GetParaphrases().Current().GetTranslationInflection());
    }
    return false;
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

std::optional<std::string> LexicalAnalyzer::PartTranslation(std::size_t word, bool adjectiveFirst)
{
    const ChartCell& cell = Chart().Cell(word, word);
    const PartReading first = adjectiveFirst ? PartReading::kAdjective : PartReading::kNoun;
    const PartReading second = adjectiveFirst ? PartReading::kNoun : PartReading::kAdjective;
    // Readings the analysis made up (numbers, guesses) are no dictionary's translation.
    const auto madeUp = [&](const Reading& reading) {
        const WORD id = reading.GetEntry().GetDictionary().GetId();
        return id == context_.tokenDictionary.GetId() || id == context_.guessDictionary.GetId();
    };
    for (const PartReading kind : {first, second, PartReading::kUninflected, PartReading::kInflected})
        for (const ChartItem& item : cell.Items())
            if (item.kind == ChartItem::kLeafKind && !madeUp(Chart().ReadingOf(item)) &&
                IsPartTranslation(Chart().ReadingOf(item), kind)) {
                const Paraphrase_EX translation = Chart().ReadingOf(item).GetParaphrases().Current();
                return kind == PartReading::kInflected ? translation.GetTranslationInflection()
                                                       : KanaFromRomaji(translation.GetStoredText());
            }
    return std::nullopt;
}

std::string LexicalAnalyzer::HyphenRunTranslation(std::size_t first, std::size_t last)
{
    const std::vector<SentenceWord>& words = Words();
    std::string translation;
    std::string english; // the English waiting to pass through, hyphens and all
    bool anyTranslated = false;
    bool afterTranslated = false;
    for (std::size_t w = first; w <= last; ++w) {
        const std::string& text = words[w].text;
        if (text == "-") {
            if (!afterTranslated || (w < last && !PartTranslation(w + 1, w + 1 < last)))
                english += text;
            continue;
        }
        const std::optional<std::string> part = PartTranslation(w, w < last);
        afterTranslated = part.has_value();
        if (!part) {
            english += text;
            continue;
        }
        if (!english.empty())
            translation += Literal(english);
        english.clear();
        translation += *part;
        anyTranslated = true;
    }
    if (!anyTranslated)
        return Literal(english + " ");
    if (!english.empty())
        translation += Literal(english + " ");
    return translation;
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
            const std::string translation =
                mark.kind == kWordHyphenRun ? HyphenRunTranslation(first, last) : Literal(mark.text + " ");
            for (std::string_view name : HyphenTemplates(mark.kind)) {
                if (const std::optional<Reading> reading =
                        MakeSyntheticReading(tokenDictionary, "(hyphenseq)", translation, name)) {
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
