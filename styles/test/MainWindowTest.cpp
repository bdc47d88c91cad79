// The main window offscreen over a locator and two scripted engines served in this process:
// the tree of the current pair's styles, the refresh after another writer changed them, the
// selection requests, and New, Rename, Delete and User data on the selected style.
#include "styles/MainWindow.h"

#include "client/engine/StyleTemplateFile.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/engine/widgets/EngineChooserStatusBar.h"
#include "client/framework/AppBase.h"
#include "client/framework/CAboutDlg.h"
#include "client/framework/ComServer.h"
#include "client/engine/CompanionInterfaces.h"
#include "client/engine/test/ServedClass.h"
#include "common/services/EngineClientErrors.h"
#include "platform/ui/Guard.h"
#include "client/framework/test/AlertCapture.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/prefs/PrefFile.h"
#include "common/prefs/RegistryValues.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBar.h"
#include "client/engine/widgets/NewOptionStyleDlg.h"
#include "client/engine/widgets/OptionChooserButton.h"
#include "platform/base/test/FileSizeLimit.h"
#include "platform/base/test/TempFolder.h"
#include "platform/storage/CompoundFile.h"
#include "styles/ChooseV3StyleDlg.h"
#include "styles/ExportTime.h"
#include "styles/OverwriteOrNewDialog.h"
#include "styles/RenOptionStyleDlg.h"
#include "styles/StyleFileDialogs.h"
#include "styles/StyleCommands.h"
#include "styles/TranslationStyleManagerApplication.h"
#include "styles/XQUserDataDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QUrl>

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace styles {
namespace {

using client::testing::AlertCapture;
using client::testing::LanguageScope;
using client::testing::TestEngine;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;
using ::testing::ElementsAre;

// An upper bound for the polling loops, not a delay: each loop leaves as soon as its condition
// holds, so a passing run seldom comes near it.
constexpr int kPatienceMs = 20000;
// The engine's name and version as the fixture gives them to the locator, joined by a space:
// "Engine English to Japanese" and "1". Styles are stored under this text, so a change on one side
// only would leave the window with no styles.
constexpr const char* kEJEngine = "Engine English to Japanese 1";
constexpr const char* kJEEngine = "Engine Japanese to English 1";

// Stores a style that holds the single preference "Register", so a test can tell by that one value
// which style it reads back. An empty name writes the default style.
void Store(const std::string& engine, const std::string& name, std::u16string_view registerValue)
{
    const com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = {{u"Register", std::u16string(registerValue)}};
    client::WriteTranslationStyle(engine, name, static_cast<ITranslationPreferences2*>(preferences.Get()));
}

QStringList StyleTexts(TranslationStyleManagerView& view)
{
    // A tree without exactly one root gives an empty list, so the caller's comparison fails with a
    // readable difference and no absent root item is touched. The texts come in tree order with
    // the default style among them.
    QStringList texts;
    if (view.topLevelItemCount() == 1)
        for (int index = 0; index < view.topLevelItem(0)->childCount(); ++index)
            texts << view.topLevelItem(0)->child(index)->text(0);
    return texts;
}

// The values of the style as stored.
std::map<std::u16string, std::u16string> StoredValues(const std::string& engine, const std::string& name)
{
    // Reading into a new object shows what the store holds, not what some object of the window
    // still has in memory.
    const com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    client::ReadTranslationStyle(engine, name, static_cast<ITranslationPreferences2*>(preferences.Get()));
    return preferences->values;
}

// A style template: a compound file whose "CONTENTS" holds the preferences' image.
void WriteTemplate(const std::filesystem::path& path, std::string_view contents)
{
    // The streams of a compound file are opened for exclusive sharing, and the create flag
    // replaces a file of the same name.
    com::ComPtr<IStorage> storage =
        storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    // A fatal assertion leaves just the function it stands in and needs that function to return
    // void. This helper therefore returns nothing, and its caller goes on after a failure here.
    ASSERT_TRUE(storage);
    com::ComPtr<IStream> written;
    ASSERT_EQ(storage->CreateStream(u"CONTENTS", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                    written.ReleaseAndGetAddressOf()),
              S_OK);
    ULONG count = 0;
    ASSERT_EQ(written->Write(contents.data(), static_cast<ULONG>(contents.size()), &count), S_OK);
    // The stream is let go before the storage commits, so nothing holds the contents open when the
    // file is finished.
    written.Reset();
    ASSERT_EQ(storage->Commit(0), S_OK);
}

// Points the English to Japanese template folder at the given one, creating the key if it is
// absent. Call it before New is run, because the dialog's template list is read from that folder.
void SetTemplateFolder(const std::filesystem::path& folder)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\EtoJ", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    const std::u16string value = folder.u16string();
    // The size of a registry text is in bytes and counts the closing zero: a path of 6 UTF-16
    // units gives (6 + 1) * 2 = 14 bytes.
    RegSetValueExW(opened, u"InstallFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * 2));
    RegCloseKey(opened);
}

// Runs `use` on the new-style dialog once it is shown.
void WhenNewStyleDialogShown(std::function<void(client::NewOptionStyleDlg&)> use)
{
    // Queue this before running the command: the command does not return until its dialog closes,
    // so the timer has to fire inside the dialog's own event loop. For the same reason `use` may
    // hold references to the test's locals, which outlive the command.
    QTimer::singleShot(0, [use = std::move(use)] {
        auto* dialog = dynamic_cast<client::NewOptionStyleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        use(*dialog);
        // A callback that only looks at the dialog leaves it open, and so does one that a failed
        // assertion cut short. Cancelling here lets the waiting command return; otherwise the test
        // would hang.
        if (dialog->isVisible())
            dialog->EndDialog(ui::IDCANCEL);
    });
}

void TypeNewName(client::NewOptionStyleDlg& dialog, const QString& name)
{
    // Calls the OK handler directly, so the dialog's check of the name runs at once. A refused
    // name leaves the dialog open, and the helper can be called again with another one.
    qobject_cast<QLineEdit*>(dialog.GetDlgItem(1110))->setText(name);
    dialog.OnOK();
}

// Runs the events queued so far (posted selections among them).
void RunQueuedEvents()
{
    // The second pass takes what the handlers of the first one queued in turn. Deferred deletions
    // are not run by these calls, so code that needs a window gone sends those events itself.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The common ground of the tests: two engines behind a locator, a few stored styles, captured
// alerts and counted beeps. Nothing is opened until a test calls Open or goes through the applet,
// so derived fixtures and tests can still change the engines and the stored values first.
class StyleWindow : public ::testing::Test {
protected:
    // The members are built before this body runs, so the registry of the test is already in place
    // when Store writes the first style.
    StyleWindow()
    {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            throw std::runtime_error("the object layer cannot start");
        ej->dictionaryInformation = client::testing::TestDictionaryInformation::Create();
        // The User data test expects this name as the first entry of the dialog's file list.
        ej->dictionaryInformation->files[2] = {u"Legal.user"};
        locator.engines = {TestEngine(u"Engine English to Japanese", u"1", u"English to Japanese",
                                      client::testing::Starts(ej)),
                           TestEngine(u"Engine Japanese to English", u"1", u"Japanese to English",
                                      client::testing::Starts(je))};
        server = std::make_unique<client::testing::TestLocatorServer>(locator);
        // The empty name is the default style, which the tree shows as "Default". The Japanese to
        // English engine gets no such entry below, yet its tree shows "Default" all the same.
        Store(kEJEngine, "", u"plain");
        Store(kEJEngine, "Legal", u"formal");
        Store(kEJEngine, "Manual", u"short");
        Store(kJEEngine, "Legal", u"je");
        // The hook holds this fixture's address, so the destructor has to put the previous one
        // back before the counter goes.
        previousBeep_ = ui::SetBeepHook([this](unsigned) { ++beeps; });
    }
    // The order matters: first the hook, then the test's own window, then the queued work that may
    // still refer to windows, then the applet's window, and only after these the server and the
    // object layer they used.
    ~StyleWindow() override
    {
        ui::SetBeepHook(previousBeep_);
        window.reset();
        // The applet's window, closed or not, goes with the test, and so do the references
        // its hiding gives back.
        RunQueuedEvents();
        // Plain event processing leaves deferred deletions waiting, so they are sent by name here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // If the deferred deletion just above has taken the applet's window, the pointer is null
        // and the delete does nothing.
        delete TranslationStyleManagerApplication::Window();
        // The server ends while the object layer is still running.
        server.reset();
        CoUninitialize();
    }

    // Replaces the window of an earlier call. The new window is built before the old one is
    // destroyed, and references returned by earlier calls are dead afterwards, so a test that
    // opens twice must go on with the new reference.
    MainWindow& Open()
    {
        window = std::make_unique<MainWindow>(nullptr);
        window->CreateFrame();
        window->show();
        return *window;
    }

    // Waits until the window's idle pass has re-read the styles after a change.
    bool AwaitRefresh()
    {
        // Calls the idle pass by hand until it reports a re-read. A pass that finds no change
        // gives false, so true means the tree now shows the stored state, and false here means
        // that the time ran out.
        const QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired()) {
            // The 50 caps the time spent on pending events and is no wait: with an empty queue the
            // call returns at once and the loop goes round again.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (window->DoIdle())
                return true;
        }
        return false;
    }

    // Takes the name as the tree shows it. The default style is asked for as "Default", or by its
    // Japanese name in code page 932 bytes, although its stored name is empty. Gives false when
    // the view finds no such style.
    bool Select(const std::string& name)
    {
        return window->View().SelectStyle(name);
    }

    // English is the ground state of every test here. A test that needs another language puts its
    // own scope inside this one, with 1 for Japanese and 2 for Spanish.
    LanguageScope english{0};
    AlertCapture alerts;
    TestRegistry registry;
    client::testing::TestLocatorState locator;
    std::unique_ptr<client::testing::TestLocatorServer> server;
    // The tests keep these pointers to the objects the engines start with, so a flag set here
    // reaches the engine that the window talks to.
    com::ComPtr<TestTranslationEngine> ej = TestTranslationEngine::Create();
    com::ComPtr<TestTranslationEngine> je = TestTranslationEngine::Create();
    std::unique_ptr<MainWindow> window;
    // The beeps the program sounded.
    int beeps = 0;

private:
    ui::BeepHook previousBeep_;
};

// Nothing about the placement or the pair is stored yet, so size, position and pair are the
// built-in ones.
TEST_F(StyleWindow, FirstStartShowsTheEnglishToJapaneseStylesInA400By300Window)
{
    MainWindow& shown = Open();
    EXPECT_EQ(shown.size(), QSize(400, 300));
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Quillmark K MAX 2005 Translation Style Manager"));
    ASSERT_EQ(shown.View().topLevelItemCount(), 1);
    EXPECT_EQ(shown.View().topLevelItem(0)->text(0), QStringLiteral("English to Japanese"));
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal", "Manual"}));
    // Three, because the unnamed default style counts along with "Legal" and "Manual". The map is
    // keyed by stored name, so the default style sits under the empty text. The assertion also
    // guards the lookup below.
    ASSERT_EQ(shown.Styles().size(), 3u);
    EXPECT_EQ(client::ITranslationPreferences2Helper(shown.Styles().at("Legal").preferences.Get())
                  .GetPreference(u"Register"),
              u"formal");
}

TEST_F(StyleWindow, AnUnknownCurrentPairShowsEnglishToJapanese)
{
    {
        // This window is never shown. It only lends its preference file, so the value lands
        // exactly where the real window will look for it, and it is gone before that one opens.
        MainWindow prefs(nullptr);
        prefs.CreatePrefFile()->WriteString("CurrentLanguagePair", std::string_view("x"));
    }
    MainWindow& shown = Open();
    EXPECT_EQ(shown.GetCurrentLanguagePair(), "English to Japanese");
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal", "Manual"}));
}

TEST_F(StyleWindow, AStyleWrittenByAnotherWriterAppearsAtTheNextIdlePassInByteOrder)
{
    MainWindow& shown = Open();
    // Both writes go past the window, straight into the store, as another program's would. One
    // refresh has to pick up the two together.
    Store(kEJEngine, "Ab", u"new");
    Store(kEJEngine, "LEGAL2", u"new");
    ASSERT_TRUE(AwaitRefresh());
    // The names sort by byte: "LEGAL2" stands before "Legal" because "E" (0x45) is less than "e"
    // (0x65). "Default" does not take part in the sorting and stays on top, although "Ab" would
    // come before it.
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Ab", "LEGAL2", "Legal", "Manual"}));
    // The change is used up by the pass that read it, so a refresh does not repeat itself while
    // the store rests.
    EXPECT_FALSE(shown.DoIdle()) << "nothing more changed";
}

TEST_F(StyleWindow, ASelectionRequestSwitchesThePairAndSelectsTheStyleByItsNameInAnyCase)
{
    MainWindow& shown = Open();
    // A request takes three steps: it is noted, then applying it posts an event, and the switch
    // happens when that event runs. Checks made before RunQueuedEvents would still see the old
    // pair.
    shown.SetPendingSelection(0, "Japanese to English", "legal");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(shown.GetCurrentLanguagePair(), "Japanese to English");
    EXPECT_EQ(shown.View().topLevelItem(0)->text(0), QStringLiteral("Japanese to English"));
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal"}));
    EXPECT_EQ(shown.View().SelectedKind(), eStyleItemJEStyle);
    // The request said "legal". The name is matched without regard to case, and the view then
    // reports the spelling in the store.
    EXPECT_EQ(shown.View().SelectedStoredName(), "Legal");
    // An applied request is cleared, so running the queue again cannot repeat it.
    EXPECT_TRUE(shown.Pending().pair.empty());

    // The default style is found by its shown name, again in any case, and then reports its empty
    // stored name.
    shown.SetPendingSelection(0, "English to Japanese", "default");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(shown.View().SelectedKind(), eStyleItemEJStyle);
    EXPECT_EQ(shown.View().SelectedStoredName(), "");
}

TEST_F(StyleWindow, ARequestWhileTheWindowIsDisabledOrWithoutAPairOnlyBeeps)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Manual"));
    // A disabled window is what an open dialog leaves behind, so this stands for a request that
    // arrives while the program is busy.
    shown.setEnabled(false);
    shown.SetPendingSelection(2, "Japanese to English", "Legal");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(beeps, 1);
    // The refusal clears the code (2 becomes 0) and the pair, but not the style. The pair and the
    // selection of the window stay as they were.
    EXPECT_EQ(shown.Pending().code, 0);
    EXPECT_TRUE(shown.Pending().pair.empty());
    EXPECT_EQ(shown.Pending().style, "Legal") << "the style stays";
    EXPECT_EQ(shown.GetCurrentLanguagePair(), "English to Japanese");
    EXPECT_EQ(shown.View().SelectedStoredName(), "Manual");
    shown.setEnabled(true);
    // The window is enabled again, so this second beep has one cause only: the request names no
    // pair.
    shown.SetPendingSelection(0, "", "");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(shown.View().SelectedStoredName(), "Manual");
    // A request that can be applied is silent.
    shown.SetPendingSelection(0, "English to Japanese", "Legal");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(shown.View().SelectedStoredName(), "Legal");
}

TEST_F(StyleWindow, DeleteAnsweredNoKeepsTheStyleAndYesRemovesIt)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Manual"));
    // In this question answer 2 is No and answer 1, used further down, is Yes. The capture answers
    // at once, so the command returns without anybody clicking.
    alerts.answer = [](const client::AlertContent&) { return 2; };
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_DELETE, ui::CommandSource::Menu));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 310);
    EXPECT_EQ(alerts.shown[0].text, u"Delete option [ Manual ] style?");
    // The list of names leaves out the unnamed default style, which is why two names are expected
    // where the tree shows three. It is compared without regard to order.
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ::testing::UnorderedElementsAre("Legal", "Manual"));

    alerts.answer = [](const client::AlertContent&) { return 1; };
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_DELETE, ui::CommandSource::Menu));
    // The store has lost the style as soon as the command returns. The tree follows only at the
    // next idle pass, hence the wait before its texts are compared.
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ElementsAre("Legal"));
    ASSERT_TRUE(AwaitRefresh());
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal"}));
}

