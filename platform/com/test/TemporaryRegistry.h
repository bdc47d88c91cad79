// A registry of a test's own: SUITE_REGISTRY_DIR points at a new temporary folder for the
// life of the object, so the test and the programs it starts share a registry (and a
// runtime folder) no other test sees. Both folders go with it, and the variable gets back
// the value it had.
#pragma once

#include "platform/com/RuntimeFolder.h"
#include "platform/registry/RegistryLocations.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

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

    std::filesystem::path folder_;
    std::optional<std::string> previous_;
};
