/*
 * Checks the making, holding and applying of spelling variants, and the acceptor that copies found
 * entries at a lower weight. The variant tests ask for one word's spellings, first as made and
 * then as held for several threads. The cache tests drive Claim, Record and Find by hand, and the
 * rule set tests put variants back into whole texts, one word at a time. The acceptor tests build
 * small dictionaries, offer an entry from them and look at what arrives in a temporary dictionary.
 */
#include "engine/enja/front/MorphologyRewriter.h"
#include "engine/enja/front/MorphologyVariantCache.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace enja::test {
namespace {

using Texts = std::vector<std::string>;

// The variants are compared as a vector, so their order counts as well as their spelling. An empty
// list means that the word has no other spelling to try.
struct VariantCase {
    const char* word;
    Texts variants;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VariantCase. Without it a failing case would be printed as raw bytes instead of its word.
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.word; }

class SpellingVariants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(SpellingVariants, AreMadeInOrder)
{
    EXPECT_EQ(E_Source_Morphology_Rewriter::Variants(GetParam().word), GetParam().variants);
    // Asked again, the answer is the same, from the cache or made afresh.
    EXPECT_EQ(E_Source_Morphology_Rewriter::Variants(GetParam().word), GetParam().variants);
}

// A variant need not be a real word: "potatoes" gives "potatos" and "formulae" gives "formule"
// ahead of "formulas". A doubled l is changed both ways, as "travelling" loses one and "traveled"
// gains one. A leading capital is kept, and "fourth" gives nothing although it contains "our".
INSTANTIATE_TEST_SUITE_P(
    Spellings, SpellingVariants,
    ::testing::Values(VariantCase{"colour", {"color"}}, VariantCase{"fourth", {}}, VariantCase{"Colour", {"Color"}},
                      VariantCase{"travelling", {"traveling"}}, VariantCase{"traveled", {"travelled"}},
                      VariantCase{"centre", {"center"}}, VariantCase{"realise", {"realize"}},
                      VariantCase{"formulae", {"formule", "formulas"}}, VariantCase{"plateaux", {"plateaus"}},
                      VariantCase{"catalogue", {"catalog"}}, VariantCase{"cacti", {}},
                      VariantCase{"cactuses", {"cacti"}}, VariantCase{"potatoes", {"potatos"}},
                      VariantCase{"", {}}));

// A run of three or more equal letters is cut to one and to two. In "gooodd" the pair of d's is
// varied too, which makes 2 x 2 spellings with the earlier run changing slowest: god, godd, good,
// goodd. "soOOO", whose run mixes cases, gives nothing, and neither do "aaaa", "sssh", "hmmmm" and
// "hiiii".
INSTANTIATE_TEST_SUITE_P(
    RepeatedLetters, SpellingVariants,
    ::testing::Values(VariantCase{"sooooo", {"so", "soo"}}, VariantCase{"Sooooo", {"So", "Soo"}},
                      VariantCase{"soOOO", {}}, VariantCase{"aaaa", {}}, VariantCase{"Aaaa", {}},
                      VariantCase{"sssh", {}}, VariantCase{"yessss", {"yes", "yess"}},
                      VariantCase{"hmmmm", {}},
                      VariantCase{"cooool", {"col", "cool"}}, VariantCase{"gooodd", {"god", "godd", "good", "goodd"}},
                      VariantCase{"hiiii", {}}, VariantCase{"byeeee", {"bye", "byee"}}));

// More words than a thread holds answers for, asked in turn over and over, from several
// threads at once: every answer is the word's own.
TEST(SpellingVariantsHeld, StayEachWordsOwnAcrossManyWordsAndThreads)
{
    const std::vector<VariantCase> cases = {
        {"colour", {"color"}},        {"fourth", {}},         {"travelling", {"traveling"}},
        {"formulae", {"formule", "formulas"}}, {"sooooo", {"so", "soo"}}, {"gooodd", {"god", "godd", "good", "goodd"}},
        {"centre", {"center"}},       {"cacti", {}},          {"potatoes", {"potatos"}},
        {"plateaux", {"plateaus"}},   {"yessss", {"yes", "yess"}}, {"realise", {"realize"}},
        {"Colour", {"Color"}},        {"catalogue", {"catalog"}}, {"hmmmm", {}},
        {"cactuses", {"cacti"}},      {"byeeee", {"bye", "byee"}}, {"traveled", {"travelled"}},
        {"cooool", {"col", "cool"}},  {"plain", {}},
    };
    // The step of 7 shares no factor with the 20 words, so 20 rounds visit each word once and the
    // 60 rounds visit each three times. With offset 0 the indexes run 0, 7, 14, 1 and so on. Keep
    // the step coprime to the count when adding words, or some would be skipped.
    const auto askAll = [&cases](std::size_t offset, int& wrong) {
        for (std::size_t round = 0; round < 3 * cases.size(); ++round) {
            const VariantCase& c = cases[(round * 7 + offset) % cases.size()];
            if (E_Source_Morphology_Rewriter::HeldVariants(c.word) != c.variants)
                ++wrong;
        }
    };
    // Each thread counts in its own element, so no lock is needed. The vector has its full size
    // before the threads start, which keeps the references valid, and std::ref is needed because
    // std::thread copies its arguments.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back(askAll, t, std::ref(wrong[t]));
    for (auto& thread : threads)
        thread.join();
    // The counts are read only after every join, when no thread can still be writing to them.
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(MorphologyVariantCache, KeepsWordsWithAtMostOneVariant)
{
    // Find tells two cases apart: an unknown word gives no result, while a claimed word gives a
    // result whose variant is empty, meaning "known to have none". The first Record fills in the
    // variant. A second one, here "colr" after "color", removes the word, since one variant alone
    // would be an incomplete answer.
    MorphologyVariantCache cache;
    EXPECT_FALSE(cache.Find("colour"));
    cache.Claim("colour");
    ASSERT_TRUE(cache.Find("colour"));
    EXPECT_FALSE(cache.Find("colour")->variant);
    cache.Record("colour", "color");
    EXPECT_EQ(cache.Find("colour")->variant, "color");
    cache.Record("colour", "colr");
    EXPECT_FALSE(cache.Find("colour"));
}

TEST(MorphologyVariantCache, LongWordsAndVariantsAreNotKept)
{
    // A word of 25 bytes is not taken at all. A variant of that length drops the word it belongs
    // to, because leaving "word" claimed would wrongly say that it has no variants.
    MorphologyVariantCache cache;
    const std::string long25(25, 'a');
    cache.Claim(long25);
    EXPECT_FALSE(cache.Find(long25));
    cache.Claim("word");
    cache.Record("word", long25);
    EXPECT_FALSE(cache.Find("word"));
}

TEST(MorphologyVariantCache, ALaterWordOfTheBucketTakesItOver)
{
    // "ab" and "ba" both sum to 97 + 98 = 195 and so share a bucket, which holds one word. The
    // later claim pushes out the earlier word together with its variant, and Find must then miss
    // "ab" instead of answering with the data of "ba".
    MorphologyVariantCache cache;
    cache.Claim("ab");
    cache.Record("ab", "x");
    cache.Claim("ba"); // the same sum of bytes
    EXPECT_FALSE(cache.Find("ab"));
    EXPECT_TRUE(cache.Find("ba"));
}

TEST(MorphologyRuleSet, RewritesOneWordAtATime)
{
    Morphology_E_Source_RewriterRuleSetRep rules;
    EXPECT_EQ(TextsOf(rules.Apply("the colour scheme", nullptr)), Texts({"the colour scheme", "the color scheme"}));
    // The text itself comes first, then one result for each variant of each word from left to
    // right. Changes are not combined, so "color center" is absent.
    EXPECT_EQ(TextsOf(rules.Apply("colour centre", nullptr)),
              Texts({"colour centre", "color centre", "colour center"}));
    EXPECT_EQ(TextsOf(rules.Apply("plain", nullptr)), Texts({"plain"}));
}

// Words are separated by any white space, which the rewritten texts keep where it was.
TEST(MorphologyRuleSet, FindsTheWordsBetweenAnyWhiteSpace)
{
    Morphology_E_Source_RewriterRuleSetRep rules;
    EXPECT_EQ(TextsOf(rules.Apply("  colour\tcentre\n", nullptr)),
              Texts({"  colour\tcentre\n", "  color\tcentre\n", "  colour\tcenter\n"}));
    EXPECT_EQ(TextsOf(rules.Apply("\v\f\rcolour", nullptr)), Texts({"\v\f\rcolour", "\v\f\rcolor"}));
    // A text without words still gives itself.
    EXPECT_EQ(TextsOf(rules.Apply(" \t ", nullptr)), Texts({" \t "}));
}

// A look-up asks for a text and then for longer texts beginning with it: the later text
// gets all its rewrites whether or not it begins with the earlier one at a word's end.
struct FollowingTextCase {
    const char* earlier;
    const char* later;
    std::vector<std::string> rewrites;
};

TEST(MorphologyRuleSet, RewritesATextWhateverTextCameBefore)
{
    // The earlier text may end inside a word ("colo" before "colour"), differ only in its white
    // space ("a b" before "a\tb") or be longer than the later one. In none of these may the
    // results for the earlier text leak into the later one or hide a rewrite.
    const std::vector<FollowingTextCase> cases = {
        {"plain colo", "plain colour", {"plain colour", "plain color"}},
        {"the plain", "the plain colour", {"the plain colour", "the plain color"}},
        {"the plain", "the plain", {"the plain"}},
        {"the colour", "the colour centre", {"the colour centre", "the color centre", "the colour center"}},
        {"a b", "a\tb centre", {"a\tb centre", "a\tb center"}},
        {"plain", "plainly centre", {"plainly centre", "plainly center"}},
        {"a b centre", "a b", {"a b"}},
    };
    for (const FollowingTextCase& c : cases) {
        // A new rule set for each case leaves the earlier text as the only thing that can
        // influence the later one.
        Morphology_E_Source_RewriterRuleSetRep rules;
        // TextsOf runs the iterator to its end, so the earlier text is fully worked through before
        // the next Apply.
        TextsOf(rules.Apply(c.earlier, nullptr));
        EXPECT_EQ(TextsOf(rules.Apply(c.later, nullptr)), c.rewrites) << c.earlier << " / " << c.later;
    }
}

TEST(MorphologyRuleSet, LeavesOutRewritesLongerThanALookUp)
{
    Morphology_E_Source_RewriterRuleSetRep rules;
    // "traveled" gives "travelled", one byte longer.
    const std::string fits = std::string(245, 'x') + " traveled";
    ASSERT_EQ(fits.size(), 254u);
    // 245 + 1 + 9 = 255 bytes, which is still allowed.
    EXPECT_EQ(TextsOf(rules.Apply(fits.c_str(), nullptr)), Texts({fits, std::string(245, 'x') + " travelled"}));
    const std::string full = std::string(246, 'x') + " traveled";
    ASSERT_EQ(full.size(), 255u);
    // Here the rewrite would be 256 bytes and is left out, while the text itself is still given.
    EXPECT_EQ(TextsOf(rules.Apply(full.c_str(), nullptr)), Texts({full}));
}

class PValueLoweringTest : public ::testing::Test {
protected:
    // Accept replaces the entry it is handed with the copy, so it works on a local one and the
    // caller's entry stays as found. A refusal comes back as an empty optional.
    std::optional<Entry_EX> Offer(const Entry_EX& found)
    {
        PValueLoweringEntryAcceptorRep acceptor;
        Entry_EX entry = found;
        if (!acceptor.Accept(entry, temporary))
            return std::nullopt;
        return entry;
    }

    // GoogleTest builds a new fixture for each test, so this dictionary starts out empty every
    // time.
    Dictionary_EX temporary = Dictionary_EX::NewTemporaryDictionary();
};

TEST_F(PValueLoweringTest, CopiesWithPreferenceLoweredAndSaturated)
{
    const Dictionary_EX system = DictionaryNumbered(5);
    AddSense(system, "color", {kNoun, NounTexts(), 1000, {Sjis(u8"色")}});
    AddSense(system, "color", {kTransitive, VerbTexts(), -30000, {Sjis(u8"塗る")}});
    const auto copy = Offer(FindEntryItemByName(system, "color"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetHeadword(), "color");
    EXPECT_EQ(copy->GetDictionary().GetRep(), temporary.GetRep());
    const auto senses = FinePOSesOf(*copy);
    ASSERT_EQ(senses.size(), 2u);
    // The weight drops by 4096. The second sense would reach -30000 - 4096 = -34096, below what a
    // SHORT can hold, and stops at -32768 instead of wrapping round to a positive weight.
    EXPECT_EQ(senses[0].GetFinePOSWeight(), 1000 - 4096);
    EXPECT_EQ(senses[1].GetFinePOSWeight(), -32768);
    EXPECT_EQ(TranslationsOf(senses[1]), std::vector<std::string>{Sjis(u8"塗る")});
}

TEST_F(PValueLoweringTest, RefusesUserAndTemporaryEntries)
{
    const Dictionary_EX user = DictionaryNumbered(10000);
    AddSense(user, "color", {kNoun, NounTexts(), 0, {Sjis(u8"色")}});
    EXPECT_FALSE(Offer(FindEntryItemByName(user, "color")));
    // This entry already lives in the dictionary that copies go to.
    AddSense(temporary, "color", {kNoun, NounTexts(), 0, {Sjis(u8"色")}});
    EXPECT_FALSE(Offer(FindEntryItemByName(temporary, "color")));
}

TEST_F(PValueLoweringTest, MidDictionaryGivesAtMostSixteenFinePOSes)
{
    for (const WORD id : {WORD{100}, WORD{5}}) {
        const Dictionary_EX dictionary = DictionaryNumbered(id);
        for (int i = 0; i < 20; ++i)
            AddSense(dictionary, "many", {kNoun, NounTexts(), 0, {"t"}});
        // Both rounds use the headword "many", so each gets its own target dictionary to keep the
        // senses of one copy out of the other's count.
        Dictionary_EX fresh = Dictionary_EX::NewTemporaryDictionary();
        PValueLoweringEntryAcceptorRep acceptor;
        Entry_EX entry = FindEntryItemByName(dictionary, "many");
        ASSERT_TRUE(acceptor.Accept(entry, fresh));
        EXPECT_EQ(FinePOSesOf(entry).size(), id == 100 ? 16u : 20u);
    }
}

TEST_F(PValueLoweringTest, GroupMemberJoinsACopyOfItsHead)
{
    const Dictionary_EX system = DictionaryNumbered(5);
    const FinePOS_EX go = AddSense(system, "go", {kIntransitive, VerbTexts(), 0, {Sjis(u8"行く")}});
    const FinePOS_EX went = FindEntryItemByName(system, "went").AddFinePOS();
    went.SetSourcePOS(kIntransitive);
    went.SetSourceSubPOS(SourceSubPOS::From("P2I0"));
    // "went" becomes a member of the group led by "go". Only "went" is offered below, so a "go"
    // found in the temporary dictionary can only have come along as its head.
    went.JoinCF(go);
    const auto copy = Offer(FindEntryItemByName(system, "went"));
    ASSERT_TRUE(copy);
    const FinePOS_EX member = FinePOSesOf(*copy).at(0);
    const FinePOS_EX head = member.GetCFLeader();
    EXPECT_FALSE(head.IsSame(member));
    EXPECT_EQ(head.GetEntry().GetHeadword(), "go");
    // The copied member must point to the copied head, not back into the system dictionary.
    EXPECT_EQ(head.GetEntry().GetDictionary().GetRep(), temporary.GetRep());
    EXPECT_EQ(TranslationsOf(head), std::vector<std::string>{Sjis(u8"行く")});
    EXPECT_EQ(member.GetSourceSubPOS().Text(0), "P2I0");
}

} // namespace
} // namespace enja::test
