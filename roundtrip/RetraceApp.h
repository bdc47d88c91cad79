// The RoundTripTranslator program's application object. Its start registers or unregisters
// the program's class ("RegServer", "UnregServer") and serves it to other programs; a start
// for a client shows nothing until a client makes an object, and a start by the user makes
// the user's own object and window, shown unless "/Startup" leaves it behind a hot key or
// the notification-area icon. A second start by the user shows the first instance's window
// and ends.
#pragma once

#include "client/framework/AppBase.h"
#include "client/framework/ComServer.h"

#include <optional>
#include <string>

namespace roundtrip {

class RetraceApp : public client::AppBase {
public:
    RetraceApp();
    ~RetraceApp() override;

    client::ComModule& Module() { return module_; }

    bool StartApplication() override;
    // A start for a client serves its client whatever runs; a start by the user defers to
    // the running instance.
    std::optional<client::RunningInstance> FindRunningInstanceWindow() override;

private:
    client::ComModule module_;
};

// The class-root entries the program writes on registration and removes on unregistration.
extern const char* const kRetraceRegistrationScript;
// Applies the registration script (registering or not) with the program's replacements.
HRESULT UpdateRetraceRegistry(bool registering);

} // namespace roundtrip
