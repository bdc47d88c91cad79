/*
 * Lists of alternate translations are built from small compiled dictionaries, and the weights of
 * their choices are learned, set, disabled and reset, then read back. A weight belongs to the
 * learning store of the choice's dictionary and not to the list, so another list over the same
 * dictionaries sees the change. A dictionary without a store ignores learning, and one whose store
 * refuses writes does so without an error reaching the caller. The remaining tests check whether
 * an edited source and target word still match a list's headword and base form, a result the
 * list's set remembers.
 */
#include "engine/enja/core/alternates/ChoiceLearning.h"
#include "engine/enja/core/parse/CandidateScorer.h"
#include "engine/enja/core/test/AlternateFixture.h"
#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/dict/TemporaryDictionary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace enja::test {
namespace {

// The tested functions take the choice as an owning pointer, so each call gets a fresh copy and
// the list keeps its own.
TranslationChoicePtr Copy(const TranslationChoice& choice) { return std::make_unique<TranslationChoice>(choice); }

// "take" in a system dictionary without a learning store and in a user dictionary with one.
class ChoiceLearning : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the folder the dictionaries were compiled into
    // outlives them, and they outlive the list.
    TempFolder folder;
    Dictionary_EX system = CompileFixture(folder.Path(), "system", 1,
                                          {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}, {"kak-", 34}}}}, false);
    Dictionary_EX user = CompileFixture(folder.Path(), "user", 10001,
                                        {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"uke-", 42}, {"mot-", 39}}}}, true);
    // The current translation is "tor-" in the past form とった. The other choices come from both
    // dictionaries: かく from the one without a store, うける and もつ from the one with it.
    BuiltList list{"take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {system, user}};

    // Looks a choice up by the base form it is shown with, not by its stored stem: "uke-" is found
    // as うける. The reference is good as long as the list.
    const TranslationChoice& Choice(std::u8string_view text) const { return *list.Named(Sjis(text)).choice; }
};

TEST_F(ChoiceLearning, LearningIsAvailableWhereTheDictionaryHasAStore)
{
    EXPECT_TRUE(IsLearningAvailable(*list.set, Copy(Choice(u8"うける")))); // no weight stored yet
    // かく comes from the system dictionary, which has no store. Availability depends on that and
    // not on whether a weight exists, and a null choice simply gives false.
    EXPECT_FALSE(IsLearningAvailable(*list.set, Copy(Choice(u8"かく"))));
    EXPECT_FALSE(IsLearningAvailable(*list.set, nullptr));
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"うける"))), 0.0f);
}

TEST_F(ChoiceLearning, LearningNudgesTheWeightOfTheChoiceOnly)
{
    LearnChosenAlternative(*list.set, Copy(Choice(u8"うける")));
    // The expected value comes from the same nudging function, so the test holds whatever the size
    // of the step. Learning twice applies it to its own result.
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"うける"))), NudgeWeightTowardOne(0.0f));
    LearnChosenAlternative(*list.set, Copy(Choice(u8"うける")));
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"うける"))), NudgeWeightTowardOne(NudgeWeightTowardOne(0.0f)));
    // もつ is in the same sense of the same dictionary as うける, so this shows that a weight belongs
    // to one translation and not to the sense.
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"もつ"))), 0.0f);
    LearnChosenAlternative(*list.set, Copy(Choice(u8"かく"))); // no store: nothing happens
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"かく"))), 0.0f);
}

TEST_F(ChoiceLearning, ReEnablingResetsTheWeight)
{
    SetChoiceWeight(*list.set, Copy(Choice(u8"もつ")), 0.5f);
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"もつ"))), 0.5f);
    SetChoiceEnabled(*list.set, Copy(Choice(u8"もつ")), false);
    // Disabling is stored as a special weight in place of the 0.5, so there is no old value left
    // to return to when the choice is enabled again.
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"もつ"))), kDisabledWeight);
    {
        // A list built after the change picks the disabled state up from the store; the choice is
        // still listed, but marked as not enabled.
        const BuiltList again("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {system, user});
        EXPECT_FALSE(again.Named(Sjis(u8"もつ")).enabled);
        EXPECT_EQ(again.Named(Sjis(u8"もつ")).weight, kDisabledWeight);
        EXPECT_TRUE(again.Named(Sjis(u8"うける")).enabled);
    }
    SetChoiceEnabled(*list.set, Copy(Choice(u8"もつ")), true);
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"もつ"))), 0.0f); // not the 0.5 it had
    SetChoiceWeight(*list.set, Copy(Choice(u8"もつ")), 0.25f);
    ResetChoiceWeight(*list.set, Copy(Choice(u8"もつ")));
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"もつ"))), 0.0f);
}

