/*
 * Runs a program on a private Xvfb and operates it through short-lived desktop tools. Start has to
 * come first: it puts the server's display number into the environment that the program and the
 * tools are launched with. Window searches, focus, keys and screenshots go through Run, while the
 * clipboard is filled by an xclip process of its own. Single waits are bounded by kPatienceMs, and
 * a failure comes back as false, nothing or a null image.
 */
#include "client/engine/test/XServerSession.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace client::testing {

namespace {

// Waits again after the kill, so that the process is gone before its QProcess is reused or
// destroyed. A process that is not running is left alone, which lets the destructor follow an
// explicit Stop.
void End(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(XServerSession::kPatienceMs)) {
        process.kill();
        process.waitForFinished(XServerSession::kPatienceMs);
    }
}

} // namespace

XServerSession::~XServerSession()
{
    Stop();
}

bool XServerSession::Start(std::initializer_list<const char*> tools)
{
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            ADD_FAILURE() << tool << " is needed";
            return false;
        }
    }
    environment = QProcessEnvironment::systemEnvironment();
    // With -displayfd 1 the server picks a free display and writes its number to standard output
    // once it is ready, so parallel runs do not collide. -noreset keeps it from resetting whenever
    // the last client leaves, as happens between tool runs.
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"});
    if (!server.waitForReadyRead(kPatienceMs)) {
        ADD_FAILURE() << "Xvfb did not start";
        return false;
    }
    // The line "99\n" becomes ":99".
    environment.insert("DISPLAY", ":" + QString::fromUtf8(server.readLine()).trimmed());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Keeps programs from finding the desktop's Wayland session instead of this server.
    environment.remove("WAYLAND_DISPLAY");
    return true;
}

bool XServerSession::StartProgram(const QString& path, const QStringList& arguments)
{
    program.setProcessEnvironment(environment);
    program.start(path, arguments);
    if (!program.waitForStarted(kPatienceMs)) {
        ADD_FAILURE() << path.toStdString() << " did not start";
        return false;
    }
    return true;
}

void XServerSession::Stop()
{
    // The program goes first, since it would lose its display if the server ended before it.
    End(program);
    End(server);
}

std::optional<QString> XServerSession::Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    // A tool that cannot start, overruns the patience or exits with a code other than 0 gives
    // nothing; one that succeeds silently gives an empty string, so callers can tell the two
    // apart.
    if (!process.waitForFinished(kPatienceMs) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::optional<QString> XServerSession::AwaitVisibleWindow(const QStringList& match)
{
    // Looked for until it shows: a search with --sync fails, at once, when a window it is
    // reading goes away meanwhile (another dialog closing as this one opens, a window being
    // framed), so it is asked again without.
    std::optional<QString> found;
    const QDeadlineTimer deadline(kPatienceMs);
    // A failed search and an empty answer are both tried again. The deadline is looked at only
    // between searches, so a search already running may go past it.
    while (!(found = Run("xdotool", QStringList{"search", "--onlyvisible"} + match)) || found->isEmpty()) {
        if (deadline.hasExpired())
            return std::nullopt;
    }
    // Matches come one id to a line: "4194311\n4194320" gives "4194311".
    return found->split('\n').front();
}

std::optional<QString> XServerSession::FocusWindowNamed(const QString& title)
{
    const std::optional<QString> window = AwaitVisibleWindow({"--name", title});
    if (!window || !Run("xdotool", {"windowfocus", "--sync", *window}))
        return std::nullopt;
    return window;
}

bool XServerSession::SetSelection(const QString& selection, const QString& text)
{
    QProcess xclip;
    xclip.setProcessEnvironment(environment);
    xclip.start("xclip", {"-selection", selection, "-in"});
    xclip.write(text.toUtf8());
    // Closing the channel is the end of input that xclip waits for before it takes the selection.
    xclip.closeWriteChannel();
    return xclip.waitForFinished(kPatienceMs) && xclip.exitCode() == 0;
}

bool XServerSession::PasteIntoFocusedField(const QString& text)
{
    // The primary selection is emptied first, so that only the field's own text can match.
    if (!SetSelection("clipboard", text) || !SetSelection("primary", QString()) ||
        !Run("xdotool", {"key", "ctrl+a", "ctrl+v", "ctrl+a"}))
        return false;
    const QDeadlineTimer deadline(kPatienceMs);
    // Run trims its output, so `text` must not begin or end with white space. A read that gives
    // nothing counts as different and is repeated.
    while (Run("xclip", {"-o", "-selection", "primary"}) != text) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

QImage XServerSession::Grab(const QString& window, const QString& path)
{
    if (!Run("import", {"-window", window, path}))
        return {};
    return QImage(path);
}

QImage XServerSession::GrabOnceDrawn(const QString& window, const QString& path, int colours)
{
    QImage picture;
    const QDeadlineTimer deadline(kPatienceMs);
    // Grabs at least once; a null picture or one with too few colours is taken again.
    do {
        picture = Grab(window, path);
    } while ((picture.isNull() || ColourCount(picture) <= colours) && !deadline.hasExpired());
    return picture;
}

std::optional<QString> XServerSession::ProgramOutput()
{
    if (!program.waitForFinished(kPatienceMs))
        return std::nullopt;
    return QString::fromUtf8(program.readAllStandardOutput()).trimmed();
}

QSize GeometryOf(const QString& report)
{
    const qsizetype at = report.indexOf("Geometry: ");
    if (at < 0)
        return {};
    // The 10 is the length of "Geometry: ". From "Geometry: 420x160\n" the rest of the line is
    // "420x160", split into 420 and 160; a report without the label gives an invalid size.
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

} // namespace client::testing