TEST_F(StyleWindow, TheDefaultStyleCanNeitherBeRenamedNorDeleted)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Default"));
    // False means that the command did not run. That no alert was shown proves that the refusal
    // comes before the question and not from an answer to it.
    EXPECT_FALSE(ui::RunCommand(shown.Route(), ID_STYLE_DELETE, ui::CommandSource::Menu));
    EXPECT_FALSE(ui::RunCommand(shown.Route(), ID_STYLE_RENAME, ui::CommandSource::Menu));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(StyleWindow, NewStoresACopyOfTheSelectedStyleUnderANameTheCheckAccepts)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Legal"));
    std::string offered;
    bool openAfterRefusal = false;
    WhenNewStyleDialogShown([&](client::NewOptionStyleDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("E to J New Style"));
        offered = dialog.OriginalStyle();
        // "Legal" is stored, so "LEGAL" must be refused: the check ignores case. The alert is
        // captured and returns at once, and the dialog has to be open still for the second name to
        // be typed.
        TypeNewName(dialog, QStringLiteral("LEGAL"));
        openAfterRefusal = dialog.isVisible();
        TypeNewName(dialog, QStringLiteral("Contracts"));
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_NEW, ui::CommandSource::Menu));
    EXPECT_EQ(offered, "Legal");
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_EQ(alerts.shown[0].text, u"This style is already exists.");
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ::testing::UnorderedElementsAre("Contracts", "Legal", "Manual"));
    // The whole maps are compared, so the copy must hold what "Legal" holds and nothing besides.
    EXPECT_EQ(StoredValues(kEJEngine, "Contracts"), StoredValues(kEJEngine, "Legal"));
    EXPECT_TRUE(shown.isEnabled());
    ASSERT_TRUE(AwaitRefresh());
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Contracts", "Legal", "Manual"}));
}