TEST_F(ChoiceLearning, AFoldedChoiceIsDisabledWithItsCandidate)
{
    // Two senses of subtype 3 with the same translation: the first is folded into the second.
    const Dictionary_EX folding = CompileFixture(
        folder.Path(), "folding", 10002,
        {{"take", "VT01", {kTransitiveVerbKey, "", ""}, {{"kak-", 34}}},
         {"take", "VT01", {kTransitiveVerbKey, "", ""}, {{"kak-", 34}}},
         {"take", "VT01", {kTransitiveVerbKey, "", ""}, {{"tor-", 37}}}},
        true);
    const BuiltList folded("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {folding});
    // かく appears once although two senses offer it, and the current translation とる comes first.
    ASSERT_EQ(folded.Texts(), (std::vector<std::string>{Sjis(u8"とる"), Sjis(u8"かく")}));
    const auto holder = std::find_if(folded.set->candidates.begin(), folded.set->candidates.end(),
                                     [](const AlternateCandidate& c) { return !c.merged.empty(); });
    ASSERT_NE(holder, folded.set->candidates.end());
    ASSERT_EQ(holder->merged.size(), 1u);
    // The folded choice is copied out so that its own weight can be asked for, apart from that of
    // the choice shown.
    const TranslationChoice absorbed = holder->merged.front();
    // Each sense has its own learned value, so disabling the visible choice must also write to the
    // one folded into it; otherwise one かく would stay enabled in the dictionary. Enabling has to
    // reach both in the same way.
    SetChoiceEnabled(*folded.set, Copy(*folded.Named(Sjis(u8"かく")).choice), false);
    EXPECT_EQ(GetChoiceWeight(*folded.set, Copy(*folded.Named(Sjis(u8"かく")).choice)), kDisabledWeight);
    EXPECT_EQ(GetChoiceWeight(*folded.set, Copy(absorbed)), kDisabledWeight);
    SetChoiceEnabled(*folded.set, Copy(*folded.Named(Sjis(u8"かく")).choice), true);
    EXPECT_EQ(GetChoiceWeight(*folded.set, Copy(absorbed)), 0.0f);
}

// A learning store another user holds: reading finds nothing, writing is refused.
class LockedLearning : public DictionaryLearningInterface_ {
public:
    void ForgetAllLearnedValues() override { throw LockAttemptFailed(); }
    // Returns false and leaves the output untouched, which the caller has to take as no stored
    // weight; the test then expects 0.
    bool GetLearnedValue(const FinePOS_EX&, const Paraphrase_EX&, float*) override { return false; }
    void ForgetLearnedValue(const FinePOS_EX&, const Paraphrase_EX&) override { throw LockAttemptFailed(); }
    void SetLearnedValue(const FinePOS_EX&, const Paraphrase_EX&, float) override
    {
        // Counted before the throw, so the test can tell a refused write from one that was never
        // tried.
        ++refused;
        throw LockAttemptFailed();
    }
    bool HasLearnedValue(const FinePOS_EX&, const Paraphrase_EX&) override { return false; }
    // Reports learning as active, so the choice counts as learnable and the write is really
    // attempted.
    bool IsLearningActive() override { return true; }
    void SetLearningStore(const std::filesystem::path*) override {}

    int refused = 0;
};

class LockedDictionary : public DictionaryRep_EX_Temporary {
public:
    // Only the learning interface is replaced; requests for other names go to the temporary
    // dictionary. The name is compared by content, not by pointer.
    DictionaryInterface_* GetInterface(const char* name) override
    {
        if (std::strcmp(name, "DictionaryLearningInterface") == 0)
            return &learning;
        return DictionaryRep_EX_Temporary::GetInterface(name);
    }
    LockedLearning learning;
};

TEST(ChoiceLearningLocked, ALockedStoreLearnsNothingAndReportsNothing)
{
    // The plain pointer is kept beside the dictionary handle to read the refusal count at the end,
    // while the handle is still in scope.
    auto* rep = new LockedDictionary;
    const Dictionary_EX dictionary(rep);
    const FinePOS_EX finePOS = dictionary.AddEntry("take").AddFinePOS();
    finePOS.SetSourcePOS(static_cast<WORD>(CategoryNamed("VT01")));
    for (const auto& [stored, shown] : {std::pair{"tor-", u8"とる"}, std::pair{"kak-", u8"かく"}}) {
        const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
        paraphrase.SetTranslation(stored);
        paraphrase.SetTranslationInflectionPattern(JapaneseCodeOfClass(34));
        // The base form is stored explicitly, so the list can show とる and かく.
        paraphrase.SetTranslationInflection(Sjis(shown));
    }
    const BuiltList list("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {dictionary});
    ASSERT_EQ(list.reported.size(), 2u);
    EXPECT_TRUE(IsLearningAvailable(*list.set, Copy(*list.reported[1].choice)));
    EXPECT_NO_THROW(LearnChosenAlternative(*list.set, Copy(*list.reported[1].choice)));
    // One refused write and no exception: the learning call tried the store once and kept the lock
    // failure to itself.
    EXPECT_EQ(rep->learning.refused, 1);
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(*list.reported[1].choice)), 0.0f);
}

