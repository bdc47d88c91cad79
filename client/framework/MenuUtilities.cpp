/*
 * Strips a menu in two steps: a forward walk that drops disabled commands and surplus separators,
 * then a trim from the end.
 */
#include "client/framework/MenuUtilities.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

namespace client {

namespace {

// A separator, or an item that runs no command.
bool IsNumberedZero(const QAction& action)
{
    if (action.menu() != nullptr)
        return false;
    return action.isSeparator() || ui::CommandOf(action).value_or(0) == 0;
}

} // namespace

void RemoveDisabledMenuItems(QMenu& menu)
{
    // Starting as true makes a separator at the top go, as if another one stood before it.
    bool lastKeptIsZero = true;
    // actions() returns a list by value, so removals do not disturb the loop.
    for (QAction* action : menu.actions()) {
        const bool zero = IsNumberedZero(*action);
        const bool remove = zero ? lastKeptIsZero : !action->isEnabled();
        if (remove) {
            menu.removeAction(action);
            continue;
        }
        lastKeptIsZero = zero;
    }
    QList<QAction*> kept = menu.actions();
    while (!kept.isEmpty() && IsNumberedZero(*kept.back())) {
        menu.removeAction(kept.back());
        kept.removeLast();
    }
}

} // namespace client
