/*
 * Polls on a timer for the dictionary browser's window, with one state shared by the whole
 * process. Starting a wait raises the generation and checks at once; a check either ends the wait
 * or schedules the next one. The scheduled check carries its generation, so one left over from a
 * restarted wait does nothing.
 */
#include "editor/commands/DictionaryBrowserWindowWait.h"

#include "editor/document/DictionaryBrowserConnection.h"

#include <QCoreApplication>
#include <QTimer>

namespace editor {

namespace {

struct WaitState {
    // Each Start makes the checks of an earlier wait stale.
    unsigned generation = 0;
    int checks = 0;
    bool running = false;
    std::chrono::milliseconds interval = DictionaryBrowserWindowWait::kInterval;
};

WaitState& State()
{
    static WaitState state;
    return state;
}

void Finish()
{
    State().running = false;
    dictionaryBrowserCallInProgress = false;
}

void Check(unsigned generation);

void ScheduleCheck(unsigned generation)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        Finish();
        return;
    }
    // With the application as the timer's context, a pending check is dropped when the application
    // object is destroyed.
    QTimer::singleShot(State().interval, application, [generation] { Check(generation); });
}

void Check(unsigned generation)
{
    WaitState& state = State();
    if (!state.running || generation != state.generation)
        return;
    ++state.checks;
    // The first check comes without delay, so 30 checks span 29 intervals: 14.5 seconds at 500 ms.
    if (!DictionaryBrowserConnection::Exists() || DictionaryBrowserConnection::IsVisible() ||
        state.checks >= DictionaryBrowserWindowWait::kChecks) {
        Finish();
        return;
    }
    ScheduleCheck(generation);
}

} // namespace

void DictionaryBrowserWindowWait::BeginCall()
{
    dictionaryBrowserCallInProgress = true;
}

void DictionaryBrowserWindowWait::AbandonCall()
{
    if (!State().running)
        dictionaryBrowserCallInProgress = false;
}

void DictionaryBrowserWindowWait::Start()
{
    WaitState& state = State();
    ++state.generation;
    state.checks = 0;
    state.running = true;
    // Set before Check, which may finish at once and clear it; the other order could leave the
    // flag set with no wait running.
    dictionaryBrowserCallInProgress = true;
    Check(state.generation);
}

void DictionaryBrowserWindowWait::Cancel()
{
    // The pending timer is not stopped; it still fires and finds its generation stale.
    ++State().generation;
    Finish();
}

bool DictionaryBrowserWindowWait::Running()
{
    return State().running;
}

int DictionaryBrowserWindowWait::ChecksMade()
{
    return State().checks;
}

void DictionaryBrowserWindowWait::SetInterval(std::chrono::milliseconds interval)
{
    State().interval = interval;
}

} // namespace editor
