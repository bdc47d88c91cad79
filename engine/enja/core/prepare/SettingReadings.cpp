// The user's part-of-speech settings in the reading chart: the cell of a set span is
// marked and given readings of the set part of speech, and the cells that would
// contradict the setting are emptied. Literal spans are set as nouns, and the letter of a
// list label is read as an identifier written as it stands; cells of class-4 readings may
// be locked to those readings.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/dict/EntryFeatures.h"

#include <cstdint>

namespace enja {
namespace {

// The code of a literal span: a noun.
constexpr WORD kLiteralSpanCode = 0x8001;
constexpr int kLockingClass = 4;
constexpr std::string_view kSettingHeadword = "SETPOS_DEF";

// The templates of a setting code's low byte, in order.
std::vector<std::string_view> SettingTemplates(WORD code)
{
    switch (code & 0xFF) {
    case 1: return {"N_SETPOS"};
    case 2: return {"VI01_SETPOS", "VT01_SETPOS"};
    case 3: return {"ADJ_SETPOS"};
    case 4: return {"ADV_SETPOS"};
    case 5: return {"AUX_SETPOS"};
    case 6: return {"CONJ_SETPOS"};
    case 65: return {"NP_SETPOS"};
    case 66: return {"VP_SETPOS"};
    case 67: return {"PP_SETPOS"};
    case 68: return {"ADJP_SETPOS"};
    case 69: return {"ADVP_SETPOS"};
    case 129: return {"NP_SETPOS", "VP_SETPOS", "ADJP_SETPOS"};
    default: return {};
    }
}

} // namespace

void LexicalAnalyzer::ApplySetting(const Dictionary_EX& tokenDictionary, std::size_t firstWord, std::size_t lastWord,
                                   WORD code)
{
    ChartCell& cell = Chart().Cell(firstWord, lastWord);
    cell.wordFlags |= ChartCell::kSetting;
    cell.settingCode = code;
    ForEachRelatedCell(firstWord, lastWord, {.containing = true, .crossing = true}, [](ChartCell& related) {
        related.Clear();
        return false;
    });
    for (std::string_view name : SettingTemplates(code))
        if (const std::optional<Reading> reading = MakeSyntheticReading(tokenDictionary, kSettingHeadword, "", name))
            cell.settingReadings.push_back(*reading);
}

std::size_t LexicalAnalyzer::WordAtOffset(WORD offset, bool useEnd) const
{
    const std::vector<SentenceWord>& words = context_.words;
    for (std::size_t w = 0; w < words.size(); ++w)
        if ((useEnd ? words[w].end : words[w].start) == offset)
            return w;
    return 0;
}

void LexicalAnalyzer::ApplySettingsList(const Dictionary_EX& tokenDictionary)
{
    if (Words().empty())
        return;
    for (const RangeSetting& range : context_.ranges.Records()) {
        const std::size_t first = WordAtOffset(range.start, false);
        const std::size_t last = WordAtOffset(range.end, true);
        // A record whose end lies before its start names no span.
        if (last >= first)
            ApplySetting(tokenDictionary, first, last, range.code);
    }
}

void LexicalAnalyzer::ApplyLiteralSpans(const Dictionary_EX& tokenDictionary)
{
    constexpr std::size_t kNoStart = SIZE_MAX;
    std::size_t start = kNoStart;
    const std::size_t n = Words().size();
    for (std::size_t e = 0; e < n; ++e) {
        for (std::size_t s = 0; s <= e; ++s) {
            const std::size_t first = e - s;
            const ChartCell& cell = Chart().Cell(first, e);
            if (cell.readingFlags & ChartCell::kHasLiteralStart)
                start = e + 1;
            if ((cell.readingFlags & ChartCell::kHasLiteralEnd) && start != kNoStart && first >= start + 1) {
                ApplySetting(tokenDictionary, start, first - 1, kLiteralSpanCode);
                start = kNoStart;
            }
        }
    }
}

void LexicalAnalyzer::ApplyListLabel(const Dictionary_EX& tokenDictionary)
{
    for (const WordSpanMark& mark : context_.spanMarks) {
        const std::size_t word = mark.firstWord;
        if (mark.kind != kListLabelSpan || word >= Words().size())
            continue;
        ForEachRelatedCell(word, word, {.containing = true, .crossing = true}, [](ChartCell& related) {
            related.Clear();
            return false;
        });
        Chart().Cell(word, word).ClearItems();
        AddWordReading(word, tokenDictionary, Words()[word].text, kUseSurfaceForm, "N_IDENTIFIER");
    }
}

void LexicalAnalyzer::LockClass4Cells()
{
    const std::size_t n = Words().size();
    for (std::size_t length = n; length >= 1; --length) {
        for (std::size_t last = length - 1; last < n; ++last) {
            const std::size_t first = last + 1 - length;
            const ChartCell& cell = Chart().Cell(first, last);
            // Only a cell that was given a class-4 reading can hold one (a merged user
            // reading keeps the class of the one it replaces), so the others are not read.
            if ((cell.wordFlags & ChartCell::kFixedPhrase) || !(cell.readingFlags & ChartCell::kHasClassFour))
                continue;
            for (const ChartItem& item : cell.Items()) {
                if (ClassOf(Chart().ReadingOf(item)) == kLockingClass) {
                    LockCell(first, last);
                    break;
                }
            }
        }
    }
}

void LexicalAnalyzer::LockCell(std::size_t first, std::size_t last)
{
    const std::size_t n = Words().size();
    // A cell that crosses the span from outside (sharing one word counts) and carries a
    // setting or a class-4 reading keeps the span unlocked.
    for (std::size_t e = 0; e < n; ++e) {
        for (std::size_t s = 0; s <= e; ++s) {
            const bool fromBefore = s < first && e >= first && e < last;
            const bool fromAfter = s > first && s <= last && e > last;
            if (!fromBefore && !fromAfter)
                continue;
            const ChartCell& crossing = Chart().Cell(s, e);
            if ((crossing.wordFlags & ChartCell::kSetting) || (crossing.readingFlags & ChartCell::kHasClassFour))
                return;
        }
    }
    for (std::size_t e = first; e <= last; ++e)
        for (std::size_t s = first; s <= e; ++s)
            if (s != first || e != last)
                Chart().Cell(s, e).ClearItems();
    ChartCell& cell = Chart().Cell(first, last);
    cell.readingFlags |= ChartCell::kLockedToClassFour;
    cell.KeepIf([&](const ChartItem& item) { return ClassOf(Chart().ReadingOf(item)) == kLockingClass; });
}

} // namespace enja
