// What the registry's tests share: a registry of their own in a fresh temporary folder, and
// another process (the test peer) started with its output read line by line.
#pragma once

#include "platform/registry/Registry.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Points SUITE_REGISTRY_DIR at a new temporary folder for the life of the object, so the
// test and the processes it starts share hives that no other test sees.
class TestRegistry {
public:
    TestRegistry();
    ~TestRegistry();
    TestRegistry(const TestRegistry&) = delete;
    TestRegistry& operator=(const TestRegistry&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// The test peer (RegistryPeer.cpp) running with `arguments`.
class Peer {
public:
    explicit Peer(const std::vector<std::string>& arguments);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The next line the peer writes, or nothing when none comes within `timeoutMs`.
    std::optional<std::string> ReadLine(int timeoutMs = 20000);
    void Kill(int signal);
    // The exit code (128 + signal when killed), waiting at most `timeoutMs`.
    std::optional<int> Wait(int timeoutMs = 60000);
    pid_t Id() const { return pid_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    std::optional<int> exitCode_;
};

// Runs the peer to its end; its exit code.
int RunPeer(const std::vector<std::string>& arguments);

// ASCII text as UTF-16.
std::u16string Ascii(std::string_view text);

// A UTF-16 string's bytes with its terminating zero, as REG_SZ data.
std::string SzBytes(std::u16string_view text);
