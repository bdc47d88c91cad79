// The stage that decides, for every quotation mark, dash, period, bullet and plus sign of
// English text, whether it opens, closes, joins a word or stands alone, looking at the
// token before it and the token after it; and, for a finished sentence, pairs its opening
// and closing quotes. Markup tags that the chain's tag table recognises pass through
// without counting as the token before or after. The English sentence-end stage holds one
// and wires it.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/VectorQueue.h"

#include <optional>
#include <vector>

namespace framework {

class MarkupTags;

class EnglishQuoteCloser : public Filter {
public:
    void SetMarkupTags(const MarkupTags* tags) { tags_ = tags; }
    TokenCode NextToken() override;

    // Sets the quote state from the codes of the text before the current one.
    virtual void SetContext(const std::vector<TokenCode>& before);
    // A new "Word" of an apostrophe followed by the following token's text (the apostrophe
    // alone when there is no following token or it is white space).
    virtual TokenCode MakeApostropheWord(TokenCode quote, std::optional<TokenCode> following);

    // Retypes the sentence's quotes (positions 0 to lastIndex) so that they pair up,
    // turning stray single quotes after words and numbers into apostrophes and foot marks.
    void PairSentenceQuotes(std::vector<TokenCode>& sentence, std::size_t lastIndex);

    // The next token without taking it.
    TokenCode PeekToken();

private:
    TokenCode TakeToken();
    std::optional<TokenCode> Previous() const;
    bool PreviousIs(std::initializer_list<std::uint32_t> types) const;
    bool PreviousIsLoneComma() const;
    bool PreviousClosesQuotes() const;
    bool PreviousIsWhiteSpaceOrNone() const;

    void HandleDoubleQuote(TokenCode quote);
    void HandleSingleQuote(TokenCode quote);
    void HandleDash(TokenCode dash);
    void HandlePeriod(TokenCode period);
    void HandleBulletOrPlus(TokenCode token);
    void Emit(TokenCode code, bool period = false);

    std::u16string_view TextOrEmpty(TokenCode code) const;
    bool IsMarkupTag(TokenCode code) const;
    bool IsWhiteSpace(TokenCode code) const;

    bool boundary_ = true;
    bool afterPeriod_ = false;
    bool doubleQuoteOpen_ = false;
    bool singleQuoteOpen_ = false;
    VectorQueue<TokenCode> queue_;
    std::vector<TokenCode> held_;
    // The one token looked at ahead of the one taken, if any.
    std::optional<TokenCode> lookahead_;
    const MarkupTags* tags_ = nullptr;
};

} // namespace framework