TEST_F(StyleWindow, NewFromTheRootStartsFromTheDefaultStyleAndCancelStoresNothing)
{
    MainWindow& shown = Open();
    // The root stands for the pair and is no style itself, so New falls back to the default style
    // as the one to copy.
    shown.View().setCurrentItem(shown.View().topLevelItem(0));
    // The expected answer is the empty text, so the variable starts with something else. Otherwise
    // a callback that never ran would pass unnoticed.
    std::string offered = "unset";
    // This callback leaves the dialog open, and the helper then cancels it. That is the cancelled
    // New whose result is checked next.
    WhenNewStyleDialogShown([&](client::NewOptionStyleDlg& dialog) { offered = dialog.OriginalStyle(); });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_NEW, ui::CommandSource::Menu));
    EXPECT_EQ(offered, "");
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ::testing::UnorderedElementsAre("Legal", "Manual"));

    WhenNewStyleDialogShown([&](client::NewOptionStyleDlg& dialog) { TypeNewName(dialog, QStringLiteral("Plain")); });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_NEW, ui::CommandSource::Menu));
    EXPECT_EQ(StoredValues(kEJEngine, "Plain"), StoredValues(kEJEngine, ""));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(StyleWindow, NewFromATemplateLoadsItAndADamagedOneMakesNoStyle)
{
    TempFolder folder;
    // A template's contents are lines of name=value, so the second file, whose line has no equals
    // sign, cannot be read. The first has its ending in capitals to show that the search ignores
    // case.
    WriteTemplate(folder / "X.WQPEJ", "Register=polite\n");
    WriteTemplate(folder / "damaged.wqpej", "no equals sign\n");
    SetTemplateFolder(folder.Path());
    ej->defaultsOfferStorage = true;
    MainWindow& shown = Open();
    // "Manual" has the register "short" and the template "polite", so the value read back at the
    // end tells which of the two the new style came from.
    ASSERT_TRUE(Select("Manual"));
    struct Case {
        const char* file;
        const char* name;
        bool made;
    };
    const Case cases[] = {{"X.WQPEJ", "FromTemplate", true}, {"damaged.wqpej", "FromDamaged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        alerts.shown.clear();
        WhenNewStyleDialogShown([&](client::NewOptionStyleDlg& dialog) {
            ASSERT_NE(dialog.Chooser(), nullptr);
            const std::vector<std::string>& files = dialog.Chooser()->TemplateFiles();
            // The list holds the files with the spelling they have on disk, so the comparison by
            // ending uses the exact name from the case.
            const auto found = std::find_if(files.begin(), files.end(),
                                            [&](const std::string& file) { return file.ends_with(c.file); });
            // A failed assertion leaves only this callback. The helper then cancels the dialog,
            // and the checks after the command still run.
            ASSERT_NE(found, files.end()) << "templates are found whatever the case of their ending";
            // The chooser takes a position in its own list of template files, which is why the
            // file is searched for first.
            dialog.Chooser()->ChooseTemplate(static_cast<int>(found - files.begin()));
            TypeNewName(dialog, QString::fromLatin1(c.name));
        });
        ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_NEW, ui::CommandSource::Menu));
        const std::vector<std::string> names = client::TranslationStyleNames(kEJEngine);
        // A damaged template has to be noticed before anything is written: the user gets the
        // alert, and no half-made style appears under the new name.
        EXPECT_EQ(std::find(names.begin(), names.end(), c.name) != names.end(), c.made);
        EXPECT_TRUE(shown.isEnabled());
        if (c.made) {
            EXPECT_TRUE(alerts.shown.empty());
            EXPECT_EQ(StoredValues(kEJEngine, c.name).at(u"Register"), u"polite");
        } else {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].templateId, 302);
            EXPECT_EQ(alerts.shown[0].text, u"The translation style file cannot be read.");
        }
    }
}

TEST_F(StyleWindow, NewWithTwentyStylesSaysMaxOverBeforeAnyDialog)
{
    // 17 styles on top of the default style, "Legal" and "Manual" make 20. The list of names at
    // the end has 19, since it leaves out the default style.
    for (int style = 1; style <= 17; ++style)
        Store(kEJEngine, "Style" + std::to_string(style), u"more");
    MainWindow& shown = Open();
    ASSERT_EQ(shown.Styles().size(), 20u);
    ASSERT_TRUE(Select("Legal"));
    bool dialogShown = false;
    // If the dialog did open, the command would wait for it without end. This timer closes it and
    // leaves a mark, so the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = dynamic_cast<ui::Dialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->EndDialog(ui::IDCANCEL);
        }
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_NEW, ui::CommandSource::Menu));
    // With no dialog the command runs no event loop of its own, so the timer is still waiting. It
    // has to fire here, while the variable it refers to exists.
    RunQueuedEvents();
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 302);
    EXPECT_EQ(alerts.shown[0].text, u"Max Over");
    EXPECT_EQ(client::TranslationStyleNames(kEJEngine).size(), 19u);
}

// An application object whose program lives in a folder of the test's.
class HelpApp : public client::AppBase {
public:
    bool StartApplication() override { return true; }
    // Help looks for its pages below this folder, so the test sets it before it runs the command.
    std::filesystem::path GetProgramFolder() override { return folder; }

    std::filesystem::path folder;
};

// Records the pages the program opens, for the object's span.
class RecordedPages {
public:
    RecordedPages()
    {
        // Returning true tells the program that the page was opened, so it has no failure to
        // report. The empty function in the destructor takes the opener away again, because it
        // holds this object's address.
        client::AppBase::SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~RecordedPages() { client::AppBase::SetUrlOpener({}); }
    // A copy would not be the object the opener writes to, and its destructor would take the
    // opener away from the one that is.
    RecordedPages(const RecordedPages&) = delete;
    RecordedPages& operator=(const RecordedPages&) = delete;

    std::vector<QUrl> opened;
};

TEST_F(StyleWindow, HelpOpensTheProgramsPagesInTheInterfaceLanguageFromTheMenuAndF1)
{
    client::testing::TestApplicationInfo info;
    HelpApp application;
    TempFolder folder;
    application.folder = folder.Path();
    // Pages exist for both languages, so the address that gets opened shows which language was
    // chosen and not merely which folder was there.
    for (const char* name : {"Quillmark Framework Test_E", "Quillmark Framework Test_J"}) {
        std::filesystem::create_directory(folder / name);
        std::ofstream(folder / name / "index.htm") << "<html></html>";
    }
    RecordedPages pages;
    MainWindow& shown = Open();
    EXPECT_TRUE(ui::RunCommand(shown.Route(), 57670, ui::CommandSource::Menu));
    QAction* f1 = nullptr;
    // The key is found by its shortcut among the window's actions, which is also how a real key
    // press would reach the command.
    for (QAction* action : shown.actions())
        f1 = action->shortcut() == QKeySequence(Qt::Key_F1) ? action : f1;
    ASSERT_NE(f1, nullptr) << "F1 is no key of the window";
    {
        // The window was built in English. The Japanese page is expected all the same, because the
        // language is looked up when the command runs.
        LanguageScope japanese(1);
        f1->trigger();
    }
    const auto page = [&](const char* name) {
        return QUrl::fromLocalFile(QString::fromStdString((folder / name / "index.htm").string()));
    };
    // Comparing the whole list also shows that each command opened exactly one page, the menu's
    // first and the key's second.
    EXPECT_EQ(pages.opened, (std::vector<QUrl>{page("Quillmark Framework Test_E"), page("Quillmark Framework Test_J")}));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(StyleWindow, RenameMovesTheStoredStyleToTheNewName)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Legal"));
    // Queued before the command, because Rename does not return until its dialog has closed.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<RenOptionStyleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The dialog starts from the present name, which counts as taken, so OK stays disabled
        // until another name is typed.
        EXPECT_FALSE(dialog->GetDlgItem(ui::IDOK)->isEnabled()) << "the old name is in use";
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(1006))->setText(QStringLiteral("Contracts"));
        dialog->OnOK();
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_RENAME, ui::CommandSource::Menu));
    // The old name must be gone and the new one there: a rename that only copied would leave three
    // names.
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ::testing::UnorderedElementsAre("Contracts", "Manual"));
    EXPECT_TRUE(shown.isEnabled());
    ASSERT_TRUE(AwaitRefresh());
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Contracts", "Manual"}));
}

TEST_F(StyleWindow, UserDataOpensTheDialogOnTheCurrentEnginesFilesAndKinds)
{
    MainWindow& shown = Open();
    QStringList kinds;
    QString firstFile;
    // Everything is read into locals while the dialog is up, because the dialog no longer exists
    // when the command returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<XQUserDataDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* combo = qobject_cast<QComboBox*>(dialog->GetDlgItem(1140));
        for (int index = 0; index < combo->count(); ++index)
            kinds << combo->itemText(index);
        // An empty list leaves `firstFile` empty, and the comparison below then fails without
        // touching an absent entry.
        if (!dialog->Files().Entries().empty())
            firstFile = QString::fromStdU16String(dialog->Files().Entries().front().fileName);
        dialog->EndDialog(ui::IDOK);
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_USER_DATA, ui::CommandSource::Menu));
    EXPECT_EQ(kinds.size(), 7);
    EXPECT_EQ(kinds.back(), QStringLiteral("All Files"));
    EXPECT_EQ(firstFile, QStringLiteral("Legal.user"));
}

QStringList MenuTitles(const MainWindow& window)
{
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}

