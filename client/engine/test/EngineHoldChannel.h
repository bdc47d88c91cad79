// The test side of the test engine program's hold across processes: two named pipes in a
// folder of their own and the two environment variables that name the hold and the folder to
// the engine programs started while this lives. The engine writes into "entered" when a run
// stops at the hold; a byte written into "release" lets the held runs go.
#pragma once

#include "platform/base/test/TempFolder.h"

#include <optional>
#include <string>

namespace client::testing {

class EngineHoldChannel {
public:
    // Holds the runs whose text begins with `name` (UTF-8) in engines started from now on.
    explicit EngineHoldChannel(const std::string& name);
    // Lets a held run go and gives the environment back.
    ~EngineHoldChannel();
    EngineHoldChannel(const EngineHoldChannel&) = delete;
    EngineHoldChannel& operator=(const EngineHoldChannel&) = delete;

    // Whether a run stopped at the hold within `timeoutMs` (a bound, not a pace: the wait
    // ends as the engine writes).
    bool WaitUntilHeld(int timeoutMs = 60000);
    // Whether a run has stopped at the hold, without waiting: for loops that serve calls
    // between their looks.
    bool Held() { return held_ || WaitUntilHeld(0); }
    // Lets the held runs go (once; later calls do nothing).
    void Release();

private:
    TempFolder folder_;
    int entered_ = -1;
    int release_ = -1;
    bool released_ = false;
    bool held_ = false;
    std::optional<std::string> savedName_;
    std::optional<std::string> savedChannel_;
};

} // namespace client::testing
