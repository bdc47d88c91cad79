/*
 * Keeps the GUI thread's apartment served, both from Qt's loop and while the thread waits. A
 * socket notifier calls ServeCalls when calls are queued; during an outgoing call OnWait runs
 * short event passes between Begin and End of the hold. PumpingWait instead runs a full loop while
 * a helper thread watches the events.
 */
#include "platform/ui/GuiApartment.h"

#include "platform/ui/EventHold.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TickClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <unistd.h>

#include <thread>
#include <vector>

namespace ui {

GuiApartment::GuiApartment() : hold_(std::make_unique<EventHold>()), previous_(com::SetCallWaitHook(this))
{
    const int descriptor = com::ApartmentCallDescriptor();
    if (descriptor >= 0) {
        calls_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(calls_.get(), &QSocketNotifier::activated, [this] { ServeCalls(); });
    }
}

GuiApartment::~GuiApartment()
{
    // The hook found at construction is put back, so nested instances must go in reverse order.
    com::SetCallWaitHook(previous_);
}

void GuiApartment::SetNotRespondingNotice(std::function<void()> notice, com::NotRespondingGate gate)
{
    notice_ = std::move(notice);
    gate_ = gate;
}

// The descriptor counts wake-ups; it is read before serving so that a wake-up whose call
// was already served does not keep it readable.
void GuiApartment::ServeCalls()
{
    std::uint64_t wakeups = 0;
    (void)!::read(calls_->socket(), &wakeups, sizeof wakeups);
    com::ServeApartmentCalls();
}

void GuiApartment::OnWait(DWORD elapsedMs)
{
    hold_->Begin();
    // Socket notifiers are excluded, so ServeCalls does not start from this pass.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers);
    hold_->End();
    if (notice_ && hold_->InputHeld() && gate_.Due(elapsedMs, TickCount64())) {
        hold_->Pause();
        notice_();
        hold_->Resume();
    }
}

bool GuiApartment::InputHeld() const
{
    return hold_->InputHeld();
}

void ShowNotRespondingDialog()
{
    ShowMessageBox({LoadStringOrEmpty(kIdsNotRespondingText), LoadStringOrEmpty(kIdsNotRespondingTitle),
                    MB_OK | MB_ICONINFORMATION});
}

DWORD PumpingWait(std::span<base::Event* const> events, DWORD timeoutMs)
{
    std::vector<base::Event*> watched(events.begin(), events.end());
    base::Event stop(base::Event::ResetMode::Manual);
    // The stop event comes last: with two events its index is 2, and being woken by it leaves the
    // result at WAIT_TIMEOUT.
    watched.push_back(&stop);
    QEventLoop loop;
    DWORD result = WAIT_TIMEOUT;
    std::thread watcher([&] {
        const DWORD signalled = base::Event::WaitForAny(std::span<base::Event* const>(watched), timeoutMs);
        if (signalled != WAIT_OBJECT_0 + events.size()) {
            result = signalled;
            // The quit is queued because the watcher may finish before exec() starts, when a
            // direct quit would be lost.
            QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        }
    });
    loop.exec();
    // The watcher uses these locals, so it is woken and joined before the result is read and they
    // go.
    stop.Set();
    watcher.join();
    return result;
}

} // namespace ui
