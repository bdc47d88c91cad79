/*
 * Drives the real settings sheet modally and compares what the user would see with what ends up in
 * the preference file. Run queues a test's work on a timer, enters the modal loop, and closes the
 * sheet itself if the work did not. Tests press the actual buttons and check boxes, then read the
 * results back with Stored, which keeps a missing value apart from a stored zero. Several tests
 * run the sheet repeatedly against the same preferences, so the order of runs matters. The last
 * tests need no sheet and convert hot keys between their stored form and Qt's.
 */
#include "quick/ConfigDialog.h"
#include "quick/GlancePrefFile.h"
#include "quick/HotKeyCombination.h"
#include "quick/HotKeyOptionsPage.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace quick {
namespace {

using client::testing::AlertCapture;
using client::testing::LanguageScope;
using client::testing::TestApplicationInfo;

// Positions in the sheet's page list, used both to open a page and to fetch it. Run also takes -1,
// which opens the page left last time.
constexpr int kMiscPage = 0;
constexpr int kSourcePage = 1;
constexpr int kHotKeyPage = 2;
// The buttons of the Yes/No alert.
constexpr int kYes = 1;
constexpr int kNo = 2;
// The high byte 0x03 is Ctrl (2) plus Shift (1), and 0x54 is T. Adding Alt (0x0400) gives the
// 0x0754 below.
constexpr std::uint16_t kCtrlShiftT = 0x0354;
constexpr std::uint16_t kCtrlShiftAltT = 0x0754;

// Opens the preference file anew for each read, so it sees what was written and not what a page
// still holds. An absent entry gives nullopt, which compares unequal to every number, zero
// included.
std::optional<std::int32_t> Stored(const char* name)
{
    std::int32_t value = 0;
    if (!GlancePrefFile().ReadInt(name, value))
        return std::nullopt;
    return value;
}

class OptionsSheetTest : public ::testing::Test {
protected:

    // Runs a sheet opened on `page` modally; `work` runs once it shows, and ends it.
    int Run(int page, const std::function<void(ConfigDialog&)>& work)
    {
        // The sheet lives on the stack for one run, so anything that carries over to the next run
        // went through storage outside it.
        ConfigDialog sheet(OptionsSheetCaption(), nullptr, nullptr, page);
        bool ranToItsEnd = false;
        // Queued before DoModal and fired by its event loop. Capturing locals by reference is fine
        // because DoModal does not return before the sheet has closed.
        QTimer::singleShot(0, &sheet, [&] {
            work(sheet);
            // Reached once `work` has returned, which proves that the timer fired before the sheet
            // closed.
            ranToItsEnd = true;
            // Without this, work that leaves the sheet open would keep DoModal from ever
            // returning. `stillOpen` records that the rescue was needed.
            if (sheet.isVisible()) {
                stillOpen = true;
                Cancel(sheet);
            }
        });
        const int result = sheet.DoModal();
        EXPECT_TRUE(ranToItsEnd) << "nothing the test did while the sheet showed failed";
        return result;
    }

    static QAbstractButton* SheetButton(ConfigDialog& sheet, QDialogButtonBox::StandardButton which)
    {
        return sheet.findChild<QDialogButtonBox*>()->button(which);
    }
    static void OK(ConfigDialog& sheet) { SheetButton(sheet, QDialogButtonBox::Ok)->click(); }
    static void Cancel(ConfigDialog& sheet) { SheetButton(sheet, QDialogButtonBox::Cancel)->click(); }
    // The cast is unchecked, so the index must name an existing page of this sheet.
    static client::PropertyPageBase& Page(ConfigDialog& sheet, int index)
    {
        return *static_cast<client::PropertyPageBase*>(sheet.GetPage(index));
    }
    static HotKeyOptionsPage& HotKeyPage(ConfigDialog& sheet)
    {
        return *static_cast<HotKeyOptionsPage*>(sheet.GetPage(kHotKeyPage));
    }
    // Control numbers are unique only within a page: 1101 is the floating window box on the first
    // page, the clipboard box on the second and the hot key's box on the third. The page index
    // must therefore always go with the number.
    static QWidget* Control(ConfigDialog& sheet, int page, int id) { return Page(sheet, page).GetDlgItem(id); }
    // What the user's click on a check box does.
    static void Click(ConfigDialog& sheet, int page, int id)
    {
        // click() toggles the box and emits its signals, which the dependent controls rely on. Qt
        // ignores it on a disabled button.
        qobject_cast<QAbstractButton*>(Control(sheet, page, id))->click();
    }

