/*
 * Checks how a sentence's chart is cut into pieces by cost. The fixture installs a small cost
 * table, Chart() fills a context's cells by hand instead of parsing, and FragmentSegmentation then
 * reads those cells. One test asks for the cost of a single cell, the others for the pieces, given
 * as word counts from left to right. The installed tables are shared state, so the fixture puts
 * the built-in set back when a test ends.
 */
#include "engine/enja/core/parse/FragmentSegmentation.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/parse/ChartWorkingStore.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace enja {
namespace {

constexpr WORD kN = 22;
constexpr WORD kS = 42;
constexpr WORD kNp = 60;
constexpr WORD kVp = 61;
constexpr WORD kS0 = 62;

// An item of a span: its words, its category and its flags.
struct Item {
    // Both ends are inclusive word indexes, so a one-word item has first equal to last.
    std::size_t first, last;
    WORD category;
    BYTE flags = 0;
};

class FragmentSegmenting : public ::testing::Test {
protected:
    FragmentSegmenting()
    {
        set_.fragmentCosts = costs_;
        InstallGrammarTables(set_);
    }
    // This body runs before set_ and costs_ are destroyed, so the built-in tables are back while
    // both still exist.
    ~FragmentSegmenting() override { InstallGrammarTables(BuiltInGrammarTables()); }

    // A context of n words whose cells hold the items as their packed derivations.
    std::unique_ptr<SentenceContext> Chart(std::size_t n, const std::vector<Item>& items)
    {
        auto context = std::make_unique<SentenceContext>(settings_);
        context->chart.Allocate(n);
        for (std::size_t last = 0; last < n; ++last)
            for (std::size_t first = 0; first <= last; ++first) {
                std::vector<ChartDerivation> held;
                for (const Item& item : items)
                    if (item.first == first && item.last == last) {
                        ChartDerivation d;
                        d.category = item.category;
                        d.flags = item.flags;
                        held.push_back(d);
                    }
                // The storage comes from the context's own arena, which ties it to the context the
                // cells belong to. An empty cell still asks for room for one derivation, but its
                // packed count stays 0.
                auto* packed = static_cast<ChartDerivation*>(
                    context->arena.Allocate(std::max<std::size_t>(held.size(), 1) * sizeof(ChartDerivation)));
                std::copy(held.begin(), held.end(), packed);
                context->chart.Cell(first, last).packed = {packed, held.size()};
            }
        return context;
    }

    static std::vector<Item> NounOnEachWord(std::size_t n, std::vector<Item> more = {})
    {
        for (std::size_t w = 0; w < n; ++w)
            more.push_back({w, w, kN});
        return more;
    }

    // The last field ties a cost to the key bit: kVp costs 5 with kDerivationKeyBit set and
    // otherwise gets the 11 of an unlisted word-level item such as kN.
    const std::vector<FragmentCost> costs_ = {{kS, 1, false}, {kS0, 3, false}, {kNp, 3, false}, {kVp, 5, true}};
    GrammarTableSet set_;
    TranslationSettings settings_;
};

TEST_F(FragmentSegmenting, ACellCostsWhatItsCheapestConstituentDoes)
{
    struct Case {
        const char* name;
        std::vector<Item> items;
        int cost;
    };
    // The lowest cost among the items counts, not their sum: kS0 at 3 and kS at 1 give 1. An item
    // with code 15000 is priced like an empty cell.
    const std::vector<Case> cases = {
        {"nothing", {}, 21},
        {"a word-level item", {{0, 0, kN}}, 11},
        {"an item the table names only with its mark", {{0, 0, kVp}}, 11},
        {"the same with its mark", {{0, 0, kVp, kDerivationKeyBit}}, 5},
        {"a phrase code", {{0, 0, 15000}}, 21},
        {"a clause and a sentence", {{0, 0, kS0}, {0, 0, kS}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = Chart(1, c.items);
        EXPECT_EQ(FragmentSegmentation(*context).CellCost(context->chart.Cell(0, 0)), c.cost);
    }
}

TEST_F(FragmentSegmenting, ASentenceIsCoveredByItsCheapestPieces)
{
    using Pieces = std::vector<std::size_t>;
    struct Case {
        const char* name;
        std::size_t words;
        std::vector<Item> items;
        Pieces pieces;
    };
    // In the tie, words 0 to 2 can be cut as 2+1 or 1+2, each with one kNp span and one noun. The
    // later cut wins, and the last word follows on its own: 2, 1, 1.
    const std::vector<Case> cases = {
        {"one word", 1, {}, {1}},
        {"a cheap span stays whole and the last word is its own piece", 3, NounOnEachWord(3, {{0, 1, kNp}}), {2, 1}},
        {"words without a span", 4, NounOnEachWord(4), {1, 1, 1, 1}},
        {"equal costs: the rightmost split", 4, NounOnEachWord(4, {{0, 1, kNp}, {1, 2, kNp}}), {2, 1, 1}},
        {"an unparsed span is one piece", 4, {}, {3, 1}},
        {"a sentence analysis", 3, NounOnEachWord(3, {{0, 1, kS}}), {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = Chart(c.words, c.items);
        EXPECT_EQ(FragmentSegmentation(*context).Pieces(), c.pieces);
    }
}

TEST_F(FragmentSegmenting, ASettingThatEndsAtTheLastWordKeepsItInItsSpan)
{
    for (const bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        const auto context = Chart(2, NounOnEachWord(2, {{0, 1, kNp}}));
        // Without a code the last word stands apart even though kNp covers both words.
        if (setting)
            context->chart.Cell(0, 1).settingCode = 1;
        EXPECT_EQ(FragmentSegmentation(*context).Pieces(), (setting ? std::vector<std::size_t>{2}
                                                                    : std::vector<std::size_t>{1, 1}));
    }
}

TEST_F(FragmentSegmenting, MoreThan256PiecesHitTheLimit)
{
    // Nouns with no wider item above them become a piece each, so 258 words need more than 256
    // pieces.
    const auto context = Chart(258, NounOnEachWord(258));
    FragmentSegmentation segmentation(*context);
    EXPECT_THROW(segmentation.Pieces(), HitLimitException);
}

} // namespace
} // namespace enja