// `index` is the position in the menu bar, with 0 for the first menu. Separators come back as "-",
// so a list comparison covers the grouping as well as the texts.
QStringList MenuItems(const MainWindow& window, int index)
{
    QStringList items;
    for (const QAction* action : window.menuBar()->actions().at(index)->menu()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

TEST_F(StyleWindow, TheMenusInEachInterfaceLanguageAndSpanishGivesEnglish)
{
    struct Case {
        int language;
        QStringList titles;
        QStringList editItems;
        QStringList viewItems;
    };
    const Case cases[] = {
        {0, {"&File", "&Edit", "&View", "&Help"}, {"&New...\tIns", "&Edit...\tEnter", "-", "&Delete\tDel", "&Rename...\tF2"},
         {"&Tool bar", "&Status bar", "-", "&User data"}},
        {1, {"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"},
         {"新規作成(&N)...\tIns", "編集(&E)...\tEnter", "-", "削除(&D)\tDel", "名前の変更(&M)...\tF2"},
         {"ツール バー(&T)", "ステータス バー(&S)", "-", "ユーザデータの一覧(&U)"}},
        {2, {"&File", "&Edit", "&View", "&Help"}, {"&New...\tIns", "&Edit...\tEnter", "-", "&Delete\tDel", "&Rename...\tF2"},
         {"&Tool bar", "&Status bar", "-", "&User data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The scope has to stand before Open, because the menus take their texts when the window
        // is built. Each round replaces the window of the round before.
        LanguageScope language(c.language);
        MainWindow& shown = Open();
        EXPECT_EQ(MenuTitles(shown), c.titles);
        EXPECT_EQ(MenuItems(shown, 1), c.editItems);
        EXPECT_EQ(MenuItems(shown, 2), c.viewItems);
        // Five entries with the separator counted, which is the fourth one, at index 3.
        EXPECT_EQ(MenuItems(shown, 0).size(), 5);
        EXPECT_EQ(MenuItems(shown, 0).at(3), QStringLiteral("-"));
    }
}

TEST_F(StyleWindow, PromptsOfTheStatusBarInEachLanguage)
{
    MainWindow& shown = Open();
    EXPECT_EQ(shown.GetMessageString(ID_STYLE_NEW), QStringLiteral("Create new translation style."));
    EXPECT_EQ(shown.GetMessageString(ID_USER_DATA), QStringLiteral("Show User Data Dialog"));
    // The window stays open while the language changes. Prompts are looked up at each call, so the
    // next one is Japanese already.
    LanguageScope japanese(1);
    EXPECT_EQ(shown.GetMessageString(ID_STYLE_DELETE), QStringLiteral("選択された翻訳スタイルを削除します"));
    auto* tools = dynamic_cast<ui::ToolBar*>(shown.GetControlBar(59392));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->ButtonCommands(), (std::vector<unsigned>{ID_STYLE_NEW, ID_STYLE_EDIT, 0, ID_STYLE_DELETE}));
    // The button still has its English tip although the language is now Japanese: it got the text
    // when the window was built. The status bar's tip at the end is looked up at the call and is
    // therefore Japanese.
    EXPECT_EQ(tools->CommandButton(ID_STYLE_NEW)->toolTip(), QStringLiteral("New Style"));
    EXPECT_FALSE(tools->CommandButton(ID_STYLE_DELETE)->icon().isNull());
    auto* bar = dynamic_cast<client::EngineChooserStatusBar*>(shown.statusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->EngineButton(), nullptr);
    EXPECT_EQ(bar->GetCommandToolTipText(ID_STYLE_DELETE), QStringLiteral("翻訳スタイルの削除"));
}

TEST_F(StyleWindow, TheKeysRunTheirCommandsAndSwitchingThePairSelectsTheDefaultStyle)
{
    MainWindow& shown = Open();
    std::map<QString, QAction*> keys;
    // Actions without a shortcut all fall on the empty key and replace one another there, which
    // does no harm to the keys that are asked for.
    for (QAction* action : shown.actions())
        keys[action->shortcut().toString()] = action;
    // "Return" and "Enter" are two keys, the main one and the one on the number pad, and each
    // needs an action of its own.
    for (const char* key : {"Ins", "Return", "Enter", "Del", "F2"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    ASSERT_TRUE(keys.contains(QStringLiteral("Del")));
    ASSERT_TRUE(Select("Manual"));
    alerts.answer = [](const client::AlertContent&) { return 2; };
    // The key leads to the same question as the menu command. Answer 2 declines it, so the style
    // is still there afterwards.
    keys[QStringLiteral("Del")]->trigger();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"Delete option [ Manual ] style?");

    // As the pair button of the status bar does.
    shown.SetCurrentLanguagePair("Japanese to English");
    RunQueuedEvents();
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal"}));
    EXPECT_EQ(shown.View().SelectedKind(), eStyleItemJEStyle);
    // "Manual" was selected before the switch. The selection does not carry over to the new pair
    // but goes to its default style, whose stored name is empty.
    EXPECT_EQ(shown.View().SelectedStoredName(), "");
}

// The window's stored placement, or nothing for each value not stored.
std::vector<std::optional<std::int32_t>> StoredPlacement()
{
    // Reads the preference file directly, without a window. The order is top, left, width, height,
    // so a window of 420 by 310 gives 420 at index 2 and 310 at index 3.
    client::PrefFile prefs;
    prefs.SetKeyPath("Quillmark_Corp", "TranslationStyleManager", "TranslationStyleManager Preferences");
    std::vector<std::optional<std::int32_t>> values;
    for (const char* name : {"MainWindowTop", "MainWindowLeft", "MainWindowWidth", "MainWindowHeight"}) {
        std::int32_t value = 0;
        values.push_back(prefs.ReadInt(name, value) ? std::optional<std::int32_t>(value) : std::nullopt);
    }
    return values;
}

TEST_F(StyleWindow, ClosingStoresThePlacementWhichTheNextWindowTakes)
{
    MainWindow& shown = Open();
    shown.resize(420, 310);
    // Resizing alone stores nothing. The four values appear together when the window closes.
    EXPECT_EQ(StoredPlacement(), (std::vector<std::optional<std::int32_t>>(4, std::nullopt)));
    shown.close();
    const std::vector<std::optional<std::int32_t>> stored = StoredPlacement();
    // All four must be there before they are read, since taking the value of an empty optional is
    // undefined.
    ASSERT_TRUE(stored[0] && stored[1] && stored[2] && stored[3]);
    EXPECT_EQ(*stored[2], 420);
    EXPECT_EQ(*stored[3], 310);
    MainWindow& again = Open();
    EXPECT_EQ(again.size(), QSize(420, 310));
}

TEST_F(StyleWindow, AStoredPlacePartlyOffTheScreenIsMovedInside)
{
    client::PrefFile prefs;
    prefs.SetKeyPath("Quillmark_Corp", "TranslationStyleManager", "TranslationStyleManager Preferences");
    // At -200 a window 400 wide would show only its right half, and the top of 100000 lies far
    // below an ordinary screen. Both directions have to be corrected.
    prefs.WriteInt("MainWindowLeft", -200);
    prefs.WriteInt("MainWindowTop", 100000);
    prefs.WriteInt("MainWindowWidth", 400);
    prefs.WriteInt("MainWindowHeight", 300);
    MainWindow& shown = Open();
    const QRect area = shown.screen()->availableGeometry();
    // The frame is checked and not just the client area, so the title bar is on the screen too.
    // The size below stays at 400 by 300: the window is moved, not shrunk.
    EXPECT_TRUE(area.contains(shown.frameGeometry())) << "placed at " << shown.frameGeometry().x() << ","
                                                      << shown.frameGeometry().y() << " in " << area.width() << "x"
                                                      << area.height() << " size " << shown.frameGeometry().height();
    EXPECT_EQ(shown.size(), QSize(400, 300));
}

TEST_F(StyleWindow, TheAppletOpensTheWindowOnAStyleAndQuitLeavesThePlacementStored)
{
    const com::ComPtr<TranslationStyleManagerApplication> applet = TranslationStyleManagerApplication::Create();
    // Starts at a value that the call must overwrite, so that a 0 read afterwards comes from the
    // call and not from the initialiser.
    LONG hwnd = -1;
    EXPECT_EQ(applet->GetHwnd(&hwnd), S_OK);
    EXPECT_EQ(hwnd, 0);
    EXPECT_EQ(TranslationStyleManagerApplication::Window(), nullptr);
    const com::Bstr style(u"manual");
    const com::Bstr pair(u"English to Japanese");
    // The window exists and is visible when the call returns, but the style is selected only when
    // the queue has run. "manual" finds "Manual".
    EXPECT_EQ(applet->Command(0, style.Get(), pair.Get()), S_OK);
    MainWindow* shown = TranslationStyleManagerApplication::Window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    RunQueuedEvents();
    EXPECT_EQ(shown->View().SelectedStoredName(), "Manual");

    const com::Bstr other(u"Japanese to English");
    // A request with a pair and no style selects that pair's default style.
    EXPECT_EQ(applet->Command(0, nullptr, other.Get()), S_OK);
    EXPECT_EQ(TranslationStyleManagerApplication::Window(), shown) << "one window for every request";
    RunQueuedEvents();
    EXPECT_EQ(shown->GetCurrentLanguagePair(), "Japanese to English");
    EXPECT_EQ(shown->View().SelectedKind(), eStyleItemJEStyle);
    EXPECT_EQ(shown->View().SelectedStoredName(), "");

    LONG result = -1;
    EXPECT_EQ(applet->Quit(&result), S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(shown->isVisible());
    // Quit hides the window and leaves its deletion to a deferred event. The test runs no main
    // loop that would deliver it, so it is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TranslationStyleManagerApplication::Window(), nullptr);
    // Unlike closing the window, Quit writes no placement: all four values are still absent.
    EXPECT_EQ(StoredPlacement(), (std::vector<std::optional<std::int32_t>>(4, std::nullopt)));
    EXPECT_EQ(applet->Quit(&result), S_OK) << "without a window too";
}

TEST_F(StyleWindow, TheAppletsRequestsWithoutAKnownPairShowTheWindowAndBeepOrFallBack)
{
    // Each case gives a request and the state it leaves. A null or empty pair is refused with a
    // beep and changes nothing, while an unknown one falls back silently to the English to
    // Japanese default style.
    struct Case {
        const char16_t* style;
        const char16_t* pair;
        int beeps;
        const char* pairAfter;
        const char* selectedAfter;
    };
    // The window starts on the Japanese-to-English pair with its "Legal" style selected.
    const Case cases[] = {
        {nullptr, nullptr, 1, "Japanese to English", "Legal"},
        {u"", u"", 1, "Japanese to English", "Legal"},
        {u"Legal", u"", 1, "Japanese to English", "Legal"},
        // A pair the suite does not know gives the English-to-Japanese default style.
        {u"Legal", u"Klingon to English", 0, "English to Japanese", ""},
        {nullptr, u"x", 0, "English to Japanese", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair == nullptr ? std::string("null") : text::ToUtf8(c.pair));
        const com::ComPtr<TranslationStyleManagerApplication> applet = TranslationStyleManagerApplication::Create();
        const com::Bstr start(u"Legal");
        const com::Bstr startPair(u"Japanese to English");
        ASSERT_EQ(applet->Command(0, start.Get(), startPair.Get()), S_OK);
        RunQueuedEvents();
        MainWindow* shown = TranslationStyleManagerApplication::Window();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->View().SelectedStoredName(), "Legal");
        // Hidden, so that the visibility checked below must come from the second request. The
        // counter is reset as well, so only that request's beeps are counted.
        shown->hide();
        beeps = 0;

        const com::Bstr style(c.style);
        const com::Bstr pair(c.pair);
        // Null and empty text are different cases, so a null from the table is handed over as a
        // real null pointer and not as an empty string.
        EXPECT_EQ(applet->Command(0, c.style ? style.Get() : nullptr, c.pair ? pair.Get() : nullptr), S_OK);
        EXPECT_EQ(TranslationStyleManagerApplication::Window(), shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(beeps, 0) << "the request waits for the call to return";
        RunQueuedEvents();
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(shown->GetCurrentLanguagePair(), c.pairAfter);
        // For "Legal" with the unknown pair the result is the default style, although the fallback
        // pair has a "Legal" too: the style name is dropped along with the pair.
        EXPECT_EQ(shown->View().SelectedStoredName(), c.selectedAfter);
        EXPECT_TRUE(shown->Pending().pair.empty());
        LONG result = 0;
        // The window is shared by all applet objects, so it has to be gone before the next round,
        // which should start with a new one.
        applet->Quit(&result);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Calls the member by name with the arguments in their written order.
HRESULT CallByName(IDispatch* object, const char16_t* name, std::vector<VARIANT> arguments, VARIANT* result)
{
    // Looks up the number of the name first and then invokes it, as a script engine does. An
    // unknown name returns the lookup's error and nothing is invoked.
    DISPID id = 0;
    auto* names = const_cast<char16_t*>(name);
    if (const HRESULT found = object->GetIDsOfNames(IID_NULL, &names, 1, 0, &id); FAILED(found))
        return found;
    // Invoke expects the last argument first: a call written as 0, style, pair is handed over as
    // pair, style, 0. The vector is the function's own, so the caller's order does not change.
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

VARIANT Long(LONG value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// The variant owns a newly allocated string, and the caller has to clear it. CallByName receives
// plain copies of the variants and frees nothing, so one text can serve several calls.
VARIANT Text(const char16_t* value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(value);
    return v;
}

TEST_F(StyleWindow, CallsByNameWithWrongArgumentsGiveTheDispatchErrorsAndOpenNothing)
{
    const com::ComPtr<TranslationStyleManagerApplication> applet = TranslationStyleManagerApplication::Create();
    com::ComPtr<IDispatch> object;
    ASSERT_EQ(applet->QueryInterface(IID_IDispatch, object.ReleaseAndGetVoidAddress()), S_OK);
    VARIANT result;
    VariantInit(&result);
    VARIANT style = Text(u"Legal");
    VARIANT pair = Text(u"English to Japanese");
    VARIANT notANumber = Text(u"two");
    EXPECT_EQ(CallByName(object.Get(), u"NoSuchMember", {}, &result), DISP_E_UNKNOWNNAME);
    // Command takes three arguments, so both two and four are refused by their count. The call
    // after them has the right count, but "two" cannot be converted to a number.
    EXPECT_EQ(CallByName(object.Get(), u"Command", {Long(0), style}, &result), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(CallByName(object.Get(), u"Command", {Long(0), style, pair, pair}, &result), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(CallByName(object.Get(), u"Command", {notANumber, style, pair}, &result), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(CallByName(object.Get(), u"GetHwnd", {Long(1)}, &result), DISP_E_BADPARAMCOUNT);
    // The refusals must come before the member itself runs, because Command would have opened the
    // window as its first visible effect.
    EXPECT_EQ(TranslationStyleManagerApplication::Window(), nullptr) << "no refused call opened the window";

    // The same members with their own arguments are served.
    EXPECT_EQ(CallByName(object.Get(), u"Command", {Long(0), style, pair}, &result), S_OK);
    MainWindow* shown = TranslationStyleManagerApplication::Window();
    ASSERT_NE(shown, nullptr);
    RunQueuedEvents();
    EXPECT_EQ(shown->View().SelectedStoredName(), "Legal");
    EXPECT_EQ(CallByName(object.Get(), u"GetHwnd", {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    VariantClear(&result);
    EXPECT_EQ(CallByName(object.Get(), u"Quit", {}, &result), S_OK);
    EXPECT_FALSE(shown->isVisible());
    // The results and the texts are freed by hand, as a plain VARIANT has no destructor.
    VariantClear(&result);
    VariantClear(&style);
    VariantClear(&pair);
    VariantClear(&notANumber);
}

TEST_F(StyleWindow, TheAboutBoxIsTheProgramsOwnInEachLanguage)
{
    for (const auto& [language, title] : {std::pair{0, QStringLiteral("About Translation Style Manager")},
                                         std::pair{1, QStringLiteral("バージョン情報")}}) {
        LanguageScope scope(language);
        MainWindow& shown = Open();
        QString seen;
        // The box is modal, so its title is copied from inside its event loop. It then ends itself
        // to let the command return.
        QTimer::singleShot(0, [&seen] {
            auto* about = dynamic_cast<client::CAboutDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr);
            seen = about->windowTitle();
            about->EndDialog(1);
        });
        ASSERT_TRUE(ui::RunCommand(shown.Route(), 57664, ui::CommandSource::Menu));
        EXPECT_EQ(seen, title);
    }
}

TEST_F(StyleWindow, TheProgramEndsOnceItsWindowClosedAndNoClientHoldsAnObject)
{
    client::ComModule module({}, "");
    int quits = 0;
    // Counts the calls that would end the program, so one test can follow three whole lifetimes,
    // after which the counter stands at 3.
    module.quit = [&quits] { ++quits; };
    TranslationStyleManagerApplication::SetServer(&module, nullptr);
    {
        com::ComPtr<TranslationStyleManagerApplication> client = TranslationStyleManagerApplication::Create();
        // One living object is one lock. The program may end when the count falls to 0, and both
        // an object held by a client and a shown window keep it above that.
        EXPECT_EQ(module.LockCount(), 1);
        EXPECT_EQ(client->Command(0, nullptr, nullptr), S_OK);
        // This pointer turns null by itself if the window is destroyed, so the test never holds
        // the address of a dead window.
        QPointer<MainWindow> shown = TranslationStyleManagerApplication::Window();
        ASSERT_TRUE(shown);
        shown->close();
        RunQueuedEvents();
        EXPECT_EQ(quits, 0) << "the client still holds its object";
        EXPECT_EQ(module.LockCount(), 1);
    }
    // Leaving the block dropped the last reference. The window had closed earlier, so this release
    // is what ends the program.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(module.LockCount(), 0);

    // A window still shown keeps the program after the client let go.
    com::ComPtr<TranslationStyleManagerApplication> client = TranslationStyleManagerApplication::Create();
    EXPECT_EQ(client->Command(0, nullptr, nullptr), S_OK);
    // The client's reference goes while the window is shown. The count stays at 1, so the object
    // lives on with the window until that closes.
    client.Reset();
    RunQueuedEvents();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(module.LockCount(), 1);
    QPointer<MainWindow> shown = TranslationStyleManagerApplication::Window();
    ASSERT_TRUE(shown);
    shown->close();
    RunQueuedEvents();
    EXPECT_EQ(quits, 2);

    // A later request's object owns nothing: it goes with its client's last reference.
    com::ComPtr<TranslationStyleManagerApplication> owner = TranslationStyleManagerApplication::Create();
    EXPECT_EQ(owner->Command(0, nullptr, nullptr), S_OK);
    {
        const com::ComPtr<TranslationStyleManagerApplication> later = TranslationStyleManagerApplication::Create();
        EXPECT_EQ(later->Command(0, nullptr, nullptr), S_OK);
        EXPECT_EQ(module.LockCount(), 2);
    }
    EXPECT_EQ(module.LockCount(), 1);
    TranslationStyleManagerApplication::Window()->close();
    RunQueuedEvents();
    // Closing the window is not enough while the client still holds the owner. Its release below
    // brings the third quit.
    EXPECT_EQ(module.LockCount(), 1);
    owner.Reset();
    EXPECT_EQ(quits, 3);
    // The module is a local of this test, so the class must let go of it before it goes out of
    // scope.
    TranslationStyleManagerApplication::SetServer(nullptr, nullptr);
}

// An options editor served in this process for the engines of both pairs.
class EditingWindow : public StyleWindow {
protected:
    // The base constructor has already built the server from this state. The tests count on the
    // server seeing the editor named here, so the change must be made before a window asks for the
    // engines.
    EditingWindow()
    {
        for (TestEngine& engine : locator.engines)
            engine.preferencesEditorProgID = u"Test.StyleOptionsEditor";
        // Change counting is switched on for the preferences of both engines, because storing
        // after an edit depends on whether the editor changed something.
        ej->defaultsCountChanges = true;
        je->defaultsCountChanges = true;
    }

    // While the editor's dialog is up: whether the window is disabled, then `edit` on the
    // preferences it was given, then the dialog closes.
    void EditWhenShown(std::function<void(const client::ITranslationPreferences2Helper&)> edit)
    {
        // Sets what the editor does when it is shown. It stays set, so one call serves several
        // edits until another call replaces it.
        editor->whenShown = [this, edit](const client::testing::TestOptionsEditor::Showing& showing) {
            // The window belongs either to the fixture, through Open, or to the applet, so the one
            // that exists is asked.
            disabledWhileShown = window ? !window->isEnabled() : !TranslationStyleManagerApplication::Window()->isEnabled();
            edit(client::ITranslationPreferences2Helper(editor->editing.Get()));
            com::ComPtr<IPreferencesEditorNotifier> notifier;
            ASSERT_EQ(showing.notifier->QueryInterface(IID_IPreferencesEditorNotifier, notifier.ReleaseAndGetVoidAddress()),
                      S_OK);
            // This notice is what ends an edit. The command waits for it, then stores the style if
            // it changed and enables the window again.
            notifier->NoteShowPreferencesDialogFinished(nullptr);
        };
    }

    static std::u16string StoredRegister(const std::string& engine, const std::string& name)
    {
        // A style without a "Register" value gives an empty text, since the lookup adds an empty
        // entry to the map just read.
        const com::ComPtr<TestPreferences> read = TestPreferences::Create();
        client::ReadTranslationStyle(engine, name, static_cast<ITranslationPreferences2*>(read.Get()));
        return read->values[u"Register"];
    }

    // Declared before the class that serves it: that class hands out this object, and members are
    // destroyed in reverse order, so the serving ends first.
    com::ComPtr<client::testing::TestOptionsEditor> editor = client::testing::TestOptionsEditor::Create();
    const CLSID editorClass = {0x6E2B91C4, 0x3F0D, 0x4A7B, {0x9C, 0x21, 0x58, 0xD3, 0x0E, 0x7A, 0x14, 0xB6}};
    // The name must be the one the constructor gave to the engines. Each request gets the same
    // editor object, which lets a test read its records after the window has used it.
    client::testing::ServedClass served{u"Test.StyleOptionsEditor", editorClass,
                                        [this] { return com::ComPtr<IUnknown>(static_cast<IPreferencesEditing*>(editor.Get())); }};
    bool disabledWhileShown = false;
};

TEST_F(EditingWindow, EditStoresTheStyleOnlyWhenTheEditorChangedIt)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Legal"));
    // An edit that opens and closes without a change, to be compared with the second one, which
    // sets a new value.
    EditWhenShown([](const client::ITranslationPreferences2Helper&) {});
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_EDIT, ui::CommandSource::Menu));
    ASSERT_EQ(editor->shownModeless.size(), 1u);
    EXPECT_EQ(editor->shownModeless[0].styleName, u"Legal");
    EXPECT_TRUE(disabledWhileShown);
    EXPECT_TRUE(shown.isEnabled());
    EXPECT_TRUE(editor->panels.empty());
    EXPECT_EQ(StoredRegister(kEJEngine, "Legal"), u"formal");

    EditWhenShown([](const client::ITranslationPreferences2Helper& preferences) {
        preferences.SetPreference(u"Register", u"polite");
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_EDIT, ui::CommandSource::Menu));
    EXPECT_EQ(StoredRegister(kEJEngine, "Legal"), u"polite");
    // The neighbouring style keeps its value, so the edit went to the selected name only.
    EXPECT_EQ(StoredRegister(kEJEngine, "Manual"), u"short");
}

TEST_F(EditingWindow, TheDefaultStyleIsStoredUnderTheUnnamedValue)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Default"));
    EditWhenShown([](const client::ITranslationPreferences2Helper& preferences) {
        preferences.SetPreference(u"Register", u"polite");
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_EDIT, ui::CommandSource::Menu));
    ASSERT_EQ(editor->shownModeless.size(), 1u);
    // The editor is told the shown name "Default", while the result is stored under the empty
    // name. The two must not be mixed up, or an ordinary style called "Default" would appear.
    EXPECT_EQ(editor->shownModeless[0].styleName, u"Default");
    EXPECT_EQ(StoredRegister(kEJEngine, ""), u"polite");
    EXPECT_EQ(StoredRegister(kEJEngine, "Legal"), u"formal");
}

TEST_F(EditingWindow, CommandTwoSwitchesThePairSelectsTheStyleAndOpensTheDictionariesPanel)
{
    const com::ComPtr<TranslationStyleManagerApplication> applet = TranslationStyleManagerApplication::Create();
    // Opens the window first. With no pair this request selects nothing, so the switch seen later
    // comes from the second one.
    EXPECT_EQ(applet->Command(0, nullptr, nullptr), S_OK);
    RunQueuedEvents();
    EditWhenShown([](const client::ITranslationPreferences2Helper&) {});
    const com::Bstr style(u"Legal");
    const com::Bstr pair(u"Japanese to English");
    EXPECT_EQ(applet->Command(2, style.Get(), pair.Get()), S_OK);
    EXPECT_TRUE(editor->shownModeless.empty()) << "the request runs after the call returned";
    const QDeadlineTimer deadline(kPatienceMs);
    // The edit is started by a queued event some turns later, so the loop runs until the editor
    // has been shown or the time is up. The assertions that follow tell the two apart.
    while (editor->shownModeless.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    MainWindow* shown = TranslationStyleManagerApplication::Window();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetCurrentLanguagePair(), "Japanese to English");
    EXPECT_EQ(shown->View().SelectedStoredName(), "Legal");
    // Code 2 is the one that asks for this panel. The other codes open the same editor without
    // naming one.
    EXPECT_EQ(editor->panels, (std::vector<std::u16string>{u"DictionariesPanel"}));
    ASSERT_EQ(editor->shownModeless.size(), 1u);
    EXPECT_EQ(editor->shownModeless[0].styleName, u"Legal");
    // The code is used up by the edit, so a later selection does not open the editor again.
    EXPECT_EQ(shown->Pending().code, 0);
    LONG result = 0;
    applet->Quit(&result);
}

TEST_F(StyleWindow, AMissingOptionsEditorIsReportedAsItsCreationError)
{
    std::vector<std::exception_ptr> reported;
    // Collects the exceptions that escape a command. The guard refers to a local, so it is taken
    // away again before the test ends. This test uses the plain fixture, in which no editor is
    // named for the engines.
    ui::SetExceptionGuard([&reported](std::exception_ptr error) { reported.push_back(error); });
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Legal"));
    ui::RunCommand(shown.Route(), ID_STYLE_EDIT, ui::CommandSource::Menu);
    ui::SetExceptionGuard({});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(reported[0]), client::TranslationPreferencesCreationError_NotSupported);
    // The window is disabled for an edit and must be enabled again even when the edit ends in an
    // exception; otherwise it could no longer be used.
    EXPECT_TRUE(shown.isEnabled());
}

TEST_F(EditingWindow, EveryOtherCodeButZeroSelectsAndEditsWithoutTheDictionariesPanel)
{
    const com::ComPtr<TranslationStyleManagerApplication> applet = TranslationStyleManagerApplication::Create();
    EditWhenShown([](const client::ITranslationPreferences2Helper&) {});
    const com::Bstr style(u"Manual");
    const com::Bstr pair(u"English to Japanese");
    // Values on both sides of 0 and 2, a negative one among them: the code is not checked against
    // a range, and only 0 means selecting without an edit.
    for (const LONG code : {1, 3, -1}) {
        SCOPED_TRACE(code);
        // Cleared in each round, or the record of the round before would end the wait at once and
        // hide an editor that never came.
        editor->shownModeless.clear();
        EXPECT_EQ(applet->Command(code, style.Get(), pair.Get()), S_OK);
        const QDeadlineTimer deadline(kPatienceMs);
        while (editor->shownModeless.empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(editor->shownModeless.size(), 1u);
        EXPECT_EQ(editor->shownModeless[0].styleName, u"Manual");
    }
    EXPECT_TRUE(editor->panels.empty());
    // A style the pair lacks leaves the selection and opens no editor.
    editor->shownModeless.clear();
    const com::Bstr missing(u"Missing");
    // Even with code 2 no editor opens, since there is no style to edit. The selection stays on
    // "Manual" and does not fall back to the default style.
    EXPECT_EQ(applet->Command(2, missing.Get(), pair.Get()), S_OK);
    // There is no event to wait for when nothing should happen, so the queue is emptied twice to
    // give the selection and an edit after it their chance.
    RunQueuedEvents();
    RunQueuedEvents();
    EXPECT_TRUE(editor->shownModeless.empty());
    EXPECT_EQ(TranslationStyleManagerApplication::Window()->View().SelectedStoredName(), "Manual");
    LONG result = 0;
    applet->Quit(&result);
}

TEST_F(StyleWindow, ARequestWhileADialogOfTheProgramIsOpenOnlyBeeps)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Manual"));
    // The state is copied while the dialog is still open. Checked only after the command, it could
    // not show that the refusal happened at the time of the request.
    PendingSelection during;
    int beepsDuring = 0;
    std::string selectedDuring;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<RenOptionStyleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown.SetPendingSelection(1, "Japanese to English", "Legal");
        // This runs inside the dialog's event loop, so the posted request is handled while the
        // window is disabled and is refused with one beep.
        shown.ApplyPendingSelection();
        RunQueuedEvents();
        during = shown.Pending();
        beepsDuring = beeps;
        selectedDuring = shown.View().SelectedStoredName();
        dialog->OnCancel();
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_RENAME, ui::CommandSource::Menu));
    EXPECT_EQ(beepsDuring, 1);
    EXPECT_EQ(beeps, 1) << "closing the dialog sounds nothing";
    EXPECT_EQ(during.code, 0);
    EXPECT_TRUE(during.pair.empty());
    EXPECT_EQ(selectedDuring, "Manual");
    EXPECT_EQ(shown.GetCurrentLanguagePair(), "English to Japanese");
}

} // namespace
} // namespace styles

namespace styles {
namespace {

// Runs `use` on the modal dialog of that type once it is the active one.
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> use, int turns = 100000)
{
    // Looks again on each turn of the event loop until a dialog of this type is the active one.
    // That allows chains in which the next dialog opens only after the one before has closed. The
    // number of tries is limited, so a dialog that never comes fails the test instead of looping
    // on.
    QTimer::singleShot(0, [use = std::move(use), turns] {
        // Another modal dialog counts as not yet: while the previous one of a chain is still
        // closing, the cast gives null and the search goes on.
        if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget()))
            return use(*dialog);
        ASSERT_GT(turns, 0) << "the dialog was never shown";
        WhenModal<Dialog>(use, turns - 1);
    });
}

// Chooses the folder in the style folder chooser, then runs `next`.
void ChooseFolder(const std::filesystem::path& folder, QString* title, std::function<void()> next = {})
{
    // `title` is written later, from the event loop, so it must point to something that outlives
    // the command that opens the chooser.
    WhenModal<QFileDialog>([folder, title, next](QFileDialog& chooser) {
        EXPECT_EQ(chooser.objectName(), QString(kStyleFolderChooserName));
        *title = chooser.windowTitle();
        chooser.selectFile(QString::fromStdU16String(folder.u16string()));
        // Called by name because QFileDialog declares its accept as protected.
        QMetaObject::invokeMethod(&chooser, "accept");
        // The chooser has not returned to its command yet, so `next` can only queue what should
        // happen to the dialog after it.
        if (next)
            next();
    });
}

class StyleTransfer : public StyleWindow {
protected:
    // Builds an installation in a temporary folder with one user dictionary and stores "Legal"
    // anew, this time with a reference to that file. It replaces the "Legal" that the base
    // constructor wrote, while "Manual" and the default style stay.
    StyleTransfer()
    {
        ej->defaultsOfferStorage = true;
        std::filesystem::create_directories(install / "k2");
        ej->dictionaryInformation->folders = {{2, (install / "k2/").u16string()}};
        WriteWholeFile(install / "k2/Legal.user", "legal words");
        const com::ComPtr<TestPreferences> legal = TestPreferences::Create();
        legal->values = {{u"Register", u"formal"}, {u"Dictionary_0", u"Legal.user"}};
        client::WriteTranslationStyle(kEJEngine, "Legal", static_cast<ITranslationPreferences2*>(legal.Get()));
    }

    // `install` plays the installed program with its dictionaries, and `folder` is the place that
    // styles are exported to and imported from.
    TempFolder install;
    TempFolder folder;
};

TEST_F(StyleTransfer, ExportWritesTheStyleFileAndTheDictionaryAndImportStoresItUnderANewName)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Legal"));
    QString exportTitle;
    ChooseFolder(folder.Path(), &exportTitle);
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_EXPORT, ui::CommandSource::Menu));
    EXPECT_EQ(exportTitle, QStringLiteral("Select Folder"));
    // The dictionary is copied next to the style file under its own name, so the folder holds all
    // that the import needs.
    EXPECT_EQ(ReadWholeFile(folder / "Legal.user"), "legal words");
    ASSERT_TRUE(std::filesystem::is_regular_file(folder / "Quillmark K MAX Translation Style.WQPEJ"));
    EXPECT_TRUE(alerts.shown.empty());

    QString importTitle;
    bool exportTimeShown = false;
    bool okAtFirst = true;
    // Each callback queues the one for the next dialog, because that dialog opens only after the
    // present one has closed: the chooser, then the name, then the question about the dictionary.
    ChooseFolder(folder.Path(), &importTitle, [&] {
        WhenModal<RenOptionStyleDlg>([&](RenOptionStyleDlg& rename) {
            exportTimeShown = !rename.GetDlgItemText(1005).isEmpty();
            okAtFirst = rename.GetDlgItem(ui::IDOK)->isEnabled();
            qobject_cast<QLineEdit*>(rename.GetDlgItem(1006))->setText(QStringLiteral("Imported"));
            rename.OnOK();
            WhenModal<OverwriteOrNewDialog>([](OverwriteOrNewDialog& question) {
                EXPECT_EQ(question.GetDlgItemText(1007), QStringLiteral("User Dictionaries[ Legal.user ]"));
                // The question starts with the first choice checked and the name field disabled.
                // Clicking the other choice makes the new name count, and OK then waits for one.
                EXPECT_TRUE(question.IsDlgButtonChecked(1009));
                EXPECT_FALSE(question.GetDlgItem(1008)->isEnabled());
                qobject_cast<QAbstractButton*>(question.GetDlgItem(1010))->click();
                EXPECT_FALSE(question.GetDlgItem(ui::IDOK)->isEnabled()) << "no new name yet";
                // The name is typed without its ending: "Legal" stands for Legal.user, which is
                // there already, so the question stays open with an alert. "Legal2" is free and
                // becomes Legal2.user.
                qobject_cast<QLineEdit*>(question.GetDlgItem(1008))->setText(QStringLiteral("Legal"));
                question.OnOK();
                EXPECT_TRUE(question.isVisible()) << "a name in use keeps the question open";
                qobject_cast<QLineEdit*>(question.GetDlgItem(1008))->setText(QStringLiteral("Legal2"));
                question.OnOK();
            });
        });
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_IMPORT, ui::CommandSource::Menu));
    EXPECT_EQ(importTitle, QStringLiteral("Select Folder"));
    EXPECT_TRUE(exportTimeShown);
    EXPECT_FALSE(okAtFirst) << "the exported name is in use";
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, u"File already exists");
    // Built from the style that was exported: the register stays "formal", and the first
    // dictionary changes from Legal.user to Legal2.user. The name and time that the export added
    // to the file must not reach the store.
    std::map<std::u16string, std::u16string> expected = StoredValues(kEJEngine, "Legal");
    expected[u"Dictionary_0"] = u"Legal2.user";
    expected[u"Dictionary_1"] = u""; // the list written anew ends with an empty entry
    EXPECT_EQ(StoredValues(kEJEngine, "Imported"), expected) << "the export's entries are gone";
    EXPECT_EQ(ReadWholeFile(install / "k2/Legal2.user"), "legal words");
    // The dictionary already installed keeps its contents, because the import wrote to the new
    // name.
    EXPECT_EQ(ReadWholeFile(install / "k2/Legal.user"), "legal words");
}

