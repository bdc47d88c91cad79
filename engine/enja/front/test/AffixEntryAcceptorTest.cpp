/*
 * Offers dictionary entries for stems to the acceptor of a single affix rule and checks the entry
 * that is derived, from its headword and weights to its translations and learned values. Stems are
 * added to a numbered system dictionary, and derived entries go to a temporary one. Both belong to
 * the fixture, so a second offer in the same test meets what the first one left behind. Some rules
 * are found by affix and category, others by their fixed row in the suffix table.
 */
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/front/AffixEntryAcceptor.h"
#include "engine/enja/front/AffixRuleSet.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

// The first rule of a table with this affix and stem category.
const AffixRule& RuleFor(std::span<const AffixRule> rules, std::string_view affix, std::string_view category)
{
    // The first match wins, so table order decides when several rows share an affix and a
    // category. The reference returned points into the table itself.
    for (const auto& rule : rules) {
        if (affix == rule.surfaceSide && category == rule.affixTemplate->stemCategory)
            return rule;
    }
    throw std::logic_error("no such rule");
}

class AffixAcceptorTest : public ::testing::Test {
protected:
    // Offers the stem entry of the word to the acceptor of the rule; the entry afterwards.
    std::optional<Entry_EX> Offer(const AffixRule& rule, const std::string& word, const Entry_EX& stem)
    {
        // Accept changes the entry it is given, so it works on a copy and the caller can offer the
        // same stem again. The acceptor is new for each offer; only the temporary dictionary
        // carries state from one to the next.
        AffixEntryAcceptorRep acceptor(word, *rule.affixTemplate);
        Entry_EX entry = stem;
        if (!acceptor.Accept(entry, temporary))
            return std::nullopt;
        return entry;
    }

    // The number matters: stems from dictionary 5 are accepted, while the same kind of stem from
    // dictionary 10000 is refused below.
    Dictionary_EX system = DictionaryNumbered(5);
    Dictionary_EX temporary = Dictionary_EX::NewTemporaryDictionary();
};

TEST_F(AffixAcceptorTest, ReplayIsDerivedFromPlay)
{
    // The stem has a transitive and a noun sense, but the rule asks for VT01, so only the
    // transitive one is carried over and one sense is expected.
    AddSense(system, "play", {kTransitive, VerbTexts(), -1000, {Sjis(u8"遊ぶ"), Sjis(u8"演奏する")}});
    AddSense(system, "play", {kNoun, NounTexts(), 0, {Sjis(u8"劇")}});
    const auto derived = Offer(RuleFor(PrefixRules(), "re", "VT01"), "replay", FindEntryItemByName(system, "play"));
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->GetHeadword(), "replay");
    // Comparing the representations checks identity: the entry must live in this very temporary
    // dictionary.
    EXPECT_EQ(derived->GetDictionary().GetRep(), temporary.GetRep());
    const auto senses = FinePOSesOf(*derived);
    ASSERT_EQ(senses.size(), 1u);
    EXPECT_EQ(senses[0].GetSourcePOS(), kTransitive);
    EXPECT_EQ(senses[0].GetFinePOSWeight(), -1000 - 6144);
    // The rule's output copies 32 places and then writes a 1. The stem's text fills the first 24,
    // and the places past its end become eight question marks.
    EXPECT_EQ(senses[0].GetSourceSubPOS().Text(0), std::string(VerbTexts().Text(0)) + "????????1");
    EXPECT_EQ(TranslationsOf(senses[0]),
              (std::vector<std::string>{Sjis(u8"再び遊ぶ"), Sjis(u8"再び演奏する")}));
}

TEST_F(AffixAcceptorTest, CapitalisedWordNeedsACapitalisedStem)
{
    const AffixRule& re = RuleFor(PrefixRules(), "re", "VT01");
    AddSense(system, "play", {kTransitive, VerbTexts(), 0, {Sjis(u8"遊ぶ")}});
    // Stripping the prefix from "Replay" leaves "Play", so the entry "play" is refused although
    // its sense would fit the rule.
    EXPECT_FALSE(Offer(re, "Replay", FindEntryItemByName(system, "play")));
    AddSense(system, "Play", {kTransitive, VerbTexts(), 0, {Sjis(u8"遊ぶ")}});
    EXPECT_TRUE(Offer(re, "Replay", FindEntryItemByName(system, "Play")));
}

TEST_F(AffixAcceptorTest, RefusesShortStemsUserDictionariesAndOtherCategories)
{
    const AffixRule& re = RuleFor(PrefixRules(), "re", "VT01");
    // Each of the three refusals has its own cause: a stem of two letters, a dictionary numbered
    // 10000, and a stem whose only sense is intransitive where the rule wants VT01.
    AddSense(system, "do", {kTransitive, VerbTexts(), 0, {Sjis(u8"する")}});
    EXPECT_FALSE(Offer(re, "redo", FindEntryItemByName(system, "do")));
    const Dictionary_EX user = DictionaryNumbered(10000);
    AddSense(user, "play", {kTransitive, VerbTexts(), 0, {Sjis(u8"遊ぶ")}});
    EXPECT_FALSE(Offer(re, "replay", FindEntryItemByName(user, "play")));
    AddSense(system, "walk", {kIntransitive, VerbTexts(), 0, {Sjis(u8"歩く")}});
    EXPECT_FALSE(Offer(re, "rewalk", FindEntryItemByName(system, "walk")));
}

