// Character references of marked-up text, in both directions. HTMLRefSubstituter replaces
// each reference token of the markup scanner by a token of the character it stands for,
// so that later stages see plain text, and records which reference each new token
// replaces. HTMLCharSetFilter writes the characters of translated text back as references
// where the scheme names them, and never lets "<" or "&" of text become markup.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <deque>
#include <string>

namespace framework {

class CompoundTokenDatabase;
class MarkupTags;

class HTMLRefSubstituter : public Filter {
public:
    // `substitutions` may be null; `substituteNames` turns named references on.
    HTMLRefSubstituter(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                       TokenTextTable* textTable, CompoundTokenDatabase* substitutions, bool substituteNames);
    TokenCode NextToken() override;

private:
    void Process(TokenCode token);
    bool SubstituteName(TokenCode reference, std::u16string_view text);
    bool SubstituteNumber(TokenCode reference, std::u16string_view text);
    void Queue(TokenCode made, TokenCode reference);

    const MarkupTags* tags_;
    CompoundTokenDatabase* substitutions_;
    bool substituteNames_;
    std::deque<TokenCode> queue_;
};

class HTMLCharSetFilter : public Filter {
public:
    HTMLCharSetFilter(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                      TokenTextTable* textTable);
    TokenCode NextToken() override;

private:
    const MarkupTags* tags_;
};

// The token with each character of its text that the scheme names written as that named
// reference ("<" and "&" as numeric ones when it has no name for them); markup passes
// unchanged. The new text is stored under the token (retyped "Word" when it was typed as
// markup).
TokenCode WriteWithReferences(const MarkupTags& tags, TokenTextTable& table, TokenCode token);

} // namespace framework
