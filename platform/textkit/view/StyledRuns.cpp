/*
 * Cuts a range of the store into runs within which neither the character style nor the set of
 * covering markers changes, then works out one font for each. Character runs and marker ends are
 * gathered as cuts, and a sweep over neighbouring cuts keeps a list of the markers in force. At
 * each run the character style is merged onto the default font first, and the winning marker then
 * works on that result.
 */
#include "platform/textkit/view/StyledRuns.h"

#include "platform/textkit/core/CharacterStyles.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/textkit/view/StyleMarker.h"

#include <algorithm>
#include <set>

namespace textkit {

namespace {

// Higher priority wins, then the later addition: at equal priority, addition 7 beats addition 3.
bool Outranks(const StyleMarker& a, const StyleMarker& b)
{
    if (a.GetStylePriority() != b.GetStylePriority()) {
        return a.GetStylePriority() > b.GetStylePriority();
    }
    return a.GetAdditionOrder() > b.GetAdditionOrder();
}

std::vector<const StyleMarker*> StyleMarkersOf(const TextStore& store, std::size_t start, std::size_t end,
                                               const MarkerOwner* owner)
{
    std::vector<const StyleMarker*> found;
    // Without an owner no marker applies, so only character styles count.
    if (owner == nullptr) {
        return found;
    }
    for (const Marker* marker : store.CollectMarkersInRange(start, end, owner)) {
        const auto* style = dynamic_cast<const StyleMarker*>(marker);
        if (style != nullptr && style->GetLength() > 0) {
            found.push_back(style);
        }
    }
    return found;
}

} // namespace

std::vector<StyledRun> MakeStyledRuns(const TextStore& store, std::size_t start, std::size_t end,
                                      const FontSpecification& defaultFont, const CharacterStyles* styles,
                                      const MarkerOwner* owner, int logPixelsY)
{
    // Each marker's range, read once: a paragraph can hold many markers (a mark at every
    // sentence end), so the runs are found in one sweep over them in order of their starts.
    struct Span {
        std::size_t from;
        std::size_t to;
        const StyleMarker* marker;
    };
    std::vector<Span> spans;
    // Clamping keeps cuts inside [start, end] when a marker reaches beyond the range.
    for (const StyleMarker* marker : StyleMarkersOf(store, start, end, owner))
        spans.push_back({std::clamp(marker->GetStart(), start, end), std::clamp(marker->GetEnd(), start, end), marker});
    // The sweep takes spans by one forward index, which works only when their starts are in order.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    const std::vector<CharacterStyles::Run> characterRuns =
        styles != nullptr ? styles->GetRuns(start, end) : std::vector<CharacterStyles::Run>{};

    // The set sorts the cuts and merges equal ones, so no run is empty. For [10, 20) with a marker
    // on [12, 15) the cuts are 10, 12, 15, 20.
    std::set<std::size_t> cuts{start, end};
    for (const auto& run : characterRuns) {
        cuts.insert({run.from, run.to});
    }
    for (const Span& span : spans) {
        cuts.insert({span.from, span.to});
    }

    std::vector<StyledRun> runs;
    std::vector<const Span*> active; // the markers begun before the run and not ended with it
    std::size_t next = 0;
    // An empty range has a single cut, so the loop does not run and the result is empty.
    for (auto cut = cuts.begin(); std::next(cut) != cuts.end(); ++cut) {
        const std::size_t from = *cut;
        const std::size_t to = *std::next(cut);
        FontSpecification font = defaultFont;
        for (const auto& run : characterRuns) {
            if (run.from <= from && from < run.to) {
                // Merging starts from the default font, not from an earlier result, so character
                // runs do not build on each other.
                font = MergeFontSpecification(defaultFont, run.style, logPixelsY);
            }
        }
        // The pointers into spans stay valid because spans no longer grows.
        for (; next < spans.size() && spans[next].from <= from; ++next)
            active.push_back(&spans[next]);
        // Every marker's end is a cut, so a marker begun here either covers the run or ended
        // before it.
        std::erase_if(active, [from](const Span* span) { return span->to <= from; });
        const StyleMarker* winner = nullptr;
        for (const Span* span : active) {
            if (winner == nullptr || Outranks(*span->marker, *winner)) {
                winner = span->marker;
            }
        }
        const bool draws = winner != nullptr && winner->MeasuresItself();
        if (winner != nullptr) {
            // MakeFont applies to self-measuring markers too, so they receive the changed font.
            font = winner->MakeFont(font, logPixelsY);
        }
        // With start 10, the run from 12 to 15 is stored as 2 to 5. Only a marker that draws for
        // itself is passed on; any other has already had its effect through the font.
        runs.push_back(
            {from - start, to - start, ToQFont(font), ToQColor(font.textColor), draws ? winner : nullptr, start});
    }
    return runs;
}

} // namespace textkit
