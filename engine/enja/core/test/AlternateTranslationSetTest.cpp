/*
 * Checks how the alternatives for a translated word are gathered, filtered, ordered and generated.
 * The list tests compile small dictionaries into a temporary folder, describe the word in the
 * sentence with RecordOf, and let BuiltList create the set and collect what is reported. The other
 * tests call DescribeSourcePOS and CandidateOrder directly with tables of cases, so a failure
 * there points at one rule and not at the whole list.
 */
#include "engine/enja/core/alternates/CandidateSelection.h"
#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/test/AlternateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace enja::test {
namespace {

// Generating a form takes over the choice it is given, so the tests hand it a copy and the list
// keeps its own.
TranslationChoicePtr Copy(const TranslationChoice& choice) { return std::make_unique<TranslationChoice>(choice); }

// "take" in a system dictionary: verb senses with several translations, a phrasal verb,
// a noun; and the same verb translated once more in a user dictionary.
class AlternateList : public ::testing::Test {
protected:
    Dictionary_EX System()
    {
        // Neighbouring senses with one headword become a single entry with several senses. The
        // stem "tor-" of class 37 is there twice on purpose, the second time with weight 5, to
        // give the list a duplicate. Id 1 is the dictionary id that RecordOf writes.
        return CompileFixture(folder.Path(), "system", 1,
                              {
                                  {"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}, {"uke-", 42}}},
                                  {"take", "VT01", {kPlainVerbKey, "", ""}, {{"kak-", 34}, {"tor-", 37, 5}}},
                                  {"take", "VT01", {kPlainVerbKey, "off", ""}, {{"nug-", 32}}},
                                  {"take", "N", {"", "", ""}, {{"tori", 0}}},
                              },
                              false);
    }
    Dictionary_EX User()
    {
        // The same stem and class as in the system dictionary, so that only the dictionary
        // differs.
        return CompileFixture(folder.Path(), "user", 10001, {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}}}, true);
    }

    TempFolder folder;
};

