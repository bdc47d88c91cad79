// The client framework's speed: the test program's time from its start to its first idle
// pass, typed PrefFile reads and writes (each opening its key chain), the time from a value
// written in another process to the key watcher's notifier, and the default-font computation
// on this machine's fonts. Every run uses hives of its own in a temporary folder.
#include "client/framework/FontPreferences.h"
#include "common/prefs/PrefFile.h"
#include "common/prefs/RegistryKeyWatcher.h"

#include "platform/base/Event.h"

#include "bench/PipedChild.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct BenchRegistry {
    BenchRegistry()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "framework-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        ::setenv("SUITE_REGISTRY_DIR", folder.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~BenchRegistry()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
};

const BenchRegistry gRegistry;

std::int64_t MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}


void BM_TestProgramStartToFirstIdlePass(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::PipedChild program(FRAMEWORK_TEST_PROGRAM);
        std::optional<std::string> line;
        while ((line = program.ReadLine()) && *line != "idle") {
        }
        if (!line)
            state.SkipWithError("the test program did not reach its first idle pass");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_TestProgramStartToFirstIdlePass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

class BenchPrefFile : public client::PrefFile {
public:
    BenchPrefFile() { SetKeyPath(client::kCompanyKeyName, "FrameworkBench", "Application Preferences"); }
};

void BM_PrefFileWriteInt(benchmark::State& state)
{
    BenchPrefFile prefs;
    std::int32_t value = 0;
    for (auto _ : state)
        prefs.WriteInt("Counter", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefFileWriteInt);

void BM_PrefFileReadInt(benchmark::State& state)
{
    BenchPrefFile prefs;
    prefs.WriteInt("Counter", 7);
    std::int32_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.ReadInt("Counter", value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefFileReadInt);

void BM_PrefFileReadString(benchmark::State& state)
{
    BenchPrefFile prefs;
    prefs.WriteString("Name", std::string_view("English to Japanese"));
    std::string value;
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.ReadString("Name", value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefFileReadString);

class TimingNotifier : public client::RegistryKeyWatcher::Notifier {
public:
    void NoteKeyChanged() override
    {
        at = MonotonicNs();
        called.Set();
    }
    std::atomic<std::int64_t> at{0};
    base::Event called{base::Event::ResetMode::Auto};
};

void BM_WriteInAnotherProcessToNotifier(benchmark::State& state)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts", 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegCloseKey(key);
    TimingNotifier notifier;
    client::RegistryKeyWatcher watcher(&notifier, HKEY_CURRENT_USER, "Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences",
                                       true, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET);
    bench::PipedChild writer(FRAMEWORK_BENCH_WRITER);
    // The first write also tells that the watcher thread has asked for its notice.
    do {
        writer.Send("write\n");
        writer.ReadLine();
    } while (!notifier.called.Wait(500));
    for (auto _ : state) {
        writer.Send("write\n");
        const std::optional<std::string> written = writer.ReadLine();
        if (!written || !notifier.called.Wait(30000)) {
            state.SkipWithError("no notice");
            break;
        }
        state.SetIterationTime(static_cast<double>(notifier.at - std::stoll(*written)) / 1e9);
    }
}
BENCHMARK(BM_WriteInAnotherProcessToNotifier)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_DefaultFontOnThisMachine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(client::GetDefaultFontPreference(128));
    const textkit::LogFont font = client::GetDefaultFontPreference(128);
    state.SetLabel(QString::fromStdU16String(font.faceName).toStdString() + " " +
                   std::to_string(client::FontPointSize(font)) + "pt");
}
BENCHMARK(BM_DefaultFontOnThisMachine)->Unit(benchmark::kMillisecond);

} // namespace
