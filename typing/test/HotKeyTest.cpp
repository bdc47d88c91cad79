// The pop-up's global hot key on the desktop layer's fake: what the preferences register, the
// report of a key that cannot be had, the press, the place below the pointer, and the key let
// go while the settings sheet is open.
#include "typing/ConfigDialog.h"
#include "typing/IMETransPrefFile.h"
#include "typing/PopupGeometry.h"
#include "typing/TypistTexts.h"
#include "typing/test/PopupFixture.h"

#include "platform/base/test/ScopedVariable.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <vector>

namespace typing {
namespace {

// The high byte holds the modifier flags and the low byte the key code. Shift is 1, Control 2 and
// Alt 4, so Ctrl+Alt is 0x06 and adding Shift gives 0x07.
constexpr std::uint16_t kCtrlAltT = 0x0654;
constexpr std::uint16_t kCtrlAltShiftT = 0x0754;

TEST(HotKeyFlags, ShiftControlAltAndTheExtendedFlagAreKeptAndOtherBitsDropped)
{
    // Only the low four bits survive: 0xF6 becomes 0x06, and 0x30 leaves nothing.
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {0x00, 0x00}, {0x01, 0x01}, {0x02, 0x02}, {0x04, 0x04}, {0x06, 0x06},
        {0x07, 0x07}, {0x08, 0x08}, {0x0E, 0x0E}, {0x30, 0x00}, {0xF6, 0x06},
    };
    for (const auto& [flags, modifiers] : cases)
        EXPECT_EQ(HotKeyFlagsToModifiers(flags), modifiers) << flags;
}

// Adds to the pop-up fixture what the tests here share: the notices from both channels, a press
// with its events delivered, and the text line's screen position.
class HotKey : public testing::PopupFixture {
protected:
    // The notice of the last key that could not be had, as the tray or alert 302 gave it.
    std::vector<std::u16string> Notices() const
    {
        // Both channels are read, so a count of one also shows that the same failure was not told
        // twice, once in the tray and once in an alert.
        std::vector<std::u16string> notices;
        if (tray != nullptr)
            for (const auto& message : tray->messages)
                notices.push_back(message.text.toStdU16String());
        for (const auto& alert : alerts.shown)
            if (alert.templateId == 302)
                notices.push_back(alert.text);
        return notices;
    }
    // Presses the key through the desktop and lets the frame take the message.
    bool Press(std::uint16_t combination)
    {
        // The fake refuses a combination that is not registered; no events are run then.
        if (!hotKeys.Press(combination))
            return false;
        RunPostedEvents();
        return true;
    }
    // Where the edit view's first text line starts on the screen.
    QPoint TextLineOnScreen()
    {
        // Character 0 gives the place of the first line; its rectangle is relative to the
        // viewport, not to the frame.
        return Edit().viewport()->mapToGlobal(Edit().GetCharacterRect(0).topLeft().toPoint());
    }
};

// An empty optional leaves that preference unwritten. The taken list holds the keys the fake
// refuses because another program has them.
struct RegistrationCase {
    const char* what;
    std::optional<bool> useHotKey;
    std::optional<std::int32_t> hotKey;
    std::vector<std::uint16_t> taken;
    std::vector<std::uint16_t> registered;
    bool reported;
};

TEST_F(HotKey, ThePreferencesGiveTheRegisteredKeyAndAKeyThatCannotBeHadIsReported)
{
    // The case without preferences has to stay first, since the loop writes preferences but never
    // removes them. 0x3654 carries flags 0x36, of which 0x06 is kept, giving Ctrl+Alt+T. A key
    // code of 0 counts as no key and is not reported, whereas a key that is wanted but cannot be
    // registered is.
    const RegistrationCase cases[] = {
        {"no preferences: Ctrl+Alt+T", std::nullopt, std::nullopt, {}, {kCtrlAltT}, false},
        {"switched off", false, kCtrlAltT, {}, {}, false},
        {"Ctrl+Alt+Shift+T", true, kCtrlAltShiftT, {}, {kCtrlAltShiftT}, false},
        {"Shift+F5", true, 0x0174, {}, {0x0174}, false},
        {"unknown flag bits dropped", true, 0x3654, {}, {kCtrlAltT}, false},
        {"key code 0 registers nothing", true, 0x0600, {}, {}, false},
        {"held by another program", true, kCtrlAltT, {kCtrlAltT}, {}, true},
        {"the extended-key flag", true, 0x0E54, {}, {}, true},
        {"a key outside the table", true, 0x06FF, {}, {}, true},
    };
    for (const RegistrationCase& c : cases) {
        if (c.useHotKey)
            IMETransPrefFile().Set(kUseHotKey, *c.useHotKey);
        if (c.hotKey)
            IMETransPrefFile().Set(kHotKey, *c.hotKey);
        hotKeys.taken = c.taken;
        alerts.shown.clear();
        // The key is registered while the window is built, so the old window must go and the
        // preferences and taken keys must be set before Window() makes a new one.
        window.reset();
        Window();
        EXPECT_EQ(hotKeys.Registered(), c.registered) << c.what;
        // 0 is the answer when no key is held.
        EXPECT_EQ(Window().RegisteredHotKey(), c.registered.empty() ? 0 : c.registered.front()) << c.what;
        EXPECT_EQ(Notices().size(), c.reported ? 1U : 0U) << c.what;
        window.reset();
        EXPECT_TRUE(hotKeys.Registered().empty()) << c.what << ": the key goes with the window";
    }
}

TEST_F(HotKey, TheReportNamesTheKeyInTheTrayElseInAlertThreeHundredAndTwoOncePerRegistration)
{
    hotKeys.taken = {kCtrlAltT};
    Window();
    ASSERT_EQ(Notices().size(), 1U);
    EXPECT_EQ(Notices()[0], HotKeyUnavailableText(0, u"Ctrl+Alt+T"));
    EXPECT_NE(Notices()[0].find(u"Ctrl+Alt+T"), std::u16string::npos);
    EXPECT_TRUE(alerts.shown.empty()) << "the tray tells it";

    window.reset();
    // Without a tray the same text has to arrive through the alert; the window is built anew so
    // that it registers, and fails, again.
    trayAvailable = false;
    Window();
    ASSERT_EQ(alerts.shown.size(), 1U);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_EQ(alerts.shown[0].text, HotKeyUnavailableText(0, u"Ctrl+Alt+T"));
    Window().RegisterHotKeyFromPreferences();
    EXPECT_EQ(alerts.shown.size(), 2U) << "each registration tells it once";
}

TEST_F(HotKey, WithoutADesktopThatOffersHotKeysRegisteringFailsWithTheMessage)
{
    // The call returns the backend it replaces, which is put back at the end. The checks in
    // between are EXPECTs, not ASSERTs, because an early return would leave the fake uninstalled.
    desktop::HotKeyBackend* fake = desktop::SetHotKeyBackend(nullptr);
    {
        // With the fake gone, an X display could still offer hot keys, so DISPLAY is taken away
        // too.
        ScopedVariable noDisplay("DISPLAY", nullptr);
        Window();
        EXPECT_EQ(Window().RegisteredHotKey(), 0);
        EXPECT_EQ(Notices().size(), 1U);
        // Drops the window while there is still no backend, so its end does not touch the fake.
        window.reset();
    }
    desktop::SetHotKeyBackend(fake);
}

TEST_F(HotKey, APressOnAHiddenPopupShowsItEmptyOutOfCommitModeAndOnAVisibleOneKeepsTheText)
{
    Window().SetPinned(false);
    Type(u"Cats sleep. Dogs run.");
    TranslateWith(testing::TwoSentences());
    ASSERT_TRUE(Window().InCommitMode());
    // A press on a hidden pop-up starts afresh, so the earlier translation, its source and commit
    // mode must all be gone.
    Frame().hide();
    ASSERT_TRUE(Press(kCtrlAltT));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(Window().InCommitMode());
    EXPECT_TRUE(Edit().GetText().empty());
    EXPECT_TRUE(Window().GetSourceText().empty());

    Type(u"typed");
    const QPoint place = Frame().pos();
    // Moves the pointer away from the pop-up's corner, so that a wrong placement would show as a
    // changed position.
    QCursor::setPos(place + QPoint(150, 120));
    ASSERT_TRUE(Press(kCtrlAltT));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Edit().GetText(), u"typed");
    EXPECT_EQ(Frame().pos(), place) << "a visible pop-up is not moved";
}

