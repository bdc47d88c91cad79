// The sentence-end commands on a document shown in a view that keeps its selection on the
// source characters, with the scripted full-stop finder of a test engine: setting an end at
// the selection's end, removing one, the unlock question, the re-check with and without
// its question, and the part-of-speech toggle's states.
#include "editor/commands/BackgroundScanner.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/FixedFeatures.h"
#include "editor/commands/test/ScriptedFinderFixture.h"
#include "editor/commands/test/TextPositionView.h"
#include "editor/document/EditorCommands.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using Texts = std::vector<std::u16string>;
using Flags = std::vector<bool>;

// Template ids of the two questions, as AlertsShown() reports them: the first comes before a
// locked sentence is unlocked, the second before user-set ends are dropped for a re-check.
constexpr int kUnlockAlert = 121;
constexpr int kRemoveUserEndsAlert = 122;

// The command tests share this pattern: add sentences, clear their flags, set locks or user ends,
// show the document in a view with a selection, then run the command. Afterwards the helpers turn
// the flags and alerts into plain lists that can be compared with a table row.
class SentenceEndsTest : public ScriptedFinderTest {
protected:
    void SetUp() override
    {
        ScriptedFinderTest::SetUp();
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        // The lambda reads the member when a question comes up, so a test may set answer at any
        // time before it runs the command.
        alerts.answer = [this](const client::AlertContent&) { return answer; };
    }
    void TearDown() override
    {
        document.reset();
        ScriptedFinderTest::TearDown();
    }
    // Comparing the whole list checks which questions came up and also how often.
    std::vector<int> AlertsShown() const
    {
        std::vector<int> ids;
        for (const client::AlertContent& alert : alerts.shown)
            ids.push_back(alert.templateId);
        return ids;
    }
    // One entry per sentence now in the document, so a comparison also fails when the number of
    // sentences is wrong.
    Flags FlagOfEach(std::uint8_t flag) const
    {
        Flags each;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            each.push_back((document->Sentence(i).flags & flag) != 0);
        return each;
    }
    // User-set ends are kept in flags2, which is why FlagOfEach() cannot report them.
    Flags UserEnds() const
    {
        Flags each;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            each.push_back((document->Sentence(i).flags2 & SentenceInfo::kUserSentenceEnd) != 0);
        return each;
    }
    // Clears the flags so that those found later come from the command under test. The lock is
    // among them, so call this before SetLocked(). User-set ends are in flags2 and are not
    // touched.
    void SettleFlags()
    {
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            document->Sentence(i).flags = 0;
    }
    // Calls one update handler on a fresh menu item and returns the state it leaves, without
    // running the command.
    bool Enabled(void (TranslatorAssistantDoc::*update)(ui::CmdUI&), unsigned id = 0)
    {
        ui::CmdUI item(id);
        (document.get()->*update)(item);
        return item.Enabled();
    }

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    std::unique_ptr<DocumentWithEngine> document;
    int answer = ui::IDOK;
};

// from and to count characters over the source text of the whole document, not of one sentence,
// and equal values mean a caret. The last three lists have one entry for each sentence in
// sourcesAfter.
struct EndCase {
    const char* name;
    Texts sources;
    std::size_t from;
    std::size_t to;
    bool enabled;
    Texts sourcesAfter;
    Flags userEnds;
    Flags queued;
    Flags unchecked;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

// Two classes over the same struct, so that setting and removing ends each get a table of their
// own.
class SetEndCases : public SentenceEndsTest, public ::testing::WithParamInterface<EndCase> {};
class RemoveEndCases : public SentenceEndsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SetEndCases, ShapeTheSelectedSentences)
{
    const EndCase& c = GetParam();
    document->AddSentences(c.sources);
    SettleFlags();
    PositionShownDocument shown(*document);
    shown.view().range = {{c.from, c.to}};
    EXPECT_EQ(Enabled(&TranslatorAssistantDoc::OnUpdateSetSentenceEnd), c.enabled);
    // As the menu runs it: dropped while disabled.
    EXPECT_EQ(ui::RunCommand(*document, ID_SET_SENTENCE_END, ui::CommandSource::Menu), c.enabled);
    EXPECT_EQ(document->Sources(), c.sourcesAfter);
    EXPECT_EQ(UserEnds(), c.userEnds);
    EXPECT_EQ(FlagOfEach(SentenceInfo::kNeedsTranslation), c.queued);
    EXPECT_EQ(FlagOfEach(SentenceInfo::kEndsUnchecked), c.unchecked);
    // None of these rows has a locked sentence, so no question may come up.
    EXPECT_TRUE(AlertsShown().empty());
}

