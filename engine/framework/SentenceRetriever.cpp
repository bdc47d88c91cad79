#include "engine/framework/SentenceRetriever.h"

#include <stdexcept>

namespace framework {

TokenCode SentenceRetriever::NextToken()
{
    if (sentences_ == nullptr)
        throw std::logic_error("the sentence retriever has no sentence database");
    const TokenCode code = Pull();
    if (TypeOf(code) == kTokenSkippedSent) {
        collected_.clear();
        return code;
    }
    collected_.push_back(code);
    if (TypeOf(code) == kTokenEndOfSentence) {
        sentences_->StoreParts(code, collected_);
        collected_.clear();
    }
    return code;
}

} // namespace framework
