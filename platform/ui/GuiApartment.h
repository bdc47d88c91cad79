// The GUI thread's single-threaded apartment under Qt's event loop. Calls queued to the
// thread's objects are served from whatever Qt loop runs, nested loops and modal dialogs
// included. While the thread waits in an outgoing call, its wait hook runs only repaints
// and window-system requests; user input, timers, posted program messages and commands,
// and idle passes are held and delivered once the call has returned, and a not-responding
// notice may show when the user tries to act during a long wait. A call that has waited
// two minutes fails with RPC_E_TIMEOUT, so that a peer that stopped answering holds the
// window no longer than that. A pumping wait lets the thread wait for its own workers with
// its loop running in full.
#pragma once

#include "platform/base/Event.h"
#include "platform/com/Apartment.h"

#include <functional>
#include <memory>
#include <span>

class QSocketNotifier;

namespace ui {

class EventHold;

class GuiApartment : public com::CallWaitHook {
public:
    // Made on the GUI thread once it has entered its single-threaded apartment: becomes the
    // thread's wait hook and serves the apartment's calls until it goes.
    GuiApartment();
    ~GuiApartment() override;
    GuiApartment(const GuiApartment&) = delete;
    GuiApartment& operator=(const GuiApartment&) = delete;

    // Called when the user's input is held in a wait and `gate` says the notice is due (the
    // programs show ShowNotRespondingDialog); an empty notice shows nothing.
    void SetNotRespondingNotice(std::function<void()> notice, com::NotRespondingGate gate = com::NotRespondingGate());

    // Qt offers no descriptor of its own events, so a short interval keeps repaints up.
    DWORD IntervalMs() override { return 10; }
    void OnWait(DWORD elapsedMs) override;
    // Twice the not-responding notice's usual delay: the user has been told before the
    // call fails.
    static constexpr DWORD kCallTimeLimitMs = 120000;
    DWORD CallTimeLimitMs() override { return kCallTimeLimitMs; }

    // Whether user input is held and waits for the call to return.
    bool InputHeld() const;

private:
    void ServeCalls();

    std::unique_ptr<EventHold> hold_;
    std::unique_ptr<QSocketNotifier> calls_;
    com::CallWaitHook* previous_;
    std::function<void()> notice_;
    com::NotRespondingGate gate_;
};

// The not-responding notice: a modal box in the interface language.
void ShowNotRespondingDialog();

// Waits for the first of `events` while Qt's loop runs in full, input included, and the
// apartment's calls are served: WAIT_OBJECT_0 + its index, or WAIT_TIMEOUT (also when the
// loop was told to end first).
DWORD PumpingWait(std::span<base::Event* const> events, DWORD timeoutMs = INFINITE);

} // namespace ui
