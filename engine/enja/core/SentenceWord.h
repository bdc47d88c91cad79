// The word list of a sentence and its two companion lists: each word with its look-up
// text and its byte extent in the sentence's narrow text, runs of words marked for the
// analysis, and notes of placeholders to insert at a word.
#pragma once

#include "engine/framework/TokenCode.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>

namespace enja {

struct SentenceWord {
    // Flag bits that travel with a word when it is copied.
    static constexpr BYTE kCopiedFlags = 0x1F;

    SentenceWord() = default;
    SentenceWord(const SentenceWord& other) { *this = other; }
    SentenceWord& operator=(const SentenceWord& other);

    BYTE flags = 0;
    framework::TokenCode token = framework::kNoToken;
    std::string text; // code page 932
    WORD start = 0;
    WORD end = 0;
    SHORT hyphenStarts = 0;
    SHORT hyphenEnds = 0;
    BYTE marks = 0;
    bool spaceAfter = false;
};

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

inline SentenceWord& SentenceWord::operator=(const SentenceWord& other)
{
    flags = static_cast<BYTE>((flags & ~kCopiedFlags) | (other.flags & kCopiedFlags));
    token = other.token;
    text = other.text;
    start = other.start;
    end = other.end;
    hyphenStarts = other.hyphenStarts;
    hyphenEnds = other.hyphenEnds;
    marks = other.marks;
    spaceAfter = other.spaceAfter;
    return *this;
}

} // namespace enja
