// What the editor's application gives the document through its hooks: the number of look-up
// commands of the main frame, Save As posted to it, the refresh of a document's views and of its
// engine state with the status bar following the active document, and a print preview closed
// before its frame.
#include "editor/frame/ChildFrame.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/StatusBar.h"
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"
#include "editor/frame/test/FrameFixture.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/test/ComponentRegistry.h"
#include "platform/ui/Document.h"
#include "platform/ui/PreviewView.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor {
namespace {

using testing::ScriptedView;

// Runs the application object in process with a test engine and makes the main frame only on the
// first call of Frame(), so that a hook can be checked both without a frame and with one.
class ApplicationHooksTest : public ::testing::Test {
protected:
    ApplicationHooksTest()
    {
        // A throw here skips the destructor, so CoUninitialize runs only after a successful start.
        // An already initialized thread gives S_FALSE, which also counts as success and needs the
        // same balancing call.
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("the object layer cannot start");
        engine = client::testing::TestTranslationEngine::Create();
        locator.engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                            client::testing::Starts(engine)}};
        server.emplace(locator);
        engine->specification = client::testing::MakeTestSpecification(locator.engines[0]);
    }
    ~ApplicationHooksTest() override
    {
        // Documents go first, each parted from its view, which is a child widget of its window and
        // is not deleted here. The application's plain pointer to the frame is cleared before the
        // frame is deleted, and the server and engine are released while the object layer is still
        // up.
        for (auto& [document, view] : windows) {
            document->RemoveView(*view);
            delete document;
        }
        app.SetMainWindow(nullptr);
        frame.reset();
        server.reset();
        engine.Reset();
        CoUninitialize();
    }

    // A look-up component of the order, as the frame finds them when it is made.
    void AddLookupComponent(const std::string& progId, int order)
    {
        components.RegisterClass(progId);
        const std::string entry = client::testing::ComponentRegistry::Entry(progId, "LookupDictionary", "1");
        client::testing::ComponentRegistry::SetNumber(HKEY_LOCAL_MACHINE, entry, "Order",
                                                      static_cast<std::uint32_t>(order));
    }

    MainFrame& Frame()
    {
        if (!frame) {
            frame = std::make_unique<MainFrame>();
            // Not an ASSERT, which returns without a value and so cannot stand in a function that
            // returns a reference.
            EXPECT_TRUE(frame->Create());
            app.SetMainWindow(frame.get());
            frame->show();
        }
        return *frame;
    }

    // A new document in a window of its own, made the active one.
    std::pair<TranslatorAssistantDoc*, ScriptedView*> OpenWindow()
    {
        auto* child = new ChildFrame();
        Frame().AddChild(*child);
        auto* view = new ScriptedView(child);
        child->setCentralWidget(view);
        auto* document = new TranslatorAssistantDoc;
        document->AddView(*view);
        child->SetActiveView(view);
        child->SubWindow()->show();
        // The window opened last is the active one, so a test that opens two has the first in the
        // background.
        Frame().MDIActivate(*child);
        windows.emplace_back(document, view);
        // Returned as a copy, so the caller's pointers stay good when a later window makes the
        // vector grow.
        return windows.back();
    }

    // Members are made in this order and destroyed in reverse: registry, language and program
    // information are in place before the application is constructed and outlast it.
    client::testing::ComponentRegistry components;
    testing::InterfaceLanguage language{client::eUILanguageEnglish};
    TAAppInfo info;
    TranslatorAssistantApp app;
    client::testing::TestLocatorState locator;
    std::optional<client::testing::TestLocatorServer> server;
    com::ComPtr<client::testing::TestTranslationEngine> engine;
    std::unique_ptr<MainFrame> frame;
    std::vector<std::pair<TranslatorAssistantDoc*, ScriptedView*>> windows;
};

TEST_F(ApplicationHooksTest, TheLookUpCommandsAreTheMainFramesLookUpComponentsAndNoneWithoutAFrame)
{
    // The hook is kept by reference and looks for the frame anew at each call: the same function
    // first gives no value, then 3.
    const auto& count = GetDocumentHooks().lookUpCommandCount;
    ASSERT_TRUE(count);
    EXPECT_EQ(count(), std::nullopt) << "no main frame yet";
    AddLookupComponent("LexiconBrowser.Application", 1);
    AddLookupComponent("Thesaurus.Application", 2);
    AddLookupComponent("Encyclopedia.Application", 3);
    Frame();
    EXPECT_EQ(count(), std::optional<std::uint32_t>(3));
}

