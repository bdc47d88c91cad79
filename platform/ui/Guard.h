// No exception crosses Qt's event dispatch: every handler, command, update handler and
// idler of a window program runs inside the program's guard. A program installs its own
// guard (which reports the error); the default one logs the exception and drops it.
#pragma once

#include <exception>
#include <functional>

namespace ui {

using ExceptionGuard = std::function<void(std::exception_ptr)>;

// Installs the process's guard; an empty one restores the default.
void SetExceptionGuard(ExceptionGuard guard);

// Runs work; an exception it throws goes to the guard. False when one was thrown.
bool RunGuarded(const std::function<void()>& work);

} // namespace ui
