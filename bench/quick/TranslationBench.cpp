// The quick translator with the staged locator and English-to-Japanese engine, in a copy of
// the staged registry: sentences per second from SetSourceText to the last sentence in the
// result pane (the development set's English sentences when ../shared/data/tanaka-dev/ is
// there, else a built-in text), the staged program's start to its window and to its first
// translation through the automation object, and its resident memory after 10,000 sentences.
#include "bench/quick/StagedBench.h"
#include "quick/GlanceLib.h"
#include "quick/MainWindow.h"

#include "platform/base/test/EmbeddingServers.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/ui/SingleInstance.h"
#include "client/framework/AppBase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

const std::filesystem::path kStage = STAGE_FOLDER;
const std::filesystem::path kDevelopmentSet = DEVELOPMENT_SET;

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
    if (!StagedSuiteReady("quick_translation_bench")) {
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

// A value of this process's /proc/self/status in kB ("VmRSS", "VmHWM"), -1 when unreadable.
double StatusKilobytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0)
            return std::stod(line.substr(name.size() + 1));
    }
    return -1;
}

// The resident memory of the quick translator's window, in this process, once it has
// translated 10,000 sentences (the development set repeated) with the staged engine, and how
// much it grew over that translation. The window runs here rather than in the staged program
// because only here can the end of a translation be seen (the automation object does not
// tell it); the program adds its main and the automation object to it.
void ResidentMemoryAfter10000Sentences(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_translation_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    constexpr int kSentences = 10000;
    const auto [sentences, count] = Sentences();
    std::u16string text;
    for (int made = 0; made < kSentences; made += count)
        text += sentences;
    for (auto _ : state) {
        quick::MainWindow window(true, nullptr);
        window.CreateFrame();
        const auto translate = [&window](std::u16string_view source) {
            window.SetSourceText(source);
            return WaitFor(
                [&] {
                    window.DoIdle();
                    return !window.TranslationPending() && !window.IsTranslating();
                },
                600000);
        };
        // One sentence first, so that the engine and its client are in place.
        translate(u"The boy reads a book.");
        const double before = StatusKilobytes("VmRSS");
        if (!translate(text)) {
            state.SkipWithError("the translation did not end");
            return;
        }
        const double after = StatusKilobytes("VmRSS");
        state.counters["resident MiB"] = after / 1024;
        state.counters["growth MiB"] = (after - before) / 1024;
        state.counters["peak resident MiB"] = StatusKilobytes("VmHWM") / 1024;
        state.counters["result characters"] = static_cast<double>(window.GetTranslatedText().size());
    }
    state.counters["sentences"] = kSentences;
}
BENCHMARK(ResidentMemoryAfter10000Sentences)->Iterations(1)->Unit(benchmark::kMillisecond);

// The servers of `program` that the object layer started with this run's registry copy;
// every server for "".
std::vector<pid_t> ServersOfThisRegistry(const std::string& program)
{
    return EmbeddingServersFor(program, std::getenv("SUITE_REGISTRY_DIR"));
}

std::string ProgramTag()
{
    return std::to_string(client::AppBase::HashString("InstantTranslator", 0x7fffffff));
}

void StartToWindowShown(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_translation_bench")) {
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
        // The servers it started notice that their client died and end on their own.
        WaitFor([] { return ServersOfThisRegistry("").empty(); }, 60000);
        if (!shown) {
            state.SkipWithError("no window was shown");
            return;
        }
    }
}
BENCHMARK(StartToWindowShown)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void StartToFirstTranslation(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_translation_bench")) {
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
        // A failed call (a server that went away) ends the wait too.
        HRESULT asked = S_OK;
        com::Bstr text;
        WaitFor(
            [&] {
                asked = glance->get_TranslatedText(text.ReleaseAndGetAddressOf());
                return FAILED(asked) || !text.View().empty();
            },
            60000);
        const bool translated = SUCCEEDED(asked) && !text.View().empty();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        com::ComPtr<INemboAppletInterface> quitting;
        applet.As(&quitting);
        LONG ignored = 0;
        quitting->Quit(&ignored);
        // A program that was told to quit still offers its class object until it ends, and
        // it ends once its clients have let go: the next start would reach it and lose its
        // object when it ends.
        quitting.Reset();
        glance.Reset();
        applet.Reset();
        WaitFor([] { return ServersOfThisRegistry("InstantTranslator").empty(); }, 60000);
        if (!translated) {
            state.SkipWithError("no translation arrived");
            return;
        }
    }
}
BENCHMARK(StartToFirstTranslation)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