TEST_F(AffixAcceptorTest, DomNounGetsTheKingdomTranslationAndPlace)
{
    AddSense(system, "king", {kNoun, NounTexts(), 0, {Sjis(u8"王")}});
    const auto derived = Offer(SuffixRules()[55], "kingdom", FindEntryItemByName(system, "king"));
    ASSERT_TRUE(derived);
    const auto senses = FinePOSesOf(*derived);
    ASSERT_EQ(senses.size(), 1u);
    // The affix's Japanese text is appended to the stem's translation without regard to meaning,
    // so the character for king appears twice.
    EXPECT_EQ(TranslationsOf(senses[0]), std::vector<std::string>{Sjis(u8"王王国")});
    const SemanticSlots slots = senses[0].GetParaphrases().Current().GetSemanticSlots();
    EXPECT_EQ(slots[0].SlotFlags(), 3);
    EXPECT_EQ(slots[0].codes[0], *SemanticCategoryCode("place"));
    EXPECT_EQ(senses[0].GetSourceSubPOS().Text(2), std::string(24, '_') + std::string(20, '?') + "1");
}

TEST_F(AffixAcceptorTest, NoOutputGivesAnEmptyFeatureString)
{
    AddSense(system, "Roman", {kNoun, SourceSubPOS::From("SSSC1101110100_"), 0, {Sjis(u8"ローマ")}});
    const auto derived = Offer(SuffixRules()[56], "Romanesque", FindEntryItemByName(system, "Roman"));
    ASSERT_TRUE(derived);
    // The checked at() makes an entry without senses fail the test by an exception instead of
    // reading past the end.
    const FinePOS_EX sense = FinePOSesOf(*derived).at(0);
    EXPECT_EQ(sense.GetSourcePOS(), kAdjective);
    EXPECT_EQ(sense.GetSourceSubPOS().Text(1), "");
    EXPECT_EQ(TranslationsOf(sense), std::vector<std::string>{Sjis(u8"ローマ風")});
}

// A derived preference saturates at -32768 instead of wrapping to 29392.
TEST_F(AffixAcceptorTest, DerivedPreferenceSaturates)
{
    AddSense(system, "play", {kTransitive, VerbTexts(), -30000, {Sjis(u8"遊ぶ")}});
    const auto derived = Offer(RuleFor(PrefixRules(), "re", "VT01"), "replay", FindEntryItemByName(system, "play"));
    ASSERT_TRUE(derived);
    // The plain sum would be -30000 - 6144 = -36144, which is below the 16-bit range.
    EXPECT_EQ(FinePOSesOf(*derived).at(0).GetFinePOSWeight(), -32768);
}

TEST_F(AffixAcceptorTest, PluralKeepsTheStemTranslationAndReusesTheDerivedEntry)
{
    AddSense(system, "lady", {kNoun, NounTexts(), 0, {Sjis(u8"婦人")}});
    const Entry_EX lady = FindEntryItemByName(system, "lady");
    // The same stem is offered twice with the same rule. The second offer must find the entry that
    // the first put into the temporary dictionary and not make another.
    const auto first = Offer(SuffixRules()[46], "ladies", lady);
    const auto second = Offer(SuffixRules()[46], "ladies", lady);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsSameEntry(*second));
    const auto senses = FinePOSesOf(*second);
    // One noun sense gives two derived senses. The count is taken after the second offer, so it
    // would be four if reuse added the senses again.
    ASSERT_EQ(senses.size(), 2u);
    EXPECT_EQ(senses[0].GetSourceSubPOS().Text(0), "PPPC1100120M0__");
    EXPECT_EQ(TranslationsOf(senses[0]), std::vector<std::string>{Sjis(u8"婦人")});
}

TEST_F(AffixAcceptorTest, LearnedWeightTravelsWithTheTranslation)
{
    const FinePOS_EX play = AddSense(system, "play", {kTransitive, VerbTexts(), 0, {Sjis(u8"遊ぶ")}});
    // The value must be learned before the offer, since deriving the entry is what carries it over
    // to the new translation.
    system.GetLearningInterface(false)->SetLearnedValue(play, play.GetParaphrases().Current(), 0.5f);
    const auto derived = Offer(RuleFor(PrefixRules(), "re", "VT01"), "replay", FindEntryItemByName(system, "play"));
    ASSERT_TRUE(derived);
    const FinePOS_EX sense = FinePOSesOf(*derived).at(0);
    float value = 0;
    // The value is read through the temporary dictionary's own learning interface, which shows
    // that it was copied there. The assertion comes first because the variable means nothing if no
    // value was found.
    ASSERT_TRUE(temporary.GetLearningInterface(false)->GetLearnedValue(sense, sense.GetParaphrases().Current(), &value));
    EXPECT_FLOAT_EQ(value, 0.5f);
}

} // namespace
} // namespace enja::test