    TestRegistry registry;
    AlertCapture alerts;
    TestApplicationInfo info;
    LanguageScope english{0};
    // Run sets this but does not clear it, so a test that runs several sheets must reset it before
    // each.
    bool stillOpen = false;
};

TEST_F(OptionsSheetTest, FirstOpeningWritesTheDefaultsOfEveryPageShown)
{
    // Nothing is stored beforehand. The first page shows on opening and the other two are
    // activated in turn, so each gets its chance to write defaults.
    const int result = Run(kMiscPage, [](ConfigDialog& sheet) {
        sheet.SetActivePage(kSourcePage);
        sheet.SetActivePage(kHotKeyPage);
        Cancel(sheet);
    });
    // Cancel discards edits, but the defaults written as the pages showed stay.
    EXPECT_EQ(result, ui::IDCANCEL);
    const std::pair<const char*, std::int32_t> defaults[] = {
        {"AppFloats", 0},        {"WindowPinned", 1},   {"ShowSrcWindow", 1},
        {"UseSplitterHandV", 1}, {"AutoResizeCommand", 0}, {"ShowMenuBar", 1},
        {"ShowStatusBar", 1},    {"SrcFromClipboard", 0}, {"AutoTranslate", 1},
        {"BringAppToFrontWhenXlateCompletes", 1}, {"TickCount", 750}, {"UseHotKey", 0},
        {"HotKey", 0x0651},
    };
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(Stored(name), value) << name;
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(OptionsSheetTest, CancelWritesNothingAndOKWritesWhatChanged)
{
    // Known starting values make each click's effect certain: AppFloats goes from 0 to 1 and
    // ShowMenuBar from 1 to 0.
    GlancePrefFile().Set(kAppFloats, false);
    GlancePrefFile().Set(kShowMenuBar, true);
    Run(kMiscPage, [](ConfigDialog& sheet) {
        Click(sheet, kMiscPage, 1101);
        Click(sheet, kMiscPage, 1107);
        Cancel(sheet);
    });
    EXPECT_EQ(Stored("AppFloats"), 0);
    EXPECT_EQ(Stored("ShowMenuBar"), 1);
    // Repeats the same clicks from the same start. Had the cancelled run stored anything, these
    // clicks would toggle the values back and the checks below would fail.
    EXPECT_EQ(Run(kMiscPage, [](ConfigDialog& sheet) {
                  Click(sheet, kMiscPage, 1101);
                  Click(sheet, kMiscPage, 1107);
                  OK(sheet);
              }),
              ui::IDOK);
    EXPECT_EQ(Stored("AppFloats"), 1);
    EXPECT_EQ(Stored("ShowMenuBar"), 0);
    EXPECT_FALSE(Stored("TickCount")) << "a page never shown neither loads nor saves";
}

TEST_F(OptionsSheetTest, ThePauseIsStoredWithinItsBounds)
{
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    // The bounds are 500 and 5000 and both are allowed themselves. Text that is no number counts
    // as too low, and a number too large for 32 bits ends at the upper bound instead of wrapping
    // round.
    const Case cases[] = {{"100", 500}, {"9999", 5000}, {"500", 500},  {"5000", 5000},
                          {"1234", 1234}, {"-20", 500}, {"many", 500}, {"99999999999", 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Run(kSourcePage, [&](ConfigDialog& sheet) {
            // Each round first sees what the round before stored: "9999" is typed over 500, and
            // "500" over 5000. In the first round the page has just written its default. A missing
            // value would appear as -1 and fail here.
            EXPECT_EQ(qobject_cast<QLineEdit*>(Control(sheet, kSourcePage, 1104))->text(),
                      QString::number(Stored("TickCount").value_or(-1)));
            qobject_cast<QLineEdit*>(Control(sheet, kSourcePage, 1104))->setText(QString::fromLatin1(c.typed));
            OK(sheet);
        });
        EXPECT_EQ(Stored("TickCount"), c.stored);
    }
}

TEST_F(OptionsSheetTest, DependentControlsFollowTheirCheckBoxes)
{
    struct Case {
        const char* what;
        int page;
        int checkBox;
        std::vector<int> dependents;
    };
    const Case cases[] = {
        {"pane layout follows the source pane", kMiscPage, 1103, {1104, 1105}},
        {"bringing forward follows the clipboard", kSourcePage, 1101, {1103}},
        {"the pause follows translating as typed", kSourcePage, 1102, {1104, 1105}},
        {"the field follows the hot key's use", kHotKeyPage, 1101, {1102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.page, [&](ConfigDialog& sheet) {
            // Two rounds cover both states of the box whichever one it starts in. With the
            // defaults, the source pane's box starts checked, so its dependents are enabled first
            // and disabled after the click, while the hot key's field goes the other way.
            for (int round = 0; round < 2; ++round) {
                const bool checked = Page(sheet, c.page).IsDlgButtonChecked(c.checkBox) == 1;
                for (int dependent : c.dependents)
                    EXPECT_EQ(Control(sheet, c.page, dependent)->isEnabled(), checked) << dependent;
                Click(sheet, c.page, c.checkBox);
            }
            Cancel(sheet);
        });
    }
}

TEST_F(OptionsSheetTest, HidingTheSourcePaneKeepsTheStoredLayout)
{
    // Both values are the opposite of the defaults (1 and 0), so the checks can tell a kept layout
    // from one reset to defaults.
    GlancePrefFile().Set(kUseSplitterHandV, false);
    GlancePrefFile().Set(kAutoResizeCommand, 1);
    Run(kMiscPage, [](ConfigDialog& sheet) {
        // ShowSrcWindow is not stored yet and defaults to 1, so one click clears it and disables
        // the two layout controls.
        Click(sheet, kMiscPage, 1103);
        EXPECT_FALSE(Control(sheet, kMiscPage, 1104)->isEnabled());
        EXPECT_FALSE(Control(sheet, kMiscPage, 1105)->isEnabled());
        OK(sheet);
    });
    EXPECT_EQ(Stored("ShowSrcWindow"), 0);
    EXPECT_EQ(Stored("UseSplitterHandV"), 0);
    EXPECT_EQ(Stored("AutoResizeCommand"), 1);
}

TEST_F(OptionsSheetTest, TheHotKeyChecks)
{
    struct Case {
        const char* what;
        int shownPage;      // the page showing when OK is pressed
        std::uint16_t keys; // put in the field
        int answer;         // to the question about Alt
        std::vector<int> alertsAtFirstOK;
        bool openAfterFirstOK;
        std::int32_t storedUse;
        std::int32_t storedHotKey;
    };
    // Alert 310 asks whether to add Alt, and 304 says there is no key. Take 0x0354: Yes stores
    // 0x0754 with the key in use. No on the hot-key page keeps the sheet open, while No from
    // another page lets it close; either way the key is switched off and the old 0x0651 stays
    // stored.
    const Case cases[] = {
        {"without Alt, Yes, on the page", kHotKeyPage, kCtrlShiftT, kYes, {310}, false, 1, kCtrlShiftAltT},
        {"without Alt, No, on the page", kHotKeyPage, kCtrlShiftT, kNo, {310}, true, 0, 0x0651},
        {"without Alt, No, from another page", kMiscPage, kCtrlShiftT, kNo, {310}, false, 0, 0x0651},
        {"without Alt, Yes, from another page", kMiscPage, kCtrlShiftT, kYes, {310}, false, 1, kCtrlShiftAltT},
        {"no key, on the page", kHotKeyPage, 0, kYes, {304}, true, 0, 0x0651},
        {"no key, from another page", kMiscPage, 0, kYes, {304}, false, 0, 0x0651},
        {"with Alt", kHotKeyPage, 0x0448, kYes, {}, false, 1, 0x0448},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier rounds store their own results, so each starts again from the key switched off
        // and 0x0651.
        GlancePrefFile().Set(kUseHotKey, false);
        GlancePrefFile().Set(kHotKey, 0x0651);
        alerts.shown.clear();
        alerts.answer = [&](const client::AlertContent&) { return c.answer; };
        stillOpen = false;
        std::vector<int> atFirstOK;
        bool openAfterFirst = false;
        // Starts true so that the later check for a cleared box cannot pass unless the box was
        // read.
        bool boxAfterFirst = true;
        const int result = Run(kHotKeyPage, [&](ConfigDialog& sheet) {
            // The combination is set on the page before the page shown at OK is chosen: the
            // hot-key page is left with its box clear, so leaving it passes.
            sheet.SetActivePage(c.shownPage);
            HotKeyOptionsPage& page = HotKeyPage(sheet);
            // Set straight on the page object, which may not be the page showing. OK has to check
            // it all the same.
            page.CheckDlgButton(1101, 1);
            page.SetHotKey(c.keys);
            OK(sheet);
            // Copied before the second OK, because `alerts.shown` keeps growing and the two
            // presses could not be told apart later.
            for (const client::AlertContent& alert : alerts.shown)
                atFirstOK.push_back(alert.templateId);
            openAfterFirst = sheet.isVisible();
            boxAfterFirst = page.IsDlgButtonChecked(1101) == 1;
            // Only a refused first OK leaves something to press. By now the box is clear, so the
            // second OK has no combination to question.
            if (openAfterFirst)
                OK(sheet);
        });
        EXPECT_EQ(result, ui::IDOK) << "a second OK closes the sheet";
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(atFirstOK, c.alertsAtFirstOK);
        EXPECT_EQ(openAfterFirst, c.openAfterFirstOK);
        // The box matters only where the user can still see it, that is, where the sheet stayed
        // open.
        if (c.openAfterFirstOK) {
            EXPECT_FALSE(boxAfterFirst) << "the page's box is cleared";
        }
        // The total after both presses equals the count expected at the first.
        EXPECT_EQ(alerts.shown.size(), c.alertsAtFirstOK.size()) << "the second OK asks nothing";
        EXPECT_EQ(Stored("UseHotKey"), c.storedUse);
        EXPECT_EQ(Stored("HotKey"), c.storedHotKey);
    }
}

TEST_F(OptionsSheetTest, TheAlertsSayWhatIsWrong)
{
    GlancePrefFile().Set(kUseHotKey, true);
    // Answering No keeps the combination without Alt from being completed, so that run also ends
    // with the box cleared.
    alerts.answer = [](const client::AlertContent&) { return kNo; };
    // The zero needs its explicit type: a braced list in a range-for must have elements of one
    // type, and a plain 0 would be an int.
    for (std::uint16_t keys : {std::uint16_t(0), kCtrlShiftT}) {
        Run(kHotKeyPage, [&](ConfigDialog& sheet) {
            HotKeyPage(sheet).CheckDlgButton(1101, 1);
            HotKeyPage(sheet).SetHotKey(keys);
            // Leaving the page triggers the check without any OK. Each run raises one alert this
            // way, so the two alerts stand in the order of the keys.
            sheet.SetActivePage(kMiscPage);
            Cancel(sheet);
        });
    }
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, u"You have not specified a hot key combination for Glance. Hot keys will be disabled.");
    EXPECT_EQ(alerts.shown[1].text,
              u"You have specified a hot key combination for Glance that does not contain the alt key. Would you like to "
              u"add the alt key to the combination (otherwise the hot key must be disabled)?");
    EXPECT_EQ(Stored("UseHotKey"), 1) << "leaving the page clears only its box";
}

TEST_F(OptionsSheetTest, TheFieldShowsTheStoredCombinationAndTakesOneKey)
{
    GlancePrefFile().Set(kHotKey, kCtrlShiftAltT);
    Run(kHotKeyPage, [](ConfigDialog& sheet) {
        auto* field = qobject_cast<QKeySequenceEdit*>(Control(sheet, kHotKeyPage, 1102));
        // If this fails, the lambda ends before its own Cancel, and Run closes the sheet.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_T));
        // A Qt key sequence can hold several combinations, but a hot key is just one. The field
        // keeps the first, Alt+A, which is stored as 0x04 for Alt and 0x41 for A.
        field->setKeySequence(QKeySequence(Qt::ALT | Qt::Key_A, Qt::ALT | Qt::Key_B));
        EXPECT_EQ(field->keySequence(), QKeySequence(Qt::ALT | Qt::Key_A));
        EXPECT_EQ(HotKeyPage(sheet).GetHotKey(), 0x0441);
        Cancel(sheet);
    });
}

TEST_F(OptionsSheetTest, TheInitialPageOrTheOneLeftLastTime)
{
    // Not a page position, so a run that never recorded its page cannot match by accident.
    int opened = -1;
    Run(kSourcePage, [&](ConfigDialog& sheet) {
        opened = sheet.GetActiveIndex();
        sheet.SetActivePage(kHotKeyPage);
        Cancel(sheet);
    });
    EXPECT_EQ(opened, kSourcePage);
    // Asks for no particular page. The previous sheet moved from page 1 to page 2 and was
    // cancelled, so 2 is expected: Cancel does not undo the remembered page.
    Run(-1, [&](ConfigDialog& sheet) {
        opened = sheet.GetActiveIndex();
        Cancel(sheet);
    });
    EXPECT_EQ(opened, kHotKeyPage);
    // A page named outright wins over the remembered one.
    Run(kMiscPage, [&](ConfigDialog& sheet) {
        opened = sheet.GetActiveIndex();
        Cancel(sheet);
    });
    EXPECT_EQ(opened, kMiscPage);
}

TEST_F(OptionsSheetTest, ThePagesInEachInterfaceLanguage)
{
    struct Case {
        int language;
        QString caption;
        QStringList pages;
        QString splitLabel;
        QString pauseLabel;
    };
    // Languages 0 and 1 expect the same two labels, so they are written once here.
    const QString split = QStringLiteral("原文ウィンドウと訳文ウィンドウを左右に分割して表示する(&H)");
    const QString pause = QStringLiteral("msの間入力がなければ翻訳を開始する（500～5000ms）");
    const Case cases[] = {
        {0, QStringLiteral("Settings for Quillmark Glance"), {"Miscellaneous", "Source", "Hot Key"}, split, pause},
        {1, QStringLiteral("グランスの環境設定"), {"その他", "原文", "ホットキー"}, split, pause},
        {2, QStringLiteral("Preferencias para Quillmark Glance"), {"Varios", "Original", "Tecla de acceso"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Must stand before the caption is read and the sheet is built, since both take their
        // texts from the language then in force. It covers the fixture's own scope for this round.
        LanguageScope language(c.language);
        EXPECT_EQ(OptionsSheetCaption(), c.caption);
        Run(kMiscPage, [&](ConfigDialog& sheet) {
            // Read while only the first page has been shown, so the names of the other tabs cannot
            // come from their pages.
            QStringList tabs;
            for (int page = 0; page <= kHotKeyPage; ++page)
                tabs << sheet.findChild<QTabBar*>()->tabText(page);
            EXPECT_EQ(tabs, c.pages) << "the tabs are named before their pages are shown";
            // The engine page needs an owner; its texts are the engine page's tests' own.
            for (int page = 0; page <= kHotKeyPage; ++page)
                sheet.SetActivePage(page);
            // By now each page has been shown, so the titles come from the pages and must agree
            // with the tabs.
            QStringList titles;
            for (int page = 0; page <= kHotKeyPage; ++page)
                titles << sheet.GetPage(page)->windowTitle();
            EXPECT_EQ(titles, c.pages);
            EXPECT_EQ(qobject_cast<QAbstractButton*>(Control(sheet, kMiscPage, 1104))->text(), c.splitLabel);
            ASSERT_NE(Control(sheet, kMiscPage, 1105), nullptr);
            EXPECT_EQ(Page(sheet, kSourcePage).GetDlgItemText(1105), c.pauseLabel);
            Cancel(sheet);
        });
    }
}

TEST(HotKeyCombinationTest, StoredFormsAndKeys)
{
    struct Case {
        const char* what;
        std::uint16_t stored;
        std::optional<QKeyCombination> keys;
    };
    // The low byte is a Windows virtual-key code. F5 is 0x74 and F24 is 0x87, and the keypad's 0
    // is 0x60, which Qt tells from the digit row only by its keypad modifier.
    const Case cases[] = {
        {"the default", 0x0651, Qt::CTRL | Qt::ALT | Qt::Key_Q},
        {"all three modifiers", 0x0754, Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_T},
        {"a digit", 0x0431, Qt::ALT | Qt::Key_1},
        {"a function key", 0x0474, Qt::ALT | Qt::Key_F5},
        {"the last function key", 0x0487, Qt::ALT | Qt::Key_F24},
        {"a keypad digit", 0x0460, QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_0)},
        {"a keypad sign", 0x046B, QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Plus)},
        {"a punctuation key", 0x04BD, Qt::ALT | Qt::Key_Minus},
        {"a named key", 0x0224, Qt::CTRL | Qt::Key_Home},
        {"no modifier", 0x0020, QKeyCombination(Qt::Key_Space)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both directions are checked, so for these entries the conversions undo each other. Every
        // case must name a combination, as the next line dereferences it.
        EXPECT_EQ(HotKeyToKeys(c.stored), c.keys);
        EXPECT_EQ(KeysToHotKey(*c.keys), c.stored);
    }
}

TEST(HotKeyCombinationTest, FormsWithoutACounterpart)
{
    // Zero means no key in both directions: it converts to nullopt here, and keys that cannot be
    // stored convert to it below.
    EXPECT_EQ(HotKeyToKeys(0), std::nullopt) << "no key";
    EXPECT_EQ(HotKeyToKeys(0x0600), std::nullopt) << "modifiers alone";
    EXPECT_EQ(HotKeyToKeys(0x0607), std::nullopt) << "a virtual key outside the table";
    // 0x0E is the flag 8 plus Alt 4 and Ctrl 2. Dropping the flag leaves Ctrl+Alt with 0x25, the
    // left arrow.
    EXPECT_EQ(HotKeyToKeys(0x0E25), Qt::CTRL | Qt::ALT | Qt::Key_Left) << "the extended-key flag is not shown";
    // The exclamation mark becomes the key for 1 (0x31), and Shift stays as a modifier: 4 + 1
    // gives the high byte 0x05.
    EXPECT_EQ(KeysToHotKey(Qt::SHIFT | Qt::ALT | Qt::Key_Exclam), 0x0531) << "a shifted symbol is its key";
    EXPECT_EQ(KeysToHotKey(Qt::META | Qt::ALT | Qt::Key_Q), 0x0451) << "the Meta modifier is dropped";
    EXPECT_EQ(KeysToHotKey(Qt::ALT | Qt::Key_Launch0), 0) << "a key outside the table";
    EXPECT_EQ(KeysToHotKey(QKeyCombination(Qt::ALT, Qt::Key_unknown)), 0);
}

} // namespace
} // namespace quick
