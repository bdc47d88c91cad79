/*
 * Fills the sentence's chart with readings and then cuts it down, in the fixed order that Run
 * sets. AddReading turns a reading into a chart item and raises the flags of its cell, while
 * CoversWord and CoveringCellCounts tell which words the filled cells reach. The steps share the
 * chart, the words and the settings of one SentenceContext, which is held by reference and must
 * outlive the analyzer.
 */
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/LearningInterface.h"

#include <algorithm>
#include <array>

namespace enja {
namespace {

// Categories of the literal marks.
constexpr WORD kStartLiteral = 55;
constexpr WORD kEndLiteral = 56;

// One limit for each sentence length band of five words; the last entry serves 55 words and more.
constexpr std::array<float, 12> kLimit{3.0f, 3.0f, 3.0f, 1.91f, 2.53f, 3.41f, 2.34f, 1.71f, 1.66f, 1.57f, 1.31f, 0.3f};

// Rows are the length bands of kLimit, columns the effort steps 0 to 10. Column 0 holds zeros,
// which PruningThresholdsFor pairs with no limit.
constexpr std::array<std::array<WORD, 11>, 12> kWidth{{
    {0, 19, 18, 17, 16, 12, 9, 9, 7, 4, 1},
    {0, 18, 17, 16, 15, 12, 9, 9, 6, 3, 1},
    {0, 17, 16, 15, 14, 12, 9, 8, 5, 3, 1},
    {0, 16, 15, 14, 13, 12, 9, 7, 4, 2, 1},
    {0, 15, 14, 13, 12, 14, 9, 6, 3, 2, 1},
    {0, 14, 13, 12, 12, 12, 9, 6, 3, 2, 1},
    {0, 13, 12, 11, 10, 9, 7, 5, 3, 2, 1},
    {0, 13, 11, 10, 9, 9, 6, 4, 2, 2, 1},
    {0, 13, 10, 9, 8, 7, 6, 3, 2, 2, 1},
    {0, 13, 10, 8, 7, 9, 6, 3, 2, 2, 1},
    {0, 13, 10, 8, 7, 7, 5, 3, 2, 2, 1},
    {0, 10, 8, 6, 6, 6, 4, 2, 2, 2, 1},
}};

// Same rows and columns as kWidth, so one pair of indices must serve both tables.
constexpr std::array<std::array<float, 11>, 12> kFactor{{
    {0, 6, 5.7f, 5.4f, 5.4f, 5.4f, 5.4f, 3, 2, 1.5f, 0},
    {0, 5.7f, 5.3f, 5, 4.7f, 3.7f, 3.7f, 3, 1.9f, 1.3f, 0},
    {0, 5.3f, 5, 4.7f, 4.3f, 3, 3, 2.7f, 1.7f, 1.3f, 0},
    {0, 5, 4.7f, 4.3f, 4, 2.76f, 2.2f, 2.2f, 1.5f, 1.1f, 0},
    {0, 4.7f, 4.3f, 4, 3.7f, 1.37f, 1.37f, 1.37f, 1.3f, 1.1f, 0},
    {0, 4.3f, 4, 3.7f, 3.3f, 1.72f, 1.72f, 1.7f, 1.3f, 1.1f, 0},
    {0, 4, 3.7f, 3.3f, 3, 2.7f, 1.8f, 1.7f, 1.3f, 1.1f, 0},
    {0, 4, 3.3f, 3, 2.7f, 1.42f, 1.42f, 1.42f, 1.1f, 1.1f, 0},
    {0, 4, 3, 2.7f, 2.3f, 1.81f, 1.8f, 1.3f, 1.1f, 1.1f, 0},
    {0, 4, 3, 2.3f, 2.3f, 1.07f, 1.07f, 1.07f, 1.07f, 1, 0},
    {0, 4, 3, 2.3f, 2.3f, 1.07f, 1.07f, 1.07f, 1.07f, 1, 0},
    {0, 3, 2.3f, 1.8f, 1.8f, 1.07f, 1.07f, 1.07f, 1.07f, 1, 0},
}};

// No limit at all.
constexpr float kNoLimit = 3.0e38f;

bool IsAsciiCapital(char c) { return c >= 'A' && c <= 'Z'; }

} // namespace

// Twelve words at effort 50 give row 2 and column 5: width 12, factor 3 and limit 3. At effort 20
// the column is 2, so width is 16, factor 5, and the limit rises by 5 - 2 to 6.
PruningThresholds PruningThresholdsFor(std::size_t wordCount, WORD effortLevel)
{
    const std::size_t c = std::min<std::size_t>(wordCount / 5, 11);
    // Rounds the effort to the nearest ten, so 4 gives step 0 and 5 gives step 1; anything from 95
    // up ends at step 10.
    const std::size_t b = std::min<std::size_t>((effortLevel + 5u) / 10u, 10);
    PruningThresholds thresholds;
    thresholds.width = kWidth[c][b];
    thresholds.factor = thresholds.width != 0 ? kFactor[c][b] : 0.0f;
    // Low steps loosen the limit by one for each step below 5, steps 5 to 8 take it as tabled, and
    // steps 9 and 10 halve it.
    if (b == 0)
        thresholds.limit = kNoLimit;
    else if (b < 5)
        thresholds.limit = kLimit[c] + static_cast<float>(5 - b);
    else if (b > 8)
        thresholds.limit = kLimit[c] * 0.5f;
    else
        thresholds.limit = kLimit[c];
    return thresholds;
}

bool IsUsableFinePOS(const FinePOS_EX& finePOS)
{
    DictionaryLearningInterface_* learning = finePOS.GetEntry().GetLearningInterface(true);
    if (!learning)
        return true;
    // One translation that is not switched off is enough. With a learning interface, a FinePOS
    // without translations falls through to false.
    for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance()) {
        float weight = 0;
        if (!learning->GetLearnedValue(finePOS, it.Current(), &weight) || weight != -1.0f)
            return true;
    }
    return false;
}