TEST_F(StyleTransfer, ADiskThatFillsDuringTheImportsCopyKeepsTheEarlierFileWholeAndStoresNothing)
{
    // 4 << 20 is 4194304 bytes. The big file has twice that, so its copy must stop half way, while
    // the small dictionary fits easily.
    constexpr std::size_t kLimit = 4 << 20;
    WriteWholeFile(install / "k2/Big.user", std::string(2 * kLimit, 'b'));
    const com::ComPtr<TestPreferences> large = TestPreferences::Create();
    // The order decides the case: Legal.user is copied first and succeeds, and Big.user comes
    // second and fails.
    large->values = {{u"Dictionary_0", u"Legal.user"}, {u"Dictionary_1", u"Big.user"}};
    client::WriteTranslationStyle(kEJEngine, "Large", static_cast<ITranslationPreferences2*>(large.Get()));
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Large"));
    QString title;
    ChooseFolder(folder.Path(), &title);
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_EXPORT, ui::CommandSource::Menu));
    // The export ran without the limit and must be complete before the sources are removed;
    // otherwise the import could fail for another reason.
    ASSERT_EQ(std::filesystem::file_size(folder / "Big.user"), 2 * kLimit);
    // The style goes to an installation that has none of its files.
    std::filesystem::remove(install / "k2/Legal.user");
    std::filesystem::remove(install / "k2/Big.user");

    ChooseFolder(folder.Path(), &title, [] {
        WhenModal<RenOptionStyleDlg>([](RenOptionStyleDlg& rename) {
            qobject_cast<QLineEdit*>(rename.GetDlgItem(1006))->setText(QStringLiteral("Imported"));
            rename.OnOK();
        });
    });
    {
        // The limit holds for this block only, so the checks after it run without it.
        const FileSizeLimit full(kLimit);
        ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_IMPORT, ui::CommandSource::Menu));
    }
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 304);
    EXPECT_EQ(alerts.shown[0].text, u"Cannot copy " + (install / "k2/Big.user").u16string() + u": " +
                                        QString::fromLocal8Bit(std::strerror(EFBIG)).toStdU16String());
    EXPECT_EQ(ReadWholeFile(install / "k2/Legal.user"), "legal words");
    std::vector<std::string> left;
    // Lists the whole folder and not just the expected names, so a partial Big.user or a temporary
    // file under some other name would show up too.
    for (const auto& entry : std::filesystem::directory_iterator(install / "k2"))
        left.push_back(entry.path().filename().string());
    EXPECT_THAT(left, ElementsAre("Legal.user")) << "nothing of the failed copy stays";
    // "Imported" is not there: the style is stored only after its dictionaries have been copied,
    // so no stored style points to a file that never arrived.
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ::testing::UnorderedElementsAre("Large", "Legal", "Manual"));
}

