// The two undefined-word windows over documents of the scripted undefined-words engine, each
// shown by a scripted view in a main frame's active child frame: the find dialog's word,
// "&Chage" and "&Add word", the scanner window's rows, row edits, placement and progress
// title, both windows following the document they are pointed at, and the views' search
// put in place for command 30001.
#include "editor/commands/AllUndefinedWordsDialog.h"
#include "editor/commands/UndefinedWordsDialog.h"
#include "editor/commands/UndefinedWordsWindowHooks.h"
#include "editor/commands/UndefinedWordsWindows.h"
#include "editor/commands/test/UndefinedWordsFixture.h"
#include "editor/document/CompanionHooks.h"
#include "editor/document/DictionaryBrowserConnection.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/UndefinedWordSearch.h"

#include "client/framework/test/AlertCapture.h"
#include "common/services/test/TestPreferences.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace editor::testing {
namespace {

// A document whose preferences name a system and a user dictionary.
class DocumentWithUserDictionary : public DocumentWithEngine {
public:
    using DocumentWithEngine::DocumentWithEngine;
    com::ComPtr<IDispatch> GetPreferences() override
    {
        return com::ComPtr<IDispatch>(static_cast<ITranslationPreferences2*>(preferences.Get()));
    }
    com::ComPtr<client::testing::TestPreferences> preferences = [] {
        auto made = client::testing::TestPreferences::Create();
        // The dialog is expected to list only the second of these, mine.user.
        made->values = {{u"Dictionary_0", u"main.sys"}, {u"Dictionary_1", u"mine.user"}};
        return made;
    }();
};

// Shows the base fixture's document in a scripted view with the undefined-word windows in use.
// Tests read what the windows caused from the counters, the captured alerts and the view's list of
// requests.
class UndefinedWordsDialogsTest : public UndefinedWordsTest {
protected:
    void SetUp() override
    {
        UndefinedWordsTest::SetUp();
        // The lambda holds this, so the hook must not outlive the fixture; the one it replaces is
        // kept for TearDown to put back.
        previousBeep_ = ui::SetBeepHook([this](unsigned) { ++beeps; });
        UseUndefinedWordsWindows();
        shown = std::make_unique<ShownDocument>(*document);
        // The view stands for the layout's window, the frame's active view.
        shown->view().GetParentFrame()->SetActiveView(&shown->view(), false);
        // The command is only counted, so a test can see that the next word was asked for without
        // a search moving the dialog on.
        shown->view().OnCommand(30001, [this] { ++findCommands; });
    }
    void TearDown() override
    {
        // The windows go first, while the document and view they may point at still exist. The
        // search and the companion hook are reached through free functions and would otherwise
        // last into the next test.
        DestroyUndefinedWordsWindows();
        DictionaryBrowserConnection::Release();
        CurrentUndefinedWordSearch() = nullptr;
        GetCompanionHooks().destroyUndefinedWordsDialogs = nullptr;
        // The frame and its view were built on the document, so they go before the base fixture's
        // TearDown.
        shown.reset();
        ui::SetBeepHook(previousBeep_);
        UndefinedWordsTest::TearDown();
    }
    std::size_t At(std::size_t index, std::size_t offset) const
    {
        return document->database.GetSentence(index).GetSrcStart() + offset;
    }
    // QLineEdit::setText sends textChanged but not textEdited, so a dialog that listened for the
    // latter alone would not notice this change.
    static void TypeChange(const QString& text)
    {
        qobject_cast<QLineEdit*>(UndefinedWordsDialog::Get().GetDlgItem(UndefinedWordsDialog::kChangeTo))->setText(text);
    }
    static QTreeWidget& List()
    {
        return *qobject_cast<QTreeWidget*>(AllUndefinedWordsDialog::Get().GetDlgItem(AllUndefinedWordsDialog::kList));
    }
    // Reads the widget itself: the word, then the sentence number as text, counted from 1. The
    // dialog's Entries() count sentences from 0, so tests compare both.
    static std::vector<QStringList> Rows()
    {
        std::vector<QStringList> rows;
        for (int i = 0; i < List().topLevelItemCount(); ++i)
            rows.push_back({List().topLevelItem(i)->text(0), List().topLevelItem(i)->text(1)});
        return rows;
    }

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    // Held by pointer so that a test can drop it early and show another document instead.
    std::unique_ptr<ShownDocument> shown;
    int findCommands = 0;
    int beeps = 0;

private:
    ui::BeepHook previousBeep_;
};

TEST_F(UndefinedWordsDialogsTest, TheViewsSearchFindsThroughTheDocumentAndShowsTheDialog)
{
    document->AddSentences({u"I recieve it."});
    UndefinedWordSearch* search = CurrentUndefinedWordSearch();
    ASSERT_NE(search, nullptr);
    // The range is in document positions: "recieve" has 7 letters from offset 2, so it ends at 9.
    const std::optional<UndefinedWordRange> word = search->FindNextUndefinedWord(*document, 0);
    ASSERT_EQ(word, (UndefinedWordRange{At(0, 2), At(0, 9)}));
    // Finding a word does not open the dialog; that takes the separate call below.
    EXPECT_FALSE(search->IsUndefinedWordsDialogVisible());
    search->ShowUndefinedWordsDialog(*document, *word);
    EXPECT_TRUE(search->IsUndefinedWordsDialogVisible());
    const UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
    EXPECT_EQ(dialog.Document(), document.get());
    EXPECT_EQ(dialog.Word(), u"recieve");
    EXPECT_EQ(dialog.GetDlgItemText(UndefinedWordsDialog::kChangeTo), QStringLiteral("recieve"));
}

TEST_F(UndefinedWordsDialogsTest, AWordWithAnUnpairedSurrogateIsShownAsItStands)
{
    // A lone high surrogate is not valid UTF-16 and would not survive a conversion to UTF-8 and
    // back, so the test compares the code units. The word is three units long, from offset 2 to 5.
    const std::u16string word{u'b', char16_t(0xD800), u'c'};
    document->AddSentences({u"A " + word + u"."});
    ShowUndefinedWordsDialog(*document, At(0, 2), At(0, 5));
    const UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
    EXPECT_EQ(dialog.Word(), word);
    EXPECT_EQ(dialog.GetDlgItemText(UndefinedWordsDialog::kChangeTo).toStdU16String(), word);
}

TEST_F(UndefinedWordsDialogsTest, ChageWithAnEmptyBoxDoesNothingAndWithTextReplacesAndFindsTheNext)
{
    document->AddSentences({u"I recieve it. ", u"You blorp."});
    ShowUndefinedWordsDialog(*document, At(0, 2), At(0, 9));
    UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
    TypeChange(QString());
    EXPECT_FALSE(dialog.GetDlgItem(UndefinedWordsDialog::kChange)->isEnabled());
    // Called directly although the button is off, to show that Change itself leaves the text alone
    // and sends no command when the box is empty.
    dialog.Change();
    EXPECT_EQ(document->Sources(), (std::vector<std::u16string>{u"I recieve it. ", u"You blorp."}));
    EXPECT_EQ(findCommands, 0);
    TypeChange(QStringLiteral("receive"));
    EXPECT_TRUE(dialog.GetDlgItem(UndefinedWordsDialog::kChange)->isEnabled());
    dialog.Change();
    EXPECT_EQ(document->Sources(), (std::vector<std::u16string>{u"I receive it. ", u"You blorp."}));
    // The replaced word is no longer the dialog's word, so its start is -1 until another is found.
    // Here it stays so, because the fixture's handler for 30001 does not search.
    EXPECT_EQ(dialog.WordStart(), -1);
    EXPECT_EQ(findCommands, 1);
}

TEST_F(UndefinedWordsDialogsTest, AddWordWithoutAUserDictionaryWarnsThenOpensTheDictionariesOptions)
{
    document->AddSentences({u"I recieve it."});
    int options = 0;
    // Counting the document's command stands in for the options window, which never opens here.
    document->OnCommand(5011, [&] { ++options; });
    ShowUndefinedWordsDialog(*document, At(0, 2), At(0, 9));
    UndefinedWordsDialog::Get().AddWord();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"There is no user dictionary loaded. Please add a user dictionary.");
    EXPECT_EQ(options, 1);
}

