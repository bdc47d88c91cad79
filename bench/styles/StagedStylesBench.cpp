// The style manager's window over the staged English-to-Japanese engine (./x bench stages
// first), with 20 styles: styles stored anew by another process to the tree re-read at the
// idle pass after the watcher noticed, one style changed and every named style (19) changed;
// and the reading of the twenty styles alone, as a first refresh does.
#include "styles/MainWindow.h"
#include "styles/StyleReading.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineDefaultPreferences.h"
#include "client/engine/PersistentImage.h"
#include "client/engine/TranslationStyleStore.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/base/test/EmbeddingServers.h"
#include "platform/base/test/ProcessEnd.h"

#include "bench/PipedChild.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path kStage = STAGE_FOLDER;
constexpr const char* kPair = "English to Japanese";
constexpr int kStyles = 20;
constexpr const char16_t* kMarks[2] = {u"http://a.example/", u"http://b.example/"};

// This run's own copy of the staged registry in a folder of its own, with the images the
// writer stores beside it. The engine servers started for it end with it, before it goes.
struct RegistryCopy {
    RegistryCopy()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "styles-bench.XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        path = folder;
        std::filesystem::copy(kStage / "registry", path / "registry", std::filesystem::copy_options::recursive);
        ::setenv("SUITE_REGISTRY_DIR", (path / "registry").c_str(), 1);
    }
    ~RegistryCopy()
    {
        for (const pid_t server : EmbeddingServersFor("", (path / "registry").string())) {
            ::kill(server, SIGTERM);
            WaitForProcessEnd(server, 30000);
        }
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

std::int64_t MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}


void WriteImage(const std::filesystem::path& path, IDispatch* preferences, const char16_t* mark)
{
    client::ITranslationPreferences2Helper(preferences).SetPreference(u"HTMLBaseURL", mark);
    const std::vector<BYTE> image = client::SavePersistentImage(preferences);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                static_cast<std::streamsize>(image.size()));
}

// Whether the window lists the first `count` styles with the mark.
bool ShowsMark(const styles::MainWindow& window, int count, const char16_t* mark)
{
    for (int style = 1; style <= count; ++style) {
        const auto found = window.Styles().find("Style" + std::to_string(style));
        if (found == window.Styles().end() ||
            client::ITranslationPreferences2Helper(found->second.preferences.Get()).GetPreference(u"HTMLBaseURL") != mark)
            return false;
    }
    return true;
}

// Runs `measure` with the window showing the default style and 19 more, over the staged engine.
template <class Measure>
void WithTwentyStyles(benchmark::State& state, Measure measure)
{
    if (!std::filesystem::exists(kStage / "registry") || !std::filesystem::exists(kStage / "bin/EngineEnJa")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    RegistryCopy registry;
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
    com::RegisterInterfaceDescriptions(com::declared::PersistInterfaces);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    try {
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(kPair);
        const std::string engineName = spec.GetFullName(client::kNarrow);
        const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine();
        const com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(engine.Get());
        for (int style = 1; style < kStyles; ++style)
            client::WriteTranslationStyle(engineName, "Style" + std::to_string(style), preferences.Get());
        styles::MainWindow window(nullptr);
        window.CreateFrame();
        window.show();
        if (window.Styles().size() != kStyles)
            state.SkipWithError("the window does not show 20 styles");
        else
            measure(window, engine.Get(), engineName, preferences.Get(), registry.path);
    } catch (...) {
        state.SkipWithError("the staged engine failed");
    }
    CoUninitialize();
}

void BM_StylesStoredInAnotherProcessToTheTreeReReadWithTwentyStyles(benchmark::State& state)
{
    const int changed = static_cast<int>(state.range(0));
    WithTwentyStyles(state, [&](styles::MainWindow& window, IDispatch*, const std::string& engineName,
                                IDispatch* preferences, const std::filesystem::path& folder) {
        const std::filesystem::path images[2] = {folder / "a.image", folder / "b.image"};
        for (int i = 0; i < 2; ++i)
            WriteImage(images[i], preferences, kMarks[i]);
        bench::PipedChild writer(STYLES_BENCH_WRITER, {engineName, std::to_string(changed), images[0].string(), images[1].string()});
        int round = 0;
        // One store and its refresh: the nanoseconds from the writer's moment to the tree
        // showing the new value in every changed style; none when that did not come in time.
        const auto storeAndRefresh = [&](int patienceMs) -> std::optional<std::int64_t> {
            writer.Send("write\n");
            const std::optional<std::string> written = writer.ReadLine();
            const char16_t* mark = kMarks[round++ % 2];
            if (!written)
                return std::nullopt;
            const QDeadlineTimer deadline(patienceMs);
            // A pass may come between the writer's values; the tree is done once every
            // changed style shows the new value.
            while (!(window.DoIdle() && ShowsMark(window, changed, mark))) {
                if (deadline.hasExpired())
                    return std::nullopt;
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            return MonotonicNs() - std::stoll(*written);
        };
        // The first stores also tell that the watcher thread has asked for its notice.
        for (int warmUp = 0; !storeAndRefresh(2000); ++warmUp) {
            if (warmUp == 10) {
                state.SkipWithError("no store was noticed");
                return;
            }
        }
        for (auto _ : state) {
            const std::optional<std::int64_t> took = storeAndRefresh(30000);
            if (!took) {
                state.SkipWithError("the change was not noticed");
                break;
            }
            state.SetIterationTime(static_cast<double>(*took) / 1e9);
        }
    });
}
// The argument: how many of the named styles the other process stores anew.
BENCHMARK(BM_StylesStoredInAnotherProcessToTheTreeReReadWithTwentyStyles)
    ->Arg(1)
    ->Arg(kStyles - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_TheTwentyStylesReadAlone(benchmark::State& state)
{
    WithTwentyStyles(state, [&](styles::MainWindow&, IDispatch* engine, const std::string& engineName, IDispatch*,
                                const std::filesystem::path&) {
        for (auto _ : state)
            benchmark::DoNotOptimize(styles::ReadStyles(engine, engineName).size());
    });
}
BENCHMARK(BM_TheTwentyStylesReadAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
