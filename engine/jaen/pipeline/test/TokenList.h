// Token streams for the pipeline's tests, written as text: one "Word" per character,
// "<...>" one start-tag token, "|" an end of sentence; and the same notation back, with "$"
// for the end of the input.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/TokenTextTable.h"

#include <string>
#include <vector>

namespace jaen::testing {

// Builds all its tokens in the constructor and then plays them back once, in order.
class TokenList : public framework::Producer {
public:
    TokenList(std::u16string_view text, framework::TokenIdGenerator& generator, framework::TokenTextTable& table)
    {
        // Both must be set before the first MakeToken, which needs them to number a token and to
        // store its text in the caller's table.
        SetTokenIdGenerator(&generator);
        SetTokenTextTable(&table);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'|') {
                tokens_.push_back(MakeToken(framework::kTokenEndOfSentence));
            } else if (text[i] == u'<') {
                // Takes the tag up to and including its ">". The notation expects that every "<"
                // has one after it.
                const std::size_t close = text.find(u'>', i);
                tokens_.push_back(MakeToken(framework::kTokenStartTag, text.substr(i, close - i + 1)));
                // Leaves i on the ">", so that the loop's own step moves on to the character after
                // the tag. In "次<b>|" i goes from 1 to 3 and the end of sentence is read at 4.
                i = close;
            } else {
                tokens_.push_back(MakeToken(framework::kTokenWord, text.substr(i, 1)));
            }
        }
    }
    framework::TokenCode NextToken() override
    {
        // Once the list is used up, each further call makes a new EOF token.
        return next_ < tokens_.size() ? tokens_[next_++] : MakeToken(framework::kTokenEOF);
    }
    // The whole list, no matter how much of it NextToken has delivered.
    const std::vector<framework::TokenCode>& Tokens() const { return tokens_; }

private:
    std::vector<framework::TokenCode> tokens_;
    std::size_t next_ = 0;
};

// Tags and words give their stored text, so a list made from "次<b>|" reads the same again. The
// table must be the one the tokens were made with.
inline std::u16string TokenTexts(const std::vector<framework::TokenCode>& tokens, const framework::TokenTextTable& table)
{
    std::u16string joined;
    for (framework::TokenCode token : tokens)
        joined += framework::TypeOf(token) == framework::kTokenEndOfSentence ? u"|"
                  : framework::TypeOf(token) == framework::kTokenEOF       ? u"$"
                                                                            : table.TextOf(token).value_or(u"");
    return joined;
}

} // namespace jaen::testing