// At 0 the command is enabled but changes nothing. Caret 5 cuts "One. Two. " after "One. ", and
// the split-off "Two. " has its end checked again. For 0 to 22 the lengths are 5 + 5 + 12, so the
// selection ends with the third sentence: the three are joined and nothing is left to check. For 3
// to 17, position 17 is 7 characters into the third sentence, so "Three. " joins the first two and
// "Four." is split off unchecked.
const EndCase kSetEndCases[] = {
    {"CaretAtASentencesEnd", {u"One. ", u"Two."}, 5, 5, false, {u"One. ", u"Two."}, {false, false}, {false, false},
     {false, false}},
    {"CaretAtTheDocumentsStart", {u"One. ", u"Two."}, 0, 0, true, {u"One. ", u"Two."}, {false, false},
     {false, false}, {false, false}},
    {"CaretInsideASentence", {u"One. Two. ", u"Three."}, 5, 5, true, {u"One. ", u"Two. ", u"Three."},
     {true, false, false}, {true, true, false}, {false, true, false}},
    {"AcrossThreeSentencesToTheEnd", {u"One. ", u"Two. ", u"Three. Four.", u"After."}, 0, 22, true,
     {u"One. Two. Three. Four.", u"After."}, {true, false}, {true, false}, {false, false}},
    {"AcrossThreeSentencesIntoTheThird", {u"One. ", u"Two. ", u"Three. Four.", u"After."}, 3, 17, true,
     {u"One. Two. Three. ", u"Four.", u"After."}, {true, false, false}, {true, true, false}, {false, true, false}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(SentenceEnds, SetEndCases, ::testing::ValuesIn(kSetEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_P(RemoveEndCases, JoinTheSentences)
{
    const EndCase& c = GetParam();
    document->AddSentences(c.sources);
    SettleFlags();
    PositionShownDocument shown(*document);
    shown.view().range = {{c.from, c.to}};
    EXPECT_EQ(Enabled(&TranslatorAssistantDoc::OnUpdateRemoveSentenceEnd), c.enabled);
    EXPECT_EQ(ui::RunCommand(*document, ID_REMOVE_SENTENCE_END, ui::CommandSource::Menu), c.enabled);
    EXPECT_EQ(document->Sources(), c.sourcesAfter);
    EXPECT_EQ(UserEnds(), c.userEnds);
    EXPECT_EQ(FlagOfEach(SentenceInfo::kNeedsTranslation), c.queued);
    EXPECT_EQ(FlagOfEach(SentenceInfo::kEndsUnchecked), c.unchecked);
}

// The selection from 0 to 6 ends exactly at the end of "B. ", so that end is removed too and "C. "
// is drawn in. Caret 3 is the end of "A. " and joins it with "B. ". Caret 5 is the end of the
// document, 3 + 2 characters, where no sentence follows to join. A joined sentence gets a user-set
// end, so it is queued for translation but not for an end check.
const EndCase kRemoveEndCases[] = {
    {"TwoWholeSentencesTakeTheNextToo", {u"A. ", u"B. ", u"C. ", u"D."}, 0, 6, true, {u"A. B. C. ", u"D."},
     {true, false}, {true, false}, {false, false}},
    {"CaretAtASentencesEnd", {u"A. ", u"B. ", u"C."}, 3, 3, true, {u"A. B. ", u"C."}, {true, false}, {true, false},
     {false, false}},
    {"CaretInsideASentence", {u"A. ", u"B."}, 1, 1, false, {u"A. ", u"B."}, {false, false}, {false, false},
     {false, false}},
    {"TheLastSentence", {u"A. ", u"B."}, 5, 5, false, {u"A. ", u"B."}, {false, false}, {false, false},
     {false, false}},
};

INSTANTIATE_TEST_SUITE_P(SentenceEnds, RemoveEndCases, ::testing::ValuesIn(kRemoveEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(SentenceEndsTest, TheRestOfASplitSentenceIsScannedAgain)
{
    document->AddSentences({u"One. ", u"Two. ", u"Three. Four. Five."});
    SettleFlags();
    PositionShownDocument shown(*document);
    // The first two sentences take 10 characters, so 19 lies 9 into the third, in the middle of
    // "Four". The command cuts there all the same, and the finder sees just the rest, "ur. Five.".
    shown.view().range = {{0, 19}};
    document->OnSetSentenceEnd();
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two. Three. Fo", u"ur. Five."}));
    ASSERT_TRUE(document->IdleUntil([this] { return document->EndsSettled(); }));
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two. Three. Fo", u"ur. ", u"Five."}))
        << "the user-set end stands; the rest is cut where the finder says";
    EXPECT_EQ(UserEnds(), (Flags{true, false, false}));
}

TEST_F(SentenceEndsTest, SelectionsOnTheTranslationSideOrNoneDisableBoth)
{
    document->AddSentences({u"One. Two. ", u"Three."}, {u"1", u"3"});
    // The update handlers also have to cope with a document that no view shows.
    EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateSetSentenceEnd)) << "no view";
    EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateRemoveSentenceEnd)) << "no view";
    ShownDocument shown(*document);
    for (const SentenceSelection& selection :
         {SentenceSelection{eSelectionTranslation, 0, 0, 1, 1}, SentenceSelection{eSelectionTranslation, 0, -1, -1, 2},
          SentenceSelection{eSelectionNone, 0, -1, -1, 1}}) {
        shown.view().selection = selection;
        EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateSetSentenceEnd)) << selection.side;
        EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateRemoveSentenceEnd)) << selection.side;
    }
    // An empty last sentence: the caret is at its end, and nothing follows it.
    document->AddSentences({u""});
    // Sentence 2 is the empty one just added. Start and end coincide in it, so there is nothing to
    // split and nothing to join.
    shown.view().selection = {eSelectionSource, 2, 0, 0, 1};
    EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateSetSentenceEnd));
    EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateRemoveSentenceEnd));
    shown.view().selection = {eSelectionNone, 0, -1, -1, 1};
    // Called directly, past the disabled menu state: without a selection the handlers themselves
    // must leave the text alone.
    document->OnSetSentenceEnd();
    document->OnRemoveSentenceEnd();
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two. ", u"Three.", u""}));
}

