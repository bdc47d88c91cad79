// What a translation holds while its chain runs, for a background translation and for an
// alternatives request alike: the engine gate (alone when the run searches translation-
// memory archives, which it then makes the matcher's list), and the locks of its user
// dictionaries. Declared before the run's plan, the gate is left only after the plan's
// archives have left the matcher.
#pragma once

#include "engine/enja/server/EngineGate.h"
#include "engine/enja/server/TranslationChains.h"
#include "engine/enja/services/UserDictionaryLocks.h"

#include <functional>
#include <optional>

namespace enja {

class RunLocks {
public:
    RunLocks() = default;
    RunLocks(const RunLocks&) = delete;
    RunLocks& operator=(const RunLocks&) = delete;

    // Enters the gate as the plan asks, registers its archives and locks its user
    // dictionaries; throws framework::UserCanceledException when `stopped` ends the wait.
    void Enter(const RunPlan& plan, const std::function<bool()>& stopped = {});

private:
    std::optional<EngineGateHolder> gate_;
    std::optional<UserDictionaryLocks> locks_;
};

} // namespace enja