TEST_F(AlternateList, ReportsTheCurrentTranslationFirstAndTheOthersInOrder)
{
    const BuiltList list("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {System(), User()});
    ASSERT_NE(list.set, nullptr);
    // とる of the system dictionary is the word in the sentence; its duplicate in the same
    // dictionary is folded away, the user dictionary's is kept; the phrasal verb goes with
    // a current translation that is not phrasal, and the noun is of another gross class.
    const std::vector<std::string> expected = {Sjis(u8"とる"), Sjis(u8"うける"), Sjis(u8"かく"), Sjis(u8"とる")};
    EXPECT_EQ(list.Texts(), expected);
    // The first and the last entry have the same text, so only the dictionary id and the user flag
    // tell them apart.
    EXPECT_EQ(list.reported[0].dictionaryId, 1);
    EXPECT_FALSE(list.reported[0].userDictionary);
    EXPECT_EQ(list.reported[3].dictionaryId, 10001);
    EXPECT_TRUE(list.reported[3].userDictionary);
    // The target is the past form, from which the set must find both the dictionary form and the
    // index of the form.
    EXPECT_EQ(list.set->baseForm, Sjis(u8"とる"));
    EXPECT_EQ(list.set->formIndex, *VerbInflectionTable().FormIndex("Past"));
    EXPECT_EQ(list.set->inflectionMemory.size(), 1u);
}

// A chosen alternative comes in the form of the word it replaces, in the set's width.
TEST_F(AlternateList, GeneratesAChoiceInTheFormOfTheWordInTheSentence)
{
    const WordInfoRecord record = RecordOf("tor-", 37, "VT01");
    const BuiltList list("take", Sjis(u8"とった"), record, {System(), User()}, 0);
    // The width preference 0 passed above ends as mode 2 for this target, and in that mode the
    // narrow "a1" becomes full width.
    EXPECT_EQ(list.set->widthMode, 2);
    // Looking up the same target and record again must give the form found when the set was built.
    EXPECT_EQ(FindRememberedInflection(*list.set, Sjis(u8"とった"), record).form, list.set->formIndex);
    EXPECT_EQ(ApplyWidthMode(*list.set, "a1"), Sjis(u8"ａ１"));
    // The word in the sentence is a past form, so the chosen かく has to come out as かいた.
    const GeneratedForm generated =
        GenerateInflectedForm(Sjis(u8"とった"), record, *list.set, Copy(*list.Named(Sjis(u8"かく")).choice));
    ASSERT_TRUE(generated.text);
    EXPECT_EQ(*generated.text, Sjis(u8"かいた"));
    // The conjugation class is in the low byte; 34 is the class of the stem "kak-", not the 37 of
    // the word it replaces.
    EXPECT_EQ(generated.record.targetPOS & 0xFF, 34);
}

TEST_F(AlternateList, ReportsTheFieldsOfEachAlternative)
{
    const BuiltList list("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {System(), User()});
    const ReportedAlternative& kaku = list.Named(Sjis(u8"かく"));
    EXPECT_EQ(kaku.japanesePOSNumber, 54); // VCk is form slot 54
    EXPECT_EQ(kaku.englishPhrase, "");
    EXPECT_EQ(kaku.kind, 0);
    EXPECT_TRUE(kaku.enabled);
    EXPECT_EQ(kaku.weight, 0.0f);
    // The leading 4 stands for a verb, and the subtype is 0 because the sense's key starts with
    // "P1I0".
    EXPECT_EQ(kaku.descriptor, (SourcePOSDescriptor{4, 0, kDefaultVerbPattern, 0, 0}));
    ASSERT_TRUE(kaku.choice);
    // The choice keeps the romanised stem as stored, while the reported text is the converted
    // dictionary form.
    EXPECT_EQ(kaku.choice->paraphrase.GetStoredText(), "kak-");
    EXPECT_EQ(list.Named(Sjis(u8"うける")).japanesePOSNumber, 48); // VV
}

TEST_F(AlternateList, AJapaneseCategoryWithoutASlotIsNumberedZero)
{
    // The part in braces is Japanese text taken as it is, and the "s-" after it is a romanised
    // stem, which together give 勉強する for class 45.
    const Dictionary_EX system =
        CompileFixture(folder.Path(), "slots", 1, {{"study", "VT01", {kPlainVerbKey, "", ""}, {{"{" + Sjis(u8"勉強") + "}s-", 45}, {"mana-", 42}}}}, false);
    const BuiltList list("study", Sjis(u8"まなんだ"), RecordOf("mana-", 42, "VT01"), {system});
    EXPECT_EQ(list.Named(Sjis(u8"勉強する")).japanesePOSNumber, 0); // Vsus is no slot
}

TEST_F(AlternateList, AnotherGrossPartOfSpeechGivesNoCandidates)
{
    struct Case {
        const char* name;
        WordInfoRecord record;
    };
    WordInfoRecord adverb = RecordOf("tor-", 37, "VT01");
    // The fixture has only verb and noun senses of "take", so an adverb finds none of its own
    // class.
    adverb.sourcePOS = DictionaryCodeOfFeature(CategoryNamed("ADV"));
    WordInfoRecord none = adverb;
    none.sourcePOS = 0;
    WordInfoRecord suppressed = RecordOf("tor-", 37, "VT01");
    // The source category stays a verb that has candidates, so the empty list is due to the target
    // class 2 alone.
    suppressed.targetPOS = 2;
    const Case cases[] = {{"an adverb", adverb}, {"no source category", none}, {"a suppressed word", suppressed}};
    for (const Case& c : cases) {
        const BuiltList list("take", Sjis(u8"とった"), c.record, {System()});
        // A set is still created when there is nothing to report, so an empty list is not the same
        // as a null set.
        ASSERT_NE(list.set, nullptr) << c.name;
        EXPECT_TRUE(list.reported.empty()) << c.name;
    }
}

TEST_F(AlternateList, APhrasalCurrentTranslationKeepsTheMatchingPhrasalOnes)
{
    // Two senses share the particle "off", one has "out" and one has none, so each way of matching
    // the current translation "take off" is covered.
    const Dictionary_EX system = CompileFixture(
        folder.Path(), "phrasal", 1,
        {
            {"take", "VT01", {kPlainVerbKey, "off", ""}, {{"nug-", 32}}},
            {"take", "VT01", {kPlainVerbKey, "off", ""}, {{"hazus-", 38}}},
            {"take", "VT01", {kPlainVerbKey, "out", ""}, {{"das-", 38}}},
            {"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}},
        },
        false);
    const BuiltList list("take", Sjis(u8"ぬいだ"), RecordOf("nug-", 32, "VT01"), {system});
    // The sense with "out" is left out, and the one without a particle comes after the phrasal
    // ones.
    const std::vector<std::string> expected = {Sjis(u8"ぬぐ"), Sjis(u8"はずす"), Sjis(u8"とる")};
    EXPECT_EQ(list.Texts(), expected);
    EXPECT_EQ(list.reported[0].englishPhrase, "take off");
    EXPECT_EQ(list.reported[1].englishPhrase, "take off");
}

// More translations than an insertion sort handles alone: the same order as fewer.
TEST_F(AlternateList, SortingManyCandidatesGivesTheOrderOfFewer)
{
    std::vector<FixtureTranslation> many;
    const std::string stems[] = {"ka", "ki", "ku", "ke", "ko", "sa", "si", "su", "se", "so",
                                 "ta", "ti", "tu", "te", "to", "na", "ni", "nu", "ne", "no"};
    for (const std::string& stem : stems)
        many.push_back({stem + "mi-", 42});
    // Entered in reverse, so that the dictionary order cannot pass for the sorted one.
    std::reverse(many.begin(), many.end());
    // The first six after the reversal are the stems no, ne, nu, ni, na and to, so the current
    // word "nami-" is in both lists.
    const std::vector<FixtureTranslation> few(many.begin(), many.begin() + 6);
    const auto listed = [&](const std::string& file, const std::vector<FixtureTranslation>& translations) {
        const Dictionary_EX dictionary =
            CompileFixture(folder.Path(), file, 1, {{"do", "VT01", {kPlainVerbKey, "", ""}, translations}}, false);
        const BuiltList list("do", Sjis(u8"なみた"), RecordOf("nami-", 42, "VT01"), {dictionary});
        return list.Texts();
    };
    const std::vector<std::string> all = listed("many", many);
    const std::vector<std::string> some = listed("few", few);
    ASSERT_EQ(all.size(), 20u);
    // The current translation is reported first whatever its text, so the sorted part starts at
    // the second entry.
    EXPECT_TRUE(std::is_sorted(all.begin() + 1, all.end()));
    std::vector<std::string> fromAll;
    // Keeps from the long list just the texts that the short one has; their order must then equal
    // that of the short list, again without the current translation.
    std::copy_if(all.begin() + 1, all.end(), std::back_inserter(fromAll),
                 [&](const std::string& text) { return std::find(some.begin(), some.end(), text) != some.end(); });
    EXPECT_EQ(std::vector<std::string>(some.begin() + 1, some.end()), fromAll);
}

// Two lists sorted at once on two threads, each by its own groups.
TEST_F(AlternateList, TwoSetsSortOnTwoThreadsAtOnce)
{
    // The three phrasal senses share one translation, so their order cannot come from the text and
    // depends on the particles.
    const Dictionary_EX phrasal = CompileFixture(
        folder.Path(), "phrasal", 1,
        {
            {"set", "VT01", {kPlainVerbKey, "up", "on"}, {{"tate-", 42}}},
            {"set", "VT01", {kPlainVerbKey, "on", ""}, {{"tate-", 42}}},
            {"set", "VT01", {kPlainVerbKey, "up", ""}, {{"tate-", 42}}},
            {"set", "VT01", {kPlainVerbKey, "", ""}, {{"ok-", 34}}},
        },
        false);
    const Dictionary_EX plain = System();
    // Counts the mismatches in place of asserting, so each thread writes only to its own counter.
    // The dictionary and the counter are references, which is why the threads are given std::cref
    // and std::ref.
    const auto run = [](const Dictionary_EX& dictionary, std::string source, std::string target, WordInfoRecord record,
                        std::vector<std::string> expected, int& failures) {
        for (int i = 0; i < 30; ++i) {
            const BuiltList list(source, target, record, {dictionary});
            if (list.Texts() != expected)
                ++failures;
        }
    };
    int phrasalFailures = 0;
    int plainFailures = 0;
    // Both expected orders are taken before any thread starts, so a list disturbed by the other
    // thread's sorting would differ from them.
    const BuiltList phrasalOnce("set", Sjis(u8"たてた"), RecordOf("tate-", 42, "VT01"), {phrasal});
    const BuiltList plainOnce("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {plain});
    std::thread first(run, std::cref(phrasal), "set", Sjis(u8"たてた"), RecordOf("tate-", 42, "VT01"),
                      phrasalOnce.Texts(), std::ref(phrasalFailures));
    std::thread second(run, std::cref(plain), "take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), plainOnce.Texts(),
                       std::ref(plainFailures));
    // Both threads must have ended before the counters are read.
    first.join();
    second.join();
    EXPECT_EQ(phrasalFailures, 0);
    EXPECT_EQ(plainFailures, 0);
    // The system dictionary alone gives とる, うける and かく: the duplicate, the phrasal verb and the
    // noun are not listed.
    EXPECT_EQ(plainOnce.Texts().size(), 3u);
}

// The first category of each gross part of speech.
int CategoryOfGross(SHORT gross)
{
    // Starts at 1 because 0 is the answer for a class without a category, which the caller asserts
    // against.
    for (int code = 1; code < 2194; ++code) {
        if (GrossPOSFromFeatureCode(code) == gross)
            return code;
    }
    return 0;
}

TEST(DescribeSourcePOS, FollowsTheGrossClassAndTheKeys)
{
    struct Case {
        SHORT gross;
        std::array<std::string, 3> keys;
        SourcePOSDescriptor expected;
    };
    // For class 27 the first letter of the first key decides the second number. For class 33 the
    // place of the "1" in the second key decides: fourth gives 1, fifth gives 2, and without one
    // the whole descriptor is zero, as for class 30.
    const Case cases[] = {
        {27, {"P0", "", ""}, {3, 1, 0, 0, 0}},
        {27, {"N0", "", ""}, {3, 0, 0, 0, 0}},
        {29, {"", "", ""}, {1, 0, 0, 0, 1}},
        {31, {"", "", ""}, {7, 0, 0, 0, 0}},
        {32, {"", "", ""}, {2, 0, 0, 0, 0}},
        {33, {"", "xxx1", ""}, {6, 0, 0, 1, 0}},
        {33, {"", "xxxx1", ""}, {6, 0, 0, 2, 0}},
        {33, {"", "xxxxx", ""}, {0, 0, 0, 0, 0}},
        {34, {"", "", ""}, {5, 0, 0, 0, 0}},
        {30, {"", "", ""}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const int category = CategoryOfGross(c.gross);
        ASSERT_NE(category, 0) << c.gross;
        EXPECT_EQ(DescribeSourcePOS(category, SourceSubPOS::From(c.keys[0], c.keys[1], c.keys[2])), c.expected)
            << c.gross << " " << c.keys[0] << c.keys[1];
    }
}

TEST(DescribeSourcePOS, VerbSubtypesAndPatterns)
{
    // A fixture verb-pattern list: VT01 has a row, VT02 none.
    GrammarTableSet tables = BuiltInGrammarTables();
    const VerbPatternRow rows[] = {{"VT01", 3}};
    tables.verbPatterns = rows;
    // The row is put in before the tables are installed; the pattern 3 expected for each key below
    // comes from it.
    const ScopedGrammarTables installed(tables);
    struct Case {
        std::string key;
        int subtype;
    };
    const Case cases[] = {{"P1", 0},   {"P1I0", 0}, {"P1G0", 4}, {"P1T0", 3},  {"P2T", 1},
                          {"P3TX", 1}, {"P2TD", 1}, {"P3TD", 2}, {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeSourcePOS(CategoryNamed("VT01"), SourceSubPOS::From(c.key)),
                  (SourcePOSDescriptor{4, c.subtype, 3, 0, 0}))
            << c.key;
    }
    // A category without a row gets the default pattern.
    EXPECT_EQ(DescribeSourcePOS(CategoryNamed("VT02"), SourceSubPOS::From("P1I0")).verbPattern, kDefaultVerbPattern);
}

TEST(CandidateOrder, RemovedLastPhrasalFirstThenByGroupAndText)
{
    // A candidate cannot be made without a choice, so one entry with an empty translation serves
    // all of them; the cases differ only in text, phrase and particle offset.
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("x").AddFinePOS();
    const TranslationChoice choice{finePOS, 0, finePOS.AddParaphrase()};
    const auto candidate = [&](std::string text, std::string phrase) {
        AlternateCandidate c(choice);
        c.japaneseText = std::move(text);
        // The particle starts at 5, behind "take "; an offset of 0 marks a candidate that is not
        // phrasal.
        c.particleOffset = phrase.empty() ? 0 : 5;
        c.englishPhrase = std::move(phrase);
        return c;
    };
    const std::vector<PhraseGroup> groups = {{0, {"up", "on"}}, {1, {"out"}}};
    const CandidateOrder order(groups);
    struct Case {
        AlternateCandidate a;
        AlternateCandidate b;
        bool before;
        bool after;
    };
    // An empty text stands for a removed candidate. In most phrasal cases the first text is "b"
    // and the second "a", so the expected order shows that the particles count before the text.
    // Within group 0 the order is "up", "up on", "on".
    const Case cases[] = {
        {candidate("a", ""), candidate("", ""), true, false},
        {candidate("", ""), candidate("", ""), false, false},
        {candidate("b", "take up"), candidate("a", ""), true, false},
        {candidate("a", ""), candidate("ab", ""), true, false},
        {candidate("b", "take zz"), candidate("a", "take out"), true, false}, // no group comes first
        {candidate("b", "take up"), candidate("a", "take out"), true, false}, // group 0 before group 1
        {candidate("b", "take up"), candidate("a", "take up on"), true, false},
        {candidate("b", "take on"), candidate("a", "take up on"), false, true},
        {candidate("b", "take up"), candidate("a", "take up"), false, false},
    };
    for (const Case& c : cases) {
        // Each pair is compared both ways, since a sort needs equal candidates to answer false in
        // both directions and never true in both.
        EXPECT_EQ(order(c.a, c.b), c.before) << c.a.englishPhrase << " / " << c.b.englishPhrase;
        EXPECT_EQ(order(c.b, c.a), c.after) << c.a.englishPhrase << " / " << c.b.englishPhrase;
    }
}

} // namespace
} // namespace enja::test
