// What the window programs' tests on an X server share: an Xvfb of the test's own with one
// program shown on it, the desktop tools (xdotool, import) run against it, and a look at a
// window's screenshot.
#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace client::testing {

class XServerSession {
public:
    static constexpr int kPatienceMs = 60000;

    XServerSession() = default;
    XServerSession(const XServerSession&) = delete;
    XServerSession& operator=(const XServerSession&) = delete;
    ~XServerSession();

    // Checks that the tools are installed and starts Xvfb (-displayfd); false, with a test
    // failure recorded, when a tool is missing or the server does not start. The process
    // environment is taken now, so a registry folder set before is the programs' too.
    bool Start(std::initializer_list<const char*> tools = {"Xvfb", "xdotool", "import"});
    // Starts the program on the server; false, with a failure recorded, when it does not start.
    bool StartProgram(const QString& path, const QStringList& arguments = {});
    // Asks the program and then the server to end (SIGTERM), killing what does not.
    void Stop();

    // A desktop tool run on the server: its trimmed output, or nothing when it fails.
    std::optional<QString> Run(const QString& tool, const QStringList& arguments);
    // The first visible window that xdotool's search finds with `match` ("--name", title),
    // waiting until it appears.
    std::optional<QString> AwaitVisibleWindow(const QStringList& match);
    // The first visible window with that title, focused, waiting until it appears.
    std::optional<QString> FocusWindowNamed(const QString& title);
    // Puts `text` into the field that has the focus with one paste from the clipboard (keys
    // typed one by one are lost while a completer's list opens and takes the keyboard), then
    // selects the whole field, which hands its text to the primary selection: whether the
    // field holds exactly `text` before the patience runs out. Needs xclip.
    bool PasteIntoFocusedField(const QString& text);
    // The window's picture, written to `path` and read back; a null image when it fails.
    QImage Grab(const QString& window, const QString& path);
    // The same once the window has drawn itself: a window is mapped before its first paint,
    // so it is looked at until its picture has more than `colours` colours or the patience
    // runs out (the last picture then).
    QImage GrabOnceDrawn(const QString& window, const QString& path, int colours = 1);
    // The program's output once it ends, trimmed; nothing when it does not end.
    std::optional<QString> ProgramOutput();

    const QProcessEnvironment& Environment() const { return environment; }
    QProcess& Program() { return program; }

private:
    // Makes xclip own the selection ("clipboard", "primary") with `text`.
    bool SetSelection(const QString& selection, const QString& text);

    QProcess server;
    QProcess program;
    QProcessEnvironment environment;
};

// The window's width and height as xdotool reports them ("Geometry: 420x160").
QSize GeometryOf(const QString& report);
// The number of different colours on every second pixel of every second row.
int ColourCount(const QImage& picture);

} // namespace client::testing
