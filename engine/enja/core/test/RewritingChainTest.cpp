/*
 * Looks words up through a rewriting dictionary laid over one small dictionary and checks which
 * entries come back and whether they were stored or derived. Each test fills a dictionary of the
 * fixture with stems, wraps it with MakeRewritingDictionary, and LookUp runs the iterator to its
 * end, flattening each entry into plain values that can be compared. The wrapped dictionary's id
 * matters as much as its entries: the same stem answers differently under the ids 5, 100 and
 * 10000. Weights are part of the contract too, since some rewritings lower them by a fixed amount.
 */
#include "engine/enja/core/prepare/RewritingDictionaries.h"
#include "engine/enja/dict/RewritingDictionary.h"
#include "engine/enja/dict/test/TypedInterfaces.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

// One entry a look-up found: its headword, and the translations and weight of its last
// FinePOS (the newest, for an entry derived by an earlier look-up too).
struct Found {
    std::string headword;
    std::vector<std::string> translations;
    SHORT weight;
    // A derived entry reports the wrapped dictionary's id here as well, so the id cannot tell
    // derived entries from stored ones.
    WORD dictionaryId;
    bool derived; // made in the rewriting dictionary's temporary dictionary
};

// Works only on a dictionary whose rep is a RewritingDictionary_EX_Rep: the cast to a reference
// throws std::bad_cast for another kind.
std::vector<Found> LookUp(const Dictionary_EX& rewriting, std::string_view text)
{
    const auto& rep = dynamic_cast<const RewritingDictionary_EX_Rep&>(*rewriting.GetRep());
    std::vector<Found> out;
    for (auto it = rewriting.LookupByText(text); !it.AtEnd(); it.Advance()) {
        const Entry_EX entry = it.Current();
        // Takes the last FinePOS, so each entry found must have at least one; back() has nothing
        // to return for an empty list.
        const FinePOS_EX first = FinePOSesOf(entry).back();
        // The last value compares reps, that is the identity of the dictionary, because both
        // dictionaries carry the same id.
        out.push_back({entry.GetHeadword(), TranslationsOf(first), first.GetFinePOSWeight(),
                       entry.GetDictionary().GetId(), entry.GetDictionary().GetRep() == rep.Temporary().GetRep()});
    }
    return out;
}

// Keeps order and duplicates, so comparing the result with a Texts also checks how many entries
// were found.
std::vector<std::string> Headwords(const std::vector<Found>& found)
{
    std::vector<std::string> out;
    for (const auto& f : found)
        out.push_back(f.headword);
    return out;
}

using Texts = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so the three dictionaries start without
// the entries of the test before. The front-end rules are installed once for the whole suite.
class RewritingChain : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFrontEndRules(); }

    // The ids select the behaviour under test: in these tests 100 accepts a plural first word
    // where 5 does not, and 10000 restores placeholders but derives nothing from its stems.
    Dictionary_EX system = DictionaryNumbered(5);
    Dictionary_EX technical = DictionaryNumbered(100);
    Dictionary_EX user = DictionaryNumbered(10000);
};

