/*
 * Sends the options commands along the main window's command route and checks what they leave
 * behind: registered hot keys, alerts, the frame's enabled state and stored preferences. A modal
 * sheet blocks the call that opens it, so the work to do in it is queued beforehand with
 * WhileTheSheetShows and runs inside the sheet's own event loop. The translation editor is served
 * either in this process, where a callback plays the user, or from a separate program that reports
 * back through a notifier. Each test must set preferences and registrations before the command
 * that reads them.
 */
#include "quick/test/WindowFixture.h"

#include "client/engine/test/ServedClass.h"
#include "client/engine/test/TestEngineObjects.h"
#include "platform/com/Bstr.h"
#include "platform/com/ServerRegistration.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/GuiApartment.h"
#include "platform/com/Marshal.h"
#include "quick/ConfigDialog.h"
#include "quick/GlanceLib.h"
#include "quick/HotKeyOptionsPage.h"
#include "quick/test/OptionsEditorClass.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

namespace quick {
namespace {

using client::testing::TestOptionsEditor;
using client::testing::TestPreferences;
using testing::WindowFixture;

constexpr const char16_t* kNoOptionsText = u"This translation engine does not support translation options.";

class OptionsCommands : public WindowFixture {
protected:
    // The fake backend is in place before a test first calls Window(), so the window registers its
    // key with the fake. `desktop` is declared before `previous_` and is therefore already built
    // when its address is passed.
    OptionsCommands() : previous_(desktop::SetHotKeyBackend(&desktop)) {}
    ~OptionsCommands() override
    {
        // The window belongs to the base fixture and would otherwise outlive `desktop`, which is
        // destroyed with this class's members. Dropping it here lets it go while the fake backend
        // is still installed.
        window.reset();
        desktop::SetHotKeyBackend(previous_);
    }

    ui::CommandTarget& Route() { return Window().Frame()->Route(); }

    // The fake engine names the editor served in this process.
    std::unique_ptr<client::testing::ServedClass> ServeEditorHere()
    {
        locatorState.engines[0].preferencesEditorProgID = u"Test.InProcessOptionsEditor";
        // The caller owns the result and must hold it while commands run. The factory hands out
        // the fixture's one `editor`, so a test can read there which panels and showings a command
        // caused.
        return std::make_unique<client::testing::ServedClass>(
            u"Test.InProcessOptionsEditor", testing::kOptionsEditorClass,
            [this] { return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get())); });
    }

    // Runs `work` once the options sheet shows.
    void WhileTheSheetShows(std::function<void(ConfigDialog&)> work)
    {
        // This has to be called before the command: the timer waits in the queue until the sheet's
        // modal loop picks it up. `work` is copied because this function returns long before that,
        // and it must close the sheet for the command to return.
        QTimer::singleShot(0, Window().Frame(), [this, work] {
            auto* sheet = Window().Frame()->findChild<ConfigDialog*>();
            ASSERT_NE(sheet, nullptr);
            work(*sheet);
        });
    }
    static void Press(ConfigDialog& sheet, QDialogButtonBox::StandardButton which)
    {
        sheet.findChild<QDialogButtonBox*>()->button(which)->click();
    }

    desktop::FakeHotKeyBackend desktop;
    ui::GuiApartment apartment;
    com::ComPtr<TestOptionsEditor> editor = TestOptionsEditor::Create();

private:
    desktop::HotKeyBackend* previous_;
};

TEST_F(OptionsCommands, TheSheetLetsTheHotKeyGoAndOKOrCancelRegistersItFromThePreferences)
{
    struct Case {
        const char* what;
        QDialogButtonBox::StandardButton button;
        std::vector<std::uint16_t> registeredAfter;
    };
    // The high byte holds modifiers (1 Shift, 2 Ctrl, 4 Alt) and the low byte the key, so 0x0651
    // is Ctrl+Alt+Q and 0x0448 is Alt+H.
    const Case cases[] = {
        {"Cancel restores the stored key", QDialogButtonBox::Cancel, {0x0651}},
        {"OK takes the key chosen", QDialogButtonBox::Ok, {0x0448}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlancePrefFile().Set(kUseHotKey, true);
        GlancePrefFile().Set(kHotKey, 0x0651);
        // A new window is needed in each round, because the key is expected to be registered from
        // the preferences stored just above.
        window.reset();
        Window();
        ASSERT_EQ(desktop.Registered(), std::vector<std::uint16_t>{0x0651});
        // Starts with a dummy entry, so finding it empty later proves both that the work ran and
        // that no key was registered then.
        std::vector<std::uint16_t> registeredMeanwhile{1};
        bool flagMeanwhile = false;
        WhileTheSheetShows([&](ConfigDialog& sheet) {
            registeredMeanwhile = desktop.Registered();
            flagMeanwhile = window->InSettingsSheet();
            // The page is shown before its key is set, since a page that was never shown does not
            // save on OK.
            sheet.SetActivePage(2);
            static_cast<HotKeyOptionsPage*>(sheet.GetPage(2))->SetHotKey(0x0448);
            Press(sheet, c.button);
        });
        // Returns only after the sheet has closed, which keeps the references captured above valid
        // and lets the checks below see the final state.
        EXPECT_TRUE(ui::RunCommand(Route(), ID_OPTIONS, ui::CommandSource::Menu));
        EXPECT_TRUE(registeredMeanwhile.empty());
        EXPECT_TRUE(flagMeanwhile);
        EXPECT_FALSE(window->InSettingsSheet());
        EXPECT_EQ(desktop.Registered(), c.registeredAfter);
        EXPECT_TRUE(alerts.shown.empty());
    }
}

TEST_F(OptionsCommands, WithoutAnInstalledEditorTheOptionsCommandsSaySo)
{
    for (unsigned command : {ID_TRANSLATION_OPTIONS, ID_SHOW_DICTIONARIES}) {
        SCOPED_TRACE(command);
        // Cleared in each round so that the count of one belongs to this command alone.
        alerts.shown.clear();
        EXPECT_TRUE(ui::RunCommand(Route(), command, ui::CommandSource::Menu));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, kNoOptionsText);
        EXPECT_TRUE(window->Frame()->isEnabled());
    }
}