TEST_F(StyleTransfer, TheDefaultStyleIsExportedUnderItsNameInTheInterfaceLanguageWithTheTime)
{
    struct Case {
        int language;
        std::u16string shownName;
        QString title;
    };
    const Case cases[] = {{0, u"Default", QStringLiteral("Select Folder")},
                          {1, u"標準設定", QStringLiteral("翻訳スタイル[標準設定]のエクスポート先フォルダを選択してください。")}};
    for (const Case& c : cases) {
        LanguageScope language{c.language};
        TempFolder target;
        MainWindow& shown = Open();
        // The view takes names in code page 932 bytes, so the Japanese name is converted first.
        // "Default" is the same in both forms.
        ASSERT_TRUE(Select(std::string(text::FromUtf16(c.shownName, 932))));
        QString title;
        ChooseFolder(target.Path(), &title);
        // The saved time has whole seconds. Taking the clock before the export and again at the
        // check brackets it without assuming how long the export takes.
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_EXPORT, ui::CommandSource::Menu));
        EXPECT_EQ(title, c.title);
        const com::ComPtr<TestPreferences> base = TestPreferences::Create();
        // The file is loaded into a preferences object through its storage interface, so this one
        // has to offer it.
        base->offersStorage = true;
        const com::ComPtr<IDispatch> loaded = client::LoadStylePreferencesFromFile(
            target / "Quillmark K MAX Translation Style.WQPEJ", client::testing::AsDispatch(base).Get(), false);
        ASSERT_TRUE(loaded);
        const client::ITranslationPreferences2Helper values(loaded.Get());
        // The default style has no stored name of its own, so the file carries the shown one, in
        // the language in use at the export.
        EXPECT_EQ(values.GetPreference(u"Style UI Name"), c.shownName);
        const std::time_t saved = ParseSaveTime(values.GetPreference(u"Style Save Time"));
        EXPECT_GE(saved, before);
        EXPECT_LE(saved, std::time(nullptr));
        EXPECT_EQ(values.GetPreference(u"Register"), u"plain");
    }
}

