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

// Whether the key below `root` exists (opens for reading).
bool KeyExists(HKEY root, const std::u16string& path);

// The test peer (RegistryPeer.cpp) running with `arguments`; its standard input is `input`
// when one is given (the peer's own copy: the caller keeps and closes its descriptor).
class Peer {
public:
    explicit Peer(const std::vector<std::string>& arguments, int input = -1);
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

// A start line for processes: each is given ReadEnd() as its standard input and waits for
// it to end; Release() ends it for all of them at the same moment.
class Barrier {
public:
    Barrier();
    ~Barrier();
    Barrier(const Barrier&) = delete;
    Barrier& operator=(const Barrier&) = delete;

    int ReadEnd() const { return read_; }
    void Release();

private:
    int read_ = -1;
    int write_ = -1;
};

// Runs the peer to its end; its exit code.
int RunPeer(const std::vector<std::string>& arguments);

// ASCII text as UTF-16.
std::u16string Ascii(std::string_view text);

// A UTF-16 string's bytes with its terminating zero, as REG_SZ data.
std::string SzBytes(std::u16string_view text);