TEST_F(UndefinedWordsDialogsTest, AddWordSelectsTheWordAndHandsItOnForTheChosenUserDictionary)
{
    // The fixture's own frame is closed first, so that the frame of the document made below is the
    // only one.
    shown.reset();
    DocumentWithUserDictionary withDictionary(engineProxy.Get());
    withDictionary.AddSentences({u"I recieve it. "});
    ShownDocument showing(withDictionary);
    // The only sentence starts at position 0, so its offsets serve as document positions.
    ShowUndefinedWordsDialog(withDictionary, 2, 9);
    UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
    EXPECT_EQ(dialog.UserDictionaries(), (std::vector<std::string>{"mine.user"}));
    EXPECT_TRUE(dialog.GetDlgItem(UndefinedWordsDialog::kDictionaries)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(UndefinedWordsDialog::kAddWord)->isEnabled());
    // The word is selected, then the document's command for the chosen dictionary takes it.
    std::vector<std::string> added;
    // The handler notes the view's latest request at the moment the command runs, which proves
    // that the range was selected before the command came. Checking the two lists separately would
    // not show their order.
    withDictionary.OnCommand(30301, [&] { added.push_back(showing.view().requests.back() + " then 30301"); });
    // Recorded only so that a command for a different dictionary would show up in the list.
    withDictionary.OnCommand(30302, [&] { added.push_back("30302"); });
    dialog.AddWord();
    EXPECT_EQ(showing.view().requests, (std::vector<std::string>{"SelectSentence 0", "SelectRange 0 2 9 scroll"}));
    EXPECT_EQ(added, (std::vector<std::string>{"SelectRange 0 2 9 scroll then 30301"}));
    EXPECT_TRUE(alerts.shown.empty());
    // The windows point at a document local to this test, which is destroyed before TearDown runs,
    // so they have to go here.
    DestroyUndefinedWordsWindows();
}

