/*
 * Applies the suffix, prefix and first-word tables to whole words and compares the texts offered
 * for look-up, in order. The word itself comes first if it is short enough, followed by one stem
 * for each rule group that matches. Equal stems from different groups are all kept, so the
 * expected lists repeat them and their lengths count the matching groups. No dictionary takes
 * part: acceptance matters only where a test notes it by hand.
 */
#include "engine/enja/front/AffixRuleSet.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

// Builds a new rule set for each call, so no acceptance noted for one word can affect the next.
std::vector<std::string> Suffixes(const char* word)
{
    Affix_EX_RewriterRuleSetRep rules(SuffixRules());
    return TextsOf(rules.Apply(word, nullptr));
}

std::vector<std::string> Prefixes(const char* word)
{
    Affix_EX_RewriterRuleSetRep rules(PrefixRules());
    return TextsOf(rules.Apply(word, nullptr));
}

using Texts = std::vector<std::string>;

TEST(AffixRuleSet, SuffixSearchGoesOnAtTheNextGroupAfterAMatch)
{
    // Each plural group strips "ses" (the common nouns "sses"); "glasse" is never made.
    EXPECT_EQ(Suffixes("glasses"), Texts({"glasses", "glass", "glass", "glass", "glass", "glass", "glass"}));
    // A group stops at its first matching row, so its row order decides the stem: dropping "s"
    // gives "ladie", while turning "ies" into "y" gives "lady".
    EXPECT_EQ(Suffixes("ladies"),
              Texts({"ladies", "ladie", "ladie", "ladie", "lady", "ladie", "lady"}));
    EXPECT_EQ(Suffixes("boys"), Texts({"boys", "boy", "boy", "boy", "boy", "boy", "boy"}));
}

TEST(AffixRuleSet, WordEndingInDoubleSIsHeldByTheStemThatNeverExists)
{
    // One group has a row that replaces "ss" with "xxjxxj", so "glass" becomes "gla" + "xxjxxj".
    // That match uses up the group and keeps it from offering "glas"; the other five groups still
    // strip the single "s".
    EXPECT_EQ(Suffixes("glass"), Texts({"glass", "glaxxjxxj", "glas", "glas", "glas", "glas", "glas"}));
}

TEST(AffixRuleSet, DerivationalSuffixesAndNoMatch)
{
    EXPECT_EQ(Suffixes("kingdom"), Texts({"kingdom", "king"}));
    EXPECT_EQ(Suffixes("Romanesque"), Texts({"Romanesque", "Roman", "Roman"}));
    EXPECT_EQ(Suffixes("xyz"), Texts({"xyz"}));
}

TEST(AffixRuleSet, DirectTemplatesAreSkipped)
{
    // "ski" has only its direct row; "McDonald" matches the noun-stem row only.
    EXPECT_EQ(Suffixes("Kowalski"), Texts({"Kowalski"}));
    EXPECT_EQ(Prefixes("McDonald"), Texts({"McDonald", "Donald"}));
}

TEST(AffixRuleSet, PrefixStemKeepsTheWordsCapital)
{
    const Texts replay = Prefixes("Replay");
    // The table has 18 rows for "re", and each gives its own result after the word itself.
    ASSERT_EQ(replay.size(), 1u + 18u);
    EXPECT_EQ(replay[1], "Play");
    EXPECT_EQ(Prefixes("autopilot").at(1), "pilot");
    // Nothing is left of "auto" once the prefix is gone, so no stem is offered.
    EXPECT_EQ(Prefixes("auto"), Texts({"auto"}));
}

