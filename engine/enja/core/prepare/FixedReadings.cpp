// Fixed readings: each cell's preferred reading of class 5 (a fixed phrase) or class 2,
// and the fixed phrases chosen greedily over the sentence, each emptying the cells that
// compete with it and keeping in its own cell only the readings that agree with it.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/core/prepare/ReadingAgreement.h"

#include <cmath>

namespace enja {
namespace {

constexpr int kFixedPhraseClass = 5;
constexpr int kFixedReadingClass = 2;
constexpr SHORT kNoPhrase = -1;

bool IsSameReading(const Reading& a, const Reading& b) { return a.IsSame(b); }

} // namespace

// Positive when a is preferred: a reading beats none, class 5 beats class 2, and two of the same
// class go by dictionary weight. The ranking holds only when a is of class 5 or 2; any other class
// loses even to its own kind, so the callers here check the class first.
int LexicalAnalyzer::CompareFixedReadings(const Reading* a, const Reading* b) const
{
    if (!b)
        return a ? 1 : 0;
    if (!a)
        return -1;
    const int classA = ClassOf(*a);
    const int classB = ClassOf(*b);
    const auto priorities = [&] {
        const double weightA = context_.DictionaryWeight(a->GetEntry().GetDictionary().GetId());
        const double weightB = context_.DictionaryWeight(b->GetEntry().GetDictionary().GetId());
        // The smaller weight wins, and truncation turns a difference under 1 into a tie: weights 2
        // and 3.5 give 1, 2 and 2.5 give 0.
        return static_cast<int>(std::trunc(weightB - weightA));
    };
    if (classA == kFixedPhraseClass)
        return classB == kFixedPhraseClass ? priorities() : 1;
    if (classA == kFixedReadingClass)
        return classB == kFixedPhraseClass ? -1 : priorities();
    return -1;
}

void LexicalAnalyzer::ChooseFixedReadings()
{
    ForEachCellBySpan([&](std::size_t first, std::size_t last) {
        ChartCell& cell = Chart().Cell(first, last);
        // Going backwards with a strict comparison leaves the later of two tied items preferred.
        for (std::size_t i = cell.Count(); i-- > 0;) {
            const Reading& reading = Chart().ReadingOf(cell.Items()[i]);
            const int readingClass = ClassOf(reading);
            if ((readingClass == kFixedPhraseClass || readingClass == kFixedReadingClass) &&
                CompareFixedReadings(&reading, cell.PreferredFixed()) > 0)
                cell.SetPreferredFixed(reading);
        }
    });
}

// Needs an end already recorded for first; kNoPhrase would become a huge index.
const Reading* LexicalAnalyzer::PhraseReading(const std::vector<SHORT>& ends, std::size_t first)
{
    return Chart().Cell(first, static_cast<std::size_t>(ends[first])).PreferredFixed();
}

void LexicalAnalyzer::ChooseFixedPhrases()
{
    const std::size_t n = Words().size();
    // The phrase ends are a fixed array of 256 values; a longer word list is never analysed.
    if (n > kMaxSentenceWords)
        return;
    // Holds, for each start word, the last word of its best phrase.
    std::vector<SHORT> ends(n, kNoPhrase);
    ForEachCellBySpan([&](std::size_t first, std::size_t last) {
        const Reading* preferred = Chart().Cell(first, last).PreferredFixed();
        if (!preferred || ClassOf(*preferred) != kFixedPhraseClass)
            return;
        if (ends[first] == kNoPhrase) {
            ends[first] = static_cast<SHORT>(last);
            return;
        }
        const int compared = CompareFixedReadings(preferred, PhraseReading(ends, first));
        // A tie goes to the longer phrase, whatever order the cells are visited in.
        if (compared > 0 || (compared == 0 && static_cast<std::size_t>(ends[first]) < last))
            ends[first] = static_cast<SHORT>(last);
    });
    // Each pass drops the entry of the chosen start and can refill only starts to its left, so the
    // entries run out and the loop ends.
    for (;;) {
        std::optional<std::size_t> best;
        // A later start must win by at least 1, so ties go to the leftmost phrase.
        for (std::size_t f = 0; f < n; ++f)
            if (ends[f] != kNoPhrase && (!best || CompareFixedReadings(PhraseReading(ends, f),
                                                                       PhraseReading(ends, *best)) >= 1))
                best = f;
        if (!best)
            return;
        const std::size_t first = *best;
        const std::size_t last = static_cast<std::size_t>(ends[first]);
        ForEachRelatedCell(first, last, {.containing = true, .crossing = true, .inside = true},
                           [](ChartCell& cell) {
                               cell.Clear();
                               return false;
                           });
        UpdatePhraseEnds(ends, first, last);
        ChartCell& phrase = Chart().Cell(first, last);
        // Copied because KeepIf changes the cell the pointer came from.
        const Reading preferred = *phrase.PreferredFixed();
        phrase.KeepIf([&](const ChartItem& item) {
            const Reading& reading = Chart().ReadingOf(item);
            // The identity test keeps the chosen phrase whatever ReadingsAgree says of it.
            return IsSameReading(reading, preferred) || ReadingsAgree(reading, preferred);
        });
    }
}

// Drops the ends of phrases that overlap the chosen one, so that none leads to a cell just
// emptied. Starts after phraseLast cannot overlap and stay as they are. With a phrase from 3 to 5,
// start 4 loses its end; start 1 with end 4 loses it too, then gets the better of cells 1 to 1 and
// 1 to 2 if either prefers a fixed phrase.
void LexicalAnalyzer::UpdatePhraseEnds(std::vector<SHORT>& ends, std::size_t phraseFirst, std::size_t phraseLast)
{
    for (std::size_t g = 0; g <= phraseLast; ++g) {
        if (ends[g] != kNoPhrase && static_cast<std::size_t>(ends[g]) >= phraseFirst)
            ends[g] = kNoPhrase;
        if (g >= phraseFirst)
            continue;
        const Reading* best = nullptr;
        for (std::size_t last = g; last < phraseFirst; ++last) {
            const Reading* preferred = Chart().Cell(g, last).PreferredFixed();
            // The first candidate beats the null best, and accepting 0 lets the longer of two tied
            // phrases win.
            if (preferred && ClassOf(*preferred) == kFixedPhraseClass && CompareFixedReadings(preferred, best) >= 0) {
                best = preferred;
                ends[g] = static_cast<SHORT>(last);
            }
        }
    }
}

} // namespace enja
