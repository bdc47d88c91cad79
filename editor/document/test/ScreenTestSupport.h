// What the editor's tests on an X server share: an Xvfb of the test's own with a probe
// program shown on it, the desktop tools (xdotool, import) run against it, and a look at a
// window's screenshot.
#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace editor::testing {

class ScreenTest : public ::testing::Test {
protected:
    static constexpr int kPatienceMs = 60000;

    void TearDown() override;

    // Starts Xvfb (-displayfd) and then the probe on it; false (with a failure recorded)
    // when a tool is missing or the server does not start.
    bool StartProbe(const QString& program, const QStringList& arguments = {});
    // A desktop tool run on the server: its trimmed output, or nothing when it fails.
    std::optional<QString> Run(const QString& tool, const QStringList& arguments);
    // The first visible window with that title, focused, waiting until it appears.
    std::optional<QString> FocusWindowNamed(const QString& title);
    // The probe's output once it ends, trimmed; nothing when it does not end.
    std::optional<QString> ProbeOutput();

    QProcess server;
    QProcess probe;
    QProcessEnvironment environment;
};

// The window's width and height as xdotool reports them ("Geometry: 420x160").
QSize GeometryOf(const QString& report);
// The number of different colours on every second pixel of every second row.
int ColourCount(const QImage& picture);

} // namespace editor::testing
