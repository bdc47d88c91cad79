/*
 * Ties QActions to command numbers kept in a dynamic property. Opening a menu or calling
 * UpdateActions wraps each command action in an ActionCmdUI and runs its update along the route,
 * while a triggered action goes through RunCommand.
 */
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace ui {

namespace {

constexpr const char* kCommandProperty = "command";

void RunActionCommand(const QAction& action, const RouteSource& route, CommandSource source)
{
    if (const auto id = CommandOf(action)) {
        // The route is asked for at this moment, so the command follows the view active now, not
        // the one active when the menu was connected.
        RunCommand(route(), *id, source);
    }
}

} // namespace

void ActionCmdUI::Enable(bool on)
{
    // The base must record the call, or DoUpdate would think no handler had chosen and overwrite
    // the state with its probe.
    CmdUI::Enable(on);
    action_.setEnabled(on);
}

void ActionCmdUI::SetCheck(int state)
{
    CmdUI::SetCheck(state);
    // Qt ignores setChecked on an action that is not checkable, so this comes first.
    action_.setCheckable(true);
    action_.setChecked(state == Checked);
    action_.setProperty("indeterminate", state == Indeterminate);
}

void ActionCmdUI::SetRadio(bool on)
{
    CmdUI::SetRadio(on);
    action_.setCheckable(true);
    action_.setChecked(on);
}

void ActionCmdUI::SetText(const QString& text)
{
    CmdUI::SetText(text);
    action_.setText(text);
}

QAction* MakeCommandAction(unsigned id, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setProperty(kCommandProperty, id);
    return action;
}

std::optional<unsigned> CommandOf(const QAction& action)
{
    const QVariant id = action.property(kCommandProperty);
    // Actions without a command, such as separators, end here and are left alone by updates and
    // routing.
    if (!id.isValid()) {
        return std::nullopt;
    }
    return id.toUInt();
}

void RouteMenu(QMenu& menu, RouteSource route)
{
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, route] { UpdateActions(menu.actions(), route()); });
    QObject::connect(&menu, &QMenu::triggered, &menu,
                     [route](QAction* action) { RunActionCommand(*action, route, CommandSource::Menu); });
}

void RouteToolBarActions(const QList<QAction*>& actions, RouteSource route)
{
    for (QAction* action : actions) {
        QObject::connect(action, &QAction::triggered, action,
                         [action, route] { RunActionCommand(*action, route, CommandSource::ToolBar); });
    }
}

void UpdateActions(const QList<QAction*>& actions, CommandTarget& route)
{
    for (QAction* action : actions) {
        if (const auto id = CommandOf(*action)) {
            ActionCmdUI item(*id, *action);
            item.DoUpdate(route, true);
        }
    }
}

} // namespace ui
