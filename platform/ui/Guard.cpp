#include "platform/ui/Guard.h"

#include "platform/ui/Application.h"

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

bool RunWindowHandler(const QEvent& event, const std::function<bool()>& handler)
{
    try {
        return handler();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        RunGuarded([&] {
            if (Application* application = Application::Instance()) {
                application->ProcessWndProcException(error, event);
            } else {
                Guard()(error);
            }
        });
        return true;
    }
}

} // namespace ui
