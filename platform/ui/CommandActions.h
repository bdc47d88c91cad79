// Menu items and toolbar buttons as QActions that carry a command number: a popup runs the
// update handlers of its items when it opens, a toolbar's buttons are updated on idle, and
// a chosen item runs its command along the route in force then, dropped when its update
// handler disables it.
#pragma once

#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandTarget.h"

#include <QList>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QObject;
class QString;

namespace ui {

// Where commands go at the moment (the active view's route).
using RouteSource = std::function<CommandTarget&()>;

// Shows an update handler's settings on an action. An indeterminate check shows unchecked
// and sets the action's "indeterminate" property, which the toolbar's button draws.
class ActionCmdUI : public CmdUI {
public:
    ActionCmdUI(unsigned id, QAction& action) : CmdUI(id), action_(action) {}

    void Enable(bool on = true) override;
    void SetCheck(int state = Checked) override;
    void SetRadio(bool on = true) override;
    void SetText(const QString& text) override;

private:
    QAction& action_;
};

// An action for the command; the caller places it in a menu or toolbar.
QAction* MakeCommandAction(unsigned id, const QString& text, QObject* parent);
// The command an action carries, if any.
std::optional<unsigned> CommandOf(const QAction& action);

// Routes the commands chosen in the menu (its submenus' too) and updates the menu's items
// each time it opens; items added later are covered.
void RouteMenu(QMenu& menu, RouteSource route);
// Routes the commands of toolbar buttons.
void RouteToolBarActions(const QList<QAction*>& actions, RouteSource route);
// Runs the update handlers of the command actions now, disabling those nobody handles.
void UpdateActions(const QList<QAction*>& actions, CommandTarget& route);

} // namespace ui
