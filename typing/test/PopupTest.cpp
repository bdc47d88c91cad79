/*
 * Drives the typing pop-up through whole user actions, with a fake engine, tray and alert list
 * from the fixture in place of the real ones. Text is typed or set, Enter is simulated by
 * OnTranslateOrCommit, and the test then plays the engine's part by writing results into the held
 * translation and calling Done. An idle pass follows before the shown translation is checked. The
 * window is made on first use of Window() or Frame(), so preferences that affect its making must
 * be stored before that.
 */
#include "typing/test/PopupFixture.h"

#include "typing/AltWordDialog.h"
#include "typing/IMETransPrefFile.h"
#include "typing/TypistTexts.h"

#include "client/framework/AppBase.h"
#include "client/framework/CAboutDlg.h"
#include "common/prefs/SharedPrefFiles.h"
#include "client/framework/WorkArea.h"
#include "client/framework/RunAtStartup.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <fstream>
#include <iterator>

namespace typing {
namespace {

using testing::PopupFixture;
using testing::TwoSentences;

class Popup : public PopupFixture {};

struct LengthCase {
    const char* what;
    std::u16string text;
    bool translated;
};

// The limit is inclusive: 1024 characters start a translation, 1025 raise an alert and start none.
TEST_F(Popup, TextsUpTo1024CharactersOfTheEngineFormAreTranslated)
{
    std::u16string lines;
    // Each round adds ten characters, eight letters and CR LF, so the loop ends at exactly 1000
    // after a hundred rows.
    while (lines.size() < 1000)
        lines += u"abcdefgh\r\n";
    const std::vector<LengthCase> cases = {
        {"1024", std::u16string(1024, u'a'), true},
        {"1025", std::u16string(1025, u'a'), false},
        {"1000 with CR LF", lines.substr(0, 1000), true},
    };
    for (const LengthCase& c : cases) {
        Window().SetSourceText(c.text);
        // The engine's list grows over all cases, so each case counts only what it added itself.
        const std::size_t before = engine->translations.size();
        alerts.shown.clear();
        Window().OnTranslateOrCommit();
        EXPECT_EQ(engine->translations.size() - before, c.translated ? 1u : 0u) << c.what;
        EXPECT_EQ(Window().TranslationRequested(), c.translated) << c.what;
        if (c.translated) {
            const std::vector<std::u16string> pieces = Last().ReadAll();
            ASSERT_FALSE(pieces.empty());
            // The engine must be given its own form of the text, which is not assumed to equal
            // what was set.
            EXPECT_EQ(pieces.front(), SourceTextForms::From(c.text).engine) << c.what;
            EXPECT_TRUE(alerts.shown.empty()) << c.what;
        } else {
            ASSERT_EQ(alerts.shown.size(), 1u) << c.what;
            EXPECT_EQ(alerts.shown[0].templateId, 302) << c.what;
        }
        // Cancelling and clearing ends this case's request; a translation still running would make
        // the next Enter beep instead of starting one.
        Window().CancelTranslation();
        Window().Clear();
    }
}

// Runs once before the frame is shown and once after. The second half sets the very text that was
// cleared, so a remembered old text that suppressed an equal new one would leave the edit area
// empty.
TEST_F(Popup, ClearForgetsTheTextSoThatTheSameTextCanBeGivenAgain)
{
    Window().SetSourceText(u"Cats sleep.");
    Window().Clear();
    EXPECT_EQ(Window().GetSourceText(), u"");
    Window().OnTranslateOrCommit();
    EXPECT_FALSE(Window().TranslationRequested()) << "an emptied pop-up has nothing to translate";
    EXPECT_TRUE(engine->translations.empty());

    Frame().show();
    Window().SetSourceText(u"Cats sleep.");
    EXPECT_EQ(Edit().GetText(), u"Cats sleep.");
    Window().OnTranslateOrCommit();
    ASSERT_EQ(engine->translations.size(), 1u);
    const std::vector<std::u16string> pieces = Last().ReadAll();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front(), u"Cats sleep.");
    EXPECT_TRUE(Window().TranslationRequested());
    EXPECT_EQ(beeps, 0);
}

// The second Enter arrives while the first translation is still held open, because the test never
// calls Done. It must neither queue another translation nor commit.
TEST_F(Popup, ASecondEnterDuringATranslationBeepsAndStartsNothing)
{
    Type(u"Cats sleep.");
    Window().OnTranslateOrCommit();
    Window().OnTranslateOrCommit();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(engine->translations.size(), 1u);
    EXPECT_FALSE(Window().InCommitMode());
}

TEST_F(Popup, AShownTranslationSelectsItsFirstWordInBlack)
{
    Type(u"Cats sleep. Dogs run.");
    EXPECT_FALSE(Edit().ShowsTranslationColour());
    TranslateWith(TwoSentences());
    EXPECT_TRUE(Window().InCommitMode());
    EXPECT_EQ(Edit().GetText(), u"ネコは眠る。イヌは走る。");
    EXPECT_EQ(Edit().GetSelectionStart(), 0u);
    // The first word, ネコ, is two characters long, so the selection runs from 0 to 2, with the end
    // exclusive.
    EXPECT_EQ(Edit().GetSelectionEnd(), 2u);
    EXPECT_TRUE(Edit().ShowsTranslationColour());
    EXPECT_EQ(Window().GetTranslation(), u"ネコは眠る。イヌは走る。");
    EXPECT_EQ(Window().GetSourceText(), u"Cats sleep. Dogs run.");
    // The background work is terminated exactly once, also when the translation runs to its normal
    // end.
    EXPECT_EQ(Last().background->terminated, 1);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quillmark K MAX 2005 Typist"));
}

TEST_F(Popup, TheTitleShowsTheProgressWhileTheEngineWorks)
{
    Type(std::u16string(200, u'a'));
    Window().OnTranslateOrCommit();
    // The text is 200 letters long, so 50 processed bytes show as 25%.
    ASSERT_EQ(Last().progress->NoteBytesProcessed(50), S_OK);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("[25%] Quillmark K MAX 2005 Typist"));
    Last().Done();
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Quillmark K MAX 2005 Typist"));
}

