// The first stage of a markup chain: turns the source's one-character "Word" tokens into
// markup tokens (start tags, end tags, character references) and single text characters.
// Comments, atomic elements with their content, and tags that the scanner could not take
// whole (a quoted value holding a line feed) come out as whole tokens; a "TokenBreak"
// follows every tag of a breaking element. Upstream tokens without text (such as
// "EndOfSentence") come out where they stood between the characters. What the upstream
// stage throws (a cancelled request, a failing source) passes to the caller.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/SGMLFlexLexer.h"

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace framework {

class MarkupTags;

class SGMLTokenizer : public Filter {
public:
    // `tags` may be null: markup is still recognised, without atomic elements and breaks.
    SGMLTokenizer(Producer* upstream, MarkupTags* tags, TokenIdGenerator* generator, TokenTextTable* textTable);

    void SetTokenTextTable(TokenTextTable* table) override;
    TokenCode NextToken() override;

private:
    // A scanned token not yet given a code: its type and text.
    struct Scanned {
        std::uint32_t type;
        std::u16string text;
    };

    std::size_t LexerInput(char16_t* buffer, std::size_t room);
    std::optional<Scanned> ScanRaw();
    // One token, with comments and atomic elements assembled; the end tag of an atomic
    // element goes to `second`.
    std::optional<Scanned> ScanOne(std::optional<Scanned>& second);
    void AppendUntil(Scanned& token, const std::function<bool(const Scanned&)>& last);
    // Gathers the characters that follow a stray "<" up to a ">" into one tag; on failure
    // every gathered character is output and the token that stopped it is returned.
    std::optional<Scanned> AssembleStrayTag(Scanned lessThan, std::optional<Scanned>& second);
    void Output(const Scanned& token);
    void OutputEnd();
    void ReleaseHeldTokens();

    SGMLFlexLexer lexer_;
    MarkupTags* tags_;
    std::deque<TokenCode> queue_;
    std::u16string pending_;
    std::size_t pendingStart_ = 0;
    // Characters given to the scanner, and characters output so far.
    std::uint64_t inputPosition_ = 0;
    std::uint64_t outputPosition_ = 0;
    std::deque<std::pair<std::uint64_t, TokenCode>> held_;
    bool ended_ = false;
    // What the upstream threw while the scanner read, passed on to the caller.
    std::exception_ptr upstreamFailure_;
};

} // namespace framework