// A choice handed back from another list, or from a list whose dictionaries have all been
// let go, still names its translation.
TEST_F(ChoiceLearning, ChoicesFromOtherListsNameTheSameTranslation)
{
    // Declared outside the block so that the choice outlives its list, its dictionary and their
    // folder.
    TranslationChoicePtr kept;
    {
        TempFolder otherFolder;
        const Dictionary_EX gone = CompileFixture(otherFolder.Path(), "gone", 10003,
                                                  {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"uke-", 42}}}}, false);
        const BuiltList other("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {gone});
        kept = Copy(*other.Named(Sjis(u8"うける")).choice);
    }
    // The user dictionary also has うける and a store, but the kept choice is not taken for that one,
    // so learning is unavailable and its weight reads 0.
    EXPECT_FALSE(IsLearningAvailable(*list.set, Copy(*kept)));
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(*kept)), 0.0f);
    EXPECT_NO_THROW(SetChoiceEnabled(*list.set, std::move(kept), false));

    const BuiltList second("take", Sjis(u8"とった"), RecordOf("tor-", 37, "VT01"), {system, user});
    // The choice comes from the second list and the set from the first. Both lists were built over
    // the same dictionaries, so the weight written here is read back through the first list's own
    // choice.
    SetChoiceWeight(*list.set, Copy(*second.Named(Sjis(u8"うける")).choice), 0.75f);
    EXPECT_EQ(GetChoiceWeight(*list.set, Copy(Choice(u8"うける"))), 0.75f);
}

TEST_F(ChoiceLearning, SameFamilyOrAnyComparesPOSFamilies)
{
    // The list's translation is a verb of VT01: another verb is of the same family and a noun is
    // not, unless the flag admits any family.
    EXPECT_TRUE(SameFamilyOrAny(RecordOf("kak-", 34, "VT01"), false, *list.set));
    EXPECT_FALSE(SameFamilyOrAny(RecordOf("hon", 11, "N"), false, *list.set));
    EXPECT_TRUE(SameFamilyOrAny(RecordOf("hon", 11, "N"), true, *list.set));
}

