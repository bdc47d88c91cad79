// The application's side-window commands in this process: the application routes Word
// Property to the word properties window, its exit destroys that window, and the frames'
// companion hooks reach the back-translation window and the document.
#include "editor/frame/MyDocTemplate.h"
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"

#include "editor/commands/RetraceWindowManager.h"
#include "editor/commands/SideWindowCommands.h"
#include "editor/document/CompanionHooks.h"
#include "editor/commands/WordPropertiesWindow.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace editor {
namespace {

// The windows and hooks are reached through global functions and would outlast a test. The
// destructor's body clears them before the members are destroyed, so they go while the application
// and the registry still exist, and the next test starts without them.
class SideWindowCommandsTest : public ::testing::Test {
protected:
    ~SideWindowCommandsTest() override
    {
        DestroyWordPropertiesWindow();
        RetraceWindowManager::Destroy();
        GetCompanionHooks() = {};
    }

    TestRegistry registry;
    TAAppInfo info;
    TranslatorAssistantApp app;
};

TEST_F(SideWindowCommandsTest, TheApplicationShowsAndHidesTheWordPropertiesWindowWhileADocumentIsOpen)
{
    EXPECT_FALSE(ui::RunCommand(app, ID_WORD_PROPERTIES, ui::CommandSource::Menu)) << "no document open";
    EXPECT_FALSE(WordPropertiesWindowExists());
    auto made = std::make_unique<ui::MultiDocTemplate>(IDR_TRANSLATION_DOCUMENT, ui::DocTemplate::DocumentFactory{},
                                                        ui::DocTemplate::FrameFactory{}, ui::DocTemplate::ViewFactory{});
    // The reference is taken before the pointer is moved into the application. The template itself
    // stays where it is, so the reference remains valid afterwards.
    ui::DocTemplate& docTemplate = *made;
    app.AddDocTemplate(std::move(made));
    auto* open = new ui::Document();
    docTemplate.AddDocument(*open);
    ASSERT_TRUE(ui::RunCommand(app, ID_WORD_PROPERTIES, ui::CommandSource::Menu));
    ASSERT_TRUE(WordPropertiesWindowExists());
    EXPECT_TRUE(WordPropertiesWindow::Get().isVisible());
    // The same command hides the window when it is visible, whichever source it comes from. The
    // window is hidden and not destroyed.
    ASSERT_TRUE(ui::RunCommand(app, ID_WORD_PROPERTIES, ui::CommandSource::Accelerator));
    EXPECT_FALSE(WordPropertiesWindow::Get().isVisible());
    docTemplate.RemoveDocument(*open);
    // No event loop runs in this test, so deletions that were put off are carried out here by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SideWindowCommandsTest, TheExitDestroysTheWordPropertiesWindowWhenItWasMade)
{
    // Asking for the window makes it, which is the state the exit has to clear.
    WordPropertiesWindow::Get();
    ASSERT_TRUE(WordPropertiesWindowExists());
    EXPECT_EQ(app.ExitApplicationInstance(), 0);
    EXPECT_FALSE(WordPropertiesWindowExists());
    EXPECT_EQ(app.ExitApplicationInstance(), 0) << "nothing to destroy the second time";
}

TEST_F(SideWindowCommandsTest, TheFramesHooksTellOfTheBackTranslationWindowAndLetItGo)
{
    const CompanionHook& hook = GetCompanionHooks().retraceWindow;
    EXPECT_FALSE(hook.Exists());
    // The manager can exist before it has a window, so the hook answers the two questions
    // differently: it exists but is not visible.
    RetraceWindowManager::Instance();
    EXPECT_TRUE(hook.Exists());
    EXPECT_FALSE(hook.IsVisible()) << "no window yet";
    hook.Release();
    EXPECT_FALSE(RetraceWindowManager::Exists());
    EXPECT_TRUE(static_cast<bool>(GetCompanionHooks().syncCompanionWindows));
}

} // namespace
} // namespace editor