// Plain characters carry no word records, so there is no first word to select and no alternatives
// to offer. The translation can still be committed: the second Enter copies it to the clipboard,
// tells the user through the tray and empties the pop-up for the next text.
TEST_F(Popup, AnEngineThatOnlyWritesTextSelectsNothingOffersNothingAndCommits)
{
    Type(u"Hello.");
    Window().OnTranslateOrCommit();
    ASSERT_EQ(Last().WriteCharacters(u"こんにちは。"), S_OK);
    Last().Done();
    Idle();
    ASSERT_TRUE(Window().InCommitMode());
    EXPECT_EQ(Edit().GetSelectionStart(), Edit().GetSelectionEnd());
    EXPECT_TRUE(Window().AlternativesOfWord().empty());
    Window().OnTranslateOrCommit();
    EXPECT_EQ(ui::ReadClipboardText().value_or(QString()), QStringLiteral("こんにちは。"));
    ASSERT_NE(tray, nullptr);
    ASSERT_EQ(tray->messages.size(), 1u);
    EXPECT_EQ(tray->messages[0].text,
              QStringLiteral("The translation is on the clipboard. Paste it where you were typing."));
    EXPECT_FALSE(Window().InCommitMode());
    EXPECT_EQ(Window().GetSourceText(), u"");
    EXPECT_EQ(Edit().GetText(), u"");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Popup, WithoutANotificationAreaTheCommitIsToldInAnAlert)
{
    // Set before Type, the first call that can make the window, so that the window never sees a
    // tray it could use.
    trayAvailable = false;
    Type(u"Hello.");
    Window().OnTranslateOrCommit();
    Last().WriteCharacters(u"やあ。");
    Last().Done();
    Idle();
    Window().OnTranslateOrCommit();
    ASSERT_EQ(alerts.shown.size(), 1u);
    // The same template serves the alert for a text that is too long, so the number alone does not
    // tell the two messages apart.
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_TRUE(tray->messages.empty());
}

