#include "platform/ui/GuiApplication.h"

#include "platform/ui/Guard.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace ui {

namespace {

// The writing end of the pipe that carries termination requests to the event loop.
int terminateRequests = -1;

// Only what is safe in a signal handler: one byte into the pipe.
void RequestTermination(int)
{
    const char request = 0;
    [[maybe_unused]] const ssize_t written = ::write(terminateRequests, &request, 1);
}

} // namespace

GuiApplication::GuiApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    QuitOnTerminateRequest();
    // A server started by a client writes its messages to the client's output, which may be
    // a pipe that goes with the client.
    ::signal(SIGPIPE, SIG_IGN);
}

void GuiApplication::QuitOnTerminateRequest()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    terminateRequests = ends[1];
    auto* requests = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(requests, &QSocketNotifier::activated, this, [reading = ends[0]] {
        char drained[16];
        while (::read(reading, drained, sizeof drained) > 0) {
        }
        QCoreApplication::exit(0); // every event loop, the program's own included
    });
    struct sigaction action {};
    action.sa_handler = RequestTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

bool GuiApplication::notify(QObject* receiver, QEvent* event)
{
    if (receiver->isWidgetType() || receiver->isWindowType()) {
        return RunWindowHandler(*event, [&] { return QApplication::notify(receiver, event); });
    }
    bool handled = true;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace ui
