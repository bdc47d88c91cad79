// Word boundaries by ICU's word-break rules (which split Japanese by its dictionary): over a
// text, and over a store around a position, as the caret, double clicks, whole-word search
// and smart cut and paste need them. Boundaries never split a surrogate pair.
#pragma once

#include "platform/textkit/core/TextRange.h"

#include <unicode/uversion.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace textkit {

class TextStore;

class WordBreaker {
public:
    struct Segment {
        TextRange range;
        // A word (letters, digits, kana, ideographs) rather than spaces or punctuation.
        bool word = false;
    };

    // The text must outlive the breaker.
    explicit WordBreaker(std::u16string_view text);
    ~WordBreaker();
    WordBreaker(const WordBreaker&) = delete;
    WordBreaker& operator=(const WordBreaker&) = delete;

    bool IsBoundary(std::size_t position) const;
    std::vector<Segment> Segments() const;

private:
    std::u16string_view text_;
    std::unique_ptr<icu::BreakIterator> iterator_;
};

// The word, or run of spaces or punctuation, that holds the character at position; at the
// text's end the one before it. Throws std::out_of_range past the end.
TextRange GetWordBounds(const TextStore& store, std::size_t position);
bool IsWordBoundary(const TextStore& store, std::size_t position);
// Where Ctrl with the right (left) arrow goes: the start of the next word after position, or
// the text's end; the start of the word before position, or 0.
std::size_t NextWordStart(const TextStore& store, std::size_t position);
std::size_t PreviousWordStart(const TextStore& store, std::size_t position);

} // namespace textkit
