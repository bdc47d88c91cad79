// The stage that records each finished sentence: under the serial of every
// "EndOfSentence" token it stores the codes of that sentence's tokens (ending with the
// "EndOfSentence" itself), so that later stages can take a whole sentence by one code. A
// "SkippedSent" token discards what was collected. Tokens pass through unchanged.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/PipelineStages.h"

#include <vector>

namespace framework {

class SentenceRetriever : public Filter {
public:
    void SetSentenceDatabase(CompoundTokenDatabase* sentences) { sentences_ = sentences; }
    TokenCode NextToken() override;

private:
    CompoundTokenDatabase* sentences_ = nullptr;
    std::vector<TokenCode> collected_;
};

} // namespace framework