// A count of 0 says the first sentence covers none of the source, so the places of later words are
// no longer known. The second sentence gives a proper count of 9, the length of its source, yet no
// records are kept, while the translated text still arrives whole.
TEST_F(Popup, AConsumedCountOfZeroStopsTheWordRecords)
{
    Type(u"Cats sleep. Dogs run.");
    Window().OnTranslateOrCommit();
    const std::vector<testing::WrittenSentence> sentences = TwoSentences();
    Last().WriteSentence(sentences[0], 0);
    Last().WriteSentence(sentences[1], 9);
    Last().Done();
    Idle();
    EXPECT_FALSE(Window().Records().HasWordRecords());
    EXPECT_EQ(Edit().GetText(), u"ネコは眠る。イヌは走る。");
}

TEST_F(Popup, LateCallbacksAfterACancelChangeNothing)
{
    Type(u"Cats sleep.");
    Window().OnTranslateOrCommit();
    // Copied before the cancel so that the test can go on calling the callbacks as an engine that
    // has not yet noticed it.
    const testing::HeldTranslation first = Last();
    Window().CancelTranslation();
    EXPECT_EQ(first.background->terminated, 1);
    // Late writes are accepted with S_OK and dropped; only the progress callback answers E_ABORT,
    // which tells the engine to stop.
    EXPECT_EQ(first.WriteCharacters(u"遅い"), S_OK);
    EXPECT_EQ(first.WriteSentence(TwoSentences()[0], 12), S_OK);
    EXPECT_EQ(first.progress->NoteBytesProcessed(3), E_ABORT);
    first.Done();
    Idle();
    EXPECT_FALSE(Window().InCommitMode());
    EXPECT_EQ(Window().Records().Buffer(), u"");
    EXPECT_EQ(Edit().GetText(), u"Cats sleep.");
}

// A start that fails with a disconnected server raises one alert and leaves the pop-up neither
// requested nor translating. The next Enter must ask the factory for a new engine rather than
// reuse the dead one.
TEST_F(Popup, ALostEngineServerIsReportedOnceAndTheNextEnterStartsAFreshOne)
{
    int made = 0;
    // The original factory is copied out first, because the wrapper takes its place and would
    // otherwise call itself.
    const auto factory = locatorState.engines[0].startEngine;
    locatorState.engines[0].startEngine = [&, factory](IDispatch** object) {
        ++made;
        return factory(object);
    };
    Type(u"Cats sleep.");
    engine->startResult = RPC_E_DISCONNECTED;
    // Read after Type, so that engines made up to this point do not count as the fresh one.
    const int before = made;
    Window().OnTranslateOrCommit();
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_FALSE(Window().TranslationRequested());
    EXPECT_FALSE(Window().IsTranslating());
    EXPECT_EQ(beeps, 0);
    engine->startResult = S_OK;
    Window().OnTranslateOrCommit();
    EXPECT_EQ(alerts.shown.size(), 1u) << "reported once";
    EXPECT_GT(made, before) << "a fresh engine was asked for";
    ASSERT_EQ(engine->translations.size(), 1u);
    EXPECT_TRUE(Window().TranslationRequested());
}

