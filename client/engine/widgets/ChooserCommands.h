// How the chooser buttons take their menus' commands: a range of numbered entries with one
// handler given the entry's offset, and the chosen item of a shown menu run on the button.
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

// Shows the menu at the global point and runs the chosen item's command on the target, as a
// menu command.
void RunChosenMenuCommand(QMenu& menu, const QPoint& at, ui::CommandTarget& target);

} // namespace client
