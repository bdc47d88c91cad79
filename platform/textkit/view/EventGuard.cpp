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
        qWarning("textkit: an event handler failed: %s", e.what());
    } catch (...) {
        qWarning("textkit: an event handler failed");
    }
}

ExceptionGuard& Guard()
{
    static ExceptionGuard guard = LogAndDrop;
    return guard;
}

} // namespace

void SetExceptionGuard(ExceptionGuard guard)
{
    Guard() = guard ? std::move(guard) : ExceptionGuard(LogAndDrop);
}

void RunGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        Guard()(std::current_exception());
    }
}

} // namespace textkit
