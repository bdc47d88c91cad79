/*
 * Decides at construction whether a document window opens maximised, acts on that at its first
 * show, and passes activation changes on to the document.
 */
#include "editor/frame/ChildFrame.h"

#include "editor/document/CompanionHooks.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "platform/ui/Application.h"

#include <QMdiSubWindow>

namespace editor {

namespace {

// Also true when there is no application or its main window is not an MDI frame.
bool NoActiveDocumentWindow()
{
    ui::Application* application = ui::Application::Instance();
    const auto* main = application != nullptr ? qobject_cast<ui::MdiFrame*>(application->MainWindow()) : nullptr;
    return main == nullptr || main->MDIGetActive() == nullptr;
}

} // namespace

ChildFrame::ChildFrame(bool first) : first_(first) {}

ChildFrame::ChildFrame() : ChildFrame(NoActiveDocumentWindow()) {}

void ChildFrame::OnActivate(bool active)
{
    auto* document = dynamic_cast<TranslatorAssistantDoc*>(GetActiveDocument());
    if (document == nullptr)
        return;
    // The hook is optional; the selection is reset with or without it, and on leaving as well as
    // on activation.
    if (const auto& sync = GetCompanionHooks().syncCompanionWindows)
        sync(*document, active);
    document->ResetSelectionInfo();
}

QString ChildFrame::GetMessageString(unsigned id) const
{
    ui::Application* application = ui::Application::Instance();
    ui::FrameWindow* main = application != nullptr ? application->MainWindow() : nullptr;
    // Without the check against this, a frame that is itself the main window would call this
    // override again without end.
    return main != nullptr && main != this ? main->GetMessageString(id) : ui::MdiChildFrame::GetMessageString(id);
}

void ChildFrame::showEvent(QShowEvent* event)
{
    ui::MdiChildFrame::showEvent(event);
    if (shown_)
        return;
    // Set before maximising, because Qt can deliver further show events; later ones must not
    // maximise a window the user has since resized.
    shown_ = true;
    if (QMdiSubWindow* window = SubWindow(); window != nullptr && first_)
        window->showMaximized();
}

} // namespace editor
