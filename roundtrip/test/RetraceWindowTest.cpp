/*
 * Drives real windows of the program through the shared fixture and checks what they show, store
 * and send to the fake engine. A client's window and the user's window are compared, since they
 * differ in where they take their settings from and in what they save. Time moves when a test
 * advances the clock, hot keys come from a fake backend, and modal dialogs are answered by a timer
 * queued before they open. Preferences that a window should start from are written before its
 * object is made.
 */
#include "roundtrip/test/RetraceFixture.h"

#include "roundtrip/RetraceAboutDlg.h"
#include "roundtrip/RetracePrefFile.h"
#include "roundtrip/test/RegistryDump.h"

#include "client/engine/test/ServedClass.h"
#include "common/interfaces/SelectionGrabberLib.h"
#include "platform/desktop/GlobalHotKey.h"

#include "platform/com/Bstr.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace roundtrip {
namespace {

using testing::RetraceFixture;

class RetraceWindowTest : public RetraceFixture {};

TEST_F(RetraceWindowTest, AClientsWindowStartsBareAndTheUsersFromItsPreferences)
{
    // Written before either object is made. The splitter value is the telling one: the client's
    // row expects true although false is stored, so a client's window does not take it from here,
    // while the user's window does.
    RetracePrefFile prefs;
    prefs.Set(quick::kShowMenuBar, false);
    prefs.Set(quick::kShowStatusBar, false);
    prefs.Set(quick::kUseSplitterHandV, false);
    struct Case {
        bool forUser;
        bool statusBar, menuBar, splitterHandV, contextMenu, correspondence;
    };
    for (const Case& expected : {Case{false, false, false, true, false, false}, Case{true, false, false, false, true, true}}) {
        SCOPED_TRACE(expected.forUser ? "the user's window" : "a client's window");
        RetraceApplication& object = NewObject(expected.forUser);
        MainWindow& window = object.Window();
        window.CreateFrame();
        EXPECT_EQ(window.IsStandAlone(), expected.forUser);
        EXPECT_EQ(window.GetShowStatusBar(), expected.statusBar);
        EXPECT_EQ(window.GetShowMenuBar(), expected.menuBar);
        EXPECT_EQ(window.GetUseSplitterHandV(), expected.splitterHandV);
        EXPECT_EQ(window.UsesSideBySidePanes(), expected.splitterHandV);
        EXPECT_EQ(window.showContextMenu, expected.contextMenu);
        EXPECT_EQ(window.ShowCorrespondence(), expected.correspondence);
        EXPECT_FALSE(window.GetSrcFromClipboard());
        EXPECT_FALSE(window.GetTranslationPaneOnly());
        EXPECT_FALSE(window.GetAppFloats());
        EXPECT_TRUE(window.showSysMenu);
        EXPECT_TRUE(window.allowSourceInput);
        EXPECT_FALSE(window.HotKeyRegistered());
        // Fonts are watched for both kinds of window, the engine options just for the user's.
        EXPECT_EQ(window.FontWatcher().IsWatching(), true);
        EXPECT_EQ(window.EngineOptionsWatcher().IsWatching(), expected.forUser);
    }
}

TEST_F(RetraceWindowTest, TheUsersWindowTakesItsCaptionFromTheProductTitleAndAClientsFromTheClient)
{
    RetraceApplication& user = NewObject(true);
    user.Window().CreateFrame();
    EXPECT_EQ(user.Window().Frame()->windowTitle(), QStringLiteral("Quillmark Retrace"));
    RetraceApplication& client = NewObject();
    com::Bstr title(u"Editor – back translation");
    // The title is given before the parent, so the frame must pick up a caption that was set
    // earlier. No CreateFrame call is made for the client; its frame is ready once
    // put_ParentWindow(0) has returned.
    ASSERT_EQ(client.put_WindowTitle(title.Get()), S_OK);
    ASSERT_EQ(client.put_ParentWindow(0), S_OK);
    EXPECT_EQ(client.Window().Frame()->windowTitle(), QStringLiteral("Editor – back translation"));
}

TEST_F(RetraceWindowTest, TheUsersWindowWritesItsSettingsUnderTheProgramsKeyOnly)
{
    RetraceApplication& user = NewObject(true);
    MainWindow& window = user.Window();
    window.CreateFrame();
    // The setters differ in what they store: SetTranslationPaneOnly(true) is kept inverted, as
    // kShowSrcWindow false, which is why that expectation below is false.
    window.SetSrcFromClipboard(true);
    window.SetShowStatusBar(false);
    window.SetTranslationPaneOnly(true);
    window.SetShowMenuBar(false);
    window.SetAppFloats(true);
    window.Frame()->show();
    // The last two numbers are the width and height expected back from the preferences, 350 and
    // 260. HideAndSavePlacement has to come after this, as it stores the size the frame has at
    // that moment.
    window.Frame()->setGeometry(30, 40, 350, 260);
    window.HideAndSavePlacement();
    RetracePrefFile prefs;
    EXPECT_TRUE(prefs.Get(quick::kSrcFromClipboard));
    EXPECT_FALSE(prefs.Get(quick::kShowStatusBar));
    EXPECT_FALSE(prefs.Get(quick::kShowSrcWindow));
    EXPECT_FALSE(prefs.Get(quick::kShowMenuBar));
    EXPECT_TRUE(prefs.Get(quick::kAppFloats));
    EXPECT_EQ(prefs.Get(quick::kMainWindowWidth), 350);
    EXPECT_EQ(prefs.Get(quick::kMainWindowHeight), 260);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\Glance"));
}

// The dictionaries of the preferences: the engine refuses those ending in ".bad".
class DictionaryCheckTest : public RetraceWindowTest {
protected:
    // Alerts recorded while the window is being set up are cleared last, so a test sees just those
    // its own validation causes. The fixture's list keeps the object, so the reference stays good
    // for the whole test.
    MainWindow& WindowWithEngine()
    {
        RetraceApplication& object = NewObject();
        GiveEngine(object);
        object.put_ParentWindow(0);
        alerts.shown.clear();
        return object.Window();
    }