// One set-up for PlaceBelowCaret; target says whether the desktop can tell of windows at all.
struct PlacementCase {
    const char* what;
    QPoint pointer;
    bool pinned;
    bool visible;
    bool target = true;
    // The frame the window manager tells it will put around the pop-up; none: it tells none.
    std::optional<desktop::FrameMargins> frame = std::nullopt;
};

TEST_F(HotKey, TheTextLineComesEighteenPixelsBelowThePointerUnlessPinnedOrVisible)
{
    const PlacementCase cases[] = {
        {"the top of the screen", {300, 0}, false, false},
        {"the middle", {420, 260}, false, false},
        {"the left edge", {0, 200}, false, false},
        {"pinned", {300, 300}, true, false},
        {"visible", {300, 300}, false, true},
        {"no target", {300, 300}, false, false, false},
        {"a frame told by the window manager", {300, 200}, false, false, true, desktop::FrameMargins{1, 1, 20, 5}},
        {"a frame at the top of the screen", {300, 0}, false, false, true, desktop::FrameMargins{4, 4, 24, 4}},
        {"a frame at the left edge", {0, 200}, false, false, true, desktop::FrameMargins{1, 1, 20, 5}},
    };
    for (const PlacementCase& c : cases) {
        desktopWindows.supported = c.target;
        desktopWindows.frameMargins = c.frame;
        Window().SetPinned(c.pinned);
        // A known starting position, so that a case which must not move can be told from one that
        // did.
        Frame().move(40, 40);
        Frame().setVisible(c.visible);
        QCursor::setPos(c.pointer);
        // The expected place is worked out from the position read back, so the checks hold even
        // where the platform puts the pointer elsewhere than asked.
        const QPoint pointer = QCursor::pos();
        const bool moved = Window().PlaceBelowCaret();
        EXPECT_EQ(moved, !c.pinned && !c.visible && c.target) << c.what;
        if (!moved) {
            EXPECT_EQ(Frame().pos(), QPoint(40, 40)) << c.what;
            continue;
        }
        // The frame the window manager tells is the one it puts around the client area in
        // place of the test platform's own.
        const int frameLeft = c.frame ? Frame().geometry().x() - c.frame->left : Frame().x();
        EXPECT_GE(frameLeft, 0) << c.what;
        const QPoint text = TextLineOnScreen();
        EXPECT_EQ(text.y(), pointer.y() + kBelowCaret) << c.what;
        // The difference is how far the text starts inside the frame. If that were 30, a pointer
        // at 300 would put the frame at 270 and the text exactly under the pointer; a pointer at 0
        // would need -30, so the frame stops at 0 and the text lies to the right. Only x is
        // limited: the line above expects the full distance in y even at the top of the screen.
        if (pointer.x() >= text.x() - frameLeft)
            EXPECT_EQ(text.x(), pointer.x()) << c.what;
        else
            EXPECT_EQ(frameLeft, 0) << c.what << ": never at a negative x";
    }
}

