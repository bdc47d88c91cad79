// The staged RoundTripTranslator driven by a client in this process, with the staged engines
// in a copy of the staged registry: a client's SourceText to the TranslatedText the reverse
// engine gives, for one sentence and for a hundred (from the development set, translated into
// Japanese first); and the windows clients open: creation to the window shown for the first
// and the tenth, and the program's resident memory per window over ten.
#include "bench/quick/StagedBench.h"
#include "roundtrip/RetraceLib.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/RetraceClient.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/LineEnds.h"
#include "platform/base/test/EmbeddingServers.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

constexpr int kPatienceMs = 60000;

bool Ready()
{
    if (!StagedSuiteReady("roundtrip_bench"))
        return false;
    static const bool known = [] {
        com::RegisterInterfaceDescriptions(RetraceLib::Library);
        return true;
    }();
    return known;
}

com::ComPtr<ITranslationEngine3> Engine(const char* pair, client::TranslationEngineSpecificationRef& spec)
{
    spec = client::GetEngineSpecificationForLanguagePair(pair);
    com::ComPtr<ITranslationEngine3> typed;
    if (!spec.IsEmpty())
        if (const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine())
            engine.As(&typed);
    return typed;
}

std::u16string Translate(ITranslationEngine3& engine, const std::u16string& text)
{
    com::Bstr translation;
    if (FAILED(engine.Translate(com::Bstr(text).Get(), translation.ReleaseAndGetAddressOf())))
        return {};
    client::TextOffsetAdjuster none;
    return client::ConvertLineEndsToLF(translation.View(), none);
}

// The first `count` lines of the development set, starting at `from`, as one text.
std::u16string DevelopmentText(std::size_t from, std::size_t count)
{
    std::ifstream in(DEVELOPMENT_SET);
    std::string line;
    std::u16string text;
    for (std::size_t index = 0; index < from + count && std::getline(in, line); ++index) {
        if (index < from)
            continue;
        if (!text.empty())
            text += u' ';
        text += QString::fromStdString(line).toStdU16String();
    }
    return text;
}

std::u16string TranslatedText(IUnknown* object)
{
    com::ComPtr<IRetraceApplication> typed;
    com::Bstr text;
    if (SUCCEEDED(object->QueryInterface(IID_IRetraceApplication, typed.ReleaseAndGetVoidAddress())))
        typed->get_TranslatedText(text.ReleaseAndGetAddressOf());
    return text.String();
}

// Two Japanese texts of `sentences` sentences each, and what the reverse engine makes of them;
// they take turns so that each put is a change.
void SourceTextToTranslatedText(benchmark::State& state)
{
    if (!Ready()) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    const auto sentences = static_cast<std::size_t>(state.range(0));
    client::TranslationEngineSpecificationRef forward, reverse;
    const com::ComPtr<ITranslationEngine3> enja = Engine("English to Japanese", forward);
    const com::ComPtr<ITranslationEngine3> jaen = Engine("Japanese to English", reverse);
    if (!enja || !jaen) {
        state.SkipWithError("the staged engines cannot be had");
        return;
    }
    std::u16string japanese[2], expected[2];
    for (int turn = 0; turn < 2; ++turn) {
        japanese[turn] = Translate(*enja, DevelopmentText(turn * sentences, sentences));
        expected[turn] = Translate(*jaen, japanese[turn]);
    }
    com::ComPtr<IDispatch> preferences;
    jaen->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf());
    com::ComPtr<IDispatch> engineDispatch;
    jaen.As(&engineDispatch);
    const com::ComPtr<IUnknown> object = client::CreateRetraceApplication();
    client::RetraceClient retrace(object.Get());
    retrace.SetEngineEtc(engineDispatch.Get(), preferences.Get(), reverse.Dispatch());
    retrace.put_ParentWindow(0);
    retrace.put_ShowTranslationPaneOnly(true);
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::size_t now = turn++ % 2;
        const auto start = std::chrono::steady_clock::now();
        retrace.put_SourceText(japanese[now]);
        const bool shown = WaitFor([&] { return TranslatedText(object.Get()) == expected[now]; }, kPatienceMs);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!shown) {
            state.SkipWithError("the back translation did not come");
            return;
        }
    }
    state.counters["source characters"] = static_cast<double>(japanese[0].size());
}
BENCHMARK(SourceTextToTranslatedText)->Arg(1)->Arg(100)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The program's resident memory in kilobytes.
double ResidentKilobytes(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr);
    return 0;
}

// Ten windows opened one after another by the same client, the first starting the program.
void TenWindowsOpened(benchmark::State& state)
{
    if (!Ready()) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    // The first window starts the program: one an earlier benchmark left is let end first.
    const auto running = [] { return !EmbeddingServersFor("RoundTripTranslator", std::getenv("SUITE_REGISTRY_DIR")).empty(); };
    if (!WaitFor([&] { return !running(); }, kPatienceMs)) {
        state.SkipWithError("an earlier program did not end");
        return;
    }
    for (auto _ : state) {
        std::vector<com::ComPtr<IUnknown>> objects;
        std::vector<double> milliseconds;
        double firstResident = 0;
        double lastResident = 0;
        for (int window = 0; window < 10; ++window) {
            const auto start = std::chrono::steady_clock::now();
            objects.push_back(client::CreateRetraceApplication());
            client::RetraceClient retrace(objects.back().Get());
            retrace.put_ParentWindow(0);
            com::ComPtr<IRetraceApplication> typed;
            objects.back()->QueryInterface(IID_IRetraceApplication, typed.ReleaseAndGetVoidAddress());
            typed->put_WindowVisible(1);
            const bool shown = WaitFor([&] { return retrace.get_WindowVisible(); }, kPatienceMs);
            const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
            if (!shown) {
                state.SkipWithError("a window was not shown");
                return;
            }
            milliseconds.push_back(elapsed.count());
            const std::vector<pid_t> servers =
                EmbeddingServersFor("RoundTripTranslator", std::getenv("SUITE_REGISTRY_DIR"));
            if (!servers.empty()) {
                (window == 0 ? firstResident : lastResident) = ResidentKilobytes(servers.front());
            }
        }
        state.SetIterationTime((milliseconds.front() + milliseconds.back()) / 1000);
        state.counters["first window ms"] = milliseconds.front();
        state.counters["tenth window ms"] = milliseconds.back();
        state.counters["KB per window"] = (lastResident - firstResident) / 9;
    }
}
BENCHMARK(TenWindowsOpened)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