std::optional<Reading> MakeSyntheticReading(const Dictionary_EX& dictionary, std::string_view headword,
                                            std::string_view translation, std::string_view templateName)
{
    // The template name is checked before the entry is touched, so an unknown name leaves the
    // dictionary unchanged.
    if (!FindFeatureRow(templateName))
        return std::nullopt;
    const FinePOS_EX finePOS = FindEntryItemByName(dictionary, headword).AddFinePOS();
    ApplyFeatureRowByName(finePOS, finePOS.AddParaphrase(), headword, translation, templateName);
    return finePOS;
}

LexicalAnalyzer::LexicalAnalyzer(SentenceContext& context) : context_(context) {}

int LexicalAnalyzer::Run(const Dictionary_EX& lookupDictionary, const Dictionary_EX& tokenDictionary,
                         const Dictionary_EX& guessDictionary)
{
    // The cells must exist before any step below adds a reading or sets a flag.
    Chart().Allocate(Words().size());
    const PruningThresholds thresholds = PruningThresholdsFor(Words().size(), context_.effortLevel);
    context_.pruningWidth = thresholds.width;
    context_.pruningFactor = thresholds.factor;
    context_.pruningLimit = thresholds.limit;
    const int undefined = LookUpSpans(lookupDictionary, tokenDictionary, guessDictionary);
    // The hyphen runs become word span marks, which the next step reads, so these two calls must
    // stay in this order.
    RecordHyphenRuns();
    AddWordSpanReadings(tokenDictionary);
    ApplyLiteralSpans(tokenDictionary);
    ApplyListLabel(tokenDictionary);
    ApplySettingsList(tokenDictionary);
    ChooseFixedPhrases();
    if (context_.flags & SentenceContext::kBestOnly)
        LockClass4Cells();
    // The votes go into the context's domains, which FilterDomains then tests each reading
    // against; filtering first would judge readings without these votes.
    VoteDomains();
    FilterDomains();
    // Comes after the last filter, so that the room of removed items is given back too.
    ShrinkCells();
    SetWordCellFlags();
    return undefined;
}

// Class 2 depends on switch 0 and class 5 on switch 1. When switched off they count as class 0, so
// AddReading gives their items no fixed-class flag.
int LexicalAnalyzer::ClassOf(const Reading& reading) const
{
    const int readingClass = reading.GetReadingClass();
    if ((readingClass == 2 && !context_.analysisSwitches[0]) || (readingClass == 5 && !context_.analysisSwitches[1]))
        return 0;
    return readingClass;
}

