// How the chooser buttons take their menus' commands: a range of numbered entries with one
// handler given the entry's offset, and the chosen item of a shown menu run on the button
// (items shown as the button's update handlers say).
#pragma once

#include "platform/ui/CommandTarget.h"

#include <functional>

class QMenu;
class QPoint;

namespace client {

// True when the request's command lies in [first, last]; a run request calls `choose` with
// the command's offset from `first`.
bool HandleCommandRange(const ui::CommandRequest& request, unsigned first, unsigned last,
                        const std::function<void(int)>& choose);

// Lets the target's update handlers enable, check or name the menu's command items; items
// whose commands have none keep the flags they were inserted with.
void ShowUpdateHandlers(QMenu& menu, ui::CommandTarget& target);

// Shows the menu at the global point, its items as the target's update handlers show them,
// and runs the chosen item's command on the target, as a menu command.
void RunChosenMenuCommand(QMenu& menu, const QPoint& at, ui::CommandTarget& target);

} // namespace client
