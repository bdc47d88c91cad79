/*
 * Marks the words of a sentence that are breaks or commas, and tests whether a packed two-child
 * derivation is a list joined by a comma. The marks come from the leaf readings of the one-word
 * cells and are kept in the context, where the test reads them, so marking must come first. The
 * test goes from the derivation to its children and grandchildren by packed index, so the cells of
 * those shorter spans must be packed already.
 */
#include "engine/enja/core/parse/CommaLists.h"

#include "engine/enja/core/parse/ChartWorkingStore.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace enja {

namespace {

constexpr std::array<std::string_view, 10> kBreakNames = {"CMA",      "PRD",   "ETC",       "QMARK", "EXMRK",
                                                          "CRPERIOD", "COLON", "SEMICOLON", "DASH",  "CLOSEPAREN"};
constexpr WORD kComma = 14;
// The constraint a listed part's vector must pass.
constexpr ConstraintTriplet kListedPartTest = {0, 0, 2428};

bool IsNamed(WORD category, std::string_view name)
{
    const std::optional<int> code = GrammarTables().CategoryCode(name);
    return code && *code == category;
}

// The list pairs: a listed part's category and the item's categories, the first of them
// only with the item's key bit.
bool IsListPair(WORD listed, const ChartDerivation& item)
{
    struct Pair {
        std::string_view listed, keyed, list;
    };
    constexpr std::array<Pair, 3> kPairs = {{{"NP", "NP", "NP_CommaList"},
                                             {"N1", "N1", "NP_CommaList"},
                                             {"N2", "N2", "N2_CommaList"}}};
    // A listed N1 goes with an N1 item only when the key bit is set, but with an NP_CommaList item
    // either way.
    const bool keyed = item.flags & kDerivationKeyBit;
    return std::any_of(kPairs.begin(), kPairs.end(), [&](const Pair& pair) {
        return IsNamed(listed, pair.listed) &&
               ((keyed && IsNamed(item.category, pair.keyed)) || IsNamed(item.category, pair.list));
    });
}

// The break categories' codes under the installed grammar tables, found by name once for
// each installation rather than in every sentence.
using BreakCodes = std::array<std::optional<int>, kBreakNames.size()>;

const BreakCodes& InstalledBreakCodes()
{
    return KeptForInstalledTables<BreakCodes>([] {
        auto codes = std::make_unique<BreakCodes>();
        std::transform(kBreakNames.begin(), kBreakNames.end(), codes->begin(),
                       [](std::string_view name) { return GrammarTables().CategoryCode(name); });
        return codes;
    });
}

bool IsTwoChild(const ChartDerivation& d) { return d.kind != ChartItem::kLeafKind && d.kind != kOneChildSplit; }

// A derivation of a packed cell, or none past its end.
const ChartDerivation* At(const SentenceContext& context, std::size_t length, std::size_t last, std::size_t index)
{
    // Length is less one, so length 2 and last 5 mean the cell of words 3 to 5.
    const std::span<const ChartDerivation> packed = context.chart.Cell(last - length, last).packed;
    return index < packed.size() ? &packed[index] : nullptr;
}

bool IsCommaPosition(const SentenceContext& context, std::size_t word)
{
    return word < context.commaPositions.size() && context.commaPositions[word] != 0;
}

bool ListedPartPasses(const SentenceContext& context, std::size_t length, std::size_t last,
                      const ChartDerivation& listed, const ChartDerivation& item)
{
    // A vector offset counts only within its own cell, so the vector is read from the listed
    // part's cell.
    const FeatureVector vector = context.chart.Cell(last - length, last).vectors.At(listed.vectorOffset);
    return IsListPair(listed.category, item) && CheckFeatureVector(kListedPartTest, vector);
}

} // namespace

void MarkPunctuationPositions(SentenceContext& context)
{
    const std::size_t n = context.chart.WordCount();
    // One place more than there are words, so that the sentence end counts as a break and last + 1
    // is a valid index even for the last word.
    context.breakPositions.assign(n + 1, 0);
    context.commaPositions.assign(n + 1, 0);
    context.breakPositions[n] = 1;
    const BreakCodes& codes = InstalledBreakCodes();
    for (std::size_t w = 0; w < n; ++w) {
        const ChartCell& cell = context.chart.Cell(w, w);
        const auto mark = [&](const ChartItem& item) {
            if (item.kind != ChartItem::kLeafKind)
                return;
            const WORD category = context.chart.ReadingOf(item).GetCategory();
            if (std::any_of(codes.begin(), codes.end(),
                            [&](const std::optional<int>& code) { return code && *code == category; }))
                context.breakPositions[w] = 1;
            if (category == kComma)
                context.commaPositions[w] = 1;
        };
        // Both lists are read, so a leaf is found whether it is among the cell's items or already
        // packed.
        std::for_each(cell.Items().begin(), cell.Items().end(), mark);
        std::for_each(cell.packed.begin(), cell.packed.end(), mark);
    }
}

bool PassesCommaListCheck(const SentenceContext& context, std::size_t length, std::size_t last,
                          const ChartDerivation& item)
{
    // A split not below length is turned away here, since length - split - 1 would wrap round. A
    // span with a break just after it fails, and so does one that ends with the last word.
    if (!IsTwoChild(item) || !GrammarTables().IsCommaListRule(item.second & 0x7FFF) || item.kind >= length ||
        last + 1 >= context.breakPositions.size() || context.breakPositions[last + 1] != 0)
        return false;
    // With length 4, last 6 and split 1, the right child covers words 5 and 6, and the left has
    // length 2 and last 4, which is words 2 to 4.
    const std::size_t split = item.kind;
    const std::size_t leftLength = length - split - 1;
    const std::size_t leftLast = last - split - 1;
    const ChartDerivation* right = At(context, split, last, item.first);
    const ChartDerivation* left = At(context, leftLength, leftLast, static_cast<WORD>(item.index));
    if (right == nullptr || left == nullptr)
        return false;
    // A comma and the listed part on the right.
    if (IsTwoChild(*right) && right->kind + 1u == split && IsCommaPosition(context, last - split) &&
        left->category < kFirstPhraseCode) {
        // In that example the right child has split 0: its left part is word 5 alone, the comma,
        // and the listed part is word 6.
        const ChartDerivation* listed = At(context, right->kind, last, right->first);
        if (listed != nullptr && ListedPartPasses(context, right->kind, last, *listed, item))
            return true;
    }
    // A left part that ends in a comma just before the listed right part.
    if (IsTwoChild(*left) && left->kind == 0 && IsCommaPosition(context, leftLast)) {
        // Here the comma is word 4, the leftmost part is words 2 and 3, and the listed part is the
        // whole right child.
        const ChartDerivation* leftmost =
            At(context, leftLength - 1, leftLast - 1, static_cast<WORD>(left->index));
        if (leftmost != nullptr && leftmost->category < kFirstPhraseCode &&
            ListedPartPasses(context, split, last, *right, item))
            return true;
    }
    return false;
}

} // namespace enja