// A text longer than a look-up may be is not offered itself, only its stems that fit: a
// first word's stems with a long rest.
TEST(AffixRuleSet, TextTooLongToLookUpOffersOnlyItsStems)
{
    // The word has 252 + 3 = 255 bytes, the longest that is offered. One more letter drops the
    // word, and its stem is too long for the suffix buffer. With "un" in front, the 255-byte stem
    // exceeds the prefix limit of 80.
    const std::string fits = std::string(252, 'x') + "dom";
    EXPECT_EQ(Suffixes(fits.c_str()), Texts({fits}));
    EXPECT_EQ(Suffixes(("k" + fits).c_str()), Texts());
    EXPECT_EQ(Prefixes(("un" + fits).c_str()), Texts());

    FirstWordAffix_EX_RewriterRuleSetRep firstWords;
    const Texts shortStems = TextsOf(firstWords.Apply("ladies room", nullptr));
    ASSERT_GT(shortStems.size(), 1u);
    const std::string rest(250, 'x');
    Texts expected;
    for (std::size_t i = 1; i < shortStems.size(); ++i) {
        // Swaps the four letters of "room" for the long rest. "lady " with 250 more bytes makes
        // 255 and is kept, whereas the full text, "ladies " with the rest, makes 257 and must not
        // appear.
        const std::string stem = shortStems[i].substr(0, shortStems[i].size() - 4) + rest;
        if (stem.size() <= 255)
            expected.push_back(stem);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TextsOf(firstWords.Apply(("ladies " + rest).c_str(), nullptr)), expected);
}

TEST(AffixRuleSet, PrefixStemIsAtMost80Characters)
{
    // At 80 characters the word and its 18 stems come out; at 81 only the word is left.
    EXPECT_EQ(Prefixes(("re" + std::string(80, 'x')).c_str()).size(), 19u);
    EXPECT_EQ(Prefixes(("re" + std::string(81, 'x')).c_str()).size(), 1u);
}

TEST(AffixRuleSet, SuffixResultMustFitItsBuffer)
{
    // 159 bytes and the terminating NUL fill the 160-byte buffer.
    EXPECT_EQ(Suffixes((std::string(159, 'x') + "s").c_str()).size(), 7u);
    EXPECT_EQ(Suffixes((std::string(160, 'x') + "s").c_str()).size(), 1u);
}

TEST(AffixRuleSet, AcceptedEntryForTheWordItselfStopsTheStripping)
{
    Affix_EX_RewriterRuleSetRep rules(SuffixRules());
    ForwardIterator<RuleApplicationResult> results = rules.Apply("glasses", nullptr);
    // Acceptance has to be noted on the current result before advancing, because Advance is where
    // the rule set decides whether to go on. Without it, six stems would follow.
    results.Current().Acceptor().NoteAccepted();
    results.Advance();
    EXPECT_TRUE(results.AtEnd());
}

TEST(AffixRuleSet, FirstWordRulesRewriteOnlyTheFirstOfSeveralWords)
{
    FirstWordAffix_EX_RewriterRuleSetRep rules;
    EXPECT_EQ(TextsOf(rules.Apply("ladies room", nullptr)), Texts({"ladies room", "lady room"}));
    // A single word gets no stems here, even though the same word before "room" does.
    EXPECT_EQ(TextsOf(rules.Apply("ladies", nullptr)), Texts({"ladies"}));
    // The rest of the text is kept byte for byte, including the double space.
    EXPECT_EQ(TextsOf(rules.Apply("glasses  of water", nullptr)), Texts({"glasses  of water", "glass  of water"}));
}

TEST(AffixRuleSet, IteratorsCompareByKindAndPosition)
{
    Affix_EX_RewriterRuleSetRep rules(SuffixRules());
    auto a = rules.Apply("boys", nullptr);
    auto b = rules.Apply("toys", nullptr);
    // The words differ but both iterators stand on their first result, so equality says nothing
    // about the texts.
    EXPECT_TRUE(a.Equals(b));
    a.Advance();
    EXPECT_FALSE(a.Equals(b));
    b.Advance();
    EXPECT_TRUE(a.Equals(b));
    const ForwardIterator<RuleApplicationResult> empty(new VectorByValueForwardIteratorRep_<RuleApplicationResult>({}));
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_FALSE(a.Equals(empty));
}

} // namespace
} // namespace enja::test
