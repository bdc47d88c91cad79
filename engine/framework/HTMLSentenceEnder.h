// Two small stages of the markup chains. HTMLSentenceEnder makes every tag of a breaking
// element, and every "NoTranslate" token, a sentence of its own, so that no sentence runs
// across a paragraph, cell or list item. HTMLStateRecorder passes every token on and
// records it in the chain's markup state, except tags of elements marked DONTCOPY.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <deque>

namespace framework {

class MarkupState;
class MarkupTags;

class HTMLSentenceEnder : public Filter {
public:
    HTMLSentenceEnder(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator);
    TokenCode NextToken() override;

private:
    bool EndsSentences(TokenCode token) const;

    const MarkupTags* tags_;
    std::deque<TokenCode> queue_;
    bool sentenceEnded_ = false;
};

class HTMLStateRecorder : public Filter {
public:
    HTMLStateRecorder(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                      TokenTextTable* textTable, MarkupState* state);
    TokenCode NextToken() override;

    virtual bool ShouldRecord(TokenCode token) const;

private:
    const MarkupTags* tags_;
    MarkupState* state_;
};

} // namespace framework
