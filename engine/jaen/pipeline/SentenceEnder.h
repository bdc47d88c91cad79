// The stage of a markup chain that cuts the token stream into sentences with the
// translation library's sentence splitting: each sentence's tokens come out followed by an
// "EndOfSentence" (one is made when the sentence has none), the end of the input as "EOF".
// With cutting off (a source that hands out whole sentences) tokens pass unchanged.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "platform/com/Unknown.h"

#include <deque>
#include <vector>

namespace jaen {

class SGMLSentenceEnder : public framework::Filter {
public:
    // The preferences and error objects are lent: their owner keeps them alive.
    SGMLSentenceEnder(framework::Producer* upstream, framework::TokenIdGenerator* generator,
                      framework::TokenTextTable* textTable, IUnknown* preferences, IUnknown* errors);
    framework::TokenCode NextToken() override;
    void SetCutting(bool on) { cutting_ = on; }

protected:
    virtual void FillQueue() = 0;

    IUnknown* preferences_;
    IUnknown* errors_;
    // Tokens read beyond the end of the last sentence.
    std::vector<framework::TokenCode> carried_;
    std::deque<framework::TokenCode> queue_;

private:
    bool cutting_ = true;
};

class RerurivSentenceEnder : public SGMLSentenceEnder {
public:
    using SGMLSentenceEnder::SGMLSentenceEnder;

protected:
    void FillQueue() override;
};

} // namespace jaen
