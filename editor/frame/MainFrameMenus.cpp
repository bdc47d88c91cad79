// The main frame's popups: the document views' context menu and the document's lists in
// every popup that opens.
#include "editor/frame/MainFrame.h"

#include "editor/frame/CommandTexts.h"
#include "editor/frame/FrameCommands.h"

#include "editor/document/CompanionHooks.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "platform/ui/CommandActions.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"

#include <QMenu>

#include <memory>

namespace editor {

namespace {

// Clears the frame's record of the tracked menu however tracking ends.
class TrackedMenu {
public:
    TrackedMenu(QMenu*& slot, QMenu& menu) : slot_(slot) { slot_ = &menu; }
    ~TrackedMenu() { slot_ = nullptr; }
    TrackedMenu(const TrackedMenu&) = delete;
    TrackedMenu& operator=(const TrackedMenu&) = delete;

private:
    QMenu*& slot_;
};

} // namespace

bool MainFrame::ShowDocumentContextMenu(int x, int y)
{
    if (GetActiveTranslatorAssistantDoc() == nullptr)
        return false;
    const std::unique_ptr<QMenu> popup = ui::BuildPopupMenu(ui::LoadResource(ui::ResourceSet::Menu, kContextMenuId), 0,
                                                            [this]() -> ui::CommandTarget& { return Route(); });
    if (!popup)
        return false;
    const TrackedMenu tracked(contextMenu_, *popup);
    TrackPopupMenu(*popup, QPoint(x, y));
    return true;
}

// The context menu's items are brought up to date here, before the pruning looks at them.
void MainFrame::OnInitMenuPopup(QMenu& popup, int, bool)
{
    FillDocumentMenus(popup);
    for (QAction* action : popup.actions())
        if (const std::optional<unsigned> id = ui::CommandOf(*action))
            action->setStatusTip(GetMessageString(*id));
    if (&popup != contextMenu_)
        return;
    ui::UpdateActions(popup.actions(), Route());
    PruneContextMenu(popup);
}

QString MainFrame::GetMessageString(unsigned id) const
{
    return QString::fromStdString(GetCommandPromptText(id));
}

void MainFrame::FillDocumentMenus(QMenu& popup)
{
    TranslatorAssistantDoc* document = GetActiveTranslatorAssistantDoc();
    if (document == nullptr)
        return;
    try {
        document->FillDocumentMenu(popup);
        if (const auto& fill = GetCompanionHooks().fillDocumentMenu)
            fill(*document, popup);
    } catch (...) {
        // A list that cannot be filled leaves the popup as far as it got.
    }
}

void PruneContextMenu(QMenu& menu)
{
    bool afterSeparator = true;
    for (QAction* action : menu.actions()) {
        const bool remove = action->isSeparator() ? afterSeparator : !action->isEnabled();
        if (remove) {
            menu.removeAction(action);
            continue;
        }
        afterSeparator = action->isSeparator();
    }
}

} // namespace editor