    com::ComPtr<client::testing::TestPreferences> Preferences(const std::vector<std::u16string>& names)
    {
        auto preferences = client::testing::TestPreferences::Create();
        // The key's last character is made from the index by adding it to '0', so a list may hold
        // at most ten names. The first name becomes Dictionary_0.
        for (std::size_t i = 0; i < names.size(); ++i)
            preferences->values[u"Dictionary_" + std::u16string(1, static_cast<char16_t>(u'0' + i))] = names[i];
        for (const std::u16string& name : names)
            if (name.ends_with(u".bad"))
                preferences->refusedDictionaries.insert(name);
        return preferences;
    }

    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> texts;
        for (const client::AlertContent& alert : alerts.shown) {
            // A non-fatal check, because a fatal one cannot be used in a function that returns a
            // value.
            EXPECT_EQ(alert.templateId, 302);
            texts.push_back(alert.text);
        }
        return texts;
    }
};

TEST_F(DictionaryCheckTest, ThePreferencesInUseLoseEachRefusedDictionaryWithOneAlertApiece)
{
    MainWindow& window = WindowWithEngine();
    const com::ComPtr<client::testing::TestPreferences> preferences =
        Preferences({u"file:///builtin://Base.sys", u"file:///home/u/Gone.bad", u"My.user", u"builtin://Broken.bad"});
    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(preferences->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress()), S_OK);
    // This assignment makes the object the preferences in use. The next test leaves it out and
    // gets neither alerts nor removals for a refused name.
    window.Suite().preferences = dispatch;
    window.ValidatePreferences(dispatch.Get());
    EXPECT_THAT(Texts(), ::testing::ElementsAre(
                             u"Attempt to load dictionary home/u/Gone.bad failed. It is damaged or missing.",
                             u"Attempt to load dictionary Broken.bad failed. It is damaged or missing."));
    // Names 1 and 3 of the four are refused and the rest close up: Base.sys keeps place 0, My.user
    // moves from 2 to 1, and place 2 reads empty. Alerts come in the order of the list.
    EXPECT_EQ(preferences->values[u"Dictionary_0"], u"file:///builtin://Base.sys");
    EXPECT_EQ(preferences->values[u"Dictionary_1"], u"My.user");
    EXPECT_EQ(preferences->values[u"Dictionary_2"], u"");
    EXPECT_EQ(preferences->values[u"HTML"], u"0");
    EXPECT_EQ(preferences->values[u"SGML"], u"0");
}

TEST_F(DictionaryCheckTest, OtherPreferencesKeepTheirDictionariesAndShowNothing)
{
    MainWindow& window = WindowWithEngine();
    const com::ComPtr<client::testing::TestPreferences> preferences = Preferences({u"A.sys", u"B.bad"});
    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(preferences->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress()), S_OK);
    window.ValidatePreferences(dispatch.Get());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(preferences->values[u"Dictionary_1"], u"B.bad");
    // Both values are "0" here as well, so this part of the result does not depend on the
    // preferences being in use.
    EXPECT_EQ(preferences->values[u"HTML"], u"0");
    EXPECT_EQ(preferences->values[u"SGML"], u"0");
}

