/*
 * Turns the system's item flags into the state of a QAction that the menu owns as its parent.
 */
#include "client/engine/widgets/MenuItems.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

namespace client {

QAction* InsertMenuAction(QMenu& menu, int position, UINT flags, unsigned id, const QString& text, const QIcon& icon)
{
    QAction* action = ui::MakeCommandAction(id, text, &menu);
    action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    if ((flags & MF_CHECKED) != 0) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    action->setIcon(icon);
    const QList<QAction*> items = menu.actions();
    // Qt appends when the action to insert before is null, so -1 or a position past the end adds
    // the item last.
    menu.insertAction(position >= 0 && position < items.size() ? items[position] : nullptr, action);
    return action;
}

} // namespace client
