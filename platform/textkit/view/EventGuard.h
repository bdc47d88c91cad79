// No exception crosses Qt's event dispatch: the views run their event handling inside a
// process-wide guard, the one guard of the process, which the UI layer's handlers share.
// The window programs install their own (which shows the error); the default one logs the
// exception and drops it.
#pragma once

#include <exception>
#include <functional>

namespace textkit {

using ExceptionGuard = std::function<void(std::exception_ptr)>;

void SetExceptionGuard(ExceptionGuard guard);

// Runs work; an exception it throws goes to the guard. False when one was thrown.
bool RunGuarded(const std::function<void()>& work);

// Hands an exception caught elsewhere to the guard.
void ReportToGuard(std::exception_ptr error);

} // namespace textkit