TEST_F(UndefinedWordsDialogsTest, TheFindDialogFollowsTheDocumentItIsPointedAtAndLetsGoOfAClosedView)
{
    document->AddSentences({u"I recieve it."});
    DocumentWithEngine other(engineProxy.Get());
    other.AddSentences({u"Other."});
    ShowUndefinedWordsDialog(*document, At(0, 2), At(0, 9));
    // The dialog points at a different document, so this call must leave it visible.
    HideUndefinedWordsDialogFor(other);
    EXPECT_TRUE(IsUndefinedWordsDialogVisible());
    PointUndefinedWordsDialogAt(&other);
    const UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
    EXPECT_EQ(dialog.Document(), &other);
    // Pointing at a document brings no word with it: the start is -1 and the text empty. There is
    // then nothing to add, but a search can still begin.
    EXPECT_EQ(dialog.WordStart(), -1);
    EXPECT_EQ(dialog.Word(), u"");
    EXPECT_FALSE(dialog.GetDlgItem(UndefinedWordsDialog::kAddWord)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(UndefinedWordsDialog::kFindNext)->isEnabled());
    // The same call as before now hides the dialog, since it points at this document. It also
    // clears the dialog's document, so no pointer to the local one is left when the test ends.
    HideUndefinedWordsDialogFor(other);
    EXPECT_FALSE(IsUndefinedWordsDialogVisible());
    EXPECT_EQ(dialog.Document(), nullptr);
}