TEST_F(Popup, AChangeOfTheSharedEngineOptionsIsTakenUpAtTheNextIdlePass)
{
    Type(u"Cats sleep.");
    ASSERT_TRUE(Window().EngineOptionsWatcher().IsWatching());
    client::XQPrefsFile_TranslationEnginePrefs().WriteInt("Changes", 1);
    // The change is noticed asynchronously, so events are pumped until the watcher sees it or ten
    // seconds pass. The loop can end either way, which is why the assertion after it asks again.
    QDeadlineTimer deadline(10000);
    while (!Window().EngineOptionsWatcher().Changed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(Window().EngineOptionsWatcher().Changed());
    EXPECT_TRUE(Window().DoIdle()) << "the options are read again and another pass asked for";
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(Edit().GetText(), u"Cats sleep.");
}

// Escape undoes one stage at a time: from the translation to the typed text, from there to an
// empty pop-up, and only then to a hidden one. The frame must still be visible after the second
// press.
TEST_F(Popup, EscapeThreeTimesGivesTheTypedTextBackThenEmptiesThenHides)
{
    Type(u"Cats sleep. Dogs run.");
    TranslateWith(TwoSentences());
    ASSERT_TRUE(Frame().isVisible());
    Window().OnEscape();
    EXPECT_FALSE(Window().InCommitMode());
    EXPECT_EQ(Edit().GetText(), u"Cats sleep. Dogs run.");
    EXPECT_FALSE(Edit().ShowsTranslationColour());
    Window().OnEscape();
    EXPECT_EQ(Edit().GetText(), u"");
    EXPECT_TRUE(Frame().isVisible());
    Window().OnEscape();
    EXPECT_FALSE(Frame().isVisible());
}

// One combination of the pin and of an open modal editor, with whether losing the focus hides the
// pop-up.
struct HideCase {
    bool pinned;
    bool busy;
    bool hidden;
};

TEST_F(Popup, GoingInactiveHidesOnlyAnUnpinnedPopupWithoutAModalEditor)
{
    // All four combinations are listed; only the one with neither pin nor modal editor hides. The
    // frame is shown again for each, since an earlier case may have hidden it.
    const std::vector<HideCase> cases = {
        {false, false, true}, {false, true, false}, {true, false, false}, {true, true, false}};
    for (const HideCase& c : cases) {
        Frame().show();
        Window().SetPinned(c.pinned);
        MainWindow::busy = c.busy;
        Window().OnApplicationStateChanged(false);
        EXPECT_EQ(!Frame().isVisible(), c.hidden) << c.pinned << c.busy;
    }
}

// After the hot key a deactivation is ignored until the pop-up has been activated once, because it
// can still concern the window that had the focus before. Three steps follow: one deactivation too
// early, one after an activation, and one after the pop-up was hidden while still waiting.
TEST_F(Popup, ADeactivationBeforeTheHotKeysPopupIsActivatedLeavesItShownAndOneAfterHidesIt)
{
    Window().SetPinned(false);
    // This flag belongs to the class rather than to one window, so it is set here instead of
    // relying on its value.
    MainWindow::busy = false;
    Window().OnHotKey();
    ASSERT_TRUE(Frame().isVisible());
    ASSERT_FALSE(Frame().isActiveWindow()) << "the case needs a pop-up not yet activated";
    Window().OnApplicationStateChanged(false);
    EXPECT_TRUE(Frame().isVisible()) << "the late word of the focus the hot key's target had";
    // The activation is sent by hand, so the test does not depend on the window system giving the
    // frame the focus.
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&Frame(), &activated);
    Window().OnApplicationStateChanged(false);
    EXPECT_FALSE(Frame().isVisible()) << "the user went to another program";
    // The hot key starts the wait again and hiding must end it; otherwise the deactivation after
    // the plain show would be ignored and the pop-up would stay.
    Window().OnHotKey();
    Window().HidePopup(true);
    Frame().show();
    Window().OnApplicationStateChanged(false);
    EXPECT_FALSE(Frame().isVisible()) << "a pop-up hidden before its activation waits for none";
}

TEST_F(Popup, ReleasingThePinStoresThePlaceAndPressingItDoesNot)
{
    Window().SetPinned(true);
    Frame().move(123, 234);
    IMETransPrefFile prefs;
    // Removed first, so that a successful read afterwards proves that releasing the pin wrote the
    // value.
    prefs.DeleteValue(kMainWindowTop.name);
    Window().SetPinned(false);
    std::int32_t top = 0;
    ASSERT_TRUE(prefs.Read(kMainWindowTop, top));
    // Compared with the frame's actual geometry and not with 234, since the window system may
    // place the frame elsewhere.
    EXPECT_EQ(top, Frame().frameGeometry().top());
    EXPECT_EQ(prefs.Get(kMainWindowLeft), Frame().frameGeometry().left());
    EXPECT_FALSE(prefs.Get(kWindowPinned));
    prefs.DeleteValue(kMainWindowTop.name);
    Window().SetPinned(true);
    EXPECT_FALSE(prefs.Read(kMainWindowTop, top));
    EXPECT_TRUE(prefs.Get(kWindowPinned));
}

