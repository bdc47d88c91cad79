// The staged editor, in this run's own copy of the staged registry, driven from this process
// through "BilingualEditor.Application": the object layer's start of the editor to its first
// answer, and TranslateText of one sentence to its translation read back with the staged
// English-to-Japanese engine.
#include "editor/TranslatorAssistantLib.h"

#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/base/test/EmbeddingServers.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

const std::filesystem::path kStage = STAGE_FOLDER;
constexpr int kPatienceMs = 120000;

struct RemovedAtExit {
    ~RemovedAtExit()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const RemovedAtExit& RegistryCopy()
{
    static const RemovedAtExit copy{std::filesystem::temp_directory_path() /
                                    ("editor-frame-bench-registry." + std::to_string(::getpid()))};
    return copy;
}

// This run's copy of the staged registry, the offscreen application and the apartment, once;
// false when nothing is staged.
bool StagedSuiteReady()
{
    static const bool ready = [] {
        if (!std::filesystem::exists(kStage / "registry"))
            return false;
        std::filesystem::copy(kStage / "registry", RegistryCopy().path, std::filesystem::copy_options::recursive);
        ::setenv("SUITE_REGISTRY_DIR", RegistryCopy().path.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static std::string name = "editor_frame_automation_bench";
        static char* argv[] = {name.data(), nullptr};
        static ui::GuiApplication application(argc, argv);
        com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        static ui::GuiApartment apartment;
        return true;
    }();
    return ready;
}

bool WaitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kPatienceMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

com::ComPtr<IMTWorkbenchApplication> Connect()
{
    com::ComPtr<IMTWorkbenchApplication> application;
    CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr, CLSCTX_LOCAL_SERVER,
                     IID_IMTWorkbenchApplication, application.ReleaseAndGetVoidAddress());
    return application;
}

void EndTheEditors()
{
    for (const pid_t editor : EmbeddingServersFor("BilingualEditor", RegistryCopy().path.string()))
        ::kill(editor, SIGTERM);
}

std::u16string TranslatedText(IMTWorkbenchApplication& application)
{
    com::Bstr text;
    application.GetTranslatedText(text.ReleaseAndGetAddressOf());
    return text.String();
}

// From the request that starts the editor to its first answer; the editor ends between runs.
void StartToFirstAnswer(benchmark::State& state)
{
    if (!StagedSuiteReady()) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        com::ComPtr<IMTWorkbenchApplication> application = Connect();
        if (!application) {
            state.SkipWithError("the editor did not start");
            return;
        }
        TranslatedText(*application);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        application.Reset();
        EndTheEditors();
        WaitFor([] { return EmbeddingServersFor("BilingualEditor", RegistryCopy().path.string()).empty(); });
    }
}
BENCHMARK(StartToFirstAnswer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One sentence handed over to its translation read back, in an editor already running.
void OneSentenceToItsTranslation(benchmark::State& state)
{
    if (!StagedSuiteReady()) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    com::ComPtr<IMTWorkbenchApplication> application = Connect();
    if (!application) {
        state.SkipWithError("the editor did not start");
        return;
    }
    const com::Bstr pair(u"English to Japanese");
    const com::Bstr style(u"");
    const std::u16string sentences[] = {u"The boy reads a book.", u"The girl writes a letter."};
    std::size_t next = 0;
    for (auto _ : state) {
        const com::Bstr sentence(sentences[next++ % 2]);
        const auto start = std::chrono::steady_clock::now();
        application->TranslateText(pair.Get(), style.Get(), sentence.Get());
        // The document's text is replaced at once; its translation arrives in the background.
        const bool done = WaitFor([&] {
            const std::u16string text = TranslatedText(*application);
            return !text.empty() && text.find(u'。') != std::u16string::npos;
        });
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!done) {
            state.SkipWithError("no translation came back");
            break;
        }
    }
    application.Reset();
    EndTheEditors();
}
BENCHMARK(OneSentenceToItsTranslation)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
