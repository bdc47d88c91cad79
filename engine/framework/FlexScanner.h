// The skeleton shared by both engines' table-driven scanners: a buffer of UTF-16 code
// units filled through the input operation a derived scanner supplies, and the matching
// step over the scanner's tables. At each position the longest match wins, the earlier
// rule between matches of one length; a trailing-context rule ends its token where its
// head part ended, and an end-of-input rule refuses a match that more input follows, so
// that the next candidate is taken. A single match is never longer than 0xFFFF code
// units: a longer run is cut there and goes on as the next token.
#pragma once

#include "engine/framework/ScannerTables.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// A fault of the scanner's own tables.
class ScannerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One lexeme: its token kind and its text, which stays readable until the next scan.
struct ScannedLexeme {
    std::uint32_t kind = 0;
    std::u16string_view text;
};

class FlexScanner {
public:
    // The longest single match.
    static constexpr std::size_t kMaxMatch = 0xFFFF;
    // The most characters asked of the input at once.
    static constexpr std::size_t kReadSize = 8192;

    explicit FlexScanner(const ScannerTables& tables);
    virtual ~FlexScanner();
    FlexScanner(const FlexScanner&) = delete;
    FlexScanner& operator=(const FlexScanner&) = delete;

    // The next lexeme; kind "EOF" with no text once the input has ended, and again on
    // every later call.
    ScannedLexeme Scan();

protected:
    // Delivers at most max characters into buffer and answers how many; 0 when the input
    // has ended.
    virtual std::size_t LexerInput(char16_t* buffer, std::size_t max) = 0;

private:
    // Appends what the input delivers; false when nothing came.
    bool Refill();
    // Grows the buffer, keeping the characters held, to hold at least size characters.
    void Reserve(std::size_t size);
    // Whether the input ends right after the characters held.
    bool InputEndsAtHeld();
    // The automaton over the characters from start_; leaves the state after each in states_
    // (the start state first), stateCount_ of them.
    bool Match();
    // The token length a rule gives the match of the given length; 0 when it refuses.
    std::size_t TokenLength(const ScannerRule& rule, int ruleNumber, std::size_t length);
    std::uint32_t KindOf(const ScannerRule& rule, std::u16string_view text) const;

    const ScannerTables& tables_;
    // Left unfilled until the input delivers; characters held up to held_. It starts small
    // and grows, as reads need room, up to the room for the characters kept before
    // compacting, the longest match and one read. The first one is the buffer a scanner
    // let go last on the thread, when the thread kept it.
    std::unique_ptr<char16_t[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t held_ = 0;
    std::size_t start_ = 0; // where the next lexeme begins
    bool inputEnded_ = false;
    // The states of the match being read, grown as a match runs longer, up to room for
    // the longest match and the start state.
    std::vector<std::uint16_t> states_;
    std::size_t stateCount_ = 0;
};

} // namespace framework
