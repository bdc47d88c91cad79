// The InstantTranslator program: its application-identity object and its application object,
// whose start-up registers or unregisters the program's class ("RegServer", "UnregServer"),
// serves it to other programs, and, unless started for a client, makes the program's own
// automation object with the main window and shows it. A second start shows the first
// instance's window and ends.
#pragma once

#include "client/framework/AppBase.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/ComServer.h"

#include <optional>

namespace quick {

class GlanceApplication;

class GlanceInfo : public client::ApplicationInfo {
public:
    const char* GetInternalName() override { return "Glance"; }
    std::optional<std::u16string> GetProductDisplayName() override;
    std::optional<std::u16string> GetShortDisplayName() override { return std::nullopt; }
};

class GlanceApp : public client::AppBase {
public:
    GlanceApp();
    ~GlanceApp() override;

    client::ComModule& Module() { return module_; }

    bool StartApplication() override;
    // The running instance that a start by the user defers to; a start for a client (the
    // object layer's "Embedding" or "Automation") takes the tag when it is free but serves its
    // client whatever runs, as no other program offers the class it was started for.
    std::optional<client::RunningInstance> FindRunningInstanceWindow() override;
    std::int32_t GetMainWindowTag() override;

private:
    client::ComModule module_;
};

// The registry script of the program: its entries for the browser add-ins.
extern const char* const kGlanceRegistrationScript;

} // namespace quick