TEST_F(Popup, AMissingPinIsWrittenOnTheFirstActivation)
{
    // Makes the window before the value is deleted, so that only the activation can have written
    // it back.
    Window();
    IMETransPrefFile prefs;
    prefs.DeleteValue(kWindowPinned.name);
    Window().OnApplicationStateChanged(true);
    std::uint32_t stored = 0;
    ASSERT_TRUE(prefs.ReadInt(kWindowPinned.name, stored));
    EXPECT_EQ(stored, 1u);
    EXPECT_TRUE(Window().IsPinned());
}

TEST_F(Popup, APinnedPlaceOffEveryScreenIsFittedIntoTheWorkArea)
{
    IMETransPrefFile prefs;
    // Stored before the first Frame() call, which makes the pop-up at the place it reads.
    prefs.Set(kWindowPinned, true);
    prefs.Set(kMainWindowLeft, 90000);
    prefs.Set(kMainWindowTop, -90000);
    const client::RECT area = client::DesktopWorkArea();
    const QPoint place = Frame().pos();
    EXPECT_GE(place.x(), area.left);
    // At least 100 pixels of width must fit to the left of the area's right edge; the stored top
    // far above the screen becomes the area's top.
    EXPECT_LE(place.x() + 100, area.right);
    EXPECT_EQ(place.y(), area.top);
}

TEST_F(Popup, AnUnpinnedPopupOpensAt400By400)
{
    IMETransPrefFile().Set(kWindowPinned, false);
    // A stored left edge of 10 must have no effect while the pin is released.
    IMETransPrefFile().Set(kMainWindowLeft, 10);
    EXPECT_EQ(Frame().pos(), QPoint(400, 400));
}

// The real widgets must stand where the layout arithmetic puts them: a pin 16 wide gives buttons
// at 20 and 50 and a bar of 116. The edit area starts exactly where the bar ends.
TEST_F(Popup, TheIconBarStandsBesideTheTypingArea)
{
    Frame().show();
    IconBar& bar = *Window().Bar();
    const QSize pin = bar.PushPin().size();
    EXPECT_EQ(pin, QSize(16, 15));
    EXPECT_EQ(bar.PushPin().geometry(), QRect(2, 0, 16, 15));
    EXPECT_EQ(bar.PairButton().geometry(), QRect(20, 0, 28, 16));
    EXPECT_EQ(bar.StyleButton().geometry(), QRect(50, 0, 64, 16));
    EXPECT_FALSE(bar.Menu().isVisible());
    EXPECT_EQ(bar.width(), 116);
    EXPECT_EQ(Edit().geometry().left(), 116);
    EXPECT_EQ(bar.PushPin().toolTip(), QStringLiteral("Keep Visible (Ctrl+P)"));
    EXPECT_EQ(bar.PairButton().toolTip(), QStringLiteral("Choose Translation Engine (Ctrl+E)"));
}

// The frame adds a fixed extra to the edit area, so its limits are that extra plus 40 by 16 and
// plus 400 by 640. The test goes from no text, over a few full rows without a scroll bar, to more
// rows than the largest height holds.
TEST_F(Popup, AnEmptyPopupHasAnEditArea40WideAndTheLimitsFollowTheFrame)
{
    Frame().show();
    Window().SizeToText(false);
    EXPECT_EQ(Edit().viewport()->width(), 40);
    const Size extra = Window().FrameExtra();
    EXPECT_EQ(Frame().size(), QSize(extra.width + 40, extra.height + Edit().viewport()->height()));
    EXPECT_EQ(Frame().minimumSize(), QSize(extra.width + 40, extra.height + 16));
    EXPECT_EQ(Frame().maximumSize(), QSize(extra.width + 400, extra.height + 640));
    Type(std::u16string(300, u'x') + u" " + std::u16string(300, u'y'));
    Window().SizeToText(false);
    // Qt may deliver layout work as posted events, so they are run before the viewport is
    // measured.
    RunPostedEvents();
    EXPECT_EQ(Edit().viewport()->width(), 400);
    EXPECT_FALSE(Edit().verticalScrollBar()->isVisible());
    std::u16string tall;
    // Eighty rows exceed 640 pixels as soon as a row is taller than 8, which forces the height to
    // its limit and brings up the scroll bar.
    for (int i = 0; i < 80; ++i)
        tall += u"row\n";
    Window().SetSourceText(tall);
    Window().SizeToText(false);
    RunPostedEvents();
    EXPECT_EQ(Edit().viewport()->size(), QSize(400, 640));
    EXPECT_TRUE(Edit().verticalScrollBar()->isVisible());
}