TEST_F(UndefinedWordsDialogsTest, StopAtEndOfDocumentIsTheInverseOfTheWrapPreference)
{
    document->AddSentences({u"I recieve it."});
    ShowUndefinedWordsDialog(*document, At(0, 2), At(0, 9));
    UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
    // Starts as false, so the true expected below can only have come from the preference file.
    bool wrap = false;
    ASSERT_TRUE(TranslatorAssistantPrefFile().ReadBool("UndefinedWordsWrapAtEnd", wrap));
    EXPECT_TRUE(wrap);
    EXPECT_EQ(dialog.IsDlgButtonChecked(UndefinedWordsDialog::kStopAtEnd), 0);
    // Checking the box writes the opposite value at once; the dialog need not be closed first.
    dialog.CheckDlgButton(UndefinedWordsDialog::kStopAtEnd, 1);
    ASSERT_TRUE(TranslatorAssistantPrefFile().ReadBool("UndefinedWordsWrapAtEnd", wrap));
    EXPECT_FALSE(wrap);
}

TEST_F(UndefinedWordsDialogsTest, TheNotFoundAlertIsShownUnlessTurnedOffThenItBeeps)
{
    ShowUndefinedWordNotFoundAlert();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"Cannot find any more undefined words.");
    // Zero turns the alert off. The second call then adds nothing to the captured alerts, whose
    // count stays at 1, and goes through the beep hook instead.
    TranslatorAssistantPrefFile().WriteInt("FindNextUndefinedWordNotFoundAlertNotification", 0);
    ShowUndefinedWordNotFoundAlert();
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(beeps, 1);
}

TEST_F(UndefinedWordsDialogsTest, TheScannerWindowListsEveryMarkedWordWithItsSentenceNumber)
{
    document->AddSentences({u"One zqxw two blorp. ", u"Nothing. ", u"A recieve."});
    // Each mark is an offset and a length: "One " takes 4 characters, so "zqxw" is 4, 4; "blorp"
    // follows "two " and is 13, 5.
    document->Sentence(0).SetUndefWordInfo({{4, 4}, {13, 5}});
    document->Sentence(2).SetUndefWordInfo({{2, 7}});
    AttachAllUndefinedWordsDialog(document.get());
    AllUndefinedWordsDialog& dialog = AllUndefinedWordsDialog::Get();
    using Entry = AllUndefinedWordsDialog::Entry;
    // Sentence 1 has no marks and gives no entry, but it still counts: the last word is in
    // sentence 2 here and in "3" in the rows.
    EXPECT_EQ(dialog.Entries(), (std::vector<Entry>{{u"zqxw", 0, 4}, {u"blorp", 0, 13}, {u"recieve", 2, 2}}));
    EXPECT_EQ(Rows(), (std::vector<QStringList>{{"zqxw", "1"}, {"blorp", "1"}, {"recieve", "3"}}));
    // The word column takes what the number column's 48 pixels leave of the dialog's width, less 4
    // more.
    EXPECT_EQ(List().columnWidth(0), dialog.width() - 52);
    EXPECT_EQ(List().columnWidth(1), 48);
    for (const int id : {AllUndefinedWordsDialog::kRescan, AllUndefinedWordsDialog::kAdd})
        EXPECT_FALSE(qobject_cast<QPushButton*>(dialog.GetDlgItem(id))->icon().availableSizes().isEmpty()) << id;
    EXPECT_FALSE(List().topLevelItem(0)->icon(0).availableSizes().isEmpty());
    // Row 2 is the word at offset 2 of sentence 2 with length 7, hence the range 2 to 9. The
    // sentence is selected before the range within it.
    dialog.SelectRow(2);
    EXPECT_EQ(shown->view().requests,
              (std::vector<std::string>{"SelectSentence 2", "SelectRange 2 2 9 scroll"}));
}