TEST_F(HotKey, ThePressRemembersTheWindowTheUserWasWorkingIn)
{
    desktop::TopLevelWindow above = EditorWindow(0x500001, "clock");
    above.keptAbove = true;
    desktop::TopLevelWindow terminal = EditorWindow(0x600001, "shell");
    terminal.instanceName = "xterm";
    terminal.className = "XTerm";
    // The list runs from front to back. The active window is kept above others and therefore
    // unsuitable, so the next suitable one, the terminal, is taken before the editor behind it.
    desktopWindows.windows = {above, terminal, EditorWindow(kEditorWindow, "notes")};
    desktopWindows.active = above.id;
    Frame().hide();
    ASSERT_TRUE(Press(kCtrlAltT));
    ASSERT_TRUE(Window().RememberedTarget());
    EXPECT_EQ(Window().RememberedTarget()->id, 0x600001U);
    EXPECT_EQ(Window().RememberedTarget()->instanceName, "xterm");
    EXPECT_EQ(Window().RememberedTarget()->className, "XTerm");
    EXPECT_EQ(Window().RememberedTarget()->title, "shell");

    Frame().hide();
    // The second press must forget the terminal instead of keeping a target that is no longer
    // there.
    desktopWindows.windows = {above};
    ASSERT_TRUE(Press(kCtrlAltT));
    EXPECT_FALSE(Window().RememberedTarget()) << "no suitable window is left";
}

