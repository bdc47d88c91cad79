// A registry of a test's own: SUITE_REGISTRY_DIR points at a new temporary folder for the
// life of the object, so the test and the programs it starts share a registry (and a
// runtime folder) no other test sees. The programs started in it end before both folders go
// with it, and the variable gets back the value it had.
#pragma once

#include "platform/com/RuntimeFolder.h"
#include "platform/com/test/ProcessWaits.h"
#include "platform/registry/RegistryLocations.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class TemporaryRegistry {
public:
    TemporaryRegistry()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "com-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        if (const char* previous = std::getenv(registry::kRegistryFolderVariable))
            previous_ = previous;
        ::setenv(registry::kRegistryFolderVariable, folder_.c_str(), 1);
    }
    ~TemporaryRegistry()
    {
        AwaitProgramsStartedHere();
        // The runtime folder with what the test's processes left there: sockets, class files.
        // A server that quits meanwhile removes its own files, which fails a removal that
        // meets them gone: it is tried again, a few times at most.
        std::filesystem::path runtime;
        std::error_code error;
        if (SUCCEEDED(com::RuntimeFolderPath(runtime))) {
            for (int attempt = 0; attempt < 10 && std::filesystem::remove_all(runtime, error) == kFailed; ++attempt)
                continue;
        }
        if (previous_)
            ::setenv(registry::kRegistryFolderVariable, previous_->c_str(), 1);
        else
            ::unsetenv(registry::kRegistryFolderVariable);
        std::filesystem::remove_all(folder_, error);
    }
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    static constexpr auto kFailed = static_cast<std::uintmax_t>(-1);
    static constexpr int kProgramEndMs = 20000;

    // A server may still be at work after its last client let go (it saves, or reads a
    // setting for the first time), and would make the folders again once they are gone:
    // the programs that run in this registry are waited for, and ended when they outlast
    // the bound (which a test that left one running shows on its error output).
    // A program may start another just before it ends (a server that starts the locator),
    // which the first look did not see: the programs are looked for again until none runs.
    void AwaitProgramsStartedHere() const
    {
        for (;;) {
            const std::vector<pid_t> programs = ProcessesWithVariable(registry::kRegistryFolderVariable, folder_.string());
            if (programs.empty())
                return;
            for (pid_t program : programs)
                AwaitProgram(program);
        }
    }

    static void AwaitProgram(pid_t program)
    {
        if (ProcessGone(program, kProgramEndMs))
            return;
        std::fprintf(stderr, "a program started in the test's registry still ran: %d, ended\n",
                     static_cast<int>(program));
        KillAndAwaitEnd(program);
    }

    std::filesystem::path folder_;
    std::optional<std::string> previous_;
};