TEST_F(DictionaryCheckTest, AFailingValidationIsThrownAndPreferencesWithoutTheInterfaceAreRefused)
{
    MainWindow& window = WindowWithEngine();
    const com::ComPtr<client::testing::TestPreferences> preferences = Preferences({u"A.sys"});
    preferences->validateResult = E_UNEXPECTED;
    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(preferences->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress()), S_OK);
    // EXPECT_THROW compares just the type, and HRESULT is a plain integer type. The inner handler
    // therefore checks the code itself and throws again, so that the outer check still sees the
    // exception.
    EXPECT_THROW(
        try { window.ValidatePreferences(dispatch.Get()); } catch (HRESULT hr) {
            EXPECT_EQ(hr, E_UNEXPECTED);
            throw;
        },
        HRESULT);
    // An object that is no preferences object at all.
    com::ComPtr<IDispatch> bareDispatch;
    // The fake engine serves as the wrong object: it answers IDispatch, so the call gets past that
    // point, but not the interface of preferences.
    ASSERT_EQ(engine->QueryInterface(IID_IDispatch, bareDispatch.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_THROW(
        try { window.ValidatePreferences(bareDispatch.Get()); } catch (HRESULT hr) {
            EXPECT_EQ(hr, E_NOINTERFACE);
            throw;
        },
        HRESULT);
}

TEST_F(RetraceWindowTest, ClosingHidesTheWindowAndOnlyTheUsersResidentWindowSkipsSavingItsPlace)
{
    RetraceApplication& client = NewObject();
    ASSERT_EQ(client.put_ParentWindow(0), S_OK);
    client.Window().Frame()->show();
    client.Window().OnClose();
    EXPECT_FALSE(client.Window().Frame()->isVisible());
    // A client's window must leave the stored width alone. Either the key was never made or the
    // width still equals its default; the key is tested first, so a missing one ends the check.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\Retrace\\Preferences") &&
                 RetracePrefFile().Get(quick::kMainWindowWidth) != quick::kMainWindowWidth.defaultValue);

    // 333 is stored beforehand and the frame is then resized to 410, so the value read back tells
    // whether closing saved. The ordinary window leaves 410, the resident one 333. Residence is
    // taken back at the end of its pass.
    for (const bool resident : {false, true}) {
        SCOPED_TRACE(resident ? "resident" : "not resident");
        RetracePrefFile().Set(quick::kMainWindowWidth, 333);
        RetraceApplication& user = NewObject(true);
        user.Window().CreateFrame();
        if (resident)
            user.SetResident(true, false, true);
        user.Window().Frame()->show();
        user.Window().Frame()->resize(410, 300);
        user.Window().OnClose();
        EXPECT_FALSE(user.Window().Frame()->isVisible());
        EXPECT_EQ(RetracePrefFile().Get(quick::kMainWindowWidth), resident ? 333 : 410);
        if (resident)
            user.SetResident(false, false, true);
    }
}

// A selection grabber that answers a text the test chooses.
class FakeSelectionGrabber final : public com::ComObject<FakeSelectionGrabber, ISelectionGrabber> {
public:
    explicit FakeSelectionGrabber(std::u16string selection) : selection_(std::move(selection)) {}
    // Ownership of the string passes to the caller: Detach gives up the wrapper's hold, so its
    // destructor does not free what was just returned.
    HRESULT GetFrontmostWindowSelection(BSTR* theSelection) override
    {
        *theSelection = com::Bstr(selection_).Detach();
        return S_OK;
    }

private:
    std::u16string selection_;
};

// Puts a fake hot key backend in place of the current one for the length of a test and stores a
// hot key that is switched on, so a user's window registers it with the fake.
class HotKeyWindowTest : public RetraceWindowTest {
protected:
    // The fake is declared before previous_ and so is already constructed when its address is
    // handed over. The backend it replaces is kept for the destructor.
    HotKeyWindowTest() : previous_(desktop::SetHotKeyBackend(&desktop))
    {
        RetracePrefFile prefs;
        prefs.Set(quick::kUseHotKey, true);
        prefs.Set(quick::kHotKey, kKey);
    }
    ~HotKeyWindowTest() override
    {
        // Runs before the base class's destructor. The fixture's references to the windows'
        // objects are dropped while the fake is still installed, and the earlier backend returns
        // after that.
        objects.clear();
        desktop::SetHotKeyBackend(previous_);
    }

