// The wait for the dictionary browser's window after a command brought the browser forward:
// the window is checked at once and then on a GUI-thread timer, up to 30 times 500 ms apart,
// so that the command returns at once and the editor goes on handling its events. While
// the wait runs, dictionaryBrowserCallInProgress stays set (the main frame keeps the browser
// connection when the browser takes the focus); it is cleared when the window shows, when
// there is no connection left to ask, or after the last check.
#pragma once

#include <chrono>

namespace editor {

class DictionaryBrowserWindowWait {
public:
    static constexpr int kChecks = 30;
    static constexpr std::chrono::milliseconds kInterval{500};

    // Sets dictionaryBrowserCallInProgress for a browser call that is about to be made.
    static void BeginCall();
    // The call failed: the flag is cleared unless a wait of an earlier call still runs.
    static void AbandonCall();
    // Starts the checks (anew, when a wait runs already). Without an application to run
    // the timer, the wait ends at once.
    static void Start();
    // Ends a running wait now, clearing the flag.
    static void Cancel();

    static bool Running();
    // The checks the current (or last) wait made.
    static int ChecksMade();
    // The time between two checks; kInterval unless changed.
    static void SetInterval(std::chrono::milliseconds interval);
};

} // namespace editor
