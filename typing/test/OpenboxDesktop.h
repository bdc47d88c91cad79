// What the typing program's screen tests on a desktop with a window manager share: a
// process ended politely, else killed, and whether openbox has taken the test's X server.
#pragma once

#include <QProcess>
#include <QString>

namespace typing::testing {

// Asks the process to end, killing it when it does not; nothing when it does not run.
void End(QProcess& process);
// Whether a window manager owns the screen's WM_S0 selection on `display` and has gone
// through its start, so that it shows the windows mapped from now on.
bool WindowManagerRuns(const QString& display);

} // namespace typing::testing
