/*
 * Runs a probe program on a virtual X server of its own and drives it with command-line tools.
 * StartProbe has to come first, because it puts the server's display into the environment that the
 * probe and each later Run receive. ProbeOutput waits for the probe to end by itself, and TearDown
 * stops whatever is still running. Each wait on a process is limited to kPatienceMs.
 */
#include "ScreenTestSupport.h"

#include <QColor>
#include <QSet>
#include <QStandardPaths>

namespace editor::testing {

void ScreenTest::TearDown()
{
    // The probe goes first, as it is a client of the server and would lose its display otherwise.
    for (QProcess* process : {&probe, &server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(kPatienceMs))
                process->kill();
            // Collects the process after a kill; when it has already ended this returns at once.
            process->waitForFinished(kPatienceMs);
        }
    }
}

bool ScreenTest::StartProbe(const QString& program, const QStringList& arguments)
{
    // Checked before anything starts, so that a missing tool is named instead of showing up later
    // as a failed wait.
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            ADD_FAILURE() << tool << " is needed";
            return false;
        }
    }
    environment = QProcessEnvironment::systemEnvironment();
    // With -displayfd the server picks a free display number and writes it to its standard output,
    // so several tests can run side by side. That output also signals that it is ready for
    // clients.
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"});
    if (!server.waitForReadyRead(kPatienceMs)) {
        ADD_FAILURE() << "Xvfb did not start";
        return false;
    }
    // A line "99" becomes the display ":99".
    environment.insert("DISPLAY", ":" + QString::fromUtf8(server.readLine()).trimmed());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    probe.setProcessEnvironment(environment);
    probe.start(program, arguments);
    if (!probe.waitForStarted(kPatienceMs)) {
        ADD_FAILURE() << "the probe did not start";
        return false;
    }
    return true;
}

std::optional<QString> ScreenTest::Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    // The wait also fails when the tool could not be started, so that case gives nothing too.
    if (!process.waitForFinished(kPatienceMs) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::optional<QString> ScreenTest::FocusWindowNamed(const QString& title)
{
    const std::optional<QString> found = Run("xdotool", {"search", "--sync", "--onlyvisible", "--name", title});
    if (!found || found->isEmpty())
        return std::nullopt;
    // xdotool prints one window id to a line, and the first one is taken.
    const QString window = found->split('\n').front();
    if (!Run("xdotool", {"windowfocus", "--sync", window}))
        return std::nullopt;
    return window;
}

std::optional<QString> ScreenTest::ProbeOutput()
{
    if (!probe.waitForFinished(kPatienceMs))
        return std::nullopt;
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

QSize GeometryOf(const QString& report)
{
    const qsizetype at = report.indexOf("Geometry: ");
    if (at < 0)
        return {};
    // Skips the ten characters of "Geometry: " and cuts at the line end, so "420x160" splits into
    // 420 and 160.
    const QStringList sides = report.mid(at + 10).section('\n', 0, 0).split('x');
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

int ColourCount(const QImage& picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

} // namespace editor::testing
