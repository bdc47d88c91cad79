// The cheapest cover of a sentence by pieces when its chart holds no sentence analysis: a
// span costs little when it holds a constituent of the fragment cost table ("S", "NP",
// "VP" ...), more when it holds any other word-level constituent and most when it holds
// none; every cut between pieces costs more again. The fragment fallback builds its
// result from the pieces.
#pragma once

#include "engine/enja/core/sentence/SentenceContext.h"

#include <vector>

namespace enja {

class FragmentSegmentation {
public:
    static constexpr std::size_t kMaxPieces = 256;
    // The cost of a cell that holds nothing the table names.
    static constexpr int kNoConstituentCost = 21;
    // The cost of a cell with a word-level constituent only.
    static constexpr int kWordLevelCost = 11;
    static constexpr int kCutCost = 10;

    explicit FragmentSegmentation(const SentenceContext& context);

    // The lengths of the pieces in sentence order. A final word joins nothing unless a
    // part-of-speech setting ends there. Throws HitLimitException past 256 pieces.
    std::vector<std::size_t> Pieces();

    // Whether an item matches a record of the fragment cost table.
    static bool MatchesCostTable(const ChartDerivation& item);
    // The cost of a cell's constituents by the fragment cost table.
    int CellCost(const ChartCell& cell) const;
    // The cost of the cheapest cover of words start..end - 1; remembered per span.
    int SegmentCost(std::size_t start, std::size_t end);

private:
    struct Memo {
        int cost = 0; // 0: not computed
        std::size_t firstPiece = 0;
    };
    Memo& MemoOf(std::size_t start, std::size_t end);
    bool SettingEndsAtLastWord() const;
    void Collect(std::size_t start, std::size_t end, std::vector<std::size_t>& pieces);

    const SentenceContext& context_;
    std::vector<Memo> memo_;
};

} // namespace enja
