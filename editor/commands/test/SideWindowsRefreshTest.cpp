// The document's idle refresh of the side windows and their following of the active
// document, over the scripted undefined-words engine with the document shown by a scripted
// view: what a change refreshes while the document is quiet and while it is busy (the
// sentence properties, word properties and find windows in both), the caret
// sentence's undefined words queued again unless the scanner window holds the focus, the
// scanner window refilled after new results, the undefined-word windows moved to the
// activated document or hidden for an engine without the scan, and when the layouts offer
// Find Undefined Word.
#include "editor/commands/AllUndefinedWordsDialog.h"
#include "editor/commands/UndefinedWordsDialog.h"
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/commands/test/UndefinedWordsFixture.h"
#include "editor/document/CompanionHooks.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/UndefinedWordSearch.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <QApplication>
#include <QTreeWidget>

namespace editor::testing {
namespace {

// Each test sees two sentences, each with one word the scan would report: "recieve" at offset 2
// with length 7, and "blorp" at offset 2 with length 5. None is marked until a test stores the
// marks itself.
class SideWindowsRefreshTest : public UndefinedWordsTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because it provides the document that is filled and
        // shown below.
        UndefinedWordsTest::SetUp();
        UseUndefinedWordsWindows();
        document->AddSentences({u"A recieve. ", u"B blorp."});
        shown = std::make_unique<ShownDocument>(*document);
        shown->view().GetParentFrame()->SetActiveView(&shown->view(), false);
    }
    void TearDown() override
    {
        // These windows and the current search are shared by the whole process, so they are
        // dropped here, before the view and the document they may point at, and the next test
        // starts without them.
        DestroyWordPropertiesWindow();
        SentencePropertiesWindow::Destroy();
        DestroyUndefinedWordsWindows();
        DictionaryBrowserConnection::Release();
        CurrentUndefinedWordSearch() = nullptr;
        GetCompanionHooks().destroyUndefinedWordsDialogs = nullptr;
        shown.reset();
        UndefinedWordsTest::TearDown();
    }
    // The scanner window shown for the document with the first sentence's word listed.
    void ShowScannerWindow()
    {
        // The mark is stored before the window is attached, so the list fills with one row. Tests
        // with several cases call this again in each round to restore the mark that a refresh may
        // have removed.
        document->Sentence(0).SetUndefWordInfo({{2, 7}});
        AttachAllUndefinedWordsDialog(document.get());
        ShowAllUndefinedWordsDialog();
    }
    static int RowCount()
    {
        auto* list =
            qobject_cast<QTreeWidget*>(AllUndefinedWordsDialog::Get().GetDlgItem(AllUndefinedWordsDialog::kList));
        return list->topLevelItemCount();
    }
    // A change to the first sentence with the caret in its source text.
    void NoteCaretChange()
    {
        // Equal start and end make a caret; position 3 lies inside "recieve", which covers 2 to 9.
        // Tests that want another selection have to set it after this call.
        shown->view().selection = SentenceSelection{eSelectionSource, 0, 3, 3, 1};
        document->contentChanged = true;
        document->changedSinceScan = true;
    }

    TestRegistry registry;
    std::unique_ptr<ShownDocument> shown;
};

TEST_F(SideWindowsRefreshTest, WithoutAnActiveViewNothingIsRefreshed)
{
    ShowScannerWindow();
    auto* main = dynamic_cast<ui::MdiFrame*>(ui::Application::Instance()->MainWindow());
    ASSERT_NE(main, nullptr);
    // An empty child window is brought to the front, which leaves the document without an active
    // view. The assertion below makes sure of that before anything is refreshed.
    auto* child = new ui::MdiChildFrame();
    main->AddChild(*child);
    main->MDIActivate(*child);
    ASSERT_EQ(document->GetActiveView(), nullptr);
    NoteCaretChange();
    document->undefinedWordsChanged = true;
    document->chooserRetry = true;
    document->RefreshSideWindows();
    // The four marks all survive, so the work is put off until a view is active and is not lost.
    EXPECT_TRUE(document->contentChanged);
    EXPECT_TRUE(document->changedSinceScan);
    EXPECT_TRUE(document->undefinedWordsChanged);
    EXPECT_TRUE(document->chooserRetry);
    EXPECT_EQ(document->Sentence(0).GetUndefWordInfo().size(), 1u);
}

