/*
 * Sets up the process once for benchmarks against the staged suite and polls for their results.
 * StagedSuiteReady has to come first: it points the process at a private copy of the registry and
 * picks Qt's offscreen platform before it makes the application, then enters a COM apartment.
 * WaitFor runs the event loop on the calling thread, so work delivered through that loop goes on
 * while a condition is awaited.
 */
#include "bench/quick/StagedBench.h"

#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/ui/GuiApartment.h"
#include "platform/ui/GuiApplication.h"
#include "quick/GlanceLib.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdlib>
#include <QStandardPaths>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace bench::quick {
namespace {

const std::filesystem::path kStage = STAGE_FOLDER;

// A folder removed when the program ends.
struct RemovedAtExit {
    ~RemovedAtExit()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

bool StagedSuiteReady(const char* programName)
{
    // The first call's result, false included, is kept for the whole run, and later program names
    // have no effect.
    static const bool ready = [programName] {
        if (!std::filesystem::exists(kStage / "registry"))
            return false;
        // A copy of this run's own: runs of other worktrees at the same time must not share it.
        static const RemovedAtExit copy{std::filesystem::temp_directory_path() /
                                        (std::string(programName) + "-registry." + std::to_string(::getpid()))};
        std::filesystem::copy(kStage / "registry", copy.path, std::filesystem::copy_options::recursive);
        ::setenv("SUITE_REGISTRY_DIR", copy.path.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt refers to argc and argv for as long as the application lives, so they are static like
        // the application itself.
        static int argc = 1;
        static std::string name = programName;
        static char* argv[] = {name.data(), nullptr};
        static ui::GuiApplication application(argc, argv);
        com::RegisterInterfaceDescriptions(GlanceLib::Library);
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        static ui::GuiApartment apartment;
        return true;
    }();
    return ready;
}

bool ToolsInstalled(std::initializer_list<const char*> tools, std::string& missing)
{
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            missing = std::string(tool) + " is needed";
            return false;
        }
    }
    return true;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // Looked at after the condition, so the condition is tested at least once, even with a
        // timeout of zero.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace bench::quick
