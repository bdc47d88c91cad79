// Finds the sentence ends of Japanese text with a table-driven scanner: the detector reads
// a producer's "Word" tokens as characters, hands out one "Word" token per character and
// puts an "EndOfSentence" where a rule ends a sentence (before the match's trailing white
// space). Tokens of other kinds (tags, no-translate regions, ends from the source) pass in
// place. Two rule sets: plain text, where a blank line ends a sentence, and marked-up text,
// where it does not.
#pragma once

#include "engine/framework/FlexScanner.h"
#include "engine/framework/PipelineStages.h"
#include "engine/framework/TokenCode.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jaen {

extern const framework::ScannerTables kPlainEOSScannerTables;
extern const framework::ScannerTables kMarkupEOSScannerTables;

// The index of the first character of the text's trailing white space, or its length.
std::size_t TrailingSpaceStart(std::u16string_view text);
// Whether the text holds a character that is not white space.
bool HasContent(std::u16string_view text);

class EOSDetectorBase {
public:
    // The source, generator and text table are lent and outlive the detector.
    EOSDetectorBase(framework::Producer* source, framework::TokenIdGenerator* generator,
                    framework::TokenTextTable* textTable);
    virtual ~EOSDetectorBase() = default;
    EOSDetectorBase(const EOSDetectorBase&) = delete;
    EOSDetectorBase& operator=(const EOSDetectorBase&) = delete;

    // The tokens of the next sentence, ending with the "EndOfSentence" that closed it, or
    // with "EOF" once the input is exhausted (then holding no token with content).
    std::vector<framework::TokenCode> ReadSentence();
    // The next output token and whether it ends a sentence; false for the "EOF" token.
    bool NextToken(framework::TokenCode& token, bool& endsSentence);
    // The scanner's input: the characters of the source's "Word" tokens; 0 at the end.
    std::size_t ReadChars(char16_t* buffer, std::size_t max);

protected:
    // Runs the scanner to its next match; false at the end of input, else whether the
    // matching rule ends a sentence.
    virtual bool Scan(bool& endsSentence) = 0;
    virtual std::u16string_view MatchText() const = 0;
    std::size_t MatchLength() const { return MatchText().size(); }

private:
    framework::TokenCode NewToken(std::uint32_t kind, std::u16string_view text);
    std::u16string_view TextOf(framework::TokenCode token) const;

    std::size_t fed_ = 0;
    std::size_t emitted_ = 0;
    framework::Producer* source_;
    framework::TokenIdGenerator* generator_;
    framework::TokenTextTable* textTable_;
    std::u16string pending_;
    // Tokens due once this many characters have been handed out.
    std::deque<std::pair<std::size_t, framework::TokenCode>> markers_;
    std::deque<framework::TokenCode> characters_;
    bool contentSeen_ = false;
};

// The plain-text detector.
class EOSDetector : public EOSDetectorBase, private framework::FlexScanner {
public:
    EOSDetector(framework::Producer* source, framework::TokenIdGenerator* generator,
                framework::TokenTextTable* textTable);

protected:
    EOSDetector(framework::Producer* source, framework::TokenIdGenerator* generator,
                framework::TokenTextTable* textTable, const framework::ScannerTables& tables);

private:
    bool Scan(bool& endsSentence) override;
    std::u16string_view MatchText() const override { return match_; }
    std::size_t LexerInput(char16_t* buffer, std::size_t max) override { return ReadChars(buffer, max); }

    std::u16string_view match_;
};

// The marked-up text detector: blank lines end nothing.
class EOSDetectorNoEndAtNewlines : public EOSDetector {
public:
    EOSDetectorNoEndAtNewlines(framework::Producer* source, framework::TokenIdGenerator* generator,
                               framework::TokenTextTable* textTable);
};

} // namespace jaen
