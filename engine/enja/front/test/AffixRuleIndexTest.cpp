#include "engine/enja/front/AffixRuleIndex.h"
#include "engine/enja/front/AffixRuleSet.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace enja::test {
namespace {

using Matches = std::vector<std::pair<std::size_t, std::string>>;

// The rows that match the word and their stems, trying every row of the table in turn
// and going on at the next group after a match: the walk the index must reproduce.
Matches EveryRowWalk(std::span<const AffixRule> rules, std::string_view word, bool skipDirect)
{
    Matches matches;
    for (std::size_t row = 0; row < rules.size();) {
        auto stem = skipDirect && rules[row].affixTemplate->direct ? std::nullopt : MatchAffixRule(rules[row], word);
        if (!stem) {
            ++row;
            continue;
        }
        matches.emplace_back(row, std::move(*stem));
        do
            ++row;
        while (row < rules.size() && !rules[row].groupStart);
    }
    return matches;
}

Matches IndexedWalk(const AffixRuleIndex& index, std::string_view word)
{
    Matches matches;
    const auto candidates = index.Candidates(word);
    for (auto row = candidates.begin(); row != candidates.end();) {
        auto stem = index.Match(*row, word);
        if (!stem) {
            ++row;
            continue;
        }
        matches.emplace_back(*row, std::move(*stem));
        row = std::lower_bound(row, candidates.end(), index.NextGroupStart(*row));
    }
    return matches;
}

std::vector<std::string> AwkwardWords()
{
    return {"",       "s",      "S",         "y",        "a",         "re",     "Re",   "RE",    "ladies",
            "LADIES", "boys",   "glasses",   "kingdom",  "Romanesque", "wise",  "wide", "xyz",   "mcdonald",
            "McDonald", "autopilot", "replay", "Kowalski", "ski",     "ies",    "-s",   "s s",   "\x82\xa0s",
            "abc\xff", "\xff",  "1990s",     "knives",   "analyses",  "buzzes", "Vys",  "plays", "\tre"};
}

// A hand-made table of awkward rows: empty affixes, one-letter affixes, a capital in a
// prefix that can never match, letter classes at the end of a suffix, a direct row.
const AffixTemplate kPlain = {false, "N", "N", {"", "", ""}, {"", "", ""}, {}, {}, {}, "", "", 0, false, false, 0};
const AffixTemplate kDirect = {true, "", "N", {"", "", ""}, {"", "", ""}, {}, {}, {}, "", "", 0, false, false, 0};

const AffixRule kAwkwardSuffixes[] = {
    {&kPlain, true, false, "", ""},   {&kPlain, false, false, "x", "s"},  {&kPlain, true, false, "C", "CC"},
    {&kPlain, false, false, "V", "VW"}, {&kDirect, true, false, "", "s"}, {&kPlain, false, false, "", "D"},
    {&kPlain, true, false, "y", "i"}, {&kPlain, true, false, "q", "S"},
};
const AffixRule kAwkwardPrefixes[] = {
    {&kPlain, true, true, "", ""},  {&kPlain, false, true, "x", "r"},  {&kPlain, true, true, "", "Re"},
    {&kDirect, true, true, "", "re"}, {&kPlain, true, true, "", "re"}, {&kPlain, false, true, "", "a"},
};
const AffixRule kMixed[] = {
    {&kPlain, true, true, "", "re"}, {&kPlain, false, false, "", "s"}, {&kPlain, true, false, "y", "ies"},
};

TEST(AffixRuleIndex, BuiltInTablesMatchAsEveryRowDoes)
{
    for (const auto rules : {PrefixRules(), SuffixRules(), FirstWordRules()}) {
        const auto index = IndexOfAffixRules(rules);
        for (const auto& word : AwkwardWords())
            EXPECT_EQ(IndexedWalk(*index, word), EveryRowWalk(rules, word, false)) << word;
    }
}

TEST(AffixRuleIndex, AwkwardTablesMatchAsEveryRowDoes)
{
    const std::span<const AffixRule> tables[] = {kAwkwardSuffixes, kAwkwardPrefixes, kMixed};
    for (const auto rules : tables) {
        const AffixRuleIndex index(rules);
        for (const auto& word : AwkwardWords())
            EXPECT_EQ(IndexedWalk(index, word), EveryRowWalk(rules, word, false)) << word;
    }
}

TEST(AffixRuleIndex, EmptyAffixesAreOfferedToEveryWordAndOnlyThemToTheEmptyWord)
{
    const AffixRuleIndex suffixes(kAwkwardSuffixes);
    const auto empty = suffixes.Candidates("");
    EXPECT_EQ(std::vector<AffixRuleIndex::Row>(empty.begin(), empty.end()), std::vector<AffixRuleIndex::Row>({0}));
    const auto one = suffixes.Candidates("q");
    EXPECT_TRUE(std::binary_search(one.begin(), one.end(), AffixRuleIndex::Row{0}));
    // One match in each group: the empty row, the doubled consonant, the direct row and
    // the capital pattern letter, which fits either case.
    EXPECT_EQ(IndexedWalk(suffixes, "ss"), Matches({{0, "ss"}, {2, "s"}, {4, "s"}, {7, "sq"}}));
}

// A word whose second letter (a prefix table) or letter before the last (a suffix table) is
// a small ASCII letter, or that is shorter than two, is offered only rows whose quick test
// it passes; other words are offered every row of their first letter's bucket.
TEST(AffixRuleIndex, CandidatesAreNarrowedByTheSecondLetter)
{
    const std::span<const AffixRule> tables[] = {kAwkwardSuffixes, kAwkwardPrefixes, SuffixRules(), PrefixRules()};
    const std::string_view words[] = {"s", "ss", "boys", "ladies", "replay", "autopilot", "re", "wise", "xyz"};
    for (const auto rules : tables) {
        const AffixRuleIndex index(rules);
        for (const auto word : words) {
            for (const auto row : index.Candidates(word))
                EXPECT_TRUE(index.MayMatch(row, word)) << word << " row " << row;
        }
    }
    const AffixRuleIndex suffixes(SuffixRules());
    const auto narrowed = suffixes.Candidates("boys");
    const auto whole = suffixes.Candidates("boYs");
    EXPECT_LT(narrowed.size(), whole.size());
    EXPECT_TRUE(std::includes(whole.begin(), whole.end(), narrowed.begin(), narrowed.end()));
}

TEST(AffixRuleIndex, RuleSetsOverAHandMadeTableGiveEveryRowsStems)
{
    const std::span<const AffixRule> tables[] = {kAwkwardSuffixes, kAwkwardPrefixes};
    for (const auto rules : tables) {
        Affix_EX_RewriterRuleSetRep ruleSet(rules);
        for (const auto& word : AwkwardWords()) {
            if (word.empty())
                continue;
            std::vector<std::string> expected{word};
            for (auto& [row, stem] : EveryRowWalk(rules, word, true))
                expected.push_back(stem);
            EXPECT_EQ(TextsOf(ruleSet.Apply(word.c_str(), nullptr)), expected) << word;
        }
    }
}

// Matching into a used buffer gives Match's stems, and the quick test never turns away a
// row that matches.
TEST(AffixRuleIndex, MatchingIntoAUsedBufferGivesTheStemsOfMatch)
{
    const std::span<const AffixRule> tables[] = {kAwkwardSuffixes, kAwkwardPrefixes, kMixed, SuffixRules(),
                                                 PrefixRules()};
    for (const auto rules : tables) {
        const AffixRuleIndex index(rules);
        std::string stem = "an earlier stem longer than any of the words";
        for (const auto& word : AwkwardWords()) {
            for (std::size_t row = 0; row < rules.size(); ++row) {
                const auto expected = index.Match(row, word);
                ASSERT_EQ(index.MatchInto(row, word, stem), expected.has_value()) << word << " row " << row;
                if (expected) {
                    EXPECT_EQ(stem, *expected) << word << " row " << row;
                    EXPECT_TRUE(index.MayMatch(row, word)) << word << " row " << row;
                }
            }
        }
    }
}

TEST(AffixRuleIndex, BuiltInTablesShareOneIndexAndOtherTablesGetTheirOwn)
{
    EXPECT_EQ(IndexOfAffixRules(SuffixRules()), IndexOfAffixRules(SuffixRules()));
    const auto own = IndexOfAffixRules(kAwkwardPrefixes);
    EXPECT_EQ(own->Rules().data(), kAwkwardPrefixes);
    EXPECT_NE(own, IndexOfAffixRules(std::span<const AffixRule>(kAwkwardPrefixes).first(3)));
}

} // namespace
} // namespace enja::test
