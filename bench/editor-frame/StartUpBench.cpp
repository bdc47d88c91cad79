// The staged editor started by the user on an X server of the benchmark's own, in this run's
// copy of the staged registry: from the program's start to its main window shown (xdotool,
// asked again and again, finds it visible by its title).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kStage = STAGE_FOLDER;
constexpr int kPatienceMs = 60000;

struct RemovedAtExit {
    ~RemovedAtExit()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Looks for the visible main window until it is there or the deadline has passed, one search
// right after another: xdotool's own --sync looks only every half second.
bool WindowShown(const QProcessEnvironment& environment, std::chrono::steady_clock::time_point deadline)
{
    while (std::chrono::steady_clock::now() < deadline) {
        QProcess search;
        search.setProcessEnvironment(environment);
        search.start("xdotool", {"search", "--onlyvisible", "--name", "Quillmark K MAX 2005"});
        if (search.waitForFinished(kPatienceMs) && search.exitStatus() == QProcess::NormalExit &&
            search.exitCode() == 0)
            return true;
    }
    return false;
}

void StartToMainWindowShown(benchmark::State& state)
{
    if (!std::filesystem::exists(kStage / "registry")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            state.SkipWithError((std::string(tool) + " is needed").c_str());
            return;
        }
    }
    const RemovedAtExit registry{std::filesystem::temp_directory_path() /
                                 ("editor-frame-start-bench-registry." + std::to_string(::getpid()))};
    std::filesystem::copy(kStage / "registry", registry.path, std::filesystem::copy_options::recursive);
    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"});
    if (!server.waitForReadyRead(kPatienceMs)) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ":" + QString::fromUtf8(server.readLine()).trimmed());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("SUITE_REGISTRY_DIR", QString::fromStdString(registry.path.string()));
    environment.remove("WAYLAND_DISPLAY");
    for (auto _ : state) {
        QProcess editor;
        editor.setProcessEnvironment(environment);
        const auto start = std::chrono::steady_clock::now();
        editor.start(QString::fromStdString((kStage / "bin" / "BilingualEditor").string()), {});
        const bool shown = WindowShown(environment, start + std::chrono::milliseconds(kPatienceMs));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        editor.terminate();
        editor.waitForFinished(kPatienceMs);
        if (!shown) {
            state.SkipWithError("the main window did not show");
            break;
        }
    }
    server.terminate();
    server.waitForFinished(kPatienceMs);
}
BENCHMARK(StartToMainWindowShown)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
