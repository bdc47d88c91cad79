// Documents in the editor's main frame with their real layouts: files dropped on the frame,
// each opened in its document window as the shell's open does, one that cannot be opened
// reported while the others open; and a document deleted with its windows still open, as at
// the program's end.
#include "editor/frame/ChildFrame.h"
#include "editor/frame/MainFrame.h"
#include "editor/frame/MyDocTemplate.h"
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"
#include "editor/frame/XQTADocManager.h"
#include "editor/frame/test/FrameFixture.h"
#include "editor/views/TranslatorAssistantView.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
#include "client/framework/test/ComponentRegistry.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace editor {
namespace {

// Goes through UTF-16, so a name with Japanese characters reaches the URL whatever the narrow
// encoding is.
QUrl UrlOf(const std::filesystem::path& path)
{
    return QUrl::fromLocalFile(QString::fromStdU16String(path.u16string()));
}

// Builds the application around a test engine: COM first, then the engine and its locator, then
// the document template, and the main frame last. A drop can then run the whole way from the Qt
// event to an open document window.
class DroppedFilesTest : public ::testing::Test {
protected:
    DroppedFilesTest()
    {
        // An apartment that was already initialised also counts as success and needs its own
        // CoUninitialize. If this throws, the destructor does not run, so nothing is left
        // unbalanced.
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("the object layer cannot start");
        engine = client::testing::TestTranslationEngine::Create();
        locator.engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                            client::testing::Starts(engine)}};
        server.emplace(locator);
        // Made from the entry in the locator's list, so the list has to be filled first.
        engine->specification = client::testing::MakeTestSpecification(locator.engines[0]);
        app.SetDocManager(std::make_unique<XQTADocManager>());
        auto made = std::make_unique<MyDocTemplate>([] { return new ChildFrame(); },
                                                    [](QWidget* parent) { return new TranslatorAssistantView(parent); });
        made->LoadTemplate();
        // Kept before the ownership moves to the application, which holds the template from here
        // on.
        docTemplate = made.get();
        app.AddDocTemplate(std::move(made));
        frame = std::make_unique<MainFrame>();
        if (!frame->Create())
            throw std::runtime_error("the main frame was not made");
        // Qt passes drag events only to widgets that accept drops.
        frame->setAcceptDrops(true);
        app.SetMainWindow(frame.get());
        frame->show();
    }
    // The order matters: the documents close while the frame still exists, and the application
    // forgets the frame before it is deleted. Windows waiting for deletion then go while the
    // engine is still there. The members would be destroyed only after this body, so the server
    // and the engine are released by hand before COM is shut down.
    ~DroppedFilesTest() override
    {
        docTemplate->CloseAllDocuments();
        app.SetMainWindow(nullptr);
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.reset();
        engine.Reset();
        CoUninitialize();
    }

    // A document saved under the name with one window in the side-by-side layout, closed again.
    std::filesystem::path SavedDocument(const std::filesystem::path& name)
    {
        const std::filesystem::path path = files.Path() / name;
        // A scripted view stands in for the window and supplies the layout name to be saved. It is
        // removed at the end because, declared after the document, it is destroyed first. The
        // checks are EXPECTs since a function that returns a value cannot use ASSERT.
        TranslatorAssistantDoc document;
        testing::ScriptedView view(nullptr);
        view.layoutName = "SideBySide";
        document.AddView(view);
        EXPECT_TRUE(document.OnNewDocument());
        EXPECT_TRUE(document.OnSaveDocument(path));
        document.RemoveView(view);
        return path;
    }

    // Drags the files onto the frame and drops them there; whether the drop was taken.
    bool Drop(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        // The enter event has to come first: Qt delivers a drop to the widget that accepted the
        // drag.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared so that an accepted drop can only be the receiver's doing.
        drop.setAccepted(false);
        QCoreApplication::sendEvent(frame.get(), &drop);
        return drop.isAccepted();
    }

    // The paths of the template's documents (one whose opening failed has left it).
    std::vector<std::filesystem::path> OpenPaths() const
    {
        std::vector<std::filesystem::path> paths;
        for (const ui::Document* document : docTemplate->Documents())
            paths.push_back(document->GetPathName());
        return paths;
    }

    // Gives an empty path when no document is active, so a comparison fails instead of reading
    // through null.
    static std::filesystem::path ActivePath()
    {
        const TranslatorAssistantDoc* active = GetActiveTranslatorAssistantDoc();
        return active != nullptr ? active->GetPathName() : std::filesystem::path();
    }

    // Members are built from top to bottom and destroyed in reverse: the locator's state exists
    // before the server made from it, and the application before the frame.
    client::testing::ComponentRegistry components;
    testing::InterfaceLanguage language{client::eUILanguageEnglish};
    TempFolder files;
    TAAppInfo info;
    TranslatorAssistantApp app;
    client::testing::TestLocatorState locator;
    std::optional<client::testing::TestLocatorServer> server;
    com::ComPtr<client::testing::TestTranslationEngine> engine;
    // Not owned; the application holds the template.
    ui::DocTemplate* docTemplate = nullptr;
    std::unique_ptr<MainFrame> frame;
};

