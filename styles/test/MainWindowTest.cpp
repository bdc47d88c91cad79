// The main window offscreen over a locator and two scripted engines served in this process:
// the tree of the current pair's styles, the refresh after another writer changed them, the
// selection requests, and Rename, Delete and User data on the selected style.
#include "styles/MainWindow.h"

#include "client/engine/TranslationStyleStore.h"
#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/MessageBox.h"
#include "styles/RenOptionStyleDlg.h"
#include "styles/StyleCommands.h"
#include "styles/XQUserDataDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTimer>

#include <gmock/gmock.h>

namespace styles {
namespace {

using client::testing::AlertCapture;
using client::testing::LanguageScope;
using client::testing::TestEngine;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;
using ::testing::ElementsAre;

constexpr int kPatienceMs = 20000;
constexpr const char* kEJEngine = "Engine English to Japanese 1";
constexpr const char* kJEEngine = "Engine Japanese to English 1";

void Store(const std::string& engine, const std::string& name, std::u16string_view registerValue)
{
    const com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
    preferences->values = {{u"Register", std::u16string(registerValue)}};
    client::WriteTranslationStyle(engine, name, static_cast<ITranslationPreferences2*>(preferences.Get()));
}

QStringList StyleTexts(TranslationStyleManagerView& view)
{
    QStringList texts;
    if (view.topLevelItemCount() == 1)
        for (int index = 0; index < view.topLevelItem(0)->childCount(); ++index)
            texts << view.topLevelItem(0)->child(index)->text(0);
    return texts;
}

// Runs the events queued so far (posted selections among them).
void RunQueuedEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class StyleWindow : public ::testing::Test {
protected:
    StyleWindow()
    {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            throw std::runtime_error("the object layer cannot start");
        ej->dictionaryInformation = client::testing::TestDictionaryInformation::Create();
        ej->dictionaryInformation->files[2] = {u"Legal.user"};
        locator.engines = {TestEngine(u"Engine English to Japanese", u"1", u"English to Japanese",
                                      client::testing::Starts(ej)),
                           TestEngine(u"Engine Japanese to English", u"1", u"Japanese to English",
                                      client::testing::Starts(je))};
        server = std::make_unique<client::testing::TestLocatorServer>(locator);
        Store(kEJEngine, "", u"plain");
        Store(kEJEngine, "Legal", u"formal");
        Store(kEJEngine, "Manual", u"short");
        Store(kJEEngine, "Legal", u"je");
    }
    ~StyleWindow() override
    {
        window.reset();
        server.reset();
        CoUninitialize();
    }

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
        const QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (window->DoIdle())
                return true;
        }
        return false;
    }

    bool Select(const std::string& name)
    {
        return window->View().SelectStyle(name);
    }

    LanguageScope english{0};
    AlertCapture alerts;
    TestRegistry registry;
    client::testing::TestLocatorState locator;
    std::unique_ptr<client::testing::TestLocatorServer> server;
    com::ComPtr<TestTranslationEngine> ej = TestTranslationEngine::Create();
    com::ComPtr<TestTranslationEngine> je = TestTranslationEngine::Create();
    std::unique_ptr<MainWindow> window;
};

TEST_F(StyleWindow, FirstStartShowsTheEnglishToJapaneseStylesInA400By300Window)
{
    MainWindow& shown = Open();
    EXPECT_EQ(shown.size(), QSize(400, 300));
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Quillmark K MAX 2005 Translation Style Manager"));
    ASSERT_EQ(shown.View().topLevelItemCount(), 1);
    EXPECT_EQ(shown.View().topLevelItem(0)->text(0), QStringLiteral("English to Japanese"));
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal", "Manual"}));
    ASSERT_EQ(shown.Styles().size(), 3u);
    EXPECT_EQ(client::ITranslationPreferences2Helper(shown.Styles().at("Legal").preferences.Get())
                  .GetPreference(u"Register"),
              u"formal");
}

