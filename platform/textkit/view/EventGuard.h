// No exception crosses Qt's event dispatch: the views run their event handling inside a
// process-wide guard. The window programs install their own (which shows the error); the
// default one logs the exception and drops it.
#pragma once

#include <exception>
#include <functional>

namespace textkit {

using ExceptionGuard = std::function<void(std::exception_ptr)>;

void SetExceptionGuard(ExceptionGuard guard);

// Runs work; an exception it throws goes to the guard.
void RunGuarded(const std::function<void()>& work);

} // namespace textkit