    MainWindow& UserWindowWithEngine()
    {
        RetraceApplication& user = NewObject(true);
        GiveEngine(user);
        user.Window().CreateFrame();
        return user.Window();
    }

    static constexpr std::uint16_t kKey = 0x0651;
    desktop::FakeHotKeyBackend desktop;

private:
    desktop::HotKeyBackend* previous_;
};

TEST_F(HotKeyWindowTest, ThePressFillsTheSourceAtOnceAndTheTranslationWaitsForTheTypingDelay)
{
    client::testing::ServedClass grabber(u"SelectionGrabber.Application", SelectionGrabberLib::CLSID_SelectionGrabber, [] {
        // The cast picks one interface to convert from. The returned pointer takes its own
        // reference before the temporary from Create is destroyed, so the grabber outlives this
        // expression.
        return com::ComPtr<IUnknown>(static_cast<ISelectionGrabber*>(FakeSelectionGrabber::Create(u"Red fox.").Get()));
    });
    MainWindow& window = UserWindowWithEngine();
    ASSERT_EQ(desktop.Registered(), std::vector<std::uint16_t>{kKey});
    // Hidden first, so that being visible later can be put down to the key press.
    window.Frame()->hide();
    const std::size_t before = engine->translations.size();
    ASSERT_TRUE(desktop.Press(kKey));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.Frame()->isVisible());
    EXPECT_EQ(window.GetSourceText(), u"Red fox.");
    EXPECT_EQ(engine->translations.size(), before) << "translated before the typing delay";
    EXPECT_TRUE(window.TranslationPending());
    // The delay is left at its default in this test. One tick short of it, idle passes must not
    // translate; the single tick added next reaches the delay exactly and must give one
    // translation.
    now += quick::kTickCount.defaultValue - 1;
    Idle(window);
    EXPECT_EQ(engine->translations.size(), before) << "translated before the typing delay";
    now += 1;
    Idle(window);
    // Fatal on failure, because the next line takes the last element and the list might be empty.
    ASSERT_EQ(engine->translations.size(), before + 1);
    EXPECT_EQ(engine->translations.back().ReadAll().front(), u"Red fox.");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(HotKeyWindowTest, APressWithoutTheGrabberShowsTheWindowAndTellsTheGrabberIsMissing)
{
    // No grabber class is served in this test, so the press has nothing to ask for a selection.
    // The window must still appear, and the earlier source text must survive.
    MainWindow& window = UserWindowWithEngine();
    window.SetSourceText(u"Kept.");
    window.Frame()->hide();
    ASSERT_TRUE(desktop.Press(kKey));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.Frame()->isVisible());
    EXPECT_EQ(window.GetSourceText(), u"Kept.");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_EQ(alerts.shown[0].text, u"The Selection Grabber application was not found.");
}

struct SheetCase {
    int language;
    QString caption;
};

void PrintTo(const SheetCase& c, std::ostream* out)
{
    *out << "language " << c.language;
}

// Takes the parameter through WithParamInterface, since the base already derives from the
// library's Test class and TestWithParam would bring in a second one.
class OptionsSheetWindowTest : public HotKeyWindowTest, public ::testing::WithParamInterface<SheetCase> {
protected:
    // Every setting of the sheet's pages as the program reads it.
    static std::vector<std::int32_t> Settings()
    {
        RetracePrefFile prefs;
        // Switches become 0 or 1 and share one list with the numbers, so a single comparison
        // covers them. The order identifies a difference: index 11 is kUseHotKey and index 13
        // kHotKey.
        std::vector<std::int32_t> values;
        for (const quick::BoolPreference& preference :
             {quick::kAppFloats, quick::kSrcFromClipboard, quick::kShowStatusBar, quick::kShowSrcWindow,
              quick::kShowMenuBar, quick::kAutoTranslate, quick::kBringAppToFront, quick::kAllowSmartCutAndPaste,
              quick::kAllowDragAndDropOfText, quick::kTaskBarIcon, quick::kWindowPinned, quick::kUseHotKey,
              quick::kUseSplitterHandV})
            values.push_back(prefs.Get(preference) ? 1 : 0);
        for (const quick::IntPreference& preference : {quick::kHotKey, quick::kTickCount, quick::kAutoResizeCommand})
            values.push_back(prefs.Get(preference));
        return values;
    }
};