void LexicalAnalyzer::AddReading(const Reading& reading, std::size_t firstWord, std::size_t extra, bool capitalRun)
{
    ChartCell& cell = Chart().Cell(firstWord, firstWord + extra);
    if (capitalRun)
        cell.wordFlags |= ChartCell::kCapitalRun;
    // The chart keeps the reading itself; the item holds only its index there.
    const SHORT index = Chart().AddReading(reading);
    ChartItem& item = cell.Append();
    item.kind = ChartItem::kLeafKind;
    item.index = index;
    const WORD category = reading.GetCategory();
    if (category == kStartLiteral)
        cell.readingFlags |= ChartCell::kHasLiteralStart;
    if (category == kEndLiteral)
        cell.readingFlags |= ChartCell::kHasLiteralEnd;
    if (reading.GetMarkBit())
        item.flags |= ChartItem::kMarkBit;
    // Class 4 marks the cell as well as the item, whereas class 1 marks the item alone.
    switch (ClassOf(reading)) {
    case 4:
        cell.readingFlags |= ChartCell::kHasClassFour;
        item.flags |= ChartItem::kClassOneOrFour;
        break;
    case 1: item.flags |= ChartItem::kClassOneOrFour; break;
    case 2:
    case 5: item.flags |= ChartItem::kFixedClass; break;
    default: break;
    }
}

bool LexicalAnalyzer::CoversWord(std::size_t word) const
{
    // A span holds the word when it starts at or before it and ends at or after it, so only those
    // cells are tried, up to the first filled one.
    const std::size_t n = context_.chart.WordCount();
    for (std::size_t last = word; last < n; ++last)
        for (std::size_t first = 0; first <= word; ++first)
            if (!context_.chart.Cell(first, last).Empty())
                return true;
    return false;
}

std::vector<int> LexicalAnalyzer::CoveringCellCounts() const
{
    // Each cell with an item adds one at its first word and takes one away after its
    // last; the running sum over the words then counts the cells over each word, which
    // reads every cell once instead of once for each word it holds.
    std::vector<int> counts(context_.words.size() + 1, 0);
    // Taking the smaller count keeps last + 1 inside counts, which has one slot more than there
    // are words.
    const std::size_t n = std::min(context_.chart.WordCount(), context_.words.size());
    for (std::size_t last = 0; last < n; ++last)
        for (std::size_t first = 0; first <= last; ++first)
            if (!context_.chart.Cell(first, last).Empty()) {
                // With three words and items in cells 0 to 1 and 1 to 1, the marks are 1, 1, -2,
                // 0; the running sum makes them 1, 2, 0, 0, and dropping the extra slot leaves 1,
                // 2, 0.
                ++counts[first];
                --counts[last + 1];
            }
    for (std::size_t w = 1; w < counts.size(); ++w)
        counts[w] += counts[w - 1];
    counts.pop_back();
    return counts;
}

void LexicalAnalyzer::ShrinkCells()
{
    for (std::size_t i = 0; i < Chart().CellCount(); ++i)
        Chart().CellAt(i).ShrinkToFit();
}

// Copies what is known of each word to its one-word cell. Flags are only added, so those
// AddReading set, such as kCapitalRun, remain.
void LexicalAnalyzer::SetWordCellFlags()
{
    for (std::size_t w = 0; w < Words().size(); ++w) {
        const SentenceWord& word = Words()[w];
        ChartCell& cell = Chart().Cell(w, w);
        // The test for empty text must come first, since front() needs a character.
        if (!word.text.empty() && IsAsciiCapital(word.text.front()))
            cell.wordFlags |= ChartCell::kCapitalWord;
        if (word.flags & SentenceWord::kCapitalInLowerCase)
            cell.wordFlags |= ChartCell::kCapitalInLowerCase;
        if (word.flags & SentenceWord::kFoundCapitalised)
            cell.wordFlags |= ChartCell::kFoundCapitalised;
        if (word.flags & SentenceWord::kFoundLowerCase)
            cell.wordFlags |= ChartCell::kFoundLowerCase;
    }
}

} // namespace enja