TEST_F(HotKey, APinnedPopupFollowsTheLastSuitableProgramTheUserWorkedIn)
{
    desktop::TopLevelWindow popup = EditorWindow(0x700001, "Typist");
    popup.ownProcess = true;
    desktop::TopLevelWindow above = EditorWindow(0x500001, "clock");
    above.keptAbove = true;
    // No window is marked active, so the first press takes the frontmost suitable one, the editor.
    desktopWindows.windows = {EditorWindow(kEditorWindow, "notes"), EditorWindow(0x600001, "mail"), popup, above};
    Window().SetPinned(true);
    Frame().hide();
    EXPECT_EQ(desktopWindows.WatchCount(), 0U) << "watched from the first press on";
    ASSERT_TRUE(Press(kCtrlAltT));
    EXPECT_EQ(desktopWindows.WatchCount(), 1U);
    ASSERT_TRUE(Window().RememberedTarget());
    EXPECT_EQ(Window().RememberedTarget()->id, kEditorWindow);

    struct Switch {
        std::optional<std::uint64_t> active;
        std::uint32_t remembered;
    };
    // The steps build on each other: only a suitable window replaces the remembered one. After the
    // mail window, the pop-up itself, the window kept above, no active window and an unknown id
    // all leave 0x600001 in place, until the editor becomes active.
    const Switch switches[] = {
        {0x600001, 0x600001},       {0x700001, 0x600001}, {0x500001, 0x600001},
        {std::nullopt, 0x600001}, {0x999999, 0x600001}, {kEditorWindow, kEditorWindow},
    };
    for (const Switch& step : switches) {
        desktopWindows.SetActive(step.active);
        // The change of active window reaches the pop-up only once the posted events have run.
        RunPostedEvents();
        ASSERT_TRUE(Window().RememberedTarget());
        EXPECT_EQ(Window().RememberedTarget()->id, step.remembered) << std::hex << step.active.value_or(0);
    }
    ASSERT_TRUE(Press(kCtrlAltT));
    EXPECT_EQ(desktopWindows.WatchCount(), 1U) << "one watch however often the key is pressed";
    window.reset();
    EXPECT_EQ(desktopWindows.WatchCount(), 0U) << "the watch goes with the window";
}

// The stacking list is ordered front first, and target is the id expected, or none.
struct DesktopTargetCase {
    const char* what;
    std::vector<desktop::TopLevelWindow> stacking;
    std::optional<std::uint64_t> active;
    std::optional<std::uint32_t> target;
};

TEST_F(HotKey, TheTargetIsChosenFromTheDesktopsWindows)
{
    // Takes the window by value, so each change is made to a copy and a case differs from a plain
    // window in one property.
    auto with = [](desktop::TopLevelWindow window, auto change) {
        change(window);
        return window;
    };
    const desktop::TopLevelWindow a = EditorWindow(1, "a");
    const desktop::TopLevelWindow b = EditorWindow(2, "b");
    const desktop::TopLevelWindow above = with(EditorWindow(3, "above"), [](auto& w) { w.keptAbove = true; });
    const desktop::TopLevelWindow minimised = with(EditorWindow(4, "min"), [](auto& w) { w.minimised = true; });
    const desktop::TopLevelWindow hidden = with(EditorWindow(5, "hidden"), [](auto& w) { w.viewable = false; });
    const desktop::TopLevelWindow refusing = with(EditorWindow(6, "osk"), [](auto& w) { w.refusesInput = true; });
    const desktop::TopLevelWindow popup = with(EditorWindow(7, "Typist"), [](auto& w) { w.ownProcess = true; });
    const desktop::TopLevelWindow dock = with(EditorWindow(8, "panel"), [](auto& w) { w.desktopOrDock = true; });
    // A suitable active window wins even when another lies in front of it, as b does over a.
    // Otherwise the list is searched from the front: with 3 active but kept above, the choice is
    // 1. The windows titled "Mode" and "Conv" are passed over by their titles, as they are
    // otherwise built like b.
    const DesktopTargetCase cases[] = {
        {"a suitable active window", {a, b}, 2, 2},
        {"a window kept above in front", {above, a, b}, 3, 1},
        {"Mode and Conv in front", {EditorWindow(9, "Mode"), EditorWindow(10, "Conv"), b}, 9, 2},
        {"minimised, hidden and refusing input", {minimised, hidden, refusing, a}, 4, 1},
        {"only the pop-up", {popup}, 7, std::nullopt},
        {"a dock and the pop-up", {dock, popup}, std::nullopt, std::nullopt},
        {"no window at all", {}, std::nullopt, std::nullopt},
    };
    for (const DesktopTargetCase& c : cases) {
        desktopWindows.windows = c.stacking;
        desktopWindows.active = c.active;
        const std::optional<DesktopWindow> found = Window().FindTargetWindow();
        EXPECT_EQ(found ? std::optional<std::uint32_t>(found->id) : std::nullopt, c.target) << c.what;
    }
    // The list still holds a suitable window, so the empty answer comes from the missing support
    // alone.
    desktopWindows.supported = false;
    desktopWindows.windows = {a};
    EXPECT_FALSE(Window().FindTargetWindow()) << "a desktop that tells of no windows";
}

