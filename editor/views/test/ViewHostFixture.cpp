/*
 * Surrounds each test with a small application: a main frame, one document template and layout
 * makers that build logging test layouts. The makers replaced during set-up are kept and put back
 * at tear-down, because they are shared beyond the fixture. The helpers open a document with its
 * first window, pick the host views out of a document's views and send commands through the frame,
 * the way a menu does.
 */
#include "editor/views/test/ViewHostFixture.h"

#include "platform/com/Activation.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/DocManager.h"

#include <QCoreApplication>

#include <stdexcept>

namespace editor::testing {

void ViewHostFixture::SetUp()
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    GetDocumentHooks() = {};
    main = new ui::MdiFrame();
    app.SetMainWindow(main);
    auto made = std::make_unique<ui::MultiDocTemplate>(
        129, [] { return new TranslatorAssistantDoc(); },
        [this]() -> ui::FrameWindow* {
            // Read each time a frame is made, so a test can turn failure on and off after set-up.
            if (framesFail)
                throw std::runtime_error("no frame");
            return new ui::MdiChildFrame();
        },
        [](QWidget* parent) { return new TranslatorAssistantView(parent); });
    // Taken before the move below hands ownership to the application; the raw pointer stays usable
    // as long as the application keeps the template.
    docTemplate = made.get();
    app.AddDocTemplate(std::move(made));
    for (std::uint32_t kind = kLayoutRawSource; kind <= kLayoutInterlinear; ++kind) {
        // Setting a maker returns the one it replaces. Subtracting the first kind gives the slot:
        // 31001 goes to 0, 31002 to 1.
        savedMakers[kind - kLayoutRawSource] =
            SetLayoutMaker(kind, [this, kind] { return std::make_unique<TestLayout>(kind, log); });
    }
    main->resize(800, 600);
    main->show();
}

void ViewHostFixture::TearDown()
{
    // Documents close first, while the main frame and the log still exist, since closing layouts
    // write to it. Deferred deletions are then run before the frame is deleted, and again for what
    // that deletion posts.
    app.GetDocManager()->CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (std::uint32_t kind = kLayoutRawSource; kind <= kLayoutInterlinear; ++kind)
        SetLayoutMaker(kind, std::move(savedMakers[kind - kLayoutRawSource]));
    GetDocumentHooks() = {};
    CoUninitialize();
}

TranslatorAssistantDoc& ViewHostFixture::NewDocument()
{
    auto* document = dynamic_cast<TranslatorAssistantDoc*>(docTemplate->CreateNewDocument());
    if (document == nullptr)
        throw std::logic_error("the template made no translation document");
    ui::FrameWindow* frame = docTemplate->CreateNewFrame(*document);
    // Opens the first layout, so any logging or failure options must be set before NewDocument is
    // called.
    docTemplate->InitialUpdateFrame(*frame, document, true);
    return *document;
}

std::vector<TranslatorAssistantView*> ViewHostFixture::HostViews(TranslatorAssistantDoc& document)
{
    std::vector<TranslatorAssistantView*> views;
    for (ui::ViewBase* view : document.Views()) {
        if (auto* host = dynamic_cast<TranslatorAssistantView*>(view))
            views.push_back(host);
    }
    return views;
}

TestLayout& ViewHostFixture::LayoutOf(TranslatorAssistantView& view)
{
    auto* layout = dynamic_cast<TestLayout*>(view.GetLayout());
    if (layout == nullptr)
        throw std::logic_error("the view has no test layout");
    return *layout;
}

bool ViewHostFixture::Run(TranslatorAssistantView& view, unsigned id)
{
    // Starts at the view's frame, not the view, so the command takes the route through the active
    // view.
    return ui::RunCommand(*view.GetParentFrame(), id, ui::CommandSource::Menu);
}

} // namespace editor::testing
