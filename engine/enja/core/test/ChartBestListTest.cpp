#include "engine/enja/core/parse/ChartBestList.h"

#include <gtest/gtest.h>

#include <vector>

namespace enja {
namespace {

ChartDerivation Head(WORD vectorOffset, BYTE flags = 0)
{
    ChartDerivation head;
    head.vectorOffset = vectorOffset;
    head.flags = flags;
    return head;
}

std::vector<float> Scores(const ChartBestList& list)
{
    std::vector<float> scores;
    for (const ChartBestElement& e : list.Elements())
        scores.push_back(e.score);
    return scores;
}

std::vector<WORD> Activated(const ChartBestList& list, float factor)
{
    std::vector<WORD> keys;
    list.ActivateBest(factor, [&keys](const ChartBestElement& e) { keys.push_back(e.key); });
    return keys;
}

TEST(ChartBestList, KeepsTheBestNAndActivatesWithinASlidingThreshold)
{
    ChartBestList list;
    list.Reset(3);
    for (const auto& [score, key] : std::vector<std::pair<float, WORD>>{{-3, 30}, {-1, 10}, {-4, 40}, {-2, 20}})
        list.Insert(score, key, Head(key), false);
    EXPECT_EQ(Scores(list), (std::vector<float>{-1, -2, -3}));
    // Thresholds -2.5, -2.0, -1.5: the third element falls below its threshold.
    EXPECT_EQ(Activated(list, 1.5f), (std::vector<WORD>{10, 20}));
    EXPECT_EQ(Activated(list, 0), (std::vector<WORD>{10, 20, 30}));
}

TEST(ChartBestList, AnEqualScoreGoesAfterTheOthersAndAPlacePastTheWidthIsDropped)
{
    ChartBestList list;
    list.Reset(2);
    list.Insert(-1, 10, Head(2), false);
    list.Insert(-1, 12, Head(4), false);
    list.Insert(-1, 14, Head(6), false);
    ASSERT_EQ(list.Elements().size(), 2u);
    EXPECT_EQ(list.Elements()[0].key, 10);
    EXPECT_EQ(list.Elements()[1].key, 12);
}

TEST(ChartBestList, DedupMovesAnImprovedEntryUpInsteadOfAddingIt)
{
    struct Case {
        const char* what;
        WORD key;
        BYTE flags;
        bool dedup;
        std::vector<float> scores;
    };
    const std::vector<Case> cases = {
        {"same entry with dedup", 10, 0x04, true, {-0.5f, -2}},
        {"same entry without dedup", 10, 0, false, {-0.5f, -2, -3}},
        {"other flag bit 7", 10, 0x80, true, {-0.5f, -2, -3}},
        {"other key", 12, 0, true, {-0.5f, -2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartBestList list;
        list.Reset(5);
        list.Insert(-2, 20, Head(8), false);
        list.Insert(-3, 10, Head(6), false);
        list.Insert(-0.5f, c.key, Head(6, c.flags), c.dedup);
        EXPECT_EQ(Scores(list), c.scores);
        EXPECT_EQ(list.Elements()[0].key, c.key);
    }
}

TEST(ChartBestList, RanksNothingWithScoringOffOrForPhraseKeys)
{
    ChartBestList list;
    list.Reset(0);
    list.Insert(-1, 10, Head(2), false);
    EXPECT_TRUE(list.Elements().empty());
    EXPECT_TRUE(Activated(list, 1.5f).empty());
    list.Reset(500);
    EXPECT_EQ(list.Width(), ChartBestList::kMaxWidth);
    list.Insert(-1, ChartBestList::kFirstUnrankedKey, Head(2), false);
    list.Insert(-1, ChartBestList::kFirstUnrankedKey - 1, Head(2), false);
    ASSERT_EQ(list.Elements().size(), 1u);
    EXPECT_EQ(list.Elements()[0].key, ChartBestList::kFirstUnrankedKey - 1);
}

} // namespace
} // namespace enja
