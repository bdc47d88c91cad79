// What the tests of named locks and single instance share: a registry and a runtime folder
// of their own, and a holder in another process that the test can kill.
#pragma once

#include "platform/base/test/TempFolder.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Points SUITE_REGISTRY_DIR and XDG_RUNTIME_DIR at a new temporary folder for the life of
// the object.
class PrivateRuntime {
public:
    PrivateRuntime();
    ~PrivateRuntime();
    PrivateRuntime(const PrivateRuntime&) = delete;
    PrivateRuntime& operator=(const PrivateRuntime&) = delete;

    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    TempFolder folder_;
    std::optional<std::string> savedRuntime_;
};

// A child process that runs `hold` and then waits to be killed; its pid once `hold` has
// returned true, or -1 when it returned false or the child could not start.
pid_t StartHolder(const std::function<bool()>& hold);
// Kills the holder with SIGKILL and reaps it.
void KillHolder(pid_t holder);
