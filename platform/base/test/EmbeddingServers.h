// Finding the servers the object layer started for one registry copy: "-Embedding" programs
// whose SUITE_REGISTRY_DIR names that copy, read from /proc.
#pragma once

#include <sys/types.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// A file of /proc as it stands; empty when its process ended while it was read (reading a
// vanished process's file fails, and the stream reports that by throwing).
inline std::string ProcessFile(const std::filesystem::path& path)
{
    try {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return {};
    }
}

// The servers of `program` (every server for "") started with the registry copy in
// `registryFolder`, in /proc's order.
inline std::vector<pid_t> EmbeddingServersFor(const std::string& program, const std::string& registryFolder)
{
    const std::string marker = "SUITE_REGISTRY_DIR=" + registryFolder + '\0';
    std::vector<pid_t> servers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string arguments = ProcessFile(entry.path() / "cmdline");
        if (arguments.find("Embedding") == std::string::npos || arguments.find(program) == std::string::npos)
            continue;
        if (ProcessFile(entry.path() / "environ").find(marker) != std::string::npos)
            servers.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return servers;
}
