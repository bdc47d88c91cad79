// The registry's speed: value reads and writes per second on an open key, the open-read-close
// round that preference files make, and the latency from a value written in this process to
// the notice of a watch in another. Every run uses hives of its own in a temporary folder.
#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// Times registry calls against hives in a temporary folder that gRegistry sets up before main and
// removes at exit. The benchmarks create their key and starting values outside the timed loop, so
// the loop holds little beyond the calls being measured. Most stay within this process; the
// latency benchmark also spawns a peer, which gets the same folder through the inherited
// environment and talks over two pipes. That is why environ is needed here.
extern char** environ;

namespace {

// Points SUITE_REGISTRY_DIR at a fresh folder for the whole run (before any benchmark).
struct BenchRegistry {
    BenchRegistry()
    {
        // mkdtemp writes the final name over the six X characters, so the pattern must be a string
        // that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "registry-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        ::setenv("SUITE_REGISTRY_DIR", folder.c_str(), 1);
    }
    ~BenchRegistry()
    {
        // With an error code, a failed removal is reported rather than thrown; an exception
        // leaving this destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
};

// Built during static initialization, so the variable is set before a benchmark opens its key. A
// throw from the constructor ends the program before main.
const BenchRegistry gRegistry;

const std::u16string kPrefs = u"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences";

void BM_QueryValue(benchmark::State& state)
{
    registry::RegKey key;
    key.Create(HKEY_CURRENT_USER, kPrefs);
    key.SetString(u"CurrentUILanguage", u"Japanese");
    BYTE data[64];
    for (auto _ : state) {
        // The size goes in as the buffer's capacity and comes back as the length of the data, so
        // it is set again for each read.
        DWORD size = sizeof data;
        DWORD type = 0;
        if (RegQueryValueExW(key.Get(), u"CurrentUILanguage", nullptr, &type, data, &size) != ERROR_SUCCESS)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(data);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("reads");
}
BENCHMARK(BM_QueryValue);

void BM_QueryValueNarrow(benchmark::State& state)
{
    registry::RegKey key;
    key.Create(HKEY_CURRENT_USER, kPrefs);
    key.SetString(u"CurrentUILanguage", u"Japanese");
    char data[64];
    for (auto _ : state) {
        DWORD size = sizeof data;
        if (RegQueryValueExA(key.Get(), "CurrentUILanguage", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size)
            != ERROR_SUCCESS)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(data);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("reads");
}
BENCHMARK(BM_QueryValueNarrow);

// A preference file's read: open the section key (creating what is missing), read, close.
void BM_OpenQueryClose(benchmark::State& state)
{
    // This handle creates the key and stays open through the loop, so the timed rounds open a key
    // that already exists.
    registry::RegKey setup;
    setup.Create(HKEY_CURRENT_USER, kPrefs);
    setup.SetDword(u"UseOSUserDefaultUILanguage", 0);
    for (auto _ : state) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences", 0, nullptr, 0,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
            state.SkipWithError("open failed");
        DWORD value = 0;
        DWORD size = sizeof value;
        RegQueryValueExA(key, "UseOSUserDefaultUILanguage", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("open+read+close");
}
BENCHMARK(BM_OpenQueryClose);

void BM_SetValue(benchmark::State& state)
{
    registry::RegKey key;
    key.Create(HKEY_CURRENT_USER, kPrefs);
    DWORD n = 0;
    for (auto _ : state) {
        // Counting up makes each write store a value different from the last one.
        if (key.SetDword(u"Counter", ++n) != ERROR_SUCCESS)
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("writes, one transaction each");
}
// Wall time includes the waits for the disk, which processor time would leave out.
BENCHMARK(BM_SetValue)->UseRealTime();

void BM_EnumerateValues(benchmark::State& state)
{
    registry::RegKey key;
    key.Create(HKEY_CURRENT_USER, u"Software\\Enumerated");
    // Two letters keep the 32 names distinct: 0 gives ValueAa, 25 gives ValueZa, 26 gives ValueAb
    // and 31 gives ValueFb.
    for (int i = 0; i < 32; ++i)
        key.SetDword(u"Value" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + std::u16string(1, static_cast<char16_t>(u'a' + i / 26)), static_cast<DWORD>(i));
    for (auto _ : state) {
        for (DWORD i = 0;; ++i) {
            char16_t name[64];
            // Capacity in, name length out: without the reset, a shorter name would shrink the
            // room for the next one.
            DWORD nameSize = 64;
            if (RegEnumValueW(key.Get(), i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
        }
    }
    // The call at index 32, which finds nothing and ends the pass, is timed but not counted.
    state.SetItemsProcessed(state.iterations() * 32);
    state.SetLabel("values enumerated, 32 per key");
}
BENCHMARK(BM_EnumerateValues);

// CLOCK_MONOTONIC is shared by the processes of one system, so a moment taken here can be compared
// with one the peer prints.
long long MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The watch in another process: from the start of the write here to the notice there.
void BM_WatchLatencyAcrossProcesses(benchmark::State& state)
{
    int toPeer[2], fromPeer[2];
    // Close-on-exec keeps the peer from inheriting this side's pipe ends; holding the write end of
    // its own input, it would never see end of file. The descriptors made by dup2 below do not
    // carry the flag.
    if (::pipe2(toPeer, O_CLOEXEC) != 0 || ::pipe2(fromPeer, O_CLOEXEC) != 0) {
        state.SkipWithError("no pipes");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
    char program[] = REGISTRY_BENCH_PEER;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    // posix_spawn returns the error number itself, with 0 for success.
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toPeer[0]);
    ::close(fromPeer[1]);
    if (spawned != 0) {
        state.SkipWithError("the peer did not start");
        return;
    }
    FILE* out = ::fdopen(toPeer[1], "w");
    FILE* in = ::fdopen(fromPeer[0], "r");

    registry::RegKey key;
    key.Create(HKEY_CURRENT_USER, u"Software\\Bench");
    DWORD n = 0;
    double afterCommitNs = 0;
    char line[64];
    for (auto _ : state) {
        // The write must wait for "armed", since a change made before the peer asks for its notice
        // could be missed. The flush is needed because a stream on a pipe is fully buffered.
        std::fputs("arm\n", out);
        std::fflush(out);
        if (std::fgets(line, sizeof line, in) == nullptr || std::string(line) != "armed\n") {
            state.SkipWithError("the peer did not arm its watch");
            break;
        }
        const long long start = MonotonicNs();
        key.SetDword(u"Changed", ++n);
        const long long committed = MonotonicNs();
        if (std::fgets(line, sizeof line, in) == nullptr) {
            state.SkipWithError("the peer saw no change");
            break;
        }
        const long long signalled = std::atoll(line);
        // With the start at 1,000,000 ns, the commit at 1,400,000 and the notice at 1,450,000, the
        // iteration counts 0.00045 s and the sum below grows by 50,000 ns. That second part is
        // negative if the notice comes before SetDword returns.
        state.SetIterationTime(static_cast<double>(signalled - start) / 1e9);
        afterCommitNs += static_cast<double>(signalled - committed);
    }
    // Closing the peer's input ends its read loop; waiting for its exit first would block both
    // processes.
    std::fclose(out);
    std::fclose(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The mean in microseconds: 15,000,000 ns over 300 rounds gives 50. The lower bound of 1
    // avoids a division by zero.
    state.counters["after_commit_us"] =
        benchmark::Counter(afterCommitNs / 1000.0 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1)));
    state.SetLabel("write here to notice in another process");
}
BENCHMARK(BM_WatchLatencyAcrossProcesses)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
