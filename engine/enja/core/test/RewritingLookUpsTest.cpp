// Look-ups of a rewriting dictionary repeated: the same text gives the same entries,
// unchanged; a change of the wrapped dictionary, of its learned values, of its id or of the
// installed grammar tables gives entries derived anew, and leaves the earlier ones as
// they were.
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/RewritingDictionary.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace enja::test {
namespace {

using Senses = std::vector<std::vector<std::string>>;

// The translations of every FinePOS of the entry, sorted.
Senses SensesOf(const Entry_EX& entry)
{
    Senses senses;
    for (const FinePOS_EX& finePOS : FinePOSesOf(entry))
        senses.push_back(TranslationsOf(finePOS));
    // Only the senses are sorted, so their order in the entry does not matter to a comparison; the
    // translations inside one sense keep their order.
    std::sort(senses.begin(), senses.end());
    return senses;
}

// Every entry of a look-up run to its end.
std::vector<Entry_EX> LookUpAll(const Dictionary_EX& dictionary, std::string_view text,
                                MaybeAnyLongerCallback* callback = nullptr)
{
    std::vector<Entry_EX> found;
    // Going on until AtEnd() matters: a look-up dropped earlier must not be remembered, so the
    // tests of repeated look-ups depend on this loop finishing.
    for (auto it = dictionary.LookupByText(text, callback); !it.AtEnd(); it.Advance())
        found.push_back(it.Current());
    return found;
}

struct CountingCallback : MaybeAnyLongerCallback {
    void MaybeAnyLonger() override { ++told; }
    int told = 0;
};

// A system dictionary with a few stems, and a rewriting dictionary over it.
struct Stems {
    // The body runs after the members below are initialised, so these four stems are added when
    // the rewriting dictionary already exists.
    Stems()
    {
        AddSense(system, "play", {kTransitive, VerbTexts(), -1000, {Sjis(u8"遊ぶ"), Sjis(u8"演奏する")}});
        AddSense(system, "test", {kNoun, NounTexts(), 0, {Sjis(u8"試験")}});
        AddSense(system, "king", {kNoun, NounTexts(), 0, {Sjis(u8"王")}});
        AddSense(system, "color", {kNoun, NounTexts(), 0, {Sjis(u8"色")}});
    }

    Dictionary_EX system = DictionaryNumbered(5);
    // Must stay below `system`, since members are initialised in the order of their declaration.
    // The sense is kept so that tests can edit or remove the stem of "ladies" directly.
    FinePOS_EX lady = AddSense(system, "lady", {kNoun, NounTexts(), 0, {Sjis(u8"婦人")}});
    Dictionary_EX rewriting = NewRewritingDictionary(system);
};

// Stems is a separate base so that a test can also build further independent sets of dictionaries,
// as the test of changes does for each case.
class RewritingLookUps : public ::testing::Test, public Stems {
protected:
    static void SetUpTestSuite() { InstallFrontEndRules(); }
};

TEST_F(RewritingLookUps, SameTextGivesTheSameEntriesUnchanged)
{
    // The words cover a plural, a prefix, a capital, a spelling variant, a suffix and a word
    // without any entry; for the last one the empty result must repeat as well.
    for (const char* word : {"ladies", "replay", "Test", "colour", "kingdom", "unknownword"}) {
        SCOPED_TRACE(word);
        const std::vector<Entry_EX> first = LookUpAll(rewriting, word);
        std::vector<Senses> firstSenses;
        // The senses are copied out before the second look-up. Reading them from `first`
        // afterwards would hide a change, because both look-ups give the same entries.
        for (const Entry_EX& entry : first)
            firstSenses.push_back(SensesOf(entry));
        const std::vector<Entry_EX> second = LookUpAll(rewriting, word);
        ASSERT_EQ(second.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_TRUE(second[i].IsSameEntry(first[i]));
            EXPECT_EQ(SensesOf(second[i]), firstSenses[i]);
        }
    }
    EXPECT_EQ(SensesOf(LookUpAll(rewriting, "ladies").at(0)), Senses{{Sjis(u8"婦人")}});
}

TEST_F(RewritingLookUps, ChangeOfTheWrappedDictionaryDerivesAnew)
{
    struct Case {
        const char* change;
        std::function<void(Stems&)> make;
        // An empty list stands for no entry at all, not for an entry without senses.
        Senses expected; // of the derived "ladies"; none when nothing is found
    };
    const Case cases[] = {
        {"translation changed", [](Stems& t) { t.lady.GetParaphrases().Current().SetTranslation(Sjis(u8"女性")); },
         {{Sjis(u8"女性")}}},
        {"sense added",
         [](Stems& t) { AddSense(t.system, "lady", {kNoun, NounTexts(), 0, {Sjis(u8"令嬢")}}); },
         {{Sjis(u8"令嬢")}, {Sjis(u8"婦人")}}},
        {"sense removed", [](Stems& t) { t.lady.GetEntry().RemoveFinePOS(t.lady); }, {}},
        {"id of a user dictionary", [](Stems& t) { t.system.SetId(10000); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case changes its dictionary for good, so it works on its own Stems and leaves the
        // fixture's untouched.
        Stems fixture;
        // Held across the change, to check afterwards that an entry already handed out keeps its
        // old content.
        const Entry_EX before = LookUpAll(fixture.rewriting, "ladies").at(0);
        c.make(fixture);
        const std::vector<Entry_EX> after = LookUpAll(fixture.rewriting, "ladies");
        EXPECT_EQ(SensesOf(before), Senses{{Sjis(u8"婦人")}});
        // Two cases end here: without its only sense the stem yields nothing, and under the id
        // 10000 plurals are no longer derived from stored stems.
        if (c.expected.empty()) {
            EXPECT_TRUE(after.empty());
            continue;
        }
        ASSERT_EQ(after.size(), 1u);
        EXPECT_FALSE(after[0].IsSameEntry(before));
        Senses expected = c.expected;
        // Put into the same order as SensesOf gives; the order written in the table need not be
        // the byte order of the encoded strings.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SensesOf(after[0]), expected);
    }
}

TEST_F(RewritingLookUps, LearnedValueSetLaterReachesTheDerivedTranslation)
{
    // Asks the derived entry's own dictionary, not the rewriting dictionary, which offers no
    // learning interface by name. A pair without a learned value gives nullopt, which keeps it
    // apart from a learned 0.
    const auto learnedValue = [](const Entry_EX& entry) -> std::optional<float> {
        const FinePOS_EX sense = entry.GetFinePOSes().Current();
        float value = 0;
        if (!entry.GetDictionary().GetLearningInterface(false)->GetLearnedValue(sense, sense.GetParaphrases().Current(),
                                                                                &value))
            return std::nullopt;
        return value;
    };
    EXPECT_EQ(learnedValue(LookUpAll(rewriting, "ladies").at(0)), std::nullopt);
    system.GetLearningInterface(false)->SetLearnedValue(lady, lady.GetParaphrases().Current(), 0.5f);
    // The value was set on the stem's sense, so the entry remembered from the look-up above must
    // not be returned as it was. 0.5 is exact in binary, which makes the equality check sound.
    EXPECT_EQ(learnedValue(LookUpAll(rewriting, "ladies").at(0)), 0.5f);
}

TEST_F(RewritingLookUps, OtherGrammarTablesDeriveAnew)
{
    const Entry_EX before = LookUpAll(rewriting, "ladies").at(0);
    // The copy has equal contents, so deriving anew depends on which tables are installed and not
    // on a difference in their data.
    const GrammarTableSet copy = BuiltInGrammarTables();
    InstallGrammarTables(copy);
    const std::vector<Entry_EX> after = LookUpAll(rewriting, "ladies");
    // Put back before the assertions, because a failing ASSERT_EQ leaves the test at once and
    // would leave the copy installed for the tests that follow.
    InstallGrammarTables(BuiltInGrammarTables());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FALSE(after[0].IsSameEntry(before));
    EXPECT_EQ(SensesOf(after[0]), SensesOf(before));
}

TEST_F(RewritingLookUps, LookUpLeftBeforeItsEndIsNotRemembered)
{
    // Two calls make two entries with one headword, so a look-up cut short after the first entry
    // has something to miss.
    system.AddEntry("pilot").AddFinePOS().SetSourcePOS(kNoun);
    system.AddEntry("pilot").AddFinePOS().SetSourcePOS(kNoun);
    // The iterator is dropped at its first entry. If that partial result were remembered, the next
    // look-up would give 1 entry instead of 2.
    EXPECT_FALSE(rewriting.LookupByText("pilot").AtEnd());
    EXPECT_EQ(LookUpAll(rewriting, "pilot").size(), 2u);
    EXPECT_EQ(LookUpAll(rewriting, "pilot").size(), 2u);
}

TEST_F(RewritingLookUps, LookUpAfterOneLeftBeforeItsEndRemembersOnlyItsOwnEntries)
{
    for (const char* text : {"king", "tests", "kings", "colors"}) {
        SCOPED_TRACE(text);
        // Abandons a look-up of another word each time round; its "lady" entry must not turn up
        // among the entries remembered for `text`.
        EXPECT_FALSE(rewriting.LookupByText("lady").AtEnd());
        const std::vector<Entry_EX> first = LookUpAll(rewriting, text);
        const std::vector<Entry_EX> again = LookUpAll(rewriting, text);
        // Without this check, two empty results would pass the comparisons below.
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_TRUE(again[i].IsSameEntry(first[i]));
    }
}

TEST_F(RewritingLookUps, RememberedLookUpTellsTheCallbackAgain)
{
    // A temporary dictionary always answers that longer entries may exist.
    CountingCallback first;
    LookUpAll(rewriting, "ladies", &first);
    CountingCallback second;
    // This look-up repeats the first one, so its entries can be given from memory; the callback
    // must be told all the same, or the caller would stop looking for longer entries.
    LookUpAll(rewriting, "ladies", &second);
    EXPECT_GT(first.told, 0);
    EXPECT_GT(second.told, 0);
}

TEST_F(RewritingLookUps, SourcesOfEntriesDerivedBeforeAChangeStayKnown)
{
    const Dictionary_EX composite = NewRewritingComposite({system});
    // Recording is switched on before the first look-up, since the sources are noted while entries
    // are being found.
    SetRecordSources(composite, true);
    const Entry_EX before = LookUpAll(composite, "ladies").at(0);
    lady.GetParaphrases().Current().SetTranslation(Sjis(u8"女性"));
    const Entry_EX after = LookUpAll(composite, "ladies").at(0);
    ASSERT_FALSE(after.IsSameEntry(before));
    // The old derived entry must still lead to its stem after a newer one has been derived from
    // the same stem.
    EXPECT_TRUE(GetSourceEntry(composite, before).IsSameEntry(lady.GetEntry()));
    EXPECT_TRUE(GetSourceEntry(composite, after).IsSameEntry(lady.GetEntry()));
    // Recorded again when a remembered look-up is given to a dictionary that records anew.
    SetRecordSources(composite, false);
    SetRecordSources(composite, true);
    EXPECT_TRUE(GetSourceEntry(composite, LookUpAll(composite, "ladies").at(0)).IsSameEntry(lady.GetEntry()));
}

} // namespace
} // namespace enja::test
