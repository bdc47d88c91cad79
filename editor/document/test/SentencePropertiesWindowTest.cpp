// The sentence properties window over a document shown by a scripted view in a registry of
// its own: the flags counted over the selection and applied from the boxes, the boxes' three
// states with their counts, the buttons that follow a change, the placement kept under the
// window's name.
#include "editor/document/EditorCommands.h"
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/test/ScriptedView.h"

#include "common/prefs/UILanguage.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MdiFrame.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <optional>

namespace editor {
namespace {

constexpr int kLocked = 1003;
constexpr int kUseSource = 1004;
constexpr int kMachineTranslated = 1005;
constexpr int kBookmarked = 1007;
constexpr int kApply = 1010;
constexpr int kRefresh = 1011;
// The status boxes are display only and stay disabled even with sentences selected. The control
// boxes can be changed by the user and are enabled as long as something is selected.
constexpr int kStatusBoxes[] = {1005, 1006, 1009};
constexpr int kControlBoxes[] = {1003, 1004, 1007, 1008, 1012};

// The selection is scripted in the view, counted by the document and handed to the window as a
// SelectionFlagCounts record; Apply takes the boxes back to the document. The window is one shared
// object reached through Get, so it has to be destroyed between tests and wherever a test needs it
// built anew.
class SentencePropertiesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.emplace();
        app.SetMainWindow(&main);
        auto* child = new ui::MdiChildFrame();
        main.AddChild(*child);
        frame = child;
        // The fixture keeps plain pointers to the child frame and the view and never deletes them
        // itself.
        view = new testing::ScriptedView(child);
        document->AddView(*view);
        child->SetActiveView(view);
        main.MDIActivate(*child);
    }
    void TearDown() override
    {
        // The shared window would otherwise live on into the next test with this one's record and
        // language. It goes first, while the main window and the document still exist.
        SentencePropertiesWindow::Destroy();
        client::UILanguageIndex = previousLanguage;
        document->RemoveView(*view);
        // The main frame is declared after the application and so destroyed before it; the
        // application must not keep pointing to it.
        app.SetMainWindow(nullptr);
        document.reset();
    }

    // `count` sentences, those of `locked` locked, all of them selected.
    void SelectSentences(std::size_t count, std::initializer_list<std::size_t> locked = {})
    {
        // Clearing leaves one sentence, which is why the first is filled in place and the others
        // are appended from 1 on. The count must be at least 1, and at most 10 for the names to
        // keep a digit.
        document->ClearSentences();
        document->database.GetSentence(0).SetSrcText(u"s0");
        for (std::size_t i = 1; i < count; ++i)
            document->database.AppendSentence({u"s" + std::u16string(1, static_cast<char16_t>(u'0' + i)), u"", {}, {}});
        // Clears whatever flags the sentences were made with, so that the counts start from
        // nothing. The locks must be set after this, or they would be wiped again.
        for (std::size_t i = 0; i < count; ++i)
            document->database.GetSentence(i).flags = 0;
        for (const std::size_t i : locked)
            document->database.GetSentence(i).SetLocked(true);
        // The selection starts at sentence 0 and its last value is the number of sentences. A test
        // that wants another selection sets it after this call.
        view->selection = {eSelectionSource, 0, -1, -1, static_cast<std::uint32_t>(count)};
    }
    SentencePropertiesWindow& ShowWindow()
    {
        // The counts are taken at this moment, so the sentences and the selection must be ready
        // before the call. Get makes the window if there is none.
        SentencePropertiesWindow& window = SentencePropertiesWindow::Get();
        window.Show(document->CountSelectionFlags());
        return window;
    }
    static QCheckBox& Box(SentencePropertiesWindow& window, int id)
    {
        auto* box = qobject_cast<QCheckBox*>(window.GetDlgItem(id));
        EXPECT_NE(box, nullptr) << id;
        return *box;
    }
    std::vector<bool> Locks() const
    {
        std::vector<bool> locks;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            locks.push_back((document->database.GetSentence(i).flags & SentenceInfo::kLocked) != 0);
        return locks;
    }

