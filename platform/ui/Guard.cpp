/*
 * Forwards to the text kit's guard, and catches what window event handlers throw before it can
 * reach Qt.
 */
#include "platform/ui/Guard.h"

#include "platform/ui/Application.h"

namespace ui {

void SetExceptionGuard(ExceptionGuard guard)
{
    textkit::SetExceptionGuard(std::move(guard));
}

bool RunGuarded(const std::function<void()>& work)
{
    return textkit::RunGuarded(work);
}

bool RunWindowHandler(const QEvent& event, const std::function<bool()>& handler)
{
    try {
        return handler();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The report is guarded too, so an exception thrown by ProcessWndProcException itself ends
        // at the guard.
        RunGuarded([&] {
            if (Application* application = Application::Instance()) {
                application->ProcessWndProcException(error, event);
            } else {
                textkit::ReportToGuard(error);
            }
        });
        return true;
    }
}

} // namespace ui