TEST_F(ApplicationHooksTest, AStoredLookUpChoiceBeyondTheFramesComponentsFallsBackToTheFirst)
{
    AddLookupComponent("LexiconBrowser.Application", 1);
    AddLookupComponent("Thesaurus.Application", 2);
    Frame();
    // Two components leave 0 and 1 as valid choices: 1 is kept, while 2, the first number past the
    // end, 7 and -1 become 0. The stored value is read as the document is constructed, so each
    // case makes a new one.
    for (const auto& [stored, kept] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{7, 0}, std::pair{-1, 0}}) {
        TranslatorAssistantPrefFile().WriteInt("LookupDictionaryCommand", stored);
        TranslatorAssistantDoc document;
        EXPECT_EQ(document.lookupDictionaryCommand, kept) << "stored " << stored;
        // Starts at a value no case expects, so a read that leaves it untouched cannot pass; the
        // corrected choice must be in the preferences too.
        int written = -1;
        EXPECT_TRUE(TranslatorAssistantPrefFile().ReadInt("LookupDictionaryCommand", written));
        EXPECT_EQ(written, kept) << "stored " << stored;
    }
}

TEST_F(ApplicationHooksTest, SaveAsIsPostedToTheMainFrameAndNothingWithoutOne)
{
    int saveAs = 0;
    app.OnCommand(ui::ID_FILE_SAVE_AS, [&saveAs] { ++saveAs; });
    const auto& post = GetDocumentHooks().postSaveAs;
    ASSERT_TRUE(post);
    post();
    // Delivers waiting events, so a wrongly posted command would have been counted before the
    // check.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(saveAs, 0) << "no main frame";
    Frame();
    post();
    EXPECT_EQ(saveAs, 0) << "posted, not run at once";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(saveAs, 1);
}

TEST_F(ApplicationHooksTest, RefreshingTheActiveDocumentRefreshesItsViewsAndAttachesTheStatusBar)
{
    auto [inactive, inactiveView] = OpenWindow();
    auto [active, activeView] = OpenWindow();
    ASSERT_EQ(GetActiveTranslatorAssistantDoc(), active);
    // Each document's engine is made first, so that each refresh below is one pass.
    inactive->GetEngine();
    active->GetEngine();
    StatusBar* bar = Frame().GetEditorStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->EngineButton(), nullptr);
    // Detached by hand, so that an owner found later can only come from the refresh under test.
    Frame().DetachStatusBarFromDocument();
    ASSERT_EQ(bar->EngineButton()->GetOwner(), nullptr);
    const std::vector<std::string> refreshed{"ApplyFonts", "UpdateCorrespondenceHighlights"};
    inactiveView->requests.clear();
    inactive->RefreshAllViews();
    EXPECT_EQ(inactiveView->requests, refreshed);
    EXPECT_EQ(bar->EngineButton()->GetOwner(), nullptr) << "a document in the background leaves the status bar";
    activeView->requests.clear();
    active->RefreshAllViews();
    EXPECT_EQ(activeView->requests, refreshed);
    // Turned into the base type first, so that both sides of the comparison are the same kind of
    // pointer.
    const client::OptionChooser_::Owner* owner = active;
    EXPECT_EQ(bar->EngineButton()->GetOwner(), owner);
    EXPECT_EQ(bar->StyleButton()->GetOwner(), owner);
}

TEST_F(ApplicationHooksTest, AnEngineStateRefreshOfAnyDocumentAttachesTheStatusBarToTheActiveOne)
{
    auto [inactive, inactiveView] = OpenWindow();
    auto [active, activeView] = OpenWindow();
    inactive->GetEngine();
    active->GetEngine();
    StatusBar* bar = Frame().GetEditorStatusBar();
    ASSERT_NE(bar->EngineButton(), nullptr);
    Frame().DetachStatusBarFromDocument();
    ASSERT_EQ(bar->EngineButton()->GetOwner(), nullptr);
    // The background document is refreshed, yet the bar goes to the active one; RefreshAllViews,
    // by contrast, leaves the bar alone for a background document.
    inactive->RefreshEngineState();
    const client::OptionChooser_::Owner* owner = active;
    EXPECT_EQ(bar->EngineButton()->GetOwner(), owner);
    EXPECT_EQ(bar->StyleButton()->GetOwner(), owner);
}

TEST_F(ApplicationHooksTest, APrintPreviewIsClosedBeforeItsFrameAndAFrameWithoutOneIsLeft)
{
    auto [document, view] = OpenWindow();
    ui::FrameWindow& child = *view->GetParentFrame();
    const auto& close = GetDocumentHooks().closePrintPreview;
    ASSERT_TRUE(close);
    // False means that there was no preview to close, and the view stays in place.
    EXPECT_FALSE(close(child));
    EXPECT_EQ(child.centralWidget(), view);
    auto* preview = new ui::PreviewView(*view, child);
    ASSERT_TRUE(preview->Start(0));
    ASSERT_EQ(child.centralWidget(), preview);
    // PreCloseFrame itself closes the preview, which is why the hook finds nothing left to close
    // afterwards.
    document->PreCloseFrame(child);
    EXPECT_EQ(child.centralWidget(), view) << "the view is back in its frame";
    EXPECT_FALSE(close(child));
}

} // namespace
} // namespace editor
