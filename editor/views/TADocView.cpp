/*
 * Carries out the steps the layouts share: attaching to a controller, entering and leaving its
 * host, and passing commands on. SetController drives the virtual OpenView and CloseView, and
 * those rely on the controller being set when they call EnterHost and LeaveHost.
 */
#include "editor/views/TADocView.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/TADocViewController.h"

#include "platform/ui/View.h"

namespace editor {

void TADocView::SelectRange(std::uint32_t, std::int32_t, std::int32_t, bool) {}

void TADocView::SelectTranslationRange(std::uint32_t, std::int32_t, std::int32_t, bool) {}

void TADocView::SetController(TADocViewController* controller, const SentenceSelection* selection)
{
    if (controller == controller_)
        return;
    if (controller_ != nullptr) {
        // CloseView still needs the old controller, because LeaveHost reads it, so the pointer is
        // cleared only afterwards. For the same reason the new one is stored before OpenView runs.
        CloseView();
        controller_ = nullptr;
    }
    controller_ = controller;
    if (controller_ != nullptr)
        OpenView(selection);
}

void TADocView::EnterHost(ui::View& window, SentenceDatabaseWatcher& watcher) const
{
    ui::View& host = controller_->GetHostView();
    window.setParent(&host);
    window.setProperty("controlId", kViewWindowId);
    window.setGeometry(host.rect());
    window.show();
    controller_->GetDocument().AddView(window);
    controller_->GetSentenceDatabase().AddWatcher(&watcher);
}

void TADocView::LeaveHost(SentenceDatabaseWatcher& watcher) const
{
    SentenceDatabase& database = controller_->GetSentenceDatabase();
    database.ClearUndoHistory();
    database.RemoveWatcher(&watcher);
}

bool TADocView::RouteToHost(const ui::CommandRequest& request) const
{
    return controller_ != nullptr && controller_->GetHostView().OnCmdMsg(request);
}

} // namespace editor
