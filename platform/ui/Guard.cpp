#include "platform/ui/Guard.h"

#include <QtGlobal>

#include <stdexcept>

namespace ui {

namespace {

void LogAndDrop(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("ui: a handler failed: %s", e.what());
    } catch (...) {
        qWarning("ui: a handler failed");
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

bool RunGuarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        Guard()(std::current_exception());
        return false;
    }
}

} // namespace ui