TEST_F(ChoiceLearning, CheckWordMatchesTheHeadwordAndTheBaseForm)
{
    struct Case {
        const char* name;
        std::string source;
        std::u8string target;
        std::string stored;
        int conjugationClass;
        bool matchAny;
        bool matchCase;
        bool matches;
    };
    // The stored stem and its class give the base form that is compared: "tor-" with 37 gives とる,
    // so とった, とります and とらない all match, while "kak-" with 34 gives かく and matches only when any
    // translation is allowed. The source word must match too, and "Take" matches "take" only
    // without the case flag.
    const Case cases[] = {
        {"the word itself", "take", u8"とった", "tor-", 37, false, false, true},
        {"another form of the base", "take", u8"とります", "tor-", 37, false, false, true},
        {"a capital without the case flag", "Take", u8"とらない", "tor-", 37, false, false, true},
        {"a capital with the case flag", "Take", u8"とらない", "tor-", 37, false, true, false},
        {"another source word", "make", u8"とった", "tor-", 37, false, false, false},
        {"another base form", "take", u8"かいた", "kak-", 34, false, false, false},
        {"another base form, any translation", "take", u8"かいた", "kak-", 34, true, false, true},
        {"white space collapsed", "take", u8"とれ", "tor-", 37, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckWordMatchesCore(c.source, Sjis(c.target), RecordOf(c.stored, c.conjugationClass, "VT01"),
                                       c.matchAny, c.matchCase, *list.set),
                  c.matches)
            << c.name;
    }
    // Accepted words are remembered with their form, for generation.
    const WordInfoRecord polite = RecordOf("tor-", 37, "VT01");
    // The lookup takes the inflected word together with its record, and finds とります under the form
    // named "Polite".
    EXPECT_EQ(FindRememberedInflection(list.set->inflectionMemory, Sjis(u8"とります"), polite).form,
              *VerbInflectionTable().FormIndex("Polite"));
    EXPECT_EQ(FindRememberedInflection(list.set->inflectionMemory, Sjis(u8"とります"), polite).rest, "su");
}

TEST_F(ChoiceLearning, ASecondCheckIsAnsweredFromTheMemory)
{
    const WordInfoRecord record = RecordOf("tor-", 37, "VT01");
    ASSERT_TRUE(CheckWordMatchesCore("take", Sjis(u8"とれば"), record, false, false, *list.set));
    // With the base form altered, a fresh comparison can no longer succeed. とれば still passes
    // because its first check was remembered; とろう is also a form of とる but was not checked before,
    // so it fails.
    list.set->baseForm = "changed";
    EXPECT_TRUE(CheckWordMatchesCore("take", Sjis(u8"とれば"), record, false, false, *list.set));
    EXPECT_FALSE(CheckWordMatchesCore("take", Sjis(u8"とろう"), record, false, false, *list.set));
}

// The forms of the current translation's CF group are headword forms too.
TEST(CheckWordMatchesForms, TheCFGroupOfTheCurrentTranslationGivesHeadwordForms)
{
    TempFolder folder;
    // The entry labelled "take" heads the group, and the entries for "taken" and "took" join it by
    // naming that label as their leader.
    FixtureSense take{"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}};
    take.label = "take";
    FixtureSense taken{"taken", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}};
    taken.leader = "take";
    FixtureSense took{"took", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}};
    took.leader = "take";
    const Dictionary_EX system = CompileFixture(folder.Path(), "system", 1, {take, taken, took}, false);
    const WordInfoRecord record = RecordOf("tor-", 37, "VT01");
    const BuiltList list("take", Sjis(u8"とった"), record, {system});
    EXPECT_EQ(list.set->headwordForms, (std::vector<std::string>{"take", "taken", "took"}));
    EXPECT_TRUE(CheckWordMatchesCore("Took", Sjis(u8"とります"), record, false, false, *list.set));
    // "takes" fails because no entry of the group has it: the forms come from the dictionary and
    // are not made by inflecting the headword.
    EXPECT_FALSE(CheckWordMatchesCore("takes", Sjis(u8"とります"), record, false, false, *list.set));
}

TEST(CheckWordMatchesCase, ADigitInitialWordMatchesEitherCase)
{
    TempFolder folder;
    const Dictionary_EX system = CompileFixture(folder.Path(), "system", 1,
                                                {{"3d", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}}}, false);
    const WordInfoRecord record = RecordOf("tor-", 37, "VT01");
    const BuiltList list("3d", Sjis(u8"とった"), record, {system});
    // The case flag is set here, and it is the flag that makes "Take" fail against "take". A word
    // that starts with a digit is exempt, so "3D" and "3d" both match.
    EXPECT_TRUE(CheckWordMatchesCore("3D", Sjis(u8"とった"), record, false, true, *list.set));
    EXPECT_TRUE(CheckWordMatchesCore("3d", Sjis(u8"とった"), record, false, true, *list.set));
}

} // namespace
} // namespace enja::test
