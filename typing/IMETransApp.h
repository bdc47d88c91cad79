// The TypingTranslator program: its identity ("Typist") and its application object, whose
// start-up registers or unregisters the program's class ("RegServer", "UnregServer"), serves
// it to other programs and, unless started for a client, makes the program's own automation
// object with the pop-up: shown and pinned, or hidden with "/Startup". A second start shows
// the running pop-up pinned and ends.
#pragma once

#include "client/framework/AppBase.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/ComServer.h"

#include <memory>
#include <optional>

namespace ui {
class NamedLock;
} // namespace ui

namespace typing {

class IMETransInfo : public client::ApplicationInfo {
public:
    const char* GetInternalName() override { return "Typist"; }
    std::string GetAppKeyName() override { return "Typist"; }
    std::optional<std::u16string> GetProductDisplayName() override;
    std::optional<std::u16string> GetShortDisplayName() override { return std::nullopt; }
};

class IMETransApp : public client::AppBase {
public:
    IMETransApp();
    ~IMETransApp() override;

    client::ComModule& Module() { return module_; }

    bool StartApplication() override;
    // A start for a client serves its client whatever runs.
    std::optional<client::RunningInstance> FindRunningInstanceWindow() override;
    std::int32_t GetMainWindowTag() override;
    // Writes "WindowPinned" 1 and has the running pop-up shown in front; the new start ends.
    bool ActivateRunningInstance(const client::RunningInstance& instance) override;

private:
    client::ComModule module_;
    std::unique_ptr<ui::NamedLock> lock_;
};

} // namespace typing
