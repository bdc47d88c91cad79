#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/core/test/ChartParseFixture.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Words = std::vector<std::string>;
using Shown = std::vector<std::string>;

TEST(ChartParser, SentencesParseAsTheGrammarAllows)
{
    struct Case {
        Words words;
        Shown sentences;
    };
    const std::vector<Case> cases = {
        {{"."}, {}},
        {{"dogs", "see", "cats", "."}, {"S(S0(NP(N) VP(VT01 NP(N))) PRD)"}},
        {{"a", "dog", "sees", "the", "cats", "."}, {"S(S0(NP(ART N) VP(VT01 NP(ART N))) PRD)"}},
        {{"the", "dogs", "see", "a", "cat", "."}, {"S(S0(NP(ART N) VP(VT01 NP(ART N))) PRD)"}},
        // The article and the noun disagree; the subject and the verb disagree.
        {{"a", "dogs", "see", "cats", "."}, {}},
        {{"dogs", "sees", "cats", "."}, {}},
        // The verb phrase rule applies only from the second word on.
        {{"see", "cats", "."}, {}},
        {{"the", "dog", "sees", "the", "cat", "cats", "."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        ChartParseFixture fixture;
        const auto context = fixture.Sentence(c.words);
        ChartParser parser(*context);
        parser.ParseAllSpans();
        const std::size_t last = c.words.size() - 1;
        EXPECT_EQ(ChartParseFixture::Trees(*context, 0, last, kS), c.sentences);
    }
}

TEST(ChartParser, AOneWordSentenceHasItsOwnCellOnly)
{
    ChartParseFixture fixture;
    const auto context = fixture.Sentence({"."});
    ChartParser parser(*context);
    parser.ParseAllSpans();
    EXPECT_EQ(ChartParseFixture::Categories(*context, 0, 0), Shown{"PRD"});
    EXPECT_TRUE(context->chart.Cell(0, 0).Empty());
    EXPECT_EQ(context->candidateCount, 1u);
}

TEST(ChartParser, ARuleFromTheSecondWordOnNeverStartsAtTheFirst)
{
    ChartParseFixture fixture;
    for (const Words& words : {Words{"see", "cats"}, Words{"dogs", "see", "cats"}}) {
        const auto context = fixture.Sentence(words);
        ChartParser parser(*context);
        parser.ParseAllSpans();
        const std::size_t last = words.size() - 1;
        EXPECT_EQ(ChartParseFixture::Categories(*context, last - 1, last), words.size() == 2 ? Shown{} : Shown{"VP"});
    }
}

TEST(ChartParser, PruningKeepsTheBestEntriesOfACell)
{
    // "a dog" is an NP by a rule of preference 0 or an NX by one of preference -2.
    struct Case {
        WORD width;
        float factor;
        Shown kept;
    };
    const std::vector<Case> cases = {
        {0, 1.0f, {"NP", "NX"}},
        {2, 0.0f, {"NP", "NX"}},
        {2, 1.0f, {"NP", "NX"}},
        {2, 0.1f, {"NP"}},
        {1, 5.0f, {"NP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.factor);
        ChartParseFixture fixture;
        const auto context = fixture.Sentence({"a", "dog"}, c.width);
        context->pruningFactor = c.factor;
        ChartParser parser(*context);
        parser.ParseAllSpans();
        EXPECT_EQ(ChartParseFixture::Categories(*context, 0, 1), c.kept);
    }
}

TEST(ChartParser, ScoresAddUpOnlyWithAPruningWidth)
{
    for (const WORD width : {WORD{0}, WORD{5}}) {
        ChartParseFixture fixture;
        const auto context = fixture.Sentence({"a", "dog"}, width);
        context->pruningFactor = 0;
        ChartParser parser(*context);
        parser.ParseAllSpans();
        const CandidateScorer scorer(*context);
        float leaves = 0;
        for (std::size_t word = 0; word < 2; ++word) {
            const ChartDerivation& leaf = context->chart.Cell(word, word).packed[0];
            const float expected = width == 0 ? 0 : scorer.LeafScore({0, WORD(word), context->chart.ReadingOf(leaf)});
            EXPECT_FLOAT_EQ(leaf.score, expected);
            leaves += leaf.score;
        }
        for (const ChartDerivation& d : context->chart.Cell(0, 1).packed) {
            const float rule = width == 0 ? 0 : scorer.RuleBaseScore(d.category, d.second);
            EXPECT_FLOAT_EQ(d.score, rule + leaves) << ChartParseFixture::Name(d.category);
        }
        if (width != 0) {
            EXPECT_FLOAT_EQ(scorer.RuleBaseScore(kNx, fixture.Grammar().NumberOf(1)), -2.0f * 0.178f);
        }
    }
}

TEST(ChartParser, AnIslandIsParsedFirstAndThenUsedOnlyAsAWhole)
{
    struct Case {
        std::size_t first, last;
        Shown sentences;
    };
    const Words words = {"a", "dog", "sees", "the", "cats", "."};
    const std::vector<Case> cases = {
        {3, 4, {"S(S0(NP(ART N) VP(VT01 NP(ART N))) PRD)"}},
        {2, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ChartParseFixture fixture;
        const auto context = fixture.Sentence(words);
        context->chart.Cell(c.first, c.last).wordFlags |= ChartParser::kIsland;
        ChartParser parser(*context);
        parser.ParseAllSpans();
        EXPECT_EQ(ChartParseFixture::Trees(*context, 0, 5, kS), c.sentences);
        // The island is whole in the spans around it, never a part of one.
        EXPECT_EQ(ChartParseFixture::Categories(*context, 2, 4), c.first == 3 ? Shown{"VP"} : Shown{});
    }
}

TEST(ChartParser, ACellWhoseSettingNothingSatisfiesFallsBackToItsSettingReadings)
{
    struct Case {
        WORD member; // the one category the setting's class holds
        Shown kept;
        bool held;
    };
    const std::vector<Case> cases = {
        {kN, {"N"}, false},
        {kSetCategory, {"NSET"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        ChartParseFixture fixture;
        std::vector<FeatureClassList> classes(19);
        std::vector<WORD> counts(19, 0);
        classes[18].entries[0].code = c.member;
        counts[18] = 1;
        fixture.set.featureClasses = classes;
        fixture.set.featureClassCounts = counts;
        fixture.Install();
        const FinePOS_EX setting = fixture.AddWord("dog-setting", kSetCategory, "");
        const auto context = fixture.Sentence({"a", "dog"});
        ChartCell& cell = context->chart.Cell(1, 1);
        cell.settingCode = kRangeNoun;
        cell.settingReadings.push_back(setting);
        ChartParser parser(*context);
        parser.ParseAllSpans();
        EXPECT_EQ(ChartParseFixture::Categories(*context, 1, 1), c.kept);
        EXPECT_EQ((cell.readingFlags & ChartParser::kHeldToSetting) != 0, c.held);
        EXPECT_EQ(ChartParseFixture::Categories(*context, 0, 1), (c.held ? Shown{} : Shown{"NP", "NX"}));
    }
}

TEST(ChartParser, FragmentsAreCoveredByTheLongestCellsWithALeaf)
{
    ChartParseFixture fixture;
    const FinePOS_EX iceCream = fixture.AddWord("ice cream", kN, "S");
    const FinePOS_EX creamSoda = fixture.AddWord("cream soda", kN, "S");
    const FinePOS_EX ice = fixture.AddWord("ice", kN, "S");
    const auto context = fixture.Sentence({"ice", "cream", "xyz", "."});
    ChartParseFixture::AddLeaf(*context, 0, 1, iceCream);
    ChartParseFixture::AddLeaf(*context, 1, 2, creamSoda);
    ChartParser parser(*context);
    parser.SegmentByLongestLeaves();

    EXPECT_TRUE(context->flags & SentenceContext::kFragmentsSegmented);
    std::vector<std::pair<std::size_t, std::size_t>> kept;
    for (std::size_t last = 0; last < 4; ++last)
        for (std::size_t first = 0; first <= last; ++first) {
            const ChartCell& cell = context->chart.Cell(first, last);
            EXPECT_TRUE(cell.Empty());
            if (!cell.packed.empty())
                kept.emplace_back(first, last);
        }
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 1}, {3, 3}};
    EXPECT_EQ(kept, expected);
    const ChartCell& cell = context->chart.Cell(0, 1);
    ASSERT_EQ(cell.keyIndex.size(), 2u);
    EXPECT_EQ(cell.keyIndex[0].key, kN * 2);
    EXPECT_EQ(cell.keyIndex[0].count, 1);
    EXPECT_EQ(cell.keyIndex[1].key, ChartKeyRecord::kEnd);
    EXPECT_EQ(cell.packed[0].vectorOffset, 0);
    EXPECT_TRUE(context->chart.ReadingOf(cell.packed[0]).IsSame(iceCream));
}

TEST(ChartParser, InBestOnlyModeAPinnedReadingSuppressesItsAlternatives)
{
    for (const bool bestOnly : {false, true}) {
        SCOPED_TRACE(bestOnly);
        ChartParseFixture fixture;
        const FinePOS_EX pinned = fixture.AddWord("mice", kN, "P");
        const FinePOS_EX other = fixture.AddWord("mice", kN, "B");
        auto context = fixture.Sentence({});
        context->chart.Allocate(1);
        ChartParseFixture::AddLeaf(*context, 0, 0, pinned).flags = ChartItem::kClassOneOrFour;
        ChartParseFixture::AddLeaf(*context, 0, 0, other);
        if (bestOnly)
            context->flags |= SentenceContext::kBestOnly;
        ChartParser parser(*context);
        parser.ParseAllSpans();
        EXPECT_EQ(ChartParseFixture::Categories(*context, 0, 0),
                  (bestOnly ? Shown{"N", "NP"} : Shown{"N", "N", "NP", "NP"}));
    }
}

TEST(ChartParser, ACellOf65000DerivationsStopsTheParseAndFreesTheLock)
{
    ChartParseFixture fixture;
    auto context = fixture.Sentence({"dog"});
    const ChartItem leaf = context->chart.Cell(0, 0).Items()[0];
    for (int i = 1; i < 65000; ++i)
        context->chart.Cell(0, 0).Append() = leaf;
    ChartParser parser(*context);
    EXPECT_THROW(parser.ParseAllSpans(), HitLimitException);
    ASSERT_TRUE(ChartLock().try_lock());
    ChartLock().unlock();
    parser.ParseAllSpans();
}

TEST(ChartParser, AnExhaustedArenaStopsTheParse)
{
    ChartParseFixture fixture;
    auto context = fixture.Sentence({"a", "dog", "sees", "the", "cats", "."});
    for (std::size_t i = 0; i < SentenceContext::kArenaBlocks; ++i)
        context->arena.Allocate(ChartBlockPool::kLargestRequest);
    ChartParser parser(*context);
    EXPECT_THROW(parser.ParseAllSpans(), HitLimitException);
    context->arena.Release();
    EXPECT_TRUE(context->chart.Cell(0, 0).packed.empty());
}

TEST(ChartParser, BadRuleTablesGiveNoDerivationsAndNoCrash)
{
    struct Case {
        const char* name;
        void (*spoil)(FixtureGrammar&);
    };
    const std::vector<Case> cases = {
        {"first rule past the table", [](FixtureGrammar& g) { g.Index()[kArt].firstRule = 60000; }},
        {"right keys past the table", [](FixtureGrammar& g) { g.Index()[kArt].rightKeys[0] = 60000; }},
        {"more listed rules than the index has", [](FixtureGrammar& g) { g.Index()[kArt].twoChildBit0 = 1; }},
        {"right-key list without its end", [](FixtureGrammar& g) { g.RightKeyLists().back().key = kN * 2; }},
        {"program past the pool", [](FixtureGrammar& g) { for (auto& r : g.Rules()) r.programStart = 9000; }},
        {"result past 16-bit keys", [](FixtureGrammar& g) { for (auto& r : g.Rules()) r.result = 40000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartParseFixture fixture;
        c.spoil(fixture.Grammar());
        fixture.Install();
        const auto context = fixture.Sentence({"a", "dog", "sees", "the", "cats", "."});
        ChartParser parser(*context);
        parser.ParseAllSpans();
        EXPECT_EQ(ChartParseFixture::Trees(*context, 0, 5, kS), Shown{});
    }
}

TEST(ChartParser, ReadingsPastTheRuleIndexAndPhraseCodesGetNoOneChildRules)
{
    // A one-child rule filed under a phrase code is never applied; a category past the
    // rule index has no rules.
    ChartParseFixture fixture({Rule(kNp, 15000), Rule(kNp, kN)});
    const FinePOS_EX phrase = fixture.AddWord("phrase", 15000, "");
    const FinePOS_EX high = fixture.AddWord("high", 32767, "");
    const auto context = fixture.Sentence({"phrase", "high", "dog"});
    ChartParser parser(*context);
    parser.ParseAllSpans();
    EXPECT_EQ(ChartParseFixture::Categories(*context, 0, 0), Shown{"15000"});
    EXPECT_EQ(ChartParseFixture::Categories(*context, 1, 1), Shown{"32767"});
    EXPECT_EQ(ChartParseFixture::Categories(*context, 2, 2), (Shown{"N", "NP"}));
}

TEST(ChartParser, AUnaryCycleWithRisingScoresEnds)
{
    std::vector<RuleSpec> cycle = {Rule(kNx, kN), Rule(kN, kNx)};
    for (RuleSpec& rule : cycle) {
        rule.program = {Op(2, 0, 0, 0)};
        rule.preference = 2048;
    }
    ChartParseFixture fixture(cycle);
    const auto context = fixture.Sentence({"dog"}, 5);
    ChartParser parser(*context);
    parser.ParseAllSpans();
    EXPECT_EQ(ChartParseFixture::Categories(*context, 0, 0), (Shown{"N", "NX"}));
}

} // namespace
} // namespace enja::test
