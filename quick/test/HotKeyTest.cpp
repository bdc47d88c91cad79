/*
 * Tests the global hot key from its registration to the translation it starts. A fake backend
 * stands in for the desktop's key registration, and ServedGrabber supplies the selected text
 * through a registered class. A typical test writes the preferences, creates the window, which
 * then registers the key, and calls Press; the window fetches the selection, puts it into the
 * source pane and starts the fake engine. The checks then look at the pane, the engine's
 * translations and the alerts shown.
 */
#include "quick/test/WindowFixture.h"

#include "client/engine/test/ServedClass.h"
#include "common/interfaces/SelectionGrabberLib.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/ui/FrameWindow.h"

#include <QCursor>

#include <optional>

namespace quick {
namespace {

using testing::WindowFixture;

// A selection grabber that answers a text the test chooses.
class FakeSelectionGrabber final : public com::ComObject<FakeSelectionGrabber, ISelectionGrabber> {
public:
    explicit FakeSelectionGrabber(std::u16string selection) : selection_(std::move(selection)) {}
    HRESULT GetFrontmostWindowSelection(BSTR* theSelection) override
    {
        *theSelection = com::Bstr(selection_).Detach();
        return S_OK;
    }

private:
    std::u16string selection_;
};

// The grabber served under its ProgID through the object layer while the object lives.
class ServedGrabber {
public:
    explicit ServedGrabber(std::u16string selection)
        : served_(u"SelectionGrabber.Application", SelectionGrabberLib::CLSID_SelectionGrabber,
                  [selection = std::move(selection)] {
                      // Each activation gets a new grabber with its own copy of the text. The cast
                      // picks the interface through which the object is turned into an IUnknown.
                      return com::ComPtr<IUnknown>(
                          static_cast<ISelectionGrabber*>(FakeSelectionGrabber::Create(selection).Get()));
                  })
    {
    }

private:
    client::testing::ServedClass served_;
};

class HotKeyTest : public WindowFixture {
protected:
    // The fake is installed before a test body can create the window, so no key is registered with
    // the real desktop.
    HotKeyTest() : previous_(desktop::SetHotKeyBackend(&desktop)) {}
    ~HotKeyTest() override
    {
        // The window belongs to the base class and would outlive the desktop member; it has to go
        // while the fake backend is still there to take back its key.
        window.reset();
        desktop::SetHotKeyBackend(previous_);
    }

    // Only writes the preference file. The tests call it before the window is created or follow it
    // with LoadPreferences, which is when the key is registered.
    static void UseHotKey(bool on, std::int32_t combination)
    {
        GlancePrefFile prefs;
        prefs.Set(kUseHotKey, on);
        prefs.Set(kHotKey, combination);
    }