QAction* Item(QMenu& menu, unsigned id)
{
    return ui::FindCommand(menu, id);
}

// With typed text the first Escape would empty the pop-up and not hide it, so the key is named
// only while there is nothing to clear. Qt shows the part of an item's text after the tab as its
// shortcut.
TEST_F(Popup, TheHideItemNamesEscOnlyWhenEscWouldHide)
{
    QMenu menu;
    menu.addAction(ui::MakeCommandAction(ID_HIDE, QStringLiteral("Hide"), &menu));
    menu.addAction(ui::MakeCommandAction(ID_CLEAR, QStringLiteral("Clear"), &menu));
    Frame().show();
    ui::UpdateActions(menu.actions(), Frame().Route());
    EXPECT_EQ(Item(menu, ID_HIDE)->text(), QStringLiteral("H&ide\tESC"));
    EXPECT_FALSE(Item(menu, ID_CLEAR)->isEnabled());
    Type(u"typed");
    ui::UpdateActions(menu.actions(), Frame().Route());
    EXPECT_EQ(Item(menu, ID_HIDE)->text(), QStringLiteral("H&ide"));
    EXPECT_TRUE(Item(menu, ID_CLEAR)->isEnabled());
}

TEST_F(Popup, TheTranslateItemReadsCommitInCommitModeInEachLanguage)
{
    for (int language = 0; language < 3; ++language) {
        client::testing::LanguageScope scope(language);
        QMenu menu;
        // The placeholder text must be replaced when the menu opens, so a handler that left the
        // item alone would fail at once.
        menu.addAction(ui::MakeCommandAction(ID_TRANSLATE_OR_COMMIT, QStringLiteral("x"), &menu));
        Window().OnInitMenuPopup(menu);
        const QString translate = Item(menu, ID_TRANSLATE_OR_COMMIT)->text();
        Window().SetCommitMode(true);
        Window().OnInitMenuPopup(menu);
        const QString commit = Item(menu, ID_TRANSLATE_OR_COMMIT)->text();
        // Switched back, since the same window serves the next language and its first reading must
        // be the translate text.
        Window().SetCommitMode(false);
        EXPECT_EQ(translate, QString::fromStdU16String(TranslateOrCommitText(language, false)));
        EXPECT_EQ(commit, QString::fromStdU16String(TranslateOrCommitText(language, true)));
    }
}

