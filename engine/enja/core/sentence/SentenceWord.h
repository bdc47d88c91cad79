// The word list of a sentence and its two companion lists: each word with its look-up
// text and its byte extent in the sentence's narrow text, runs of words marked for the
// analysis, and notes of placeholders to insert at a word.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "engine/framework/TokenCode.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace enja {

// The most words, marks included, a sentence's word list may have to be analysed: the
// chart holds n(n+1)/2 cells for n words.
inline constexpr std::size_t kMaxSentenceWords = 256;

// A dictionary reading of a span of words: a FinePOS of an entry.
using Reading = FinePOS_EX;

struct SentenceWord {
    // Flag bits that travel with a word when it is copied.
    static constexpr BYTE kCopiedFlags = 0x1F;
    // Flag bits: a dictionary spells the word with a capital, or in lower case; a capital
    // inside a lower-case context; an acronym; an acronym given its own reading.
    static constexpr BYTE kFoundCapitalised = 0x01;
    static constexpr BYTE kFoundLowerCase = 0x02;
    static constexpr BYTE kCapitalInLowerCase = 0x04;
    static constexpr BYTE kAcronym = 0x08;
    static constexpr BYTE kAcronymReading = 0x10;
    // Marks: the number part of a split time, that number is at most 24, and the value of
    // the two words made from a final mark inside quotes.
    static constexpr BYTE kTimeNumber = 0x40;
    static constexpr BYTE kHourNumber = 0x80;
    static constexpr BYTE kMovedFinalMark = 34;

    // The kind of the word's token; 0 for a word a pass has emptied.
    std::uint32_t Kind() const { return framework::TypeOf(token); }

    SentenceWord() = default;
    SentenceWord(const SentenceWord& other) { Assign(other); }
    SentenceWord& operator=(const SentenceWord& other) { return Assign(other); }
    // A move takes the text and readings over instead of copying them; the flags travel
    // as in a copy.
    SentenceWord(SentenceWord&& other) noexcept { Assign(std::move(other)); }
    SentenceWord& operator=(SentenceWord&& other) noexcept { return Assign(std::move(other)); }

    BYTE flags = 0;
    framework::TokenCode token = framework::kNoToken;
    std::string text; // code page 932
    WORD start = 0;
    WORD end = 0;
    std::vector<Reading> readings;
    SHORT hyphenStarts = 0;
    SHORT hyphenEnds = 0;
    BYTE marks = 0;
    bool spaceAfter = false;

private:
    // Copies (a const word) or moves (a word about to be dropped) every field; only the
    // copied flag bits travel, the others of this word stay.
    template <class Word>
    SentenceWord& Assign(Word&& other);
};

// The kind of the span mark of a list label ("a)", "(iv)", "b.") opening a sentence: its
// letter is written as it stands.
inline constexpr std::int32_t kListLabelSpan = 4;

// A run of words from first to last (indexes into the word list).
struct WordSpanMark {
    std::int32_t kind = 0;
    std::string text;
    WORD firstWord = 0;
    WORD lastWord = 0;
};

// A placeholder to insert at a word.
struct WordInsertNote {
    std::string text;
    WORD firstWord = 0;
    WORD lastWord = 0;
};

template <class Word>
SentenceWord& SentenceWord::Assign(Word&& other)
{
    flags = static_cast<BYTE>((flags & ~kCopiedFlags) | (other.flags & kCopiedFlags));
    token = other.token;
    text = std::forward<Word>(other).text;
    start = other.start;
    end = other.end;
    readings = std::forward<Word>(other).readings;
    hyphenStarts = other.hyphenStarts;
    hyphenEnds = other.hyphenEnds;
    marks = other.marks;
    spaceAfter = other.spaceAfter;
    return *this;
}

} // namespace enja