    // Presses the key and lets the window take the press.
    bool Press(std::uint16_t combination)
    {
        // A refused press returns before events are processed, so a test can tell it from a press
        // that had no effect.
        if (!desktop.Press(combination))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    // Shares its name with the namespace; in desktop::HotKeyBackend the name before the colons is
    // looked up among namespaces and types only, so the two do not clash.
    desktop::FakeHotKeyBackend desktop;

private:
    desktop::HotKeyBackend* previous_;
};

TEST_F(HotKeyTest, TheKeyFollowsThePreferences)
{
    struct Case {
        bool use;
        std::int32_t combination;
        std::vector<std::uint16_t> registered;
    };
    // The low byte is the key and the high byte the modifiers: 0x0651 is Q (0x51) with Ctrl+Alt
    // (0x06), 0x0754 adds Shift (0x07), and 0x0E51 is the first one with the extended flag 0x08
    // added.
    const std::vector<Case> cases{
        {false, 0x0651, {}},       // off: nothing, whatever the key
        {true, 0x0651, {0x0651}},  // the default, Ctrl+Alt+Q
        {true, 0x0754, {0x0754}},  // Ctrl+Shift+Alt+T
        {true, 0x0600, {}},        // no key
        {true, 0x06FF, {}},        // a key outside the table
        {true, 0x0E51, {}},        // the extended-key flag
        {true, 0x0652, {}},        // a key another program holds
    };
    desktop.taken = {0x0652};
    for (const Case& entry : cases) {
        UseHotKey(entry.use, entry.combination);
        Window().LoadPreferences();
        // The same window goes through all cases, so this also shows that the previous key was let
        // go: after 0x0754 the list no longer holds 0x0651.
        EXPECT_EQ(desktop.Registered(), entry.registered) << std::hex << entry.combination;
        EXPECT_EQ(window->HotKeyRegistered(), !entry.registered.empty());
    }
    EXPECT_TRUE(alerts.shown.empty()) << "a key that cannot be had is not reported";
}

TEST_F(HotKeyTest, TheFrameGoingLetsTheKeyGo)
{
    UseHotKey(true, 0x0651);
    Window();
    EXPECT_EQ(desktop.Registered(), std::vector<std::uint16_t>{0x0651});
    // Only the frame goes; the window object stays and registers the key again with its next
    // frame.
    window->DestroyFrame();
    EXPECT_TRUE(desktop.Registered().empty());
    window->CreateFrame();
    EXPECT_EQ(desktop.Registered(), std::vector<std::uint16_t>{0x0651});
}

TEST_F(HotKeyTest, ThePressTranslatesTheGrabbedSelectionInTheShownWindow)
{
    UseHotKey(true, 0x0651);
    ServedGrabber grabber(u"Red fox.\r\nBlue sky.");
    Window().SetSourceText(u"Old text.");
    window->Frame()->hide();
    ASSERT_TRUE(Press(0x0651));
    EXPECT_TRUE(window->Frame()->isVisible());
    // The pane holds the line break as LF, while the engine reads the same text with CR LF.
    EXPECT_EQ(window->GetSourceText(), u"Red fox.\nBlue sky.");
    ASSERT_EQ(engine->translations.size(), 1u) << "started at once, without an idle pass";
    EXPECT_EQ(Last().ReadAll().front(), u"Red fox.\r\nBlue sky.");
    EXPECT_FALSE(window->TranslationPending());
    EXPECT_TRUE(alerts.shown.empty());
}

// An empty answer is still an answer: it replaces the old text, unlike a missing grabber, which
// leaves it alone.
TEST_F(HotKeyTest, AnEmptySelectionEmptiesTheSource)
{
    UseHotKey(true, 0x0651);
    ServedGrabber grabber(u"");
    Window().SetSourceText(u"Old text.");
    ASSERT_TRUE(Press(0x0651));
    EXPECT_EQ(window->GetSourceText(), u"");
    EXPECT_TRUE(alerts.shown.empty());
}

// No ServedGrabber lives here, so the class cannot be found. The window is shown all the same, but
// no translation starts.
TEST_F(HotKeyTest, WithoutTheGrabberTheAlertSaysSoAndTheSourceStays)
{
    UseHotKey(true, 0x0651);
    Window().SetSourceText(u"Old text.");
    ASSERT_TRUE(Press(0x0651));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_NE(alerts.shown[0].text.find(u"The Selection Grabber application was not found."), std::u16string::npos);
    EXPECT_EQ(window->GetSourceText(), u"Old text.");
    EXPECT_TRUE(engine->translations.empty());
    EXPECT_TRUE(window->Frame()->isVisible());
}

TEST_F(HotKeyTest, TheAlertTextExistsInEachInterfaceLanguage)
{
    const std::u16string english = SelectionGrabberMissingText();
    std::u16string japanese, spanish;
    {
        client::testing::LanguageScope scope{1};
        japanese = SelectionGrabberMissingText();
    }
    {
        client::testing::LanguageScope scope{2};
        spanish = SelectionGrabberMissingText();
    }
    EXPECT_EQ(english, u"The Selection Grabber application was not found.");
    EXPECT_NE(japanese.find(u"見つかりませんでした"), std::u16string::npos);
    EXPECT_NE(spanish.find(u"No se encontró"), std::u16string::npos);
}

TEST_F(HotKeyTest, AnUnpinnedWindowGoesBelowThePointerAndAPinnedOneStays)
{
    UseHotKey(true, 0x0651);
    ServedGrabber grabber(u"Red fox.");
    Window().Frame()->move(10, 10);
    ASSERT_TRUE(Press(0x0651));
    EXPECT_EQ(window->Frame()->pos(), QPoint(10, 10)) << "pinned by default";

    // Written without LoadPreferences: the next press already follows the new value.
    GlancePrefFile().Set(kWindowPinned, false);
    QCursor::setPos(120, 90);
    // Read back instead of assumed, so the expectation holds even where the platform does not move
    // the pointer as asked. At (120, 90) the frame belongs at (120, 110).
    const QPoint pointer = QCursor::pos();
    ASSERT_TRUE(Press(0x0651));
    EXPECT_EQ(window->Frame()->pos(), pointer + QPoint(0, 20));

    window->Frame()->move(10, 10);
    // The window is still unpinned here, so it is the false argument alone that keeps it in place.
    window->PlaceNearCaret(false);
    EXPECT_EQ(window->Frame()->pos(), QPoint(10, 10)) << "not allowed";
}

} // namespace
} // namespace quick
