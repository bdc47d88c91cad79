// The staged InstantTranslator on an X server of its own (Xvfb), with the staged locator,
// engine and selection grabber in a copy of the staged registry: the time from the hot key's
// press (xdotool through the XTEST extension, its start included) to the source text set to
// the primary selection that another client holds, as the automation object reads it. Two
// sentences take turns, so that each press brings a new text.
#include "bench/quick/StagedBench.h"
#include "quick/GlanceLib.h"
#include "quick/GlancePrefFile.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/desktop/test/SelectionOwner.h"
#include "platform/desktop/test/VirtualServer.h"

#include <benchmark/benchmark.h>

#include <QProcess>

#include <chrono>
#include <filesystem>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

const std::filesystem::path kStage = STAGE_FOLDER;
constexpr int kPatienceMs = 60000;

// Runs a tool on the display; whether it ended well.
bool Run(const QProcessEnvironment& environment, const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    return process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

std::u16string SourceText(IGlanceApplication2* glance)
{
    com::Bstr text;
    glance->get_SourceText(text.ReleaseAndGetAddressOf());
    return text.String();
}

void HotKeyToSourceTextSet(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_hot_key_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    if (std::string missing; !bench::quick::ToolsInstalled({"Xvfb", "xdotool", "xclip"}, missing)) {
        state.SkipWithError(missing.c_str());
        return;
    }
    quick::GlancePrefFile prefs;
    prefs.Set(quick::kUseHotKey, true);
    prefs.Set(quick::kHotKey, 0x0651);
    const desktop::test::VirtualServer server;
    if (!server.Display()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(*server.Display()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString((kStage / "bin" / "InstantTranslator").string()), {});
    com::ComPtr<IGlanceApplication2> glance;
    const bool ready = program.waitForStarted(kPatienceMs) &&
                       Run(environment, "xdotool", {"search", "--sync", "--onlyvisible", "--name", "Quillmark K MAX 2005"}) &&
                       SUCCEEDED(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                                  IID_IGlanceApplication2, glance.ReleaseAndGetVoidAddress()));
    const std::u16string sentences[] = {u"The boy reads a book.", u"The boy read a book."};
    std::size_t turn = 0;
    for (auto _ : state) {
        if (!ready) {
            state.SkipWithError("the program did not start on the display");
            break;
        }
        const std::u16string& sentence = sentences[turn++ % 2];
        if (!desktop::test::OwnPrimaryAsAnotherClient(*server.Display(),
                                                      QString::fromStdU16String(sentence).toStdString())) {
            state.SkipWithError("no other client took the selection");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool set = Run(environment, "xdotool", {"key", "ctrl+alt+q"}) &&
                         WaitFor([&] { return SourceText(glance.Get()) == sentence; }, kPatienceMs);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!set) {
            state.SkipWithError("the hot key did not set the source text");
            break;
        }
    }
    glance.Reset();
    program.terminate();
    if (!program.waitForFinished(kPatienceMs)) {
        program.kill();
        program.waitForFinished(kPatienceMs);
    }
}
BENCHMARK(HotKeyToSourceTextSet)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