// button is the answer given to the unlock question; locked lists the locks left afterwards, one
// for each remaining sentence.
struct UnlockCase {
    const char* name;
    int button;
    Texts sourcesAfter;
    Flags locked;
};

void PrintTo(const UnlockCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnlockCases : public SentenceEndsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockCases, RemovingAnEndBeforeALockedSentenceAsksFirst)
{
    const UnlockCase& c = GetParam();
    answer = c.button;
    document->AddSentences({u"A. ", u"B. ", u"C."});
    SettleFlags();
    // Set after SettleFlags(), which would wipe the lock again.
    document->Sentence(1).SetLocked(true);
    PositionShownDocument shown(*document);
    // The caret is at the end of "A. ", so the join would take in the locked "B. ".
    shown.view().range = {{3, 3}};
    document->OnRemoveSentenceEnd();
    EXPECT_EQ(AlertsShown(), std::vector<int>{kUnlockAlert});
    EXPECT_EQ(document->Sources(), c.sourcesAfter);
    EXPECT_EQ(FlagOfEach(SentenceInfo::kLocked), c.locked);
}

// Declined, both the text and the lock stay as they were. Accepted, the joined sentence is left
// unlocked.
const UnlockCase kUnlockCases[] = {
    {"Declined", ui::IDCANCEL, {u"A. ", u"B. ", u"C."}, {false, true, false}},
    {"Accepted", ui::IDOK, {u"A. B. ", u"C."}, {false, false}},
};