TEST_F(SideWindowsRefreshTest, TheCaretSentencesWordsAreQueuedAgainOnlyWhileTheDocumentIsQuiet)
{
    struct Case {
        const char* what;
        bool translating;
        bool cleared;
    };
    // The quiet case comes first and removes the word's mark, which ShowScannerWindow puts back
    // for the second round.
    const Case cases[] = {
        {"a quiet document", false, true},
        {"a translation run", true, false},
    };
    // The caret's word "recieve" translated from no dictionary the document knows, in a
    // locked sentence.
    document->Sentence(0).SetTrgText(u"受け取る。", {client::DictSourceEntry({2, 7}, {0, 4}, 99999, 1, 0, 0)});
    document->Sentence(0).flags = SentenceInfo::kLocked;
    SentencePropertiesWindow& properties = SentencePropertiesWindow::Get();
    WordPropertiesWindow& word = WordPropertiesWindow::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowScannerWindow();
        // Takes the document and the word away from the find dialog, and the two lines after it
        // blank the property windows, so what the checks find later must come from the refresh and
        // not from the previous round.
        PointUndefinedWordsDialogAt(nullptr);
        ShowUndefinedWordsDialog(*document, 0, 0);
        UndefinedWordsDialog::Get().SetWord(nullptr, -1, -1);
        properties.Update(SelectionFlagCounts{});
        word.Display(SelectedWordDictionaryInfo{});
        // This flag alone makes the document busy. It is taken back right after the refresh so
        // that it does not reach the next round or the teardown.
        document->translationRunActive = c.translating;
        NoteCaretChange();
        document->RefreshSideWindows();
        document->translationRunActive = false;
        EXPECT_FALSE(document->contentChanged) << "cleared also while busy";
        // A busy document keeps this mark, so the scan of the caret sentence is still owed once
        // the run is over, although the change itself counts as handled.
        EXPECT_EQ(document->changedSinceScan, !c.cleared);
        EXPECT_EQ(UndefinedWordsDialog::Get().Document(), document.get()) << "the find dialog follows in both";
        // The caret selects one sentence, and that one is locked: one lock out of a total of 1.
        SelectionFlagCounts locked;
        locked.locked = 1;
        locked.total = 1;
        EXPECT_EQ(properties.KeptRecord(), locked) << "the sentence properties follow in both";
        // The caret at 3 falls in the source range of offset 2 and length 7, whose entry points at
        // offset 0 and length 4 of the translation, so the four characters before the full stop
        // are expected.
        const SelectedWordDictionaryInfo& shown = word.Record();
        EXPECT_EQ(shown.sourceWord, u"recieve") << "the word properties follow in both";
        EXPECT_EQ(shown.translation, u"受け取る");
        EXPECT_EQ(shown.dictionaryName, u"Unknown Dictionary");
        // Queuing goes with emptying: the old marks are dropped when the sentence is queued for a
        // new scan, and they stay when it is not.
        EXPECT_EQ(document->Sentence(0).GetUndefWordInfo().empty(), c.cleared);
        EXPECT_EQ((document->Sentence(0).flags2 & SentenceInfo::kUndefinedWordScanQueued) != 0, c.cleared);
        // The sentence without the caret is not queued in either case.
        EXPECT_FALSE((document->Sentence(1).flags2 & SentenceInfo::kUndefinedWordScanQueued) != 0);
    }
}