TEST_F(OptionsCommands, TheOptionsCommandsOpenTheEditorOnTheCurrentStyleAndStoreAChange)
{
    const auto served = ServeEditorHere();
    engine->preferences->countsChanges = true;
    struct Case {
        unsigned command;
        std::vector<std::u16string> panels;
        bool changes;
    };
    const Case cases[] = {{ID_TRANSLATION_OPTIONS, {}, true}, {ID_SHOW_DICTIONARIES, {u"DictionariesPanel"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Both rounds share one editor, whose records would otherwise add up.
        editor->panels.clear();
        editor->shownModeless.clear();
        // Plays the user while the editor shows: changes a value if the case asks for it, then
        // reports the dialog as finished. It captures `c` by reference and is replaced in each
        // round.
        editor->whenShown = [&](const TestOptionsEditor::Showing& showing) {
            EXPECT_FALSE(window->Frame()->isEnabled());
            if (c.changes) {
                com::ComPtr<ITranslationPreferences2> values;
                ASSERT_EQ(editor->editing->QueryInterface(IID_ITranslationPreferences2, values.ReleaseAndGetVoidAddress()),
                          S_OK);
                values->put_Preference(com::Bstr(u"Register").Get(), com::Bstr(u"polite").Get());
            }
            com::ComPtr<IPreferencesEditorNotifier> notifier;
            ASSERT_EQ(showing.notifier->QueryInterface(IID_IPreferencesEditorNotifier, notifier.ReleaseAndGetVoidAddress()),
                      S_OK);
            notifier->NoteShowPreferencesDialogFinished(nullptr);
        };
        EXPECT_TRUE(ui::RunCommand(Route(), c.command, ui::CommandSource::Menu));
        EXPECT_TRUE(alerts.shown.empty()) << (alerts.shown.empty() ? "" : QString::fromStdU16String(alerts.shown[0].text).toStdString());
        EXPECT_EQ(editor->panels, c.panels);
        ASSERT_EQ(editor->shownModeless.size(), 1u);
        EXPECT_EQ(editor->shownModeless[0].styleName, u"Default");
        EXPECT_TRUE(window->Frame()->isEnabled());
    }
    // Asks the window, not the editor, so the value found was really stored. The second round
    // changed nothing and must not have undone it.
    const com::ComPtr<IDispatch> stored = window->GetOptionPreferences("", FakeSpecification());
    com::ComPtr<ITranslationPreferences2> values;
    ASSERT_EQ(stored->QueryInterface(IID_ITranslationPreferences2, values.ReleaseAndGetVoidAddress()), S_OK);
    com::Bstr value;
    EXPECT_EQ(values->get_Preference(com::Bstr(u"Register").Get(), value.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(value.String(), u"polite") << "the changed style is stored";
}

// Repeats the editing across a process boundary, with the editor running in the program at
// OPTIONS_EDITOR_PATH.
class OptionsEditorInItsOwnProgram : public OptionsCommands {
protected:
    void SetUp() override
    {
        // As the program does: the objects it hands to other programs are described.
        com::RegisterInterfaceDescriptions(GlanceLib::Library);
        locatorState.engines[0].preferencesEditorProgID = testing::kOptionsEditorProgID;
        // Registered as a local server, so creating the class starts that program instead of
        // loading code here.
        const com::ClassRegistration registration{testing::kOptionsEditorClass, testing::kOptionsEditorProgID, {},
                                                  u"test", u"LocalServer32", OPTIONS_EDITOR_PATH, {}, {}};
        ASSERT_EQ(com::RegisterClass(registration), S_OK);
    }
};

TEST_F(OptionsEditorInItsOwnProgram, EditingAStyleAnswersWhetherTheEditorChangedIt)
{
    struct Case {
        const char* style;
        bool changed;
    };
    // The program compares the style name it is shown with "Changed". On a match it writes
    // ChangedByEditor, giving a count of 1 and the answer true; "Formal" gives 0 and false.
    const Case cases[] = {{"Changed", true}, {"Formal", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
        preferences->countsChanges = true;
        // The program closes its dialog from another thread after the show call has returned, so
        // this call has to wait for the notifier before it can answer.
        EXPECT_EQ(Window().EditOptionPreferences(c.style, FakeSpecification(),
                                                 client::testing::AsDispatch(preferences).Get(), nullptr),
                  c.changed);
        EXPECT_EQ(preferences->values.count(u"ChangedByEditor"), c.changed ? 1u : 0u);
        EXPECT_TRUE(window->Frame()->isEnabled());
    }
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace quick
