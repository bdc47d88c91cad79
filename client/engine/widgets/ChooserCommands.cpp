/*
 * Carries a menu choice back to the object that owns the menu. RunChosenMenuCommand updates the
 * items, shows the menu and waits, then sends the chosen command to the same target, whose
 * OnCmdMsg can use HandleCommandRange to turn it into an index.
 */
#include "client/engine/widgets/ChooserCommands.h"

#include "platform/ui/CommandActions.h"
#include "platform/ui/Guard.h"

#include <QMenu>

namespace client {

bool HandleCommandRange(const ui::CommandRequest& request, unsigned first, unsigned last,
                        const std::function<void(int)>& choose)
{
    // Update requests count as unhandled, so range entries keep their inserted flags. With first
    // 1234, running 1236 calls choose(2).
    if (request.id < first || request.id > last || request.kind == ui::CommandRequest::Update) {
        return false;
    }
    if (request.kind == ui::CommandRequest::Run) {
        ui::RunGuarded([&] { choose(static_cast<int>(request.id - first)); });
    }
    return true;
}

void ShowUpdateHandlers(QMenu& menu, ui::CommandTarget& target)
{
    for (QAction* action : menu.actions()) {
        if (const std::optional<unsigned> id = ui::CommandOf(*action)) {
            ui::ActionCmdUI item(*id, *action);
            item.DoUpdate(target, false);
        }
    }
}

void RunChosenMenuCommand(QMenu& menu, const QPoint& at, ui::CommandTarget& target)
{
    ShowUpdateHandlers(menu, target);
    // Null when the menu is closed without a choice.
    const QAction* chosen = menu.exec(at);
    if (chosen == nullptr) {
        return;
    }
    if (const std::optional<unsigned> id = ui::CommandOf(*chosen)) {
        ui::RunCommand(target, *id, ui::CommandSource::Menu);
    }
}

} // namespace client
