// The best-scored entries of the cell being parsed, which drive its pruning: at most N
// entries (the sentence's pruning width, 0 turning scoring off), best first. When the cell
// is done, the pruning walk activates the entries whose scores stay within a sliding
// threshold of the best one; the others stay inactive and are dropped from the cell.
#pragma once

#include "engine/enja/core/sentence/ReadingChart.h"
#include "platform/base/Types.h"

#include <array>
#include <cstddef>
#include <span>

namespace enja {

// One element: an entry's best score, its key (category x 2 + key bit) and a copy of its
// head derivation.
struct ChartBestElement {
    float score = 0;
    WORD key = 0;
    ChartDerivation head;
};

class ChartBestList {
public:
    static constexpr int kMaxWidth = 101;
    // Keys from here on (transient phrase codes) take no part in pruning.
    static constexpr WORD kFirstUnrankedKey = 30000;

    // Empties the list and sets its width (clamped to 0-101).
    void Reset(int width);
    int Width() const { return width_; }
    bool ScoringOn() const { return width_ > 0; }
    // Whether entries of a key are ranked: only while scoring is on and below the phrase keys.
    bool Ranks(WORD key) const { return ScoringOn() && key < kFirstUnrankedKey; }

    // Files an entry of a ranked key by its score after every element scoring at least as high, unless that
    // place lies past the width. With dedup, an element of the same entry (key, head flag
    // bits 4 and 7, vector) further down is taken out first, so that the list does not
    // grow; otherwise the last element drops out of a full list.
    void Insert(float score, WORD key, const ChartDerivation& head, bool dedup);

    // Calls activate(element) for the elements from the best on while each scores at least
    // the threshold: the best score less the pruning factor, raised by factor / width after
    // each element. Without scoring or with a factor of 0 or less every element is
    // activated.
    template <class Activate>
    void ActivateBest(float factor, Activate activate) const;

    std::span<const ChartBestElement> Elements() const { return {elements_.data(), count_}; }

private:
    std::size_t FindSameEntry(std::size_t from, WORD key, const ChartDerivation& head) const;

    std::array<ChartBestElement, kMaxWidth> elements_{};
    std::size_t count_ = 0;
    int width_ = 0;
};

template <class Activate>
void ChartBestList::ActivateBest(float factor, Activate activate) const
{
    const bool pruning = width_ > 0 && factor > 0 && count_ > 0;
    float threshold = pruning ? elements_[0].score - factor : -1e30f;
    const float step = pruning ? factor / static_cast<float>(width_) : 0;
    for (const ChartBestElement& element : Elements()) {
        if (element.score < threshold)
            return;
        activate(element);
        threshold += step;
    }
}

} // namespace enja
