// The style manager's window over the staged English-to-Japanese engine (./x bench stages
// first): a style stored anew in the shared registry to the tree re-read at the idle pass
// after the watcher noticed, with 20 styles; and the reading of those styles alone.
#include "styles/MainWindow.h"
#include "styles/StyleReading.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineDefaultPreferences.h"
#include "client/engine/TranslationStyleStore.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/com/PersistInterfaces.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

const std::filesystem::path kStage = STAGE_FOLDER;
constexpr const char* kPair = "English to Japanese";

// This run's own copy of the staged registry, removed at the end.
struct RegistryCopy {
    RegistryCopy()
    {
        std::filesystem::copy(kStage / "registry", path, std::filesystem::copy_options::recursive);
        ::setenv("SUITE_REGISTRY_DIR", path.c_str(), 1);
    }
    ~RegistryCopy()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("styles-bench-registry." + std::to_string(::getpid()));
};

void BM_AStoredStyleToTheTreeReReadWithTwentyStyles(benchmark::State& state)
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
    {
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(kPair);
        const std::string engineName = spec.GetFullName(client::kNarrow);
        const com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(spec.GetRemoteTranslationEngine().Get());
        for (int style = 1; style < 20; ++style)
            client::WriteTranslationStyle(engineName, "Style" + std::to_string(style), preferences.Get());
        styles::MainWindow window(nullptr);
        window.CreateFrame();
        window.show();
        if (window.Styles().size() != 20)
            state.SkipWithError("the window does not show 20 styles");
        const client::ITranslationPreferences2Helper values(preferences.Get());
        bool odd = false;
        if (state.range(0) == 0) {
            for (auto _ : state)
                benchmark::DoNotOptimize(styles::ReadStyles(spec.GetRemoteTranslationEngine().Get(), engineName).size());
        } else {
            for (auto _ : state) {
                odd = !odd;
                values.SetPreference(u"HTMLBaseURL", odd ? u"http://a.example/" : u"http://b.example/");
                client::WriteTranslationStyle(engineName, "Style1", preferences.Get());
                const QDeadlineTimer deadline(10000);
                while (!window.DoIdle()) {
                    if (deadline.hasExpired()) {
                        state.SkipWithError("the change was not noticed");
                        break;
                    }
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
                }
            }
        }
    }
    CoUninitialize();
}
// Argument 1: a stored style to the tree re-read; 0: the reading alone.
BENCHMARK(BM_AStoredStyleToTheTreeReReadWithTwentyStyles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