TEST_F(StyleWindow, AnUnknownCurrentPairShowsEnglishToJapanese)
{
    {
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
    Store(kEJEngine, "Ab", u"new");
    Store(kEJEngine, "LEGAL2", u"new");
    ASSERT_TRUE(AwaitRefresh());
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Ab", "LEGAL2", "Legal", "Manual"}));
    EXPECT_FALSE(shown.DoIdle()) << "nothing more changed";
}

TEST_F(StyleWindow, ASelectionRequestSwitchesThePairAndSelectsTheStyleByItsNameInAnyCase)
{
    MainWindow& shown = Open();
    shown.SetPendingSelection(0, "Japanese to English", "legal");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(shown.GetCurrentLanguagePair(), "Japanese to English");
    EXPECT_EQ(shown.View().topLevelItem(0)->text(0), QStringLiteral("Japanese to English"));
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal"}));
    EXPECT_EQ(shown.View().SelectedKind(), eStyleItemJEStyle);
    EXPECT_EQ(shown.View().SelectedStoredName(), "Legal");
    EXPECT_TRUE(shown.Pending().pair.empty());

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
    shown.setEnabled(false);
    shown.SetPendingSelection(2, "Japanese to English", "Legal");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(shown.Pending().code, 0);
    EXPECT_TRUE(shown.Pending().pair.empty());
    EXPECT_EQ(shown.GetCurrentLanguagePair(), "English to Japanese");
    EXPECT_EQ(shown.View().SelectedStoredName(), "Manual");
    shown.setEnabled(true);
    shown.SetPendingSelection(0, "", "");
    shown.ApplyPendingSelection();
    RunQueuedEvents();
    EXPECT_EQ(shown.View().SelectedStoredName(), "Manual");
}

TEST_F(StyleWindow, DeleteAnsweredNoKeepsTheStyleAndYesRemovesIt)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Manual"));
    alerts.answer = [](const client::AlertContent&) { return 2; };
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_DELETE, ui::CommandSource::Menu));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].templateId, 310);
    EXPECT_EQ(alerts.shown[0].text, u"Delete option [ Manual ] style?");
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ::testing::UnorderedElementsAre("Legal", "Manual"));

    alerts.answer = [](const client::AlertContent&) { return 1; };
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_DELETE, ui::CommandSource::Menu));
    EXPECT_THAT(client::TranslationStyleNames(kEJEngine), ElementsAre("Legal"));
    ASSERT_TRUE(AwaitRefresh());
    EXPECT_EQ(StyleTexts(shown.View()), (QStringList{"Default", "Legal"}));
}

TEST_F(StyleWindow, TheDefaultStyleCanNeitherBeRenamedNorDeleted)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Default"));
    EXPECT_FALSE(ui::RunCommand(shown.Route(), ID_STYLE_DELETE, ui::CommandSource::Menu));
    EXPECT_FALSE(ui::RunCommand(shown.Route(), ID_STYLE_RENAME, ui::CommandSource::Menu));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(StyleWindow, RenameMovesTheStoredStyleToTheNewName)
{
    MainWindow& shown = Open();
    ASSERT_TRUE(Select("Legal"));
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<RenOptionStyleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->GetDlgItem(ui::IDOK)->isEnabled()) << "the old name is in use";
        qobject_cast<QLineEdit*>(dialog->GetDlgItem(1006))->setText(QStringLiteral("Contracts"));
        dialog->OnOK();
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_STYLE_RENAME, ui::CommandSource::Menu));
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
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<XQUserDataDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* combo = qobject_cast<QComboBox*>(dialog->GetDlgItem(1140));
        for (int index = 0; index < combo->count(); ++index)
            kinds << combo->itemText(index);
        if (!dialog->Files().Entries().empty())
            firstFile = QString::fromStdU16String(dialog->Files().Entries().front().fileName);
        dialog->EndDialog(ui::IDOK);
    });
    ASSERT_TRUE(ui::RunCommand(shown.Route(), ID_USER_DATA, ui::CommandSource::Menu));
    EXPECT_EQ(kinds.size(), 7);
    EXPECT_EQ(kinds.back(), QStringLiteral("All Files"));
    EXPECT_EQ(firstFile, QStringLiteral("Legal.user"));
}

} // namespace
} // namespace styles
