// The stage of an English-to-Japanese chain that cuts English text into typed tokens. It
// feeds the text of the upstream text tokens into the English scanner and emits one token
// per lexeme; upstream tokens without text (sentence ends, markup, cancellation) pass
// through at their place in the text, and a token break keeps the words on either side
// apart without being emitted. In markup chains a lexeme that covers compound tokens (a
// word made with character references) or markup (a word interrupted by an inline tag)
// is split into parts in the compound-token database, in the order of the text.
#pragma once

#include "engine/enja/front/ScannerTables.h"
#include "engine/framework/FlexScanner.h"
#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/VectorQueue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enja {

// The English token scanner: the scanner skeleton over the English rules.
class XQEJFlexLexer : public framework::FlexScanner {
protected:
    XQEJFlexLexer() : framework::FlexScanner(kEnglishScannerTables) {}
};

class LexTokenizer : public framework::Filter, private XQEJFlexLexer {
public:
    LexTokenizer() = default;

    // The chain's compound tokens; null (the default) in plain-text chains.
    void SetCompoundTokenDatabase(framework::CompoundTokenDatabase* compounds) { compounds_ = compounds; }

    // The next token code; "EOF" codes once the input has ended.
    framework::TokenCode NextToken() override;

private:
    using Position = std::uint64_t;
    struct Queued {
        Position position;
        framework::TokenCode code;
    };

    std::size_t LexerInput(char16_t* buffer, std::size_t max) override;

    // Moves the pass-through tokens read before the output position to the output queue;
    // answers whether it moved any.
    bool ReleasePassThrough();
    // Takes the next upstream text into pending_, queueing what passes through; false at
    // the end of the input.
    bool PullText();
    // Gives the scanner one break character, which ends any lexeme before it.
    bool PendBreak();
    // In markup chains, records the parts of a lexeme that covers compound tokens or
    // markup: its text cut at them, each compound's parts, and the markup in its place
    // in the text. The markup itself still passes on after the lexeme.
    void SplitAtCompounds(framework::TokenCode code, std::u16string_view text);
    // The compounds the lexeme ending at `end` covers (taken from their queue) and the
    // markup that stands inside it (left queued), in text order.
    std::vector<Queued> InsideLexeme(Position end);
    framework::TokenCode NewWord(std::u16string_view text);

    framework::CompoundTokenDatabase* compounds_ = nullptr;
    framework::VectorQueue<framework::TokenCode> output_;
    framework::VectorQueue<Queued> passThrough_;
    framework::VectorQueue<Queued> compoundQueue_;
    Position inputPosition_ = 0;
    Position outputPosition_ = 0;
    // The upstream text being delivered, from pendingFrom_ on: a view of single_ for a
    // text of one character (a source gives every character so), else of copied_.
    std::u16string_view pending_;
    std::size_t pendingFrom_ = 0;
    char16_t single_ = 0;
    std::u16string copied_;
};

} // namespace enja