TEST_F(HotKey, ThePinnedPopupIsShownWhereItIsWithAnEmptyText)
{
    Window().SetPinned(true);
    Frame().move(60, 70);
    Type(u"typed");
    Frame().hide();
    // Puts the pointer where an unpinned pop-up would be drawn to; the pinned one must stay at 60,
    // 70 and lose only its text.
    QCursor::setPos(300, 300);
    ASSERT_TRUE(Press(kCtrlAltT));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().pos(), QPoint(60, 70));
    EXPECT_TRUE(Edit().GetText().empty());
}

TEST_F(HotKey, TheSettingsSheetLetsTheKeyGoWhileOpenAndTakesItAgainAsStored)
{
    struct SheetCase {
        const char* what;
        QDialogButtonBox::StandardButton button;
        bool useHotKey;
        std::vector<std::uint16_t> after;
    };
    // In the Cancel case the box is cleared as well, so getting the key back shows that the change
    // was discarded and the stored setting used.
    const SheetCase cases[] = {
        {"Cancel", QDialogButtonBox::Cancel, false, {kCtrlAltT}},
        {"OK with the key on", QDialogButtonBox::Ok, true, {kCtrlAltT}},
        {"OK with the key off", QDialogButtonBox::Ok, false, {}},
    };
    for (const SheetCase& c : cases) {
        // The last case can leave the key switched off, so each round stores it as on and
        // registers again. The check that follows also shows that registering twice does not hold
        // the key twice.
        IMETransPrefFile().Set(kUseHotKey, true);
        Window().RegisterHotKeyFromPreferences();
        ASSERT_EQ(hotKeys.Registered(), std::vector<std::uint16_t>{kCtrlAltT}) << c.what;
        Frame().show();
        bool ran = false;
        // ShowSettings returns only after the sheet has closed, so the work on the sheet is queued
        // beforehand and runs in the sheet's own event loop.
        QTimer::singleShot(0, [&] {
            auto* sheet = Frame().findChild<ConfigDialog*>();
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(hotKeys.Registered().empty()) << c.what << ": let go while the sheet is open";
            EXPECT_FALSE(hotKeys.Press(kCtrlAltT)) << c.what;
            sheet->GetPage(0)->CheckDlgButton(1101, c.useHotKey ? 1 : 0);
            // The click closes the sheet and lets ShowSettings return.
            sheet->findChild<QDialogButtonBox*>()->button(c.button)->click();
            ran = true;
        });
        Window().ShowSettings(-1);
        // Without this flag the test could pass although the checks inside the timer were never
        // reached.
        EXPECT_TRUE(ran) << c.what;
        EXPECT_EQ(hotKeys.Registered(), c.after) << c.what;
    }
}

TEST(PlaceBelowCaret, TheFramesCornerPutsTheTextLineEighteenPixelsBelowTheCaretAndNeverLeftOfTheScreen)
{
    struct Case {
        Point caret;
        Point textOffset;
        Point corner;
    };
    // The corner is the caret minus the text offset, plus 18 in y, with x held at 0 or more. For
    // the first case that is 300 - 30 = 270 and 0 + 18 - 26 = -8, so a negative y is allowed. A
    // caret at x 10 would give -20 and becomes 0, and one at 30 lands on 0 without being limited.
    const Case cases[] = {
        {{300, 0}, {30, 26}, {270, -8}},
        {{300, 200}, {30, 26}, {270, 192}},
        {{10, 200}, {30, 26}, {0, 192}},
        {{30, 200}, {30, 26}, {0, 192}},
        {{0, 0}, {0, 0}, {0, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameCornerBelowCaret(c.caret, c.textOffset), c.corner) << c.caret.x << "," << c.caret.y;
}

} // namespace
} // namespace typing
