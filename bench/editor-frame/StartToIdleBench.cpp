// The editor's start as its program runs it, in this process and offscreen, in a registry of
// the benchmark's own with a test engine behind the locator: from the making of the
// application object, through its start-up (the command line without arguments, the document
// template, the main frame, a new document shown) to the first idle pass of its event loop.
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/ComServer.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/FrameWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// One start of the editor to its first idle pass; the time it took, or none when the start failed.
std::optional<Clock::duration> StartToFirstIdlePass()
{
    const Clock::time_point start = Clock::now();
    std::optional<Clock::duration> firstPass;
    {
        editor::TAAppInfo info;
        editor::TranslatorAssistantApp app;
        app.AddIdler([&](long) {
            if (!firstPass) {
                firstPass = Clock::now() - start;
                app.Quit(0);
            }
            return false;
        });
        app.Execute();
        delete app.MainWindow();
        client::TermComServer(app.Module());
    }
    return firstPass;
}

// The locator with one English to Japanese engine, served in this process.
class InstalledEngine {
public:
    InstalledEngine()
    {
        engine_ = client::testing::TestTranslationEngine::Create();
        state_.engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                           client::testing::Starts(engine_)}};
        server_.emplace(state_);
        engine_->specification = client::testing::MakeTestSpecification(state_.engines[0]);
    }

private:
    client::testing::TestLocatorState state_;
    std::optional<client::testing::TestLocatorServer> server_;
    com::ComPtr<client::testing::TestTranslationEngine> engine_;
};

void BM_StartToFirstIdlePass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Clock::duration> elapsed;
        {
            TestRegistry registry;
            // The editor's start takes the apartment a second time; its end gives that back.
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            {
                InstalledEngine installed;
                state.ResumeTiming();
                elapsed = StartToFirstIdlePass();
                state.PauseTiming();
            }
            CoUninitialize();
        }
        state.ResumeTiming();
        if (!elapsed) {
            state.SkipWithError("the editor did not start");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*elapsed).count());
    }
}
BENCHMARK(BM_StartToFirstIdlePass)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
