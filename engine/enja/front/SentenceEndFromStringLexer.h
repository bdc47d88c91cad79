// The string token scanner behind the engine's token information service: cuts one given
// text into tokens with their kinds, Japanese sentence ends included. It is no chain
// stage and makes no token codes; each call hands back the next token's kind and text.
#pragma once

#include "engine/enja/front/ScannerTables.h"
#include "engine/framework/FlexScanner.h"

#include <string>

namespace enja {

// The scanner skeleton over the string scanner's rules.
class SentenceEndFromStringFlexLexer : public framework::FlexScanner {
protected:
    SentenceEndFromStringFlexLexer() : framework::FlexScanner(kStringScannerTables) {}
};

class SentenceEndFromStringLexer : private SentenceEndFromStringFlexLexer {
public:
    explicit SentenceEndFromStringLexer(std::u16string text) : text_(std::move(text)) {}

    // The next token; kind "EOF" with no text at the end of the text. The text stays
    // readable until the next call.
    framework::ScannedLexeme NextToken() { return Scan(); }

private:
    std::size_t LexerInput(char16_t* buffer, std::size_t max) override;

    std::u16string text_;
    std::size_t read_ = 0;
};

} // namespace enja