TEST_F(DroppedFilesTest, EachDroppedFileOpensInItsWindowAndOneThatCannotBeOpenedIsReported)
{
    const std::filesystem::path first = SavedDocument("first.tad");
    const std::filesystem::path second = SavedDocument(u8"二つ目 with blank.tad");
    // Never written. It is dropped between the two others to show that a failure does not stop the
    // files after it.
    const std::filesystem::path missing = files / "missing.tad";
    client::testing::AlertCapture alerts;
    std::vector<QString> boxes;
    // Answers every message box with OK, so that none waits for a user. The hook refers to the
    // local boxes, so the former one is put back right after the drop.
    const ui::MessageBoxHook saved = ui::SetMessageBoxHook([&](const ui::MessageBoxRequest& request) {
        boxes.push_back(request.text);
        return ui::IDOK;
    });
    const bool accepted = Drop({UrlOf(first), UrlOf(missing), UrlOf(second)});
    ui::SetMessageBoxHook(saved);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(OpenPaths(), (std::vector<std::filesystem::path>{first, second}));
    // The report may come as an alert or as a message box; either will do, but there must be
    // exactly one.
    ASSERT_EQ(alerts.shown.size() + boxes.size(), 1u) << "one report, for the missing file";
    const QString report = boxes.empty() ? QString::fromStdU16String(alerts.shown[0].text) : boxes[0];
    EXPECT_TRUE(report.startsWith(QStringLiteral("Cannot find this file."))) << report.toStdString();
    // Each opened document has its window in the frame, the last one dropped in front.
    EXPECT_EQ(ActivePath(), second);
    // No event loop runs here, so pending deletions are carried out by hand before the windows are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame->Workspace().subWindowList().size(), 2);
}

TEST_F(DroppedFilesTest, DroppingAnOpenDocumentAgainBringsItsWindowForwardWithoutASecondCopy)
{
    const std::filesystem::path first = SavedDocument("first.tad");
    const std::filesystem::path second = SavedDocument("second.tad");
    // Leaves the second document in front, so the last check can pass only if the second drop
    // brings the first one forward.
    ASSERT_TRUE(Drop({UrlOf(first), UrlOf(second)}));
    ASSERT_EQ(OpenPaths().size(), 2u);
    ASSERT_TRUE(Drop({UrlOf(first)}));
    // Still two paths in the same order: the open document was neither loaded again nor closed and
    // reopened at the end of the list.
    EXPECT_EQ(OpenPaths(), (std::vector<std::filesystem::path>{first, second}));
    EXPECT_EQ(ActivePath(), first);
}

TEST_F(DroppedFilesTest, ADocumentDeletedWithItsWindowsOpenLetsTheirLayoutsGoWhileItsTextIsThere)
{
    ASSERT_TRUE(Drop({UrlOf(SavedDocument("first.tad"))}));
    ASSERT_EQ(docTemplate->Documents().size(), 1u);
    ui::Document* document = docTemplate->Documents().front();
    // A QPointer becomes null when its widget is deleted, so the test can tell a surviving window
    // from a freed one without touching freed memory.
    std::vector<QPointer<TranslatorAssistantView>> hosts;
    for (ui::ViewBase* view : document->Views()) {
        if (auto* host = dynamic_cast<TranslatorAssistantView*>(view))
            hosts.emplace_back(host);
    }
    // With no windows found the loops below would check nothing and pass.
    ASSERT_FALSE(hosts.empty());
    for (const auto& host : hosts)
        ASSERT_NE(host->GetLayout(), nullptr);
    // As the template does when it goes: the document is deleted, its windows still open.
    docTemplate->RemoveDocument(*document);
    delete document;
    for (const auto& host : hosts) {
        ASSERT_FALSE(host.isNull()) << "the windows stay until their frames go";
        // The window outlives its document, but the layout that showed the document's text must
        // have been let go during the deletion.
        EXPECT_EQ(host->GetLayout(), nullptr);
    }
}

} // namespace
} // namespace editor
