// The StyleProfileManager program: its identity and its application object, whose start-up
// holds the program's named lock, registers or unregisters its class ("RegServer",
// "UnregServer"), serves it to other programs, and, unless started for a client, opens the
// main window through an automation object of its own. A second start raises the first
// instance's window and ends.
#pragma once

#include "client/framework/AppBase.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/ComServer.h"
#include "platform/ui/NamedLock.h"

#include <memory>
#include <optional>

namespace styles {

class TranslationStyleManagerInfo : public client::ApplicationInfo {
public:
    const char* GetInternalName() override { return "TranslationStyleManager"; }
    std::optional<std::u16string> GetProductDisplayName() override;
    std::optional<std::u16string> GetShortDisplayName() override { return std::nullopt; }
};

class TranslationStyleManagerApp : public client::AppBase {
public:
    TranslationStyleManagerApp();
    ~TranslationStyleManagerApp() override;

    client::ComModule& Module() { return module_; }

    bool StartApplication() override;
    std::optional<client::RunningInstance> FindRunningInstanceWindow() override;

private:
    client::ComModule module_;
    std::unique_ptr<ui::NamedLock> lock_;
};

} // namespace styles
