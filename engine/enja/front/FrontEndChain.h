// The base of the chains that the front end runs for the engine server's questions:
// a translation chain whose English tokenizer and sentence-end finder are this front
// end's own (FrontEndChainParts), reachable by the chain that derives from it, and whose
// source works on the chain's token context from the start.
#pragma once

#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndChainParts.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/framework/BasicTranslator.h"

#include <memory>

namespace enja {

// Stands where the translator stage would read the sentences and hands every token on.
class PassThroughTranslator : public framework::Filter {
public:
    framework::TokenCode NextToken() override { return Pull(); }
};

class FrontEndChain : public framework::BasicTranslator {
protected:
    // The tokenizer and the sentence-end finder are the front end's; every other part
    // comes from `parts`.
    FrontEndChain(framework::Producer* source, framework::TerminalConsumer* sink, const framework::RunSettings& settings,
                  std::shared_ptr<const framework::ChainPartsFactory> parts);

    EnglishSentenceEndFinder& Finder() const { return *finder_; }
    LexTokenizer& Tokenizer() const { return *tokenizer_; }

private:
    FrontEndChain(framework::Producer* source, framework::TerminalConsumer* sink, const framework::RunSettings& settings,
                  const std::shared_ptr<FrontEndChainParts>& parts);

    EnglishSentenceEndFinder* finder_;
    LexTokenizer* tokenizer_;
};

} // namespace enja
