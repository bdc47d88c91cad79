// The stage that records each finished sentence: under the serial of every
// "EndOfSentence" token it stores the codes of that sentence's tokens (ending with the
// "EndOfSentence" itself), so that later stages can take a whole sentence by one code. A
// "SkippedSent" token discards what was collected. Tokens pass through unchanged. For
// each sentence stored it also notes where, in the order the generator handed serials
// out, the sentence's oldest token stands: every token later in the text was made after
// it, give or take what the stages before read ahead, so the chain may release what is
// older once the sentence is written.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/VectorQueue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace framework {

class SentenceRetriever : public Filter {
public:
    SentenceRetriever();
    void SetSentenceDatabase(CompoundTokenDatabase* sentences) { sentences_ = sentences; }
    TokenCode NextToken() override;
    // The place of the oldest token of the first sentence stored and not yet taken;
    // nothing when none is waiting.
    std::optional<std::uint64_t> TakeOldestPlace();

private:
    CompoundTokenDatabase* sentences_ = nullptr;
    std::vector<TokenCode> collected_;
    VectorQueue<std::uint64_t> oldestPlaces_;
};

} // namespace framework