TEST_F(SideWindowsRefreshTest, TheCaretSentenceKeepsItsMarksWhenTheChangeIsNoCaretEditOrTheScannerHasTheFocus)
{
    struct Case {
        const char* what;
        SentenceSelection selection;
        bool focusInScanner;
        bool scannerShown;
    };
    // Each row departs from a plain caret edit with a visible, unfocused scanner window in one
    // respect, so each condition is shown to be enough to keep the marks.
    const Case cases[] = {
        {"the scanner window holds the focus", {eSelectionSource, 0, 3, 3, 1}, true, true},
        {"a range, not a caret", {eSelectionSource, 0, 2, 5, 1}, false, true},
        {"the translation side", {eSelectionTranslation, 0, 3, 3, 1}, false, true},
        {"two sentences", {eSelectionSource, 0, -1, -1, 2}, false, true},
        {"a hidden scanner window", {eSelectionSource, 0, 3, 3, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowScannerWindow();
        if (c.focusInScanner) {
            // The window is made active before its list takes the focus, and the assertion checks
            // that the focus really arrived; without it the row would test nothing.
            QApplication::setActiveWindow(&AllUndefinedWordsDialog::Get());
            AllUndefinedWordsDialog::Get().GetDlgItem(AllUndefinedWordsDialog::kList)->setFocus();
            ASSERT_TRUE(AllUndefinedWordsDialogHasFocus());
        }
        if (!c.scannerShown)
            AllUndefinedWordsDialog::Get().hide();
        NoteCaretChange();
        // Replaces the caret that NoteCaretChange has just set, so it must come after it.
        shown->view().selection = c.selection;
        document->RefreshSideWindows();
        // The mark is used up although nothing is queued, unlike during a translation run, where
        // it is kept for later.
        EXPECT_FALSE(document->changedSinceScan);
        EXPECT_EQ(document->Sentence(0).GetUndefWordInfo().size(), 1u);
        EXPECT_FALSE((document->Sentence(0).flags2 & SentenceInfo::kUndefinedWordScanQueued) != 0);
        // Drops the focus so that the next row does not start with the scanner window still
        // holding it.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    }
}

TEST_F(SideWindowsRefreshTest, NewResultsRefillTheShownScannerWindowOnce)
{
    ShowScannerWindow();
    ASSERT_EQ(RowCount(), 1);
    // Stored straight in the sentence without noting new results, so the first refresh has no
    // reason to refill and the list stays at one row. Once results are noted, the same refresh
    // shows both words and clears the note.
    document->Sentence(1).SetUndefWordInfo({{2, 5}});
    document->RefreshSideWindows();
    EXPECT_EQ(RowCount(), 1) << "no new results noted";
    document->undefinedWordsChanged = true;
    document->RefreshSideWindows();
    EXPECT_FALSE(document->undefinedWordsChanged);
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(SideWindowsRefreshTest, AChooserThatWaitedIsRetriedOnceWithoutANewChange)
{
    // Only the retry is set and no content change, so the refresh has to act on this mark by
    // itself. It is cleared even though there is no chooser to serve, so it cannot repeat on each
    // idle pass.
    document->chooserRetry = true;
    document->RefreshSideWindows();
    EXPECT_FALSE(document->chooserRetry) << "no chooser to serve: the retry is spent";
    EXPECT_FALSE(document->contentChanged);
}

TEST_F(SideWindowsRefreshTest, TheActivatedDocumentTakesTheScannerWindowAndTheLeftOneLetsItGo)
{
    ShowScannerWindow();
    // Letting go empties the list but not the sentence's marks, which is why taking the window
    // back brings the one row up again without a new scan.
    document->SyncCompanionWindows(false);
    EXPECT_EQ(AllUndefinedWordsDialog::Get().Document(), nullptr);
    EXPECT_EQ(RowCount(), 0);
    document->SyncCompanionWindows(true);
    EXPECT_EQ(AllUndefinedWordsDialog::Get().Document(), document.get());
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(IsAllUndefinedWordsDialogVisible());
}

TEST_F(SideWindowsRefreshTest, ADocumentWithoutAHostViewLeavesTheScannerWindowAlone)
{
    ShowScannerWindow();
    // Its engine can scan, so the missing view is the only reason for the window to stay with the
    // first document.
    DocumentWithEngine other(engineProxy.Get());
    other.SyncCompanionWindows(true);
    EXPECT_EQ(AllUndefinedWordsDialog::Get().Document(), document.get());
}

TEST_F(SideWindowsRefreshTest, AnEngineWithoutTheScanHidesTheUndefinedWordWindows)
{
    struct Case {
        const char* what;
        bool scans;
    };
    // The row with the scan comes first and shows that activation by itself hides nothing, so the
    // hiding in the second row is due to the engine.
    const Case cases[] = {{"an engine with the scan", true}, {"no scan", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowScannerWindow();
        ShowUndefinedWordsDialog(*document, 2, 9);
        // No view is made for this document, so the windows are hidden on account of its engine
        // alone.
        DocumentWithEngine activated(c.scans ? engineProxy.Get() : nullptr);
        activated.SyncCompanionWindows(true);
        EXPECT_EQ(IsUndefinedWordsDialogVisible(), c.scans);
        EXPECT_EQ(IsAllUndefinedWordsDialogVisible(), c.scans);
    }
}

TEST_F(SideWindowsRefreshTest, TheActiveDocumentsRefreshOfItsViewsRefillsTheScannerWindow)
{
    ShowScannerWindow();
    // New results are not noted here, so an idle refresh would leave the list at one row;
    // RefreshOwnViews refills it regardless and reaches two.
    document->Sentence(1).SetUndefWordInfo({{2, 5}});
    document->RefreshOwnViews();
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(AllUndefinedWordsDialog::Get().Document(), document.get());
}

TEST_F(SideWindowsRefreshTest, FindUndefinedWordIsOfferedForAnEngineWithTheScanWhileTheScannerWindowIsHidden)
{
    DocumentWithEngine withoutScan(nullptr);
    struct Case {
        const char* what;
        TranslatorAssistantDoc* document;
        bool scannerShown;
        bool enabled;
    };
    // The first row is the only one in which all conditions hold; the second and third each change
    // one of them, and the last has no document to ask.
    const Case cases[] = {
        {"the scan, the scanner window hidden", document.get(), false, true},
        {"the scanner window shown", document.get(), true, false},
        {"an engine without the scan", &withoutScan, false, false},
        {"no document", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown again in each round and then hidden where the row asks for it, so the outcome does
        // not depend on the row before.
        ShowScannerWindow();
        if (!c.scannerShown)
            AllUndefinedWordsDialog::Get().hide();
        EXPECT_EQ(IsFindUndefinedWordEnabled(c.document), c.enabled);
    }
    // The last row left the scanner window hidden and this document's engine has the scan, which
    // is the state that was enabled in the first row. Only the missing search can turn the offer
    // down now.
    CurrentUndefinedWordSearch() = nullptr;
    EXPECT_FALSE(IsFindUndefinedWordEnabled(document.get())) << "no search";
}

} // namespace
} // namespace editor::testing