    // Declared first and so destroyed last: the preferences written by the window and the tests
    // stay in this registry for the whole test.
    TestRegistry registry;
    // Read while the fixture is constructed, before a test can change the language, and put back
    // in TearDown.
    const int previousLanguage = client::UILanguageIndex;
    ui::Application app;
    ui::MdiFrame main;
    ui::MdiChildFrame* frame = nullptr;
    testing::ScriptedView* view = nullptr;
    std::optional<TranslatorAssistantDoc> document;
};

TEST_F(SentencePropertiesWindowTest, TheCountsFollowTheSelectionAndOnlyTranslatedSourceChangesCount)
{
    SelectSentences(4);
    // Set before the flags, because the assignments below replace whatever the setter did to them.
    document->database.GetSentence(2).SetTrgText(u"訳", {});
    // The source-changed flag is on sentences 0 and 2, but sentence 0 has no translation, so it
    // counts once. Each of the other properties is on exactly one sentence, which makes every
    // count 1 beside the total of 4.
    document->database.GetSentence(0).flags = SentenceInfo::kSourceChangedAfterTranslation | SentenceInfo::kPostEdited;
    document->database.GetSentence(1).flags = SentenceInfo::kLocked;
    document->database.GetSentence(2).flags = SentenceInfo::kSourceChangedAfterTranslation | SentenceInfo::kBookMarked |
                                              SentenceInfo::kMachineTranslated | SentenceInfo::kNeedsTranslation |
                                              SentenceInfo::kUseSourceAsTranslation;
    document->database.GetSentence(3).flags2 = SentenceInfo::kUserSentenceEnd;
    // Nine sentences asked for where there are four; the total must come out as 4.
    view->selection = {eSelectionSource, 0, -1, -1, 9};
    EXPECT_EQ(document->CountSelectionFlags(), (SelectionFlagCounts{1, 1, 1, 1, 1, 1, 1, 1, 4}))
        << "a selection past the list's end counts what is there";
    view->selection = {eSelectionNone, 0, -1, -1, 1};
    // Cleared so that the last check can tell that applying marks the document as changed even
    // when no sentence is touched.
    document->contentChanged = false;
    EXPECT_EQ(document->CountSelectionFlags(), SelectionFlagCounts{});
    // Applied to a selection, a record of zeros would clear the locks. Sentence 1 keeps its lock
    // because nothing is selected.
    document->ApplySelectionFlags({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Locks(), (std::vector<bool>{false, true, false, false})) << "nothing applied without a selection";
    EXPECT_TRUE(document->contentChanged);
}

TEST_F(SentencePropertiesWindowTest, TheBoxesShowNoneAllOrSomeWithTheirCountsInBothLanguages)
{
    struct Case {
        const char* what;
        int language;
        std::size_t sentences;
        std::initializer_list<std::size_t> locked;
        const char16_t* description;
        Qt::CheckState lockedState;
        const char16_t* lockedText;
    };
    // A count of none gives an unchecked box, the full total a checked one, and anything between a
    // mixed one, which alone has its numbers added to the text. A single sentence can never be
    // mixed.
    const Case cases[] = {
        {"one sentence", 0, 1, {}, u"1 sentence selected", Qt::Unchecked, u"&Locked"},
        {"one locked sentence", 0, 1, {0}, u"1 sentence selected", Qt::Checked, u"&Locked"},
        {"2 of 5 locked", 0, 5, {1, 3}, u"5 sentences selected", Qt::PartiallyChecked, u"&Locked (2 of 5)"},
        {"all of 5 locked", 0, 5, {0, 1, 2, 3, 4}, u"5 sentences selected", Qt::Checked, u"&Locked"},
        {"2 of 5 locked, in Japanese", 1, 5, {1, 3}, u"5 文選択", Qt::PartiallyChecked, u"ロックする(&L) (2 の 5)"},
        {"one sentence, in Japanese", 1, 1, {}, u"1 文選択", Qt::Unchecked, u"ロックする(&L)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A window that already exists would be reused by Get, so it is destroyed before the
        // language changes and built again with the new texts.
        SentencePropertiesWindow::Destroy();
        client::UILanguageIndex = c.language;
        SelectSentences(c.sentences, c.locked);
        SentencePropertiesWindow& window = ShowWindow();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.GetDlgItemText(1001).toStdU16String(), c.description);
        EXPECT_EQ(Box(window, kLocked).checkState(), c.lockedState);
        // A box has the third state only if it started out mixed; otherwise clicking it goes
        // between checked and unchecked and cannot reach a state that stands for no change.
        EXPECT_EQ(Box(window, kLocked).isTristate(), c.lockedState == Qt::PartiallyChecked);
        EXPECT_EQ(Box(window, kLocked).text().toStdU16String(), c.lockedText);
        EXPECT_EQ(Box(window, kUseSource).checkState(), Qt::Unchecked);
        EXPECT_FALSE(Box(window, kUseSource).isTristate());
        for (const int id : kStatusBoxes)
            EXPECT_FALSE(Box(window, id).isEnabled()) << id;
        for (const int id : kControlBoxes)
            EXPECT_TRUE(Box(window, id).isEnabled()) << id;
        // Both buttons wait for a difference between the boxes and the record, and there is none
        // in a window just shown.
        EXPECT_FALSE(window.GetDlgItem(kApply)->isEnabled());
        EXPECT_FALSE(window.GetDlgItem(kRefresh)->isEnabled());
    }
}

TEST_F(SentencePropertiesWindowTest, ApplyingAMixedBoxLeavesTheLocksAndACheckedOneLocksEverySentence)
{
    SelectSentences(5, {1, 3});
    SentencePropertiesWindow& window = ShowWindow();
    // A mixed box means that the sentences differ and should go on doing so; sentences 1 and 3
    // stay locked and the others unlocked.
    window.Apply();
    EXPECT_EQ(Locks(), (std::vector<bool>{false, true, false, true, false}));
    // Qt steps a three-state box from mixed to checked, so one click is enough to ask for all the
    // locks.
    Box(window, kLocked).click();
    EXPECT_EQ(Box(window, kLocked).checkState(), Qt::Checked);
    EXPECT_TRUE(window.GetDlgItem(kApply)->isEnabled());
    ASSERT_TRUE(ui::RunCommand(window, kApply, ui::CommandSource::Posted));
    EXPECT_EQ(Locks(), (std::vector<bool>(5, true)));
    EXPECT_EQ(document->database.GetSentence(0).flags & SentenceInfo::kBookMarked, 0) << "an unchecked box clears";
}

TEST_F(SentencePropertiesWindowTest, ABoxChangedAndChangedBackDisablesApplyAndRefreshAgain)
{
    SelectSentences(5, {1, 3});
    SentencePropertiesWindow& window = ShowWindow();
    // Qt's order for a box that starts out mixed. The third click comes back to the state of the
    // record, and the buttons go grey again: they follow the comparison with the record, not the
    // fact that a box was clicked.
    const Qt::CheckState lockedSteps[] = {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked};
    const bool changedSteps[] = {true, true, false};
    for (std::size_t step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        Box(window, kLocked).click();
        EXPECT_EQ(Box(window, kLocked).checkState(), lockedSteps[step]);
        EXPECT_EQ(window.GetDlgItem(kApply)->isEnabled(), changedSteps[step]);
        EXPECT_EQ(window.GetDlgItem(kRefresh)->isEnabled(), changedSteps[step]);
    }
    // The lock box is back at its first state, so this click is the only change that Refresh has
    // to drop.
    Box(window, kBookmarked).click();
    EXPECT_TRUE(window.GetDlgItem(kRefresh)->isEnabled());
    ASSERT_TRUE(ui::RunCommand(window, kRefresh, ui::CommandSource::Posted));
    EXPECT_EQ(Box(window, kBookmarked).checkState(), Qt::Unchecked) << "the change is dropped";
    EXPECT_FALSE(window.GetDlgItem(kApply)->isEnabled());
    for (const int id : kStatusBoxes)
        EXPECT_FALSE(Box(window, id).isEnabled()) << id;
}

TEST_F(SentencePropertiesWindowTest, WithNothingSelectedTheControlBoxesAreDisabled)
{
    SelectSentences(3);
    // Replaces the selection of all three sentences made just above, so the zeros come from the
    // missing selection and not from an empty document.
    view->selection = {eSelectionNone, 0, -1, -1, 1};
    SentencePropertiesWindow& window = ShowWindow();
    EXPECT_EQ(window.KeptRecord(), SelectionFlagCounts{});
    for (const int id : kControlBoxes)
        EXPECT_FALSE(Box(window, id).isEnabled()) << id;
    for (const int id : kStatusBoxes)
        EXPECT_FALSE(Box(window, id).isEnabled()) << id;
    EXPECT_EQ(window.GetDlgItemText(1001).toStdU16String(), u"0 sentences selected");
}

TEST_F(SentencePropertiesWindowTest, TheStatusBoxesFollowTheRecordAndTheRecordSurvivesHiding)
{
    SelectSentences(2);
    // One of two is machine translated, so the box is mixed, and 2 - 1 = 1 is read back from it,
    // the one count between none and all.
    document->database.GetSentence(0).SetMachineTranslated(true);
    SentencePropertiesWindow& window = ShowWindow();
    EXPECT_EQ(Box(window, kMachineTranslated).checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(window.ReadCheckBoxes().machineTranslated, 1u) << "a mixed box reads as the total less one";
    window.Hide();
    EXPECT_FALSE(window.isVisible());
    // Shown again from the record the window kept while hidden, without counting the selection
    // anew.
    window.Show(window.KeptRecord());
    EXPECT_EQ(Box(window, kMachineTranslated).checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(Box(window, kMachineTranslated).isEnabled());
}

TEST_F(SentencePropertiesWindowTest, AStoredPlacementIsTakenOnlyForSizesAbove9AndUpTo1000)
{
    SelectSentences(1);
    main.setGeometry(0, 0, 300, 200);
    SentencePropertiesWindow& first = ShowWindow();
    // Copied here because the window is destroyed on the next line. With no placement stored yet,
    // this is where the window goes by itself, and where a refused placement must leave it.
    const QPoint templatePosition = first.pos();
    SentencePropertiesWindow::Destroy();
    // Stored positions count from the main frame's corner, not from the screen's, so 30, 40 is
    // expected at this point plus 30, 40.
    const QPoint origin = main.mapToGlobal(QPoint(0, 0));
    struct Case {
        std::int32_t size;
        bool taken;
    };
    // The two limits are tested from both sides: 9 and 10, 1000 and 1001. With -20 the right edge
    // is 30 - 20 = 10, to the left of the left edge at 30.
    const Case cases[] = {{9, false}, {10, true}, {1000, true}, {1001, false}, {0, false}, {-20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Written while no window exists, since the placement is read when the window is next made
        // and shown; that is also why each turn ends by destroying it.
        TranslatorAssistantPrefFile().WriteWindowPlacement("SentencePropertiesWindow",
                                                           {true, 30, 40, 30 + c.size, 40 + c.size});
        SentencePropertiesWindow& window = ShowWindow();
        EXPECT_EQ(window.pos(), c.taken ? origin + QPoint(30, 40) : templatePosition);
        SentencePropertiesWindow::Destroy();
    }
}

TEST_F(SentencePropertiesWindowTest, APlacementOffEveryScreenIsBroughtIntoTheWorkAreaAndHidingStoresIt)
{
    SelectSentences(1);
    // At 100 by 100 the size is within the limits, so the placement is accepted and only its
    // position has to be corrected.
    TranslatorAssistantPrefFile().WriteWindowPlacement("SentencePropertiesWindow", {true, 50000, 50000, 50100, 50100});
    SentencePropertiesWindow& window = ShowWindow();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << "kept in the work area";
    // Moved away from the corrected position, so that the placement read back can only have come
    // from hiding the window, neither from the value written above nor from its correction.
    window.move(window.pos() - QPoint(5, 5));
    const QRect frame = window.frameGeometry();
    window.Hide();
    WindowPlacement stored;
    ASSERT_TRUE(TranslatorAssistantPrefFile().ReadWindowPlacement("SentencePropertiesWindow", stored));
    const QPoint origin = main.mapToGlobal(QPoint(0, 0));
    // The way back from reading: the main frame's corner is subtracted before storing. The sizes
    // are those of the window with its frame, taken before it was hidden.
    EXPECT_EQ(stored.left, frame.left() - origin.x());
    EXPECT_EQ(stored.top, frame.top() - origin.y());
    EXPECT_EQ(stored.right - stored.left, frame.width());
    EXPECT_EQ(stored.bottom - stored.top, frame.height());
}

TEST_F(SentencePropertiesWindowTest, TheCommandShowsAndHidesTheWindowAndTheRefreshFollowsTheSelection)
{
    EXPECT_EQ(document->CountSelectionFlags().total, 0u);
    // The refresh may run at any time, also when the user never opened the window, so it must
    // leave Exists false.
    document->RefreshSentenceProperties();
    EXPECT_FALSE(SentencePropertiesWindow::Exists()) << "the refresh makes no window";
    SelectSentences(3, {0});
    // The menu item's check mark is asked of the document and tells whether the window is showing.
    ui::CmdUI before(ID_SENTENCE_PROPERTIES);
    before.DoUpdate(*document, true);
    EXPECT_EQ(before.CheckState(), ui::CmdUI::Unchecked);
    ASSERT_TRUE(ui::RunCommand(*document, ID_SENTENCE_PROPERTIES, ui::CommandSource::Menu));
    ASSERT_TRUE(SentencePropertiesWindow::Exists());
    SentencePropertiesWindow& window = SentencePropertiesWindow::Get();
    EXPECT_TRUE(window.isVisible());
    // The first value is the locked count and the last the total: one of three.
    EXPECT_EQ(window.KeptRecord(), (SelectionFlagCounts{1, 0, 0, 0, 0, 0, 0, 0, 3}));
    ui::CmdUI shown(ID_SENTENCE_PROPERTIES);
    shown.DoUpdate(*document, true);
    EXPECT_EQ(shown.CheckState(), ui::CmdUI::Checked);
    // Changing a sentence directly does not reach the window by itself here; the refresh counts
    // the selection again and takes the record from 1 to 2.
    document->database.GetSentence(1).SetLocked(true);
    document->RefreshSentenceProperties();
    EXPECT_EQ(window.KeptRecord().locked, 2u);
    // The same command hides a window that is showing. It is hidden and not destroyed, so the
    // reference taken above is still good for the last check.
    ASSERT_TRUE(ui::RunCommand(*document, ID_SENTENCE_PROPERTIES, ui::CommandSource::Menu));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SentencePropertiesWindowTest, ClosingADocumentsFrameEmptiesTheWindow)
{
    SelectSentences(2, {0, 1});
    SentencePropertiesWindow& window = ShowWindow();
    ASSERT_EQ(window.KeptRecord().total, 2u);
    // The sentences and the view's selection are still there, so a new count would give 2 again;
    // closing the frame must empty the record itself.
    document->PreCloseFrame(*frame);
    EXPECT_EQ(window.KeptRecord(), SelectionFlagCounts{});
    for (const int id : kControlBoxes)
        EXPECT_FALSE(Box(window, id).isEnabled()) << id;
}

} // namespace
} // namespace editor
