#include "engine/framework/HTMLSentenceEnder.h"

#include "engine/framework/MarkupState.h"
#include "engine/framework/MarkupTags.h"

namespace framework {

HTMLSentenceEnder::HTMLSentenceEnder(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator)
    : tags_(tags)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
}

TokenCode HTMLSentenceEnder::NextToken()
{
    while (queue_.empty()) {
        const TokenCode token = Pull();
        if (EndsSentences(token)) {
            if (!sentenceEnded_)
                queue_.push_back(MakeToken(kTokenEndOfSentence));
            queue_.push_back(token);
            queue_.push_back(MakeToken(kTokenEndOfSentence));
            sentenceEnded_ = true;
        } else {
            queue_.push_back(token);
            sentenceEnded_ = TypeOf(token) == kTokenEndOfSentence;
        }
    }
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

bool HTMLSentenceEnder::EndsSentences(TokenCode token) const
{
    if (TypeOf(token) == kTokenNoTranslate)
        return true;
    const auto text = tags_->TextOf(token);
    return tags_->IsMarkupType(TypeOf(token)) && text && tags_->IsBreaking(*text);
}

HTMLStateRecorder::HTMLStateRecorder(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                                     TokenTextTable* textTable, MarkupState* state)
    : tags_(tags), state_(state)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode HTMLStateRecorder::NextToken()
{
    const TokenCode token = Pull();
    if (ShouldRecord(token))
        state_->AddToken(token);
    return token;
}

bool HTMLStateRecorder::ShouldRecord(TokenCode token) const
{
    const auto text = TextOf(token);
    return !(tags_->IsMarkupType(TypeOf(token)) && text && tags_->IsDontCopy(*text));
}

} // namespace framework
