// The stage that separates numbers from the units and currency names written against
// them: a "Word" 5kg becomes the "Number" 5 and the "Word" kg, and EURO100 becomes the
// "Word" EURO and the "Number" 100. Both keep the text as written, so that the stages
// after it (the sentence-end finder among them) read the text of the page. A word that
// the tokenizer recorded in parts (split by inline markup) has its parts shared out
// between the two, each tag staying in its place in the text. Other tokens pass through
// unchanged.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/VectorQueue.h"

#include <string_view>
#include <vector>

namespace framework {

class MeasureUnitSplitter : public Filter {
public:
    // The chain's compound tokens, where the tokenizer records words split by markup;
    // null (the default) in plain-text chains.
    void SetCompoundTokenDatabase(CompoundTokenDatabase* compounds) { compounds_ = compounds; }

    TokenCode NextToken() override;

private:
    // The parts of a word recorded in parts, shared out between its first `at` characters
    // and the rest.
    struct SharedParts {
        std::vector<TokenCode> first;
        std::vector<TokenCode> second;
    };

    // The word cut after `at` characters into a token of the first type and one of the
    // second; the word itself when its parts cannot be shared out.
    TokenCode Split(TokenCode code, std::u16string_view text, std::size_t at, std::uint32_t firstType,
                    std::uint32_t secondType);
    // False when the parts are not the word's text cut by markup, or when markup stands
    // inside the first piece: the stages after this one take markup inside a word to come
    // right after the last token made from the word.
    bool ShareParts(const std::vector<TokenCode>& parts, std::u16string_view text, std::size_t at,
                    SharedParts& shared);
    // Records the parts of a new piece when they are more than its own text.
    void StorePiece(TokenCode piece, const std::vector<TokenCode>& parts);

    CompoundTokenDatabase* compounds_ = nullptr;
    VectorQueue<TokenCode> queue_;
};

// At least one digit, and nothing but digits and periods.
bool IsNumberText(std::u16string_view text);

} // namespace framework