TEST_F(UndefinedWordsDialogsTest, ARowEditedToEmptyChangesNothingAndToTextReplacesTheWord)
{
    document->AddSentences({u"A recieve. ", u"B blorp."});
    document->Sentence(0).SetUndefWordInfo({{2, 7}});
    document->Sentence(1).SetUndefWordInfo({{2, 5}});
    AttachAllUndefinedWordsDialog(document.get());
    AllUndefinedWordsDialog& dialog = AllUndefinedWordsDialog::Get();
    // Setting an item's text makes the tree report a changed item, as an edit by the user would.
    List().topLevelItem(0)->setText(0, QString());
    EXPECT_EQ(document->Sources(), (std::vector<std::u16string>{u"A recieve. ", u"B blorp."}));
    EXPECT_TRUE(dialog.isEnabled());
    List().topLevelItem(0)->setText(0, QStringLiteral("receive"));
    EXPECT_EQ(document->Sources(), (std::vector<std::u16string>{u"A receive. ", u"B blorp."}));
    EXPECT_EQ(dialog.Entries()[0].word, u"receive");
    EXPECT_EQ(Rows()[0], (QStringList{"receive", "1"}));
    // A replacement turns the window off until the list is refilled, whereas the empty edit above
    // left it on.
    EXPECT_FALSE(dialog.isEnabled());
    dialog.Refill();
    EXPECT_TRUE(dialog.isEnabled());
    // Characters of code 0 and other control characters do not enter the text.
    const QList<QTreeWidgetItem*> blorp = List().findItems(QStringLiteral("blorp"), Qt::MatchExactly, 0);
    // The row is found by its text, so the test does not depend on which other rows the refill
    // left or where they stand.
    ASSERT_EQ(blorp.size(), 1);
    // The length is given because the literal holds a character of code 0, where a constructor
    // without it would stop. Of the 8 characters, three are control characters, which leaves
    // "blort".
    blorp[0]->setText(0, QString::fromStdU16String(std::u16string(u"bl\0o\x01rt\n", 8)));
    EXPECT_EQ(document->Sources(), (std::vector<std::u16string>{u"A receive. ", u"B blort."}));
    EXPECT_EQ(blorp[0]->text(0), QStringLiteral("blort"));
    // Nothing is left once both control characters are dropped, so this counts as an empty edit
    // and the document keeps its word.
    blorp[0]->setText(0, QString::fromStdU16String(std::u16string(u"\0\x02", 2)));
    EXPECT_EQ(document->Sources(), (std::vector<std::u16string>{u"A receive. ", u"B blort."}));
}

TEST_F(UndefinedWordsDialogsTest, AStoredPlacementIsUsedOnlyBetween10And1000PixelsEachWay)
{
    AttachAllUndefinedWordsDialog(document.get());
    AllUndefinedWordsDialog& dialog = AllUndefinedWordsDialog::Get();
    // Taken before any placement is stored, as the size to expect whenever a stored one is
    // refused.
    const QSize resourceSize = dialog.size();
    struct Case {
        WindowPlacement placement;
        QSize expected;
    };
    // After the flag come left, top, right and bottom. The sizes are thus 390 by 5, 1290 by 290,
    // -490 by 290 and 320 by 250, and only the last is within the limits both ways.
    const Case cases[] = {
        {{false, 10, 10, 400, 15}, resourceSize},
        {{false, 10, 10, 1300, 300}, resourceSize},
        {{false, 500, 10, 10, 300}, resourceSize},
        {{false, 10, 10, 330, 260}, QSize(320, 250)},
    };
    for (const Case& c : cases) {
        dialog.hide();
        // Without this a size left by an earlier case could pass for the result of the next.
        dialog.resize(resourceSize);
        TranslatorAssistantPrefFile().WriteWindowPlacement("AllUndefWordsDialog", c.placement);
        ShowAllUndefinedWordsDialog();
        EXPECT_EQ(dialog.size(), c.expected) << c.placement.right << " x " << c.placement.bottom;
    }
}

