// The QApplication of a window program: every event it dispatches runs inside the program's
// guard, so no exception crosses Qt's frames. An exception from an event of a window (a
// widget or a top-level window) goes to the application object's ProcessWndProcException
// first, as RunWindowHandler hands it on; any other goes to the guard. SIGTERM (a session
// ending, or `kill`) asks the program to end: its event loops quit, and it ends through its
// destructors and exit handlers as after its last window closed. A write to a pipe nobody
// reads any more (the output of a program that started this one and has ended) fails
// instead of ending the program.
#pragma once

#include <QApplication>

namespace ui {

class GuiApplication : public QApplication {
    Q_OBJECT

public:
    GuiApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void QuitOnTerminateRequest();
};

} // namespace ui
