// A source over a string held in memory: each character as its own "Word" token, then
// "EOF" on every later pull. Used to tokenize texts the engine makes itself.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <string>

namespace framework {

class StringProducer : public Producer {
public:
    explicit StringProducer(std::u16string text) : text_(std::move(text)) {}
    TokenCode NextToken() override;

private:
    std::u16string text_;
    std::int32_t next_ = 0;
};

} // namespace framework
