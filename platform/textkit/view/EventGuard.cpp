/*
 * Keeps one process-wide handler for exceptions and routes to it whatever guarded work throws.
 */
#include "platform/textkit/view/EventGuard.h"

#include <QtGlobal>

#include <stdexcept>

namespace textkit {

namespace {

void LogAndDrop(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("a handler failed: %s", e.what());
    } catch (...) {
        qWarning("a handler failed");
    }
}

ExceptionGuard& Guard()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static ExceptionGuard guard = LogAndDrop;
    return guard;
}

} // namespace

void SetExceptionGuard(ExceptionGuard guard)
{
    // An empty function brings back the default, since calling an empty std::function throws.
    Guard() = guard ? std::move(guard) : ExceptionGuard(LogAndDrop);
}

bool RunGuarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        ReportToGuard(std::current_exception());
        return false;
    }
}

void ReportToGuard(std::exception_ptr error)
{
    Guard()(error);
}

} // namespace textkit