// Each language has its own menu resource, so each is built and checked as a user would get it: no
// item disabled, no separator first, last or next to another.
TEST_F(Popup, TheMainMenuShowsNoDisabledItemNorAStraySeparatorInAnyLanguage)
{
    IMETransPrefFile().Set(kResident, true);
    Window();
    for (int language = 0; language < 3; ++language) {
        client::testing::LanguageScope scope(language);
        const xml::Node resource =
            ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(kMainMenu, language));
        const std::unique_ptr<QMenu> popup =
            ui::BuildPopupMenu(resource, 0, [this]() -> ui::CommandTarget& { return Frame().Route(); });
        ASSERT_TRUE(popup) << language;
        // The enabled states come from the command route and are set before OnInitMenuPopup, which
        // prepares the menu for showing; the checks below look at the result of both steps in this
        // order.
        ui::UpdateActions(popup->actions(), Frame().Route());
        Window().OnInitMenuPopup(*popup);
        const QList<QAction*> items = popup->actions();
        ASSERT_FALSE(items.empty());
        EXPECT_FALSE(items.front()->isSeparator()) << language;
        EXPECT_FALSE(items.back()->isSeparator()) << language;
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_TRUE(items[i]->isSeparator() || items[i]->isEnabled()) << language << " " << i;
            if (i > 0) {
                EXPECT_FALSE(items[i]->isSeparator() && items[i - 1]->isSeparator()) << language << " " << i;
            }
        }
        QAction* resident = Item(*popup, ID_RESIDENT);
        ASSERT_NE(resident, nullptr) << language;
        EXPECT_TRUE(resident->isChecked()) << language;
        // Settings and Exit must survive whatever the preparation takes out of the menu.
        EXPECT_NE(Item(*popup, ID_SETTINGS), nullptr);
        EXPECT_NE(Item(*popup, ID_APP_EXIT), nullptr);
    }
}

TEST_F(Popup, AnEngineWithoutAnOptionsEditorSaysSoAndStaysUsable)
{
    Type(u"Cats sleep.");
    ui::RunCommand(Frame().Route(), ID_EDIT_OPTIONS, ui::CommandSource::Menu);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_EQ(alerts.shown[0].text, u"This translation engine does not support translation options.");
    // The flag must be down again after the refusal; left up, it would keep the pop-up from hiding
    // when the program goes inactive.
    EXPECT_FALSE(MainWindow::busy);
    Window().OnTranslateOrCommit();
    EXPECT_EQ(engine->translations.size(), 1u);
}

// The preference is changed while the window exists, so it has to be read at each exit. When
// resident, both the exit command and closing only hide the frame; otherwise each of them calls
// the owner once, which makes two.
TEST_F(Popup, ClosingHidesWhenResidentAndOtherwiseLetsTheOwnerGo)
{
    int released = 0;
    // The callback only counts, so the window lives on and can be shown and closed again.
    Window().onReleaseOwner = [&] { ++released; };
    IMETransPrefFile().Set(kResident, true);
    Frame().show();
    ui::RunCommand(Frame().Route(), ID_APP_EXIT, ui::CommandSource::Posted);
    EXPECT_FALSE(Frame().isVisible());
    Frame().show();
    Frame().close();
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_EQ(released, 0);
    IMETransPrefFile().Set(kResident, false);
    Frame().show();
    ui::RunCommand(Frame().Route(), ID_APP_EXIT, ui::CommandSource::Posted);
    EXPECT_EQ(released, 1);
    Frame().show();
    Frame().close();
    EXPECT_EQ(released, 2);
    EXPECT_FALSE(Frame().isVisible());
}

TEST_F(Popup, ResidentWritesAndRemovesTheStartUpEntry)
{
    TempFolder config;
    // Points the configuration folder at a temporary one, so the test never touches the user's own
    // start-up entries. Declared after the folder, it is undone before the folder goes.
    const ScopedVariable home("XDG_CONFIG_HOME", config.Path().c_str());
    Window();
    ui::RunCommand(Frame().Route(), ID_RESIDENT, ui::CommandSource::Menu);
    EXPECT_TRUE(MainWindow::IsResident());
    EXPECT_TRUE(client::IsRunAtStartup("Typist"));
    std::ifstream entry(client::AutostartFolder() / "Typist.desktop");
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    // The entry must pass this argument, which makes the program start with its pop-up hidden.
    EXPECT_NE(text.find("/Startup"), std::string::npos);
    // The same command toggles, so its second run must remove both the preference and the entry.
    ui::RunCommand(Frame().Route(), ID_RESIDENT, ui::CommandSource::Menu);
    EXPECT_FALSE(MainWindow::IsResident());
    EXPECT_FALSE(client::IsRunAtStartup("Typist"));
}

// What the first about box shown held; the box is closed once seen.
class AboutWatch : public QObject {
public:
    // Installed on the application, the filter sees events of objects it has no pointer to, such
    // as a box that a command creates later.
    AboutWatch() { qApp->installEventFilter(this); }
    ~AboutWatch() override { qApp->removeEventFilter(this); }

