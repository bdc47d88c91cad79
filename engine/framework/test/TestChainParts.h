// Stand-ins for the English analysis stages in tests of chains that tokenize: a tokenizer
// that joins runs of letters and digits into words and makes spaces, and a sentence-end
// finder that closes the text's last sentence at the end of the stream.
#pragma once

#include "engine/framework/ChainPartsFactory.h"
#include "engine/framework/TokenTextTable.h"

#include <deque>
#include <optional>

namespace framework::testing {

// Turns the one-character Word tokens of a producer into words, reading one token past the end of
// a word to find where it stops. From a, b, blank, c come the word "ab", a space and the word "c".
class WordTokenizer : public Filter {
public:
    TokenCode NextToken() override
    {
        const TokenCode first = Take();
        const auto text = TextOf(first);
        // Ends of sentence, "EOF", tokens without text and longer texts go on with their codes
        // unchanged.
        if (TypeOf(first) != kTokenWord || !text || text->size() != 1)
            return first;
        const char16_t c = text->front();
        if (c == u' ')
            return MakeToken(kTokenSpace, u" ");
        if (!IsWordCharacter(c))
            return first;
        std::u16string word(1, c);
        for (;;) {
            const TokenCode next = Take();
            const auto nextText = TextOf(next);
            if (TypeOf(next) == kTokenWord && nextText && nextText->size() == 1 && IsWordCharacter(nextText->front())) {
                word += nextText->front();
                continue;
            }
            // This token is already pulled and would be lost; the next call starts with it.
            held_ = next;
            break;
        }
        return MakeToken(kTokenWord, word);
    }

private:
    // Code units above 0x7F all count as word characters, so both halves of a surrogate pair stay
    // in one word.
    static bool IsWordCharacter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c > 0x7F; }
    // Hands out the held token before pulling, which keeps the stream in order.
    TokenCode Take()
    {
        if (held_) {
            const TokenCode code = *held_;
            held_.reset();
            return code;
        }
        return Pull();
    }
    std::optional<TokenCode> held_;
};

// Passes tokens through and puts one end of sentence before an "EOF" that finds a sentence open.
class EndOfStreamSentenceFinder : public SentenceEndFinderStage {
public:
    void SetRunSettings(const RunSettings&) override {}
    void SetSharedMap(ChainSharedMap&) override {}
    TokenCode NextToken() override
    {
        if (!queue_.empty()) {
            const TokenCode code = queue_.front();
            queue_.pop_front();
            return code;
        }
        const TokenCode code = Pull();
        if (TypeOf(code) == kTokenEOF && open_) {
            open_ = false;
            // The "EOF" is already pulled, so it waits here while the end of sentence goes out
            // first.
            queue_.push_back(code);
            return MakeToken(kTokenEndOfSentence);
        }
        // An "EOF" at once after an end of sentence, or in an empty stream, therefore gets no
        // extra one.
        open_ = TypeOf(code) != kTokenEOF && TypeOf(code) != kTokenEndOfSentence;
        return code;
    }

private:
    bool open_ = false;
    std::deque<TokenCode> queue_;
};

class TokenizingParts : public ChainPartsFactory {
public:
    std::unique_ptr<Filter> NewLexTokenizer() const override { return std::make_unique<WordTokenizer>(); }
    std::unique_ptr<SentenceEndFinderStage> NewEnglishSentenceEndFinder() const override
    {
        return std::make_unique<EndOfStreamSentenceFinder>();
    }
};

} // namespace framework::testing