TEST_F(StyleTransfer, ImportRefusesAFolderWithoutTheStyleFileAndADamagedStyleFile)
{
    MainWindow& shown = Open();
    TempFolder empty;
    WriteWholeFile(folder / "Quillmark K MAX Translation Style.WQPEJ", "no compound file");
    QString title;
    // One command meets both folders: after the first has been refused the chooser opens again,
    // and the second callback answers it. A damaged file ends the import, so no name is asked for.
    ChooseFolder(empty.Path(), &title, [&] { ChooseFolder(folder.Path(), &title); });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_IMPORT, ui::CommandSource::Menu));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, u"Can not found files");
    EXPECT_EQ(alerts.shown[1].text, u"The translation style file cannot be read.");
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ::testing::UnorderedElementsAre("Legal", "Manual"));
}

} // namespace
} // namespace styles

namespace styles {
namespace {

TEST_F(StyleWindow, ImportFromVersion3IsOfferedOnlyWithItsKeyAndStoresTheChosenStyle)
{
    // Opened while the version 3 key does not exist. The command is then refused outright, before
    // any dialog.
    MainWindow& without = Open();
    EXPECT_FALSE(ui::RunCommand(without.Route(), ID_STYLE_IMPORT_VER3, ui::CommandSource::Menu));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Quillmark\\VIRiz\\CommonPreferences\\Translation Engine", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const com::ComPtr<TestPreferences> old = TestPreferences::Create();
    old->values = {{u"Register", u"version 3"}};
    // Writes one old style under its engine's entry. The list offered later has "Default" before
    // it, although only this one is written.
    client::SavePersistStreamToRegistry(static_cast<ITranslationPreferences2*>(old.Get()), key,
                                        "Quillmark DUV E to J Translation Engine 6.0", "Old Legal");
    RegCloseKey(key);

    // A new window now that the key exists. The reference from the first Open is dead from here
    // on.
    MainWindow& shown = Open();
    QStringList offered;
    bool okEnabled = false;
    WhenModal<ChooseV3StyleDlg>([&](ChooseV3StyleDlg& chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Import Ver.3.0 Translation Style"));
        auto* list = qobject_cast<QListWidget*>(chooser.GetDlgItem(1130));
        for (int row = 0; row < list->count(); ++row)
            offered << list->item(row)->text();
        okEnabled = chooser.GetDlgItem(ui::IDOK)->isEnabled();
        // Row 0 is "Default", so row 1 is the old style. OK was enabled before this choice, which
        // the line above has recorded.
        list->setCurrentRow(1);
        chooser.OnOK();
        WhenModal<RenOptionStyleDlg>([](RenOptionStyleDlg& rename) {
            // The name dialog shows the old name, while the style is stored under the newly typed
            // one.
            EXPECT_EQ(rename.GetDlgItemText(1004), QStringLiteral("Old Legal"));
            qobject_cast<QLineEdit*>(rename.GetDlgItem(1006))->setText(QStringLiteral("From Version 3"));
            rename.OnOK();
        });
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_IMPORT_VER3, ui::CommandSource::Menu));
    EXPECT_EQ(offered, (QStringList{"Default", "Old Legal"}));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(StoredValues(kEJEngine, "From Version 3").at(u"Register"), u"version 3");
}

TEST_F(StyleWindow, TheVersion3ChoiceNamesTheDefaultStyleAndAnEmptyListDisablesOk)
{
    // Created without being run modally, so the controls can be read straight away with no event
    // loop. The language is the second argument: the texts are Japanese although the fixture's
    // language is English.
    ChooseV3StyleDlg none({}, 1, nullptr);
    ASSERT_TRUE(none.Create());
    EXPECT_EQ(none.windowTitle(), QStringLiteral("Ver.3.0からのインポート"));
    EXPECT_FALSE(none.GetDlgItem(ui::IDOK)->isEnabled());
    // One style with an empty name is a list of one and not an empty list: it appears under the
    // default style's shown name.
    ChooseV3StyleDlg one({""}, 1, nullptr);
    ASSERT_TRUE(one.Create());
    EXPECT_EQ(qobject_cast<QListWidget*>(one.GetDlgItem(1130))->item(0)->text(), QStringLiteral("標準設定"));
    one.OnOK();
    // The result is the stored name, which is empty for the default style, and not the text shown
    // in the list.
    EXPECT_EQ(one.GetSelectedName(), "");
}

} // namespace
} // namespace styles