    std::optional<std::pair<QString, QString>> seen;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* about = dynamic_cast<client::CAboutDlg*>(object);
        // The first box alone is read and closed; a watch that has already seen one leaves others
        // open, so each box needs a new watch.
        if (event->type() == QEvent::Show && about != nullptr && !seen) {
            seen.emplace(about->windowTitle(), about->GetDlgItemText(client::IDC_ABOUT_PROGRAM));
            // Closing is queued because the show event comes while the box is still being opened;
            // the call then runs from the event loop once showing is done.
            QMetaObject::invokeMethod(about, [about] { about->EndDialog(1); }, Qt::QueuedConnection);
        }
        // The event is only observed, so it goes on to the box.
        return false;
    }
};

TEST_F(Popup, HelpOpensTheIndexPageOfTheHelpPathFromTheMenuAndTheKey)
{
    std::vector<QUrl> opened;
    client::AppBase::SetUrlOpener([&](const QUrl& url) {
        // Recorded instead of opened, with true to report success, so no browser is started.
        opened.push_back(url);
        return true;
    });
    TempFolder folder;
    std::ofstream(folder.Path() / "index.htm") << "<html></html>";
    // The help path names a folder; the command itself adds the page index.htm.
    Window().helpFilePath = folder.Path().u16string();
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString((folder.Path() / "index.htm").string()));
    for (const ui::CommandSource source : {ui::CommandSource::Menu, ui::CommandSource::Accelerator}) {
        opened.clear();
        EXPECT_TRUE(ui::RunCommand(Frame().Route(), ID_HELP, source));
        EXPECT_EQ(opened, std::vector<QUrl>{page});
    }
    // Without a help path and without a program of its own there is nothing to open.
    opened.clear();
    Window().helpFilePath.clear();
    EXPECT_TRUE(ui::RunCommand(Frame().Route(), ID_HELP, ui::CommandSource::Menu));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(alerts.shown.empty());
    // The opener is global and refers to a local list, so it must be reset before the test
    // returns. The checks above are all of the kind that does not leave the test early.
    client::AppBase::SetUrlOpener({});
}

// The command returns only after the box is closed, so without the watch the test would wait for a
// user. Both the caption and the program name inside the box depend on the language.
TEST_F(Popup, TheAboutCommandShowsTheTypistsAboutBoxInEachLanguage)
{
    const std::pair<int, QString> cases[] = {{0, QStringLiteral("About Nembo Multilingual Typist")},
                                             {1, QStringLiteral("dadodov のバージョン情報")},
                                             {2, QStringLiteral("Acerca de Nembo Multilingual Typist")}};
    for (const auto& [language, caption] : cases) {
        client::testing::LanguageScope scope(language);
        AboutWatch watch;
        EXPECT_TRUE(ui::RunCommand(Frame().Route(), ID_ABOUT, ui::CommandSource::Menu));
        ASSERT_TRUE(watch.seen) << language;
        EXPECT_EQ(watch.seen->first, caption);
        EXPECT_TRUE(watch.seen->second.startsWith(language == 1 ? QStringLiteral("dadodov")
                                                                : QStringLiteral("Nembo Multilingual Typist")));
    }
}

TEST_F(Popup, TrayPressesShowThePopupUnlessTheSettingsAreOpen)
{
    Window().SetPinned(false);
    Frame().hide();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->tip, QStringLiteral("Quillmark K MAX 2005 Typist"));
    Window().settingsOpen = true;
    tray->Click(ui::TrayBackend::Click::Left);
    // Run before the check, since otherwise the pop-up could look hidden merely because the press
    // had not been handled yet.
    RunPostedEvents();
    EXPECT_FALSE(Frame().isVisible());
    Window().settingsOpen = false;
    tray->Click(ui::TrayBackend::Click::Left);
    RunPostedEvents();
    EXPECT_TRUE(Frame().isVisible());
}

} // namespace
} // namespace typing