INSTANTIATE_TEST_SUITE_P(SentenceEnds, UnlockCases, ::testing::ValuesIn(kUnlockCases),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

TEST_F(SentenceEndsTest, ADeclinedUnlockEndsTheCommandWithWhatWasDoneBefore)
{
    answer = ui::IDCANCEL;
    document->AddSentences({u"A. ", u"B. ", u"C. D."});
    SettleFlags();
    document->Sentence(2).SetLocked(true);
    PositionShownDocument shown(*document);
    // The third sentence starts at 6, so the selection reaches 2 characters into the locked "C.
    // D.".
    shown.view().range = {{0, 8}};
    document->OnSetSentenceEnd();
    EXPECT_EQ(AlertsShown(), std::vector<int>{kUnlockAlert}) << "asked once, for the third sentence";
    // The two unlocked sentences are still apart, so no join had been made by the time the
    // question was declined.
    EXPECT_EQ(document->Sources(), (Texts{u"A. ", u"B. ", u"C. D."}));
    EXPECT_EQ(FlagOfEach(SentenceInfo::kLocked), (Flags{false, false, true}));
}

TEST_F(SentenceEndsTest, TheUnlockQuestionSwitchedOffUnlocksUnasked)
{
    TranslatorAssistantPrefFile().WriteInt("AskBeforeAllowUnlockSentenceToSetEnd", 0);
    document->AddSentences({u"A. ", u"B. ", u"C. D."});
    SettleFlags();
    document->Sentence(2).SetLocked(true);
    PositionShownDocument shown(*document);
    // Position 9 is 3 characters into the third sentence. "C. " joins the sentences before it and
    // "D." is split off, and both come out unlocked.
    shown.view().range = {{0, 9}};
    document->OnSetSentenceEnd();
    EXPECT_TRUE(AlertsShown().empty());
    EXPECT_EQ(document->Sources(), (Texts{u"A. B. C. ", u"D."}));
    EXPECT_EQ(FlagOfEach(SentenceInfo::kLocked), (Flags{false, false}));
}

// ask holds the stored preference, asked whether the question is expected to come up.
struct RecheckCase {
    const char* name;
    std::optional<bool> ask; // nothing: the preference is not stored, so it asks
    int button;
    bool asked;
    Texts sourcesAfter;
};

void PrintTo(const RecheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecheckCases : public SentenceEndsTest, public ::testing::WithParamInterface<RecheckCase> {};

TEST_P(RecheckCases, UserEndsGoOnlyWhenTheUserAgrees)
{
    const RecheckCase& c = GetParam();
    // An empty ask writes nothing, so that case runs on the default.
    if (c.ask)
        TranslatorAssistantPrefFile().WriteInt("AskBeforeRemoveSentenceEndToRescan", *c.ask ? 1 : 0);
    answer = c.button;
    document->AddSentences({u"One. Two. ", u"Three. Four. ", u"Five. Six."});
    SettleFlags();
    document->Sentence(0).SetUserSentenceEnd(true);
    PositionShownDocument shown(*document);
    // The first sentence has 10 characters, so the selection ends 2 characters into the second.
    // "Five. Six." lies outside it and stays uncut in all the cases.
    shown.view().range = {{2, 12}};
    ASSERT_TRUE(ui::RunCommand(*document, ID_RECHECK_SENTENCE_END, ui::CommandSource::Menu));
    EXPECT_EQ(AlertsShown(), c.asked ? std::vector<int>{kRemoveUserEndsAlert} : std::vector<int>{});
    EXPECT_EQ(document->Sources(), c.sourcesAfter);
    // No idle step has run since the command, so it made its cuts itself and left nothing to the
    // background scan.
    EXPECT_TRUE(document->EndsSettled());
}

// Declining spares just the sentence with the user-set end; the second one is still cut. In the
// last case the button is Cancel, yet the user-set end goes, which shows that no answer was asked
// for.
const RecheckCase kRecheckCases[] = {
    {"AskedAndAgreed", std::nullopt, ui::IDOK, true, {u"One. ", u"Two. ", u"Three. ", u"Four. ", u"Five. Six."}},
    {"AskedAndDeclined", true, ui::IDCANCEL, true, {u"One. Two. ", u"Three. ", u"Four. ", u"Five. Six."}},
    {"QuestionSwitchedOff", false, ui::IDCANCEL, false, {u"One. ", u"Two. ", u"Three. ", u"Four. ", u"Five. Six."}},
};

INSTANTIATE_TEST_SUITE_P(SentenceEnds, RecheckCases, ::testing::ValuesIn(kRecheckCases),
                         [](const ::testing::TestParamInfo<RecheckCase>& info) { return info.param.name; });

TEST_F(SentenceEndsTest, RecheckWithoutASelectionDoesNothing)
{
    document->AddSentences({u"One. Two."});
    SettleFlags();
    PositionShownDocument shown(*document);
    // Called directly, with no range given to the view.
    document->OnRecheckSentenceEnd();
    EXPECT_TRUE(AlertsShown().empty());
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two."}));
}

TEST_F(SentenceEndsTest, RecheckIsDisabledWhileAScanRuns)
{
    document->AddSentences({u"One. Two."});
    EXPECT_TRUE(Enabled(&TranslatorAssistantDoc::OnUpdateRecheckSentenceEnd));
    // The scanner's presence disables the command; no scan has to make progress for this.
    document->sentenceEndScanner = std::make_unique<BackgroundScanner>(engineProxy.Get(), nullptr);
    EXPECT_FALSE(Enabled(&TranslatorAssistantDoc::OnUpdateRecheckSentenceEnd));
}

// offered says whether the engine's features include the setting, shown whether the toggle is on
// before the update.
struct ToggleCase {
    const char* name;
    bool offered;
    bool shown;
    SentenceSelection selection;
    bool enabled;
};

void PrintTo(const ToggleCase& c, std::ostream* out)
{
    *out << c.name;
}

class ToggleCases : public SentenceEndsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleCases, ThePartOfSpeechToggleIsEnabledByTheRule)
{
    const ToggleCase& c = GetParam();
    document->AddSentences({u"One. ", u"Two."});
    ShownDocument shown(*document);
    // Replaces the feature cache, so the row and not the test engine decides whether the setting
    // is offered.
    document->featuresCache = std::make_unique<FixedFeatures>(c.offered ? std::set<std::u16string>{u"SupportPOSSetting"}
                                                                        : std::set<std::u16string>{});
    document->posSettingSupported = c.shown;
    shown.view().selection = c.selection;
    ui::CmdUI item(0);
    document->OnUpdateShowPOSSettings(item);
    EXPECT_EQ(item.Enabled(), c.enabled);
    // The check mark follows the toggle's state even where the item is disabled.
    EXPECT_EQ(item.CheckState(), c.shown ? ui::CmdUI::Checked : ui::CmdUI::Unchecked);
}

// If the setting is not offered, the item is disabled whether on or off. If it is offered, turning
// it on is possible with any of these selections, but turning it off needs a selection within one
// sentence, and the translation side counts as well.
const ToggleCase kToggleCases[] = {
    {"OffWithoutASelection", true, false, {eSelectionNone, 0, -1, -1, 1}, true},
    {"OffOverTwoSentences", true, false, {eSelectionSource, 0, -1, -1, 2}, true},
    {"OnWithoutASelection", true, true, {eSelectionNone, 0, -1, -1, 1}, false},
    {"OnOverTwoSentences", true, true, {eSelectionSource, 0, -1, -1, 2}, false},
    {"OnInOneSentence", true, true, {eSelectionTranslation, 1, 0, 2, 1}, true},
    {"NotOfferedOff", false, false, {eSelectionSource, 0, 0, 0, 1}, false},
    {"NotOfferedOn", false, true, {eSelectionSource, 0, 0, 0, 1}, false},
};

INSTANTIATE_TEST_SUITE_P(SentenceEnds, ToggleCases, ::testing::ValuesIn(kToggleCases),
                         [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

TEST_F(SentenceEndsTest, TheToggleFlipsTheFlagAndRebuildsTheViews)
{
    document->AddSentences({u"One."});
    ShownDocument shown(*document);
    // The starting state is read rather than assumed, so the test holds for either default.
    const bool before = document->GetShowPOSSettings();
    document->OnShowPOSSettings();
    EXPECT_NE(document->GetShowPOSSettings(), before);
    // The view records the requests it gets; "ApplyFonts" among them shows that the toggle reached
    // it and did not just flip the flag.
    EXPECT_NE(std::find(shown.view().requests.begin(), shown.view().requests.end(), "ApplyFonts"),
              shown.view().requests.end());
    document->OnShowPOSSettings();
    EXPECT_EQ(document->GetShowPOSSettings(), before);
}

} // namespace
} // namespace editor::testing
