// A chain's end that discards what it pulls, for chains run for what their stages record
// rather than for their output.
#pragma once

#include "engine/framework/PipelineStages.h"

namespace framework {

// Pulls one token per run and drops it, until the end of the input.
class DummyTerminalConsumer : public TerminalConsumer {
public:
    bool Run() override;
};

} // namespace framework
