/*
 * Drives the pop-up's settings sheet through its own buttons and checks what ends up in the
 * preferences, the alerts and the window. A test hands RunSheet a step, which runs while the sheet
 * is open inside the blocking ShowSettings call. The step may change the hot key page, and it has
 * to close the sheet with Press, because the test goes on only when ShowSettings returns. Results
 * are then read back through a new preferences object or from the alerts that the fixture
 * recorded.
 */
#include "typing/ConfigDialog.h"
#include "typing/IMETransPrefFile.h"
#include "typing/test/PopupFixture.h"

#include "quick/HotKeyOptionsPage.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>

namespace typing {
namespace {

// The low byte 0x54 is the letter T and the high byte holds the modifiers. Alt is the 0x04 bit
// there: 0x0354 + 0x0400 = 0x0754.
constexpr std::uint16_t kCtrlShiftT = 0x0354;
// Ctrl+Shift+T with Alt added.
constexpr std::uint16_t kCtrlAltShiftT = 0x0754;
constexpr int kYes = 1;
constexpr int kNo = 2;

class Settings : public testing::PopupFixture {
protected:
    // Opens the pop-up's sheet at `page` and runs `step` once it shows.
    void RunSheet(int page, const std::function<void(ConfigDialog&)>& step)
    {
        Frame().show();
        bool ran = false;
        // Queued before ShowSettings because that call blocks: the timer fires in the sheet's
        // event loop. The locals captured by reference are still alive then.
        QTimer::singleShot(0, [&] {
            auto* sheet = Frame().findChild<ConfigDialog*>();
            // A failed ASSERT leaves only this lambda, so `ran` stays false and the check after
            // ShowSettings fails too.
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(Window().settingsOpen);
            step(*sheet);
            ran = true;
        });
        Window().ShowSettings(page);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Window().settingsOpen);
    }
    // The click runs its handlers before it returns, so a step can look at the sheet's visibility
    // right after it. The sheet must have the asked button, as the lookup gives null otherwise.
    static void Press(ConfigDialog& sheet, QDialogButtonBox::StandardButton which)
    {
        sheet.findChild<QDialogButtonBox*>()->button(which)->click();
    }
    // The cast is unchecked and relies on page 0 being the hot key page, which the first test
    // proves with a dynamic_cast.
    static quick::HotKeyOptionsPage& HotKeyPage(ConfigDialog& sheet)
    {
        return *static_cast<quick::HotKeyOptionsPage*>(sheet.GetPage(0));
    }
    static std::int32_t Stored(const char* name)
    {
        // No test expects -1, so a read that leaves the value untouched cannot pass for a stored 0
        // or 1.
        std::int32_t value = -1;
        IMETransPrefFile().ReadInt(name, value);
        return value;
    }
};

TEST_F(Settings, TheSheetHoldsTheHotKeyPageThenTheEnginePageInEachLanguage)
{
    const std::pair<int, QString> titles[] = {{0, QStringLiteral("Settings for Nembo Multilingual Typist")},
                                              {1, QStringLiteral("dadodovの環境設定")},
                                              {2, QStringLiteral("Preferencias para Nembo Multilingual Typist ")}};
    // Indexed by the language number from `titles`, so both tables must keep the same order.
    const QString pages[] = {QStringLiteral("Hot Key"), QStringLiteral("ホットキー"),
                             QStringLiteral("Tecla de acceso rápido")};
    for (const auto& [language, title] : titles) {
        // Must be in place before the sheet is built, and ends with each pass so that the next
        // language starts afresh.
        client::testing::LanguageScope scope(language);
        // The structured bindings are copied into named captures because C++17 lambdas cannot
        // capture them directly.
        RunSheet(-1, [&, lang = language, expected = title](ConfigDialog& sheet) {
            EXPECT_EQ(sheet.windowTitle(), expected);
            EXPECT_EQ(sheet.GetPageCount(), 2);
            EXPECT_EQ(sheet.GetPage(0)->windowTitle(), pages[lang]);
            EXPECT_NE(dynamic_cast<quick::HotKeyOptionsPage*>(sheet.GetPage(0)), nullptr);
            Press(sheet, QDialogButtonBox::Cancel);
        });
    }
}

TEST_F(Settings, NoKeyIsRefusedAndTheHotKeySwitchedOff)
{
    RunSheet(-1, [&](ConfigDialog& sheet) {
        HotKeyPage(sheet).CheckDlgButton(1101, 1);
        HotKeyPage(sheet).SetHotKey(0);
        Press(sheet, QDialogButtonBox::Ok);
        // The first OK may only raise the alert and leave the sheet open. A second press then
        // closes it, so that ShowSettings can return.
        if (sheet.isVisible())
            Press(sheet, QDialogButtonBox::Ok);
    });
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_EQ(alerts.shown[0].text, u"You have not specified a hot key combination for Typist. Hot keys will be disabled.");
    EXPECT_EQ(Stored("UseHotKey"), 0);
}

struct AltCase {
    int answer;
    std::int32_t storedUse;
    std::int32_t storedHotKey;
};

TEST_F(Settings, AKeyWithoutAltGetsAltWhenTheUserAgreesAndIsSwitchedOffOtherwise)
{
    // Agreeing turns 0x0354 into 0x0754 and keeps the key in use. Declining switches it off and
    // leaves the seeded 1620, which differs from both values, so an unwanted write would show.
    const std::vector<AltCase> cases = {{kYes, 1, kCtrlAltShiftT}, {kNo, 0, 1620}};
    for (const AltCase& c : cases) {
        // Seeded again for each case, since the case before has changed the stored values.
        IMETransPrefFile().Set(kUseHotKey, true);
        IMETransPrefFile().Set(kHotKey, 1620);
        alerts.shown.clear();
        alerts.answer = [&](const client::AlertContent&) { return c.answer; };
        RunSheet(-1, [&](ConfigDialog& sheet) {
            HotKeyPage(sheet).CheckDlgButton(1101, 1);
            HotKeyPage(sheet).SetHotKey(kCtrlShiftT);
            Press(sheet, QDialogButtonBox::Ok);
            if (sheet.isVisible())
                Press(sheet, QDialogButtonBox::Ok);
        });
        ASSERT_FALSE(alerts.shown.empty());
        EXPECT_EQ(alerts.shown[0].templateId, 310);
        EXPECT_NE(alerts.shown[0].text.find(u"for Typist that does not contain the alt key"), std::u16string::npos);
        EXPECT_EQ(Stored("UseHotKey"), c.storedUse) << c.answer;
        EXPECT_EQ(Stored("HotKey"), c.storedHotKey) << c.answer;
    }
}

TEST_F(Settings, CancelStoresNothingAndOKAppliesThePin)
{
    IMETransPrefFile().Set(kUseHotKey, true);
    // Opens at the other page, yet the step edits page 0: Cancel has to drop changes on a page
    // that was not the one asked for.
    RunSheet(1, [&](ConfigDialog& sheet) {
        HotKeyPage(sheet).CheckDlgButton(1101, 0);
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(Stored("UseHotKey"), 1);
    Window().SetPinned(true);
    // Written after SetPinned so that the store and the window disagree; only then does the check
    // show that OK reads the store.
    IMETransPrefFile().Set(kWindowPinned, false);
    RunSheet(-1, [&](ConfigDialog& sheet) { Press(sheet, QDialogButtonBox::Ok); });
    EXPECT_FALSE(Window().IsPinned()) << "OK takes the stored pin";
}

TEST_F(Settings, TrayPressesWhileTheSheetIsOpenNeitherShowThePopupNorOpenItsMenu)
{
    Window().SetPinned(false);
    ASSERT_NE(tray, nullptr);
    RunSheet(-1, [&](ConfigDialog& sheet) {
        // RunSheet has shown the pop-up, so it is hidden first; otherwise a press that wrongly
        // shows it would go unnoticed.
        Frame().hide();
        for (const ui::TrayBackend::Click click : {ui::TrayBackend::Click::Left, ui::TrayBackend::Click::Right}) {
            tray->Click(click);
            // Lets any queued reaction to the press happen before the checks, which could
            // otherwise pass too early.
            RunPostedEvents();
            EXPECT_FALSE(Frame().isVisible()) << static_cast<int>(click);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << static_cast<int>(click);
        }
        EXPECT_TRUE(sheet.isVisible());
        Press(sheet, QDialogButtonBox::Cancel);
    });
    // The counterpart of the loop above: the same left press works now, so it was the open sheet
    // that held it back.
    tray->Click(ui::TrayBackend::Click::Left);
    RunPostedEvents();
    EXPECT_TRUE(Frame().isVisible()) << "once the sheet is closed a press shows the pop-up";
}

} // namespace
} // namespace typing