TEST_F(UndefinedWordsDialogsTest, TheTitleShowsProgressOnlyForMoreThanOneSentence)
{
    AttachAllUndefinedWordsDialog(document.get());
    ShowAllUndefinedWordsDialog();
    AllUndefinedWordsDialog& dialog = AllUndefinedWordsDialog::Get();
    const QString caption = QStringLiteral("All Undefined Words");
    dialog.NoteScanStarted(1);
    dialog.NoteScanProgress(0);
    EXPECT_EQ(dialog.windowTitle(), caption);
    dialog.NoteScanStarted(3);
    // The title shows one less than the number passed: 1 gives 0 of 3 and 2 gives 1 of 3. Passing
    // -1 takes the progress off again.
    dialog.NoteScanProgress(1);
    EXPECT_EQ(dialog.windowTitle(), caption + " [0 / 3]");
    dialog.NoteScanProgress(2);
    EXPECT_EQ(dialog.windowTitle(), caption + " [1 / 3]");
    dialog.NoteScanProgress(-1);
    EXPECT_EQ(dialog.windowTitle(), caption);
}

TEST_F(UndefinedWordsDialogsTest, ScanUndefinedWordsShowsTheWindowAndItListsWhatTheScanFound)
{
    document->AddSentences({u"A recieve. ", u"B blorp. ", u"C zqxw."});
    // Offsets of -1 with a count of 2 select sentences 0 and 1 whole, so "C zqxw." is outside the
    // scan and gets no row below.
    shown->view().selection = SentenceSelection{eSelectionSource, 0, -1, -1, 2};
    ui::CmdUI item(30002);
    document->OnUpdateScanUndefinedWords(item);
    EXPECT_TRUE(item.Enabled());
    document->OnScanUndefinedWords();
    ASSERT_TRUE(IsAllUndefinedWordsDialogVisible());
    // The work is done in idle passes, so the test runs them until no scanner is active and no
    // sentence is queued.
    ASSERT_TRUE(document->IdleUntil([&] {
        return !document->undefinedWordScanner && document->database.CountUndefinedWordScansQueued() == 0;
    }));
    RefillAllUndefinedWordsDialog();
    EXPECT_EQ(Rows(), (std::vector<QStringList>{{"recieve", "1"}, {"blorp", "2"}}));
    AllUndefinedWordsDialog::Get().Rescan();
    // No idle pass runs after Rescan, so both sentences are still in the queue when they are
    // counted.
    EXPECT_EQ(document->database.CountUndefinedWordScansQueued(), 2u);
}

TEST_F(UndefinedWordsDialogsTest, SwitchingDocumentsMovesBothWindows)
{
    document->AddSentences({u"A recieve."});
    document->Sentence(0).SetUndefWordInfo({{2, 7}});
    DocumentWithEngine other(engineProxy.Get());
    other.AddSentences({u"B blorp."});
    other.Sentence(0).SetUndefWordInfo({{2, 5}});
    ShowUndefinedWordsDialog(*document, At(0, 2), At(0, 9));
    AttachAllUndefinedWordsDialog(document.get());
    // The two windows hold their documents separately, so each needs its own call to move.
    PointUndefinedWordsDialogAt(&other);
    AttachAllUndefinedWordsDialog(&other);
    EXPECT_EQ(UndefinedWordsDialog::Get().Document(), &other);
    EXPECT_EQ(AllUndefinedWordsDialog::Get().Document(), &other);
    EXPECT_EQ(Rows(), (std::vector<QStringList>{{"blorp", "1"}}));
    // Detaching empties the list as well, and from then on the hook no longer reports the scanner
    // as shown for this document.
    DetachAllUndefinedWordsDialog();
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(GetUndefinedWordsWindowHooks().ScannerShownFor(other));
}

} // namespace
} // namespace editor::testing