TEST_P(OptionsSheetWindowTest, TheSheetIsTitledForTheProgramAndCancelKeepsTheHotKeyAndThePreferences)
{
    client::testing::LanguageScope language{GetParam().language};
    MainWindow& window = UserWindowWithEngine();
    const std::vector<std::int32_t> before = Settings();
    QString caption;
    std::vector<std::uint16_t> registeredWhileOpen;
    bool open = false;
    // Queued before the sheet opens, because ShowSettingsSheet does not return until the sheet is
    // closed. The timer fires in the sheet's own event loop, notes the state while it is open and
    // then cancels it.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                caption = dialog->windowTitle();
                registeredWhileOpen = desktop.Registered();
                open = window.InSettingsSheet();
                dialog->reject();
            }
        }
    });
    window.ShowSettingsSheet(-1);
    EXPECT_EQ(caption, GetParam().caption);
    // Stays false if the timer found no visible dialog, so an empty caption cannot be mistaken for
    // a sheet that was really open.
    EXPECT_TRUE(open);
    EXPECT_EQ(registeredWhileOpen, std::vector<std::uint16_t>{kKey}) << "the hot key was let go while the sheet was open";
    EXPECT_EQ(desktop.Registered(), std::vector<std::uint16_t>{kKey});
    EXPECT_FALSE(window.InSettingsSheet());
    EXPECT_EQ(Settings(), before) << "the cancelled sheet changed a setting";
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsSheetWindowTest,
                         ::testing::Values(SheetCase{0, QStringLiteral("Settings for Retrace")},
                                           SheetCase{1, QStringLiteral("rivoの環境設定")},
                                           SheetCase{2, QStringLiteral("Preferencias para Retrace")}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             return std::string(info.param.language == 0   ? "English"
                                                : info.param.language == 1 ? "Japanese"
                                                                           : "Spanish");
                         });

struct AboutCase {
    int language;
    QString version;
    QString productLine;
};

void PrintTo(const AboutCase& c, std::ostream* out)
{
    *out << "language " << c.language << " version " << c.version.toStdString();
}

// The application version belongs to the whole process, so it is saved before the test body
// changes it and put back afterwards for the tests that follow.
class AboutBoxTest : public RetraceWindowTest, public ::testing::WithParamInterface<AboutCase> {
protected:
    AboutBoxTest() : savedVersion_(QCoreApplication::applicationVersion()) {}
    ~AboutBoxTest() override { QCoreApplication::setApplicationVersion(savedVersion_); }

private:
    QString savedVersion_;
};

TEST_P(AboutBoxTest, TheOneJapaneseDialogShowsTheProductLineWithTheVersion)
{
    const AboutCase& c = GetParam();
    client::testing::LanguageScope language{c.language};
    QCoreApplication::setApplicationVersion(c.version);
    RetraceApplication& user = NewObject(true);
    user.Window().CreateFrame();
    QString caption;
    QString productLine;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Looks for the platform's dialog class instead of QDialog, because reading an item's
            // text by its identifier and ending the dialog with a result are done through it.
            if (auto* dialog = qobject_cast<ui::Dialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                caption = dialog->windowTitle();
                productLine = dialog->GetDlgItemText(IDC_RETRACE_ABOUT_PRODUCT_LINE);
                dialog->EndDialog(1);
            }
        }
    });
    // Sent as a menu command along the frame's route, so the routing is tested together with the
    // box. The call returns once the timer has ended the dialog, which is why the texts can be
    // checked right after it.
    ui::RunCommand(user.Window().Frame()->Route(), quick::ID_APP_ABOUT, ui::CommandSource::Menu);
    EXPECT_EQ(caption, QStringLiteral("バージョン情報"));
    EXPECT_EQ(productLine, c.productLine);
}

// The first three rows differ in language alone and expect the same line. With an empty version
// the parentheses and the space before them go too, leaving no "()" at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AboutBoxTest,
    ::testing::Values(AboutCase{0, QStringLiteral("4.0.0"), QStringLiteral("Quillmark K MAX [英×日] (4.0.0)")},
                      AboutCase{1, QStringLiteral("4.0.0"), QStringLiteral("Quillmark K MAX [英×日] (4.0.0)")},
                      AboutCase{2, QStringLiteral("4.0.0"), QStringLiteral("Quillmark K MAX [英×日] (4.0.0)")},
                      AboutCase{0, QString(), QStringLiteral("Quillmark K MAX [英×日]")}),
    [](const ::testing::TestParamInfo<AboutCase>& info) {
        // Language 0 occurs twice, so the version part is needed to keep the names apart:
        // EnglishWithVersion and EnglishWithoutVersion.
        return std::string(info.param.language == 0 ? "English" : info.param.language == 1 ? "Japanese" : "Spanish") +
               (info.param.version.isEmpty() ? "WithoutVersion" : "WithVersion");
    });

} // namespace
} // namespace roundtrip
