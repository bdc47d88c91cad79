// No exception crosses Qt's event dispatch: every handler, command, update handler and
// idler of a window program runs inside the program's guard, the process's one guard that
// the text kit's views use too. A program installs its own guard (which reports the error);
// the default one logs the exception and drops it. Windows' own handlers go to the
// application first.
#pragma once

class QEvent;

#include "platform/textkit/view/EventGuard.h"

#include <functional>

namespace ui {

using textkit::ExceptionGuard;

// Installs the process's guard; an empty one restores the default.
void SetExceptionGuard(ExceptionGuard guard);

// Runs work; an exception it throws goes to the guard. False when one was thrown.
bool RunGuarded(const std::function<void()>& work);

// Runs a window's own handling of an event (its event() override calls this around the
// base class's event()); an exception it throws goes to the application's
// ProcessWndProcException, or to the guard when there is no application object. Answers
// whether the event was handled: the handler's answer, or true after an exception.
bool RunWindowHandler(const QEvent& event, const std::function<bool()>& handler);

} // namespace ui
