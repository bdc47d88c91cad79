#include "engine/enja/core/parse/FragmentSegmentation.h"

#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/parse/ChartWorkingStore.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>

namespace enja {

namespace {

constexpr WORD kFirstPhraseCategory = 14999;
constexpr int kPieceCost = 20;

// The cost a record gives an item: its cost when the categories agree and the record asks
// no mark of the item or the item has it.
bool Matches(const FragmentCost& record, const ChartDerivation& item)
{
    return record.category == item.category && (!record.requiresEntry || (item.flags & kDerivationKeyBit));
}

} // namespace

FragmentSegmentation::FragmentSegmentation(const SentenceContext& context)
    : context_(context), memo_(context.chart.CellCount())
{
}

bool FragmentSegmentation::MatchesCostTable(const ChartDerivation& item)
{
    const auto costs = GrammarTables().fragmentCosts;
    return std::any_of(costs.begin(), costs.end(), [&](const FragmentCost& record) { return Matches(record, item); });
}

FragmentSegmentation::Memo& FragmentSegmentation::MemoOf(std::size_t start, std::size_t end)
{
    return memo_[ReadingChart::CellIndex(start, end - 1)];
}

int FragmentSegmentation::CellCost(const ChartCell& cell) const
{
    int cost = kNoConstituentCost;
    for (const ChartDerivation& item : cell.packed) {
        for (const FragmentCost& record : GrammarTables().fragmentCosts)
            if (Matches(record, item) && record.cost < cost) {
                cost = record.cost;
                if (cost == 1)
                    return cost;
            }
        if (cost > kWordLevelCost && item.category < kFirstPhraseCategory)
            cost = kWordLevelCost;
    }
    return cost;
}

int FragmentSegmentation::SegmentCost(std::size_t start, std::size_t end)
{
    if (MemoOf(start, end).cost != 0)
        return MemoOf(start, end).cost;
    const auto length = static_cast<int>(end - start);
    int cost = CellCost(context_.chart.Cell(start, end - 1));
    if (cost > 2 * kCutCost)
        cost = length * kPieceCost;
    else if (cost > kCutCost)
        cost = length * kCutCost;
    std::size_t firstPiece = end - start;
    if (cost > kCutCost)
        for (std::size_t m = end - 1; m > start; --m) {
            int d = SegmentCost(start, m);
            if (d + kCutCost >= cost)
                continue;
            d += SegmentCost(m, end) + kCutCost;
            if (d < cost) {
                cost = d;
                firstPiece = m - start;
            }
        }
    MemoOf(start, end) = {cost, firstPiece};
    return cost;
}

bool FragmentSegmentation::SettingEndsAtLastWord() const
{
    const std::size_t n = context_.chart.WordCount();
    for (std::size_t first = 0; first + 1 < n; ++first)
        if (context_.chart.Cell(first, n - 1).settingCode != 0)
            return true;
    return false;
}

std::vector<std::size_t> FragmentSegmentation::Pieces()
{
    const std::size_t n = context_.chart.WordCount();
    std::vector<std::size_t> pieces;
    if (n == 0)
        return pieces;
    if (n < 2 || SettingEndsAtLastWord()) {
        SegmentCost(0, n);
    } else {
        MemoOf(n - 1, n).firstPiece = 1;
        SegmentCost(0, n - 1);
        MemoOf(0, n).firstPiece = n - 1;
    }
    Collect(0, n, pieces);
    return pieces;
}

void FragmentSegmentation::Collect(std::size_t start, std::size_t end, std::vector<std::size_t>& pieces)
{
    // A span whose cover was never computed is one piece.
    const auto first = [&](std::size_t from) {
        const std::size_t piece = MemoOf(from, end).firstPiece;
        return piece == 0 ? end - from : std::min(piece, end - from);
    };
    for (std::size_t piece = first(start); piece < end - start; piece = first(start)) {
        Collect(start, start + piece, pieces);
        start += piece;
    }
    if (pieces.size() == kMaxPieces)
        throw HitLimitException();
    pieces.push_back(first(start));
}

} // namespace enja