TEST_F(RewritingChain, PluralsFindTheirSingular)
{
    // The weight of -100 is there to show that a plural takes over its singular's weight without a
    // deduction.
    AddSense(system, "lady", {kNoun, NounTexts(), -100, {Sjis(u8"婦人")}});
    AddSense(system, "glass", {kNoun, NounTexts(), 0, {Sjis(u8"ガラス")}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    const auto ladies = LookUp(rewriting, "ladies");
    ASSERT_EQ(ladies.size(), 1u);
    // The derived entry is headed by the plural that was asked for, not by the stem "lady".
    // Spelling variants differ: they keep the stored headword.
    EXPECT_EQ(ladies[0].headword, "ladies");
    EXPECT_TRUE(ladies[0].derived);
    EXPECT_EQ(ladies[0].dictionaryId, 5);
    EXPECT_EQ(ladies[0].translations, Texts{Sjis(u8"婦人")});
    EXPECT_EQ(ladies[0].weight, -100);
    EXPECT_EQ(Headwords(LookUp(rewriting, "glasses")), Texts{"glasses"});
    EXPECT_EQ(Headwords(LookUp(rewriting, "lady")), Texts{"lady"});
}

TEST_F(RewritingChain, FirstWordPluralInATechnicalDictionary)
{
    // The same entry goes into both dictionaries, so the differing results below can only come
    // from the dictionary ids.
    AddSense(technical, "lady room", {kNoun, NounTexts(), 0, {Sjis(u8"化粧室")}});
    AddSense(system, "lady room", {kNoun, NounTexts(), 0, {Sjis(u8"化粧室")}});
    EXPECT_EQ(Headwords(LookUp(MakeRewritingDictionary(technical), "ladies room")), Texts{"ladies room"});
    EXPECT_TRUE(LookUp(MakeRewritingDictionary(system), "ladies room").empty());
}

TEST_F(RewritingChain, PrefixedVerbIsDerivedFromItsStem)
{
    AddSense(system, "play", {kTransitive, VerbTexts(), -2048, {Sjis(u8"遊ぶ")}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    const auto replay = LookUp(rewriting, "replay");
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_EQ(replay[0].headword, "replay");
    // A prefix costs 6144 on top of the stem's own weight: -2048 - 6144 = -8192.
    EXPECT_EQ(replay[0].weight, -2048 - 6144);
    EXPECT_EQ(replay[0].translations, Texts{Sjis(u8"再び遊ぶ")});
    // A capital on the prefixed word asks for a capitalised stem, and only "play" exists so far.
    // Plain look-ups are more lenient: "Apple" does find "apple".
    EXPECT_TRUE(LookUp(rewriting, "Replay").empty());
    // Added after "Replay" has already been looked up in vain, so the next look-up also shows that
    // the earlier empty answer is not given again.
    AddSense(system, "Play", {kTransitive, VerbTexts(), 0, {Sjis(u8"プレイする")}});
    const auto capital = LookUp(rewriting, "Replay");
    ASSERT_EQ(capital.size(), 1u);
    EXPECT_EQ(capital[0].translations, Texts{Sjis(u8"再びプレイする")});
}

TEST_F(RewritingChain, NounPrefixAndDerivationalSuffix)
{
    AddSense(system, "pilot", {kNoun, NounTexts(), 0, {Sjis(u8"操縦士")}});
    AddSense(system, "king", {kNoun, NounTexts(), 0, {Sjis(u8"王")}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    const auto autopilot = LookUp(rewriting, "autopilot");
    ASSERT_EQ(autopilot.size(), 1u);
    // The prefix's text is put before the stem's translation, while for "kingdom" below the
    // suffix's text 王国 follows the stem's 王, which gives 王王国.
    EXPECT_EQ(autopilot[0].translations, Texts{Sjis(u8"自（己・動）操縦士")});
    const auto kingdom = LookUp(rewriting, "kingdom");
    ASSERT_EQ(kingdom.size(), 1u);
    EXPECT_EQ(kingdom[0].translations, Texts{Sjis(u8"王王国")});
}

TEST_F(RewritingChain, HyphenatedWordsJoinAndSplit)
{
    AddSense(system, "enter", {kTransitive, VerbTexts(), 0, {Sjis(u8"入る")}});
    AddSense(system, "email", {kNoun, NounTexts(), 0, {Sjis(u8"電子メール")}});
    AddSense(system, "well known", {kAdjective, SourceSubPOS::From("00000000000_____________"), 0, {Sjis(u8"有名な")}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    // Two steps work together here: the hyphen is dropped to give "reenter", which is not stored,
    // and that word is then derived from "enter" by its prefix. The headword is therefore the
    // joined form.
    const auto reenter = LookUp(rewriting, "re-enter");
    ASSERT_EQ(reenter.size(), 1u);
    EXPECT_EQ(reenter[0].headword, "reenter");
    EXPECT_EQ(reenter[0].translations, Texts{Sjis(u8"再び入る")});
    EXPECT_EQ(Headwords(LookUp(rewriting, "e-mail")), Texts{"email"});
    // Here the hyphen becomes a space, because the stored entry is two words; "e-mail" above
    // matches by plain joining.
    EXPECT_EQ(Headwords(LookUp(rewriting, "well-known")), Texts{"well known"});
    // The hyphen's placeholder is not turned back into a hyphen in a dictionary with id 5, so
    // neither joining nor splitting applies.
    EXPECT_EQ(Headwords(LookUp(rewriting, "wellzxqHYPHENknown")), Texts{});
}

TEST_F(RewritingChain, SpellingVariantsComeWithALowerPreference)
{
    AddSense(system, "color", {kNoun, NounTexts(), 1000, {Sjis(u8"色")}});
    AddSense(system, "so", {kAdverb, SourceSubPOS::From("1111"), 0, {Sjis(u8"とても")}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    const auto colour = LookUp(rewriting, "colour");
    ASSERT_EQ(colour.size(), 1u);
    // The entry keeps the stored spelling although it counts as derived; the text looked up does
    // not become its headword.
    EXPECT_EQ(colour[0].headword, "color");
    EXPECT_TRUE(colour[0].derived);
    // A variant costs 4096, so the weight is 1000 - 4096 = -3096.
    EXPECT_EQ(colour[0].weight, 1000 - 4096);
    const auto sooooo = LookUp(rewriting, "sooooo");
    ASSERT_EQ(sooooo.size(), 1u);
    EXPECT_EQ(sooooo[0].headword, "so");
    // Four surplus letters are dropped from "sooooo", yet the deduction is made once: 0 - 4096.
    EXPECT_EQ(sooooo[0].weight, -4096);
}

TEST_F(RewritingChain, CaseMustAgree)
{
    AddSense(system, "apple", {kNoun, NounTexts(), 0, {Sjis(u8"リンゴ")}});
    AddSense(system, "NASA", {kNoun, NounTexts(), 0, {Sjis(u8"ナサ")}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    // A lower-case entry answers a capitalised or fully upper-case text, but an upper-case entry
    // does not answer a lower-case one, as "nasa" shows.
    EXPECT_EQ(Headwords(LookUp(rewriting, "Apple")), Texts{"apple"});
    EXPECT_EQ(Headwords(LookUp(rewriting, "APPLE")), Texts{"apple"});
    EXPECT_EQ(Headwords(LookUp(rewriting, "nasa")), Texts{});
    EXPECT_EQ(Headwords(LookUp(rewriting, "NASA")), Texts{"NASA"});
}

TEST_F(RewritingChain, PlaceholdersAreRestoredInUserDictionariesOnly)
{
    AddSense(user, "\"hello\"", {kNoun, NounTexts(), 0, {Sjis(u8"こんにちは")}});
    AddSense(system, "\"hello\"", {kNoun, NounTexts(), 0, {Sjis(u8"こんにちは")}});
    // The two placeholders become quotation marks before the comparison, so the text matches the
    // headword stored with its quotes.
    EXPECT_EQ(Headwords(LookUp(MakeRewritingDictionary(user), "zxjOPENQhellozxjCLOSEQ")), Texts{"\"hello\""});
    EXPECT_EQ(Headwords(LookUp(MakeRewritingDictionary(system), "zxjOPENQhellozxjCLOSEQ")), Texts{});
}

TEST_F(RewritingChain, StemOnlyInAUserDictionaryDerivesNothing)
{
    AddSense(user, "play", {kTransitive, VerbTexts(), 0, {Sjis(u8"遊ぶ")}});
    AddSense(user, "color", {kNoun, NounTexts(), 0, {Sjis(u8"色")}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(user);
    EXPECT_TRUE(LookUp(rewriting, "replay").empty());
    EXPECT_TRUE(LookUp(rewriting, "colour").empty());
    // The stored words themselves are still found; only derivation from them is withheld under
    // this id.
    EXPECT_EQ(Headwords(LookUp(rewriting, "play")), Texts{"play"});
}

TEST_F(RewritingChain, EntryFoundAsWrittenStopsTheStripping)
{
    AddSense(system, "glasses", {kNoun, NounTexts(), 0, {Sjis(u8"眼鏡")}});
    AddSense(system, "glass", {kNoun, NounTexts(), 0, {Sjis(u8"ガラス")}});
    const auto found = LookUp(MakeRewritingDictionary(system), "glasses");
    // Exactly one entry: once "glasses" is found as stored, the plural ending is not stripped to
    // reach "glass" as well.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].derived);
    EXPECT_EQ(found[0].translations, Texts{Sjis(u8"眼鏡")});
}

TEST_F(RewritingChain, LookUpTextsOf255And256Bytes)
{
    const std::string longest(255, 'a');
    AddSense(system, longest, {kNoun, NounTexts(), 0, {"x"}});
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    EXPECT_EQ(LookUp(rewriting, longest).size(), 1u);
    // One byte more, 256 in all, gives an empty result rather than an exception.
    EXPECT_TRUE(LookUp(rewriting, longest + "a").empty());
}

TEST_F(RewritingChain, RewritingDictionaryRefusesWhatItCannotDo)
{
    const Dictionary_EX rewriting = MakeRewritingDictionary(system);
    EXPECT_EQ(rewriting.GetId(), 5);
    EXPECT_FALSE(rewriting.IsWritable());
    // Operations that would change or enumerate the dictionary throw, whereas an interface it does
    // not offer is reported by a null pointer, as for the learning interface below.
    EXPECT_THROW(rewriting.SetId(7), NotSupportedOnDictionary);
    EXPECT_THROW(rewriting.AddEntry("x"), NotSupportedOnDictionary);
    EXPECT_THROW(rewriting.LookupByPrefix("x"), NotSupportedOnDictionary);
    EXPECT_EQ(rewriting.GetInterface("DictionaryLearningInterface"), nullptr);
    EXPECT_NE(rewriting.GetLowerCaseWordsInterface(), nullptr);
    // Asking twice must give the same pointer, so a caller may keep it instead of asking again.
    EXPECT_EQ(rewriting.GetLowerCaseWordsInterface(), rewriting.GetLowerCaseWordsInterface());
}

// Its own five lists and the wrapped dictionary's others, asked by type or by name first.
TEST_F(RewritingChain, TheTypedInterfacesAreTheNamedOnes)
{
    for (const bool typedFirst : {true, false}) {
        // Made anew in each pass, so that the second order of asking does not meet lists already
        // requested by the first.
        const Dictionary_EX rewriting = MakeRewritingDictionary(system);
        EXPECT_EQ(test::TypedInterfacesUnlikeTheirNames(rewriting, typedFirst), "");
        EXPECT_NE(rewriting.GetCannotEndSentInterface(), nullptr);
        // Equal pointers show that this list is the wrapped dictionary's own object and not a
        // copy.
        EXPECT_EQ(rewriting.GetGrammaticalFormWordsInterface(), system.GetGrammaticalFormWordsInterface());
    }
}

TEST_F(RewritingChain, TwoRewritingDictionariesOverOneAreIndependent)
{
    const Dictionary_EX first = MakeRewritingDictionary(system);
    const Dictionary_EX second = MakeRewritingDictionary(system);
    EXPECT_NE(first.GetRep(), second.GetRep());
    // A count of 1 means that `first` is the sole holder: neither the second dictionary nor a
    // shared store keeps a reference to its rep.
    EXPECT_EQ(first.GetRep()->ReferenceCount(), 1);
    const auto& a = dynamic_cast<const RewritingDictionary_EX_Rep&>(*first.GetRep());
    const auto& b = dynamic_cast<const RewritingDictionary_EX_Rep&>(*second.GetRep());
    EXPECT_NE(a.Temporary().GetRep(), b.Temporary().GetRep());
    // The temporary dictionary takes over the wrapped id, which is why derived entries report 5.
    EXPECT_EQ(a.Temporary().GetId(), 5);
}

} // namespace
} // namespace enja::test
