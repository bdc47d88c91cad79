// The document's selection: taken from the view of the active child frame each time a
// command asks, never kept by the document.
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

namespace editor {

TranslatorAssistantViewBase* TranslatorAssistantDoc::GetActiveView() const
{
    ui::Application* app = ui::Application::Instance();
    auto* mainFrame = app != nullptr ? dynamic_cast<ui::MdiFrame*>(app->MainWindow()) : nullptr;
    ui::MdiChildFrame* child = mainFrame != nullptr ? mainFrame->MDIGetActive() : nullptr;
    if (child == nullptr)
        return nullptr;
    for (ui::View* view : Views()) {
        auto* host = dynamic_cast<TranslatorAssistantViewBase*>(view);
        if (host != nullptr && host->GetParentFrame() == child)
            return host;
    }
    return nullptr;
}

SentenceSelection TranslatorAssistantDoc::GetCurrentSelection() const
{
    const TranslatorAssistantViewBase* view = GetActiveView();
    return view != nullptr ? view->GetSelection() : SentenceSelection{};
}

std::u16string TranslatorAssistantDoc::GetSelectedText(std::int32_t side, bool wordAtCaret) const
{
    const TranslatorAssistantViewBase* view = GetActiveView();
    return view != nullptr ? view->GetSelectedText(side, wordAtCaret) : std::u16string();
}

} // namespace editor
