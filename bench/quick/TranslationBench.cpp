// The quick translator with the staged locator and English-to-Japanese engine, in a copy of
// the staged registry: sentences per second from SetSourceText to the last sentence in the
// result pane (the development set's English sentences when ../shared/data/tanaka-dev/ is
// there, else a built-in text), and the staged program's start to its window and to its
// first translation through the automation object.
#include "quick/GlanceLib.h"
#include "quick/MainWindow.h"

#include "locator/TranslationEngineLocatorLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/SingleInstance.h"
#include "client/framework/AppBase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::filesystem::path kStage = STAGE_FOLDER;
const std::filesystem::path kDevelopmentSet = DEVELOPMENT_SET;

// The staged registry's copy, the GUI application and the apartment, made once.
bool StagedSuiteReady()
{
    static const bool ready = [] {
        if (!std::filesystem::exists(kStage / "registry"))
            return false;
        const std::filesystem::path copy = std::filesystem::temp_directory_path() / "quick-bench-registry";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(kStage / "registry", copy, std::filesystem::copy_options::recursive);
        ::setenv("SUITE_REGISTRY_DIR", copy.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "quick_translation_bench";
        static char* argv[] = {name, nullptr};
        static ui::GuiApplication application(argc, argv);
        com::RegisterInterfaceDescriptions(GlanceLib::Library);
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        static ui::GuiApartment apartment;
        return true;
    }();
    return ready;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The text to translate, one sentence a line, and how many sentences it holds.
std::pair<std::u16string, int> Sentences()
{
    std::ifstream file(kDevelopmentSet);
    std::string text;
    int count = 0;
    for (std::string line; std::getline(file, line);) {
        text += line + "\n";
        ++count;
    }
    if (count == 0) {
        for (int i = 0; i < 100; ++i)
            text += "The boy reads a book.\n";
        count = 100;
    }
    return {QString::fromStdString(text).toStdU16String(), count};
}

void SentencesPerSecond(benchmark::State& state)
{
    if (!StagedSuiteReady()) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    const auto [text, count] = Sentences();
    quick::MainWindow window(true, nullptr);
    window.CreateFrame();
    for (auto _ : state) {
        window.SetSourceText(u"");
        const auto start = std::chrono::steady_clock::now();
        window.SetSourceText(text);
        const bool done = WaitFor(
            [&] {
                window.DoIdle();
                return !window.TranslationPending() && !window.IsTranslating();
            },
            600000);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!done) {
            state.SkipWithError("the translation did not end");
            return;
        }
    }
    state.counters["sentences"] = count;
    state.counters["recorded"] = static_cast<double>(window.Correspondences().Sentences().size());
    state.counters["result characters"] = static_cast<double>(window.GetTranslatedText().size());
    state.counters["source characters"] = static_cast<double>(text.size());
    state.counters["sentences/s"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SentencesPerSecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

std::string ProgramTag()
{
    return std::to_string(client::AppBase::HashString("InstantTranslator", 0x7fffffff));
}

void StartToWindowShown(benchmark::State& state)
{
    if (!StagedSuiteReady()) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    for (auto _ : state) {
        QProcess program;
        const auto start = std::chrono::steady_clock::now();
        program.start(QString::fromStdString((kStage / "bin" / "InstantTranslator").string()), {});
        const bool shown = WaitFor(
            [] {
                const auto answer = ui::SingleInstance::AskFirst(ProgramTag(), ui::ActivationRequest::QueryState, 100);
                return answer && answer->shown;
            },
            60000);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        program.kill();
        program.waitForFinished(60000);
        if (!shown) {
            state.SkipWithError("no window was shown");
            return;
        }
    }
}
BENCHMARK(StartToWindowShown)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void StartToFirstTranslation(benchmark::State& state)
{
    if (!StagedSuiteReady()) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        com::ComPtr<INemboAppletInterface2> applet;
        if (FAILED(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                    IID_INemboAppletInterface2, applet.ReleaseAndGetVoidAddress()))) {
            state.SkipWithError("the program could not be started");
            return;
        }
        applet->CommandEx(0, com::Bstr(u"The boy reads a book.").Get(), nullptr, nullptr);
        com::ComPtr<IGlanceApplication2> glance;
        applet.As(&glance);
        const bool translated = WaitFor(
            [&] {
                com::Bstr text;
                glance->get_TranslatedText(text.ReleaseAndGetAddressOf());
                return !text.View().empty();
            },
            60000);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        com::ComPtr<INemboAppletInterface> quitting;
        applet.As(&quitting);
        LONG ignored = 0;
        quitting->Quit(&ignored);
        if (!translated) {
            state.SkipWithError("no translation arrived");
            return;
        }
    }
}
BENCHMARK(StartToFirstTranslation)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
