/*
 * Hands out tokens from a queue that is refilled one sentence at a time. A refill asks a fresh
 * lexer for the next sentence's tokens. What was read too far waits in `carried_`, which outlives
 * the lexer and is used up first by the next refill.
 */
#include "engine/jaen/pipeline/SentenceEnder.h"

#include "engine/jaen/pipeline/SentenceLexer.h"

namespace jaen {

using framework::TokenCode;

SGMLSentenceEnder::SGMLSentenceEnder(framework::Producer* upstream, framework::TokenIdGenerator* generator,
                                     framework::TokenTextTable* textTable, IUnknown* preferences, IUnknown* errors)
    : preferences_(preferences), errors_(errors)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode SGMLSentenceEnder::NextToken()
{
    // The queue is not looked at here, so tokens queued before cutting was turned off stay in it.
    if (!cutting_)
        return Pull();
    while (queue_.empty())
        FillQueue();
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

void RerurivSentenceEnder::FillQueue()
{
    SentenceLexer lexer(preferences_, errors_);
    try {
        const std::vector<TokenCode> tokens = lexer.TakeSentenceTokens(*GetProducer(), *TextTable(), carried_);
        queue_.insert(queue_.end(), tokens.begin(), tokens.end());
        // An empty result counts as "Bad" and so gets an "EndOfSentence" too; a refill that
        // returns has thus queued at least one token, which ends the loop in NextToken.
        const std::uint32_t last = tokens.empty() ? framework::kTokenBad : framework::TypeOf(tokens.back());
        if (last != framework::kTokenEndOfSentence && last != framework::kTokenEOF)
            queue_.push_back(MakeToken(framework::kTokenEndOfSentence));
    } catch (const SentenceLexer::EOFException&) {
        queue_.push_back(MakeToken(framework::kTokenEOF));
    }
}

} // namespace jaen
