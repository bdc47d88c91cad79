/*
 * Finds word edges in a store with ICU without handing it the whole text at once. Each query
 * copies out a window around the position, has a WordBreaker split it into segments, moves these
 * to store positions and picks one. A larger window is tried while the pick is absent or lies
 * against a cut, so a nearby answer needs only a small copy even in a long text. IsWordBoundary
 * builds on GetWordBounds; the two word-start queries accept only segments marked as words.
 */
#include "platform/textkit/core/WordBreaker.h"

#include "platform/textkit/core/TextStore.h"

#include <unicode/brkiter.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace textkit {

namespace {

// Creating a word iterator loads ICU's rules; each thread clones one made once.
std::unique_ptr<icu::BreakIterator> NewWordIterator()
{
    // If loading fails, the throw leaves prototype unset and the thread's next call tries again.
    thread_local const std::unique_ptr<icu::BreakIterator> prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            throw std::runtime_error("textkit: ICU has no word-break rules");
        }
        return made;
    }();
    return std::unique_ptr<icu::BreakIterator>(prototype->clone());
}

// ICU sees only a window of the store; an answer is kept when it does not touch the edges
// the window cut into the text, else the window grows.
constexpr std::size_t kFirstReach = 256;

struct Window {
    TextRange range;
    std::vector<WordBreaker::Segment> segments;
};

Window SegmentsAround(const TextStore& store, std::size_t position, std::size_t reach)
{
    const std::size_t from = position > reach ? position - reach : 0;
    const std::size_t to = std::min(store.GetLength(), position + reach);
    const std::u16string text = store.CopyOut(from, to);
    Window window{{from, to}, WordBreaker(text).Segments()};
    // WordBreaker counts from the window's start: for position 1000 and reach 256 the window
    // begins at 744, so a segment at [256, 260) becomes [1000, 1004).
    for (auto& segment : window.segments) {
        segment.range.start += from;
        segment.range.end += from;
    }
    return window;
}

// Whether a segment's edge lies where the window cut the text, so that ICU may have put it
// there only for want of context.
bool TouchesCut(const TextStore& store, const Window& window, const TextRange& range)
{
    // An edge at the text's own start or end is no cut, since no context lies beyond it.
    const bool cutBefore = window.range.start > 0 && range.start == window.range.start;
    const bool cutAfter = window.range.end < store.GetLength() && range.end == window.range.end;
    return cutBefore || cutAfter;
}

// Runs find over ever larger windows until its answer is clear of the cuts.
template <typename Find>
auto Widening(const TextStore& store, std::size_t position, Find find)
{
    // Reaches run 256, 1024, 4096 and so on. The loop ends at the latest when the window spans the
    // whole text, where an empty answer is final too.
    for (std::size_t reach = kFirstReach;; reach *= 4) {
        const Window window = SegmentsAround(store, position, reach);
        const auto found = find(window);
        const bool whole = window.range.start == 0 && window.range.end == store.GetLength();
        if (whole || (found && !TouchesCut(store, window, found->range))) {
            return found;
        }
    }
}

void CheckPosition(const TextStore& store, std::size_t position)
{
    if (position > store.GetLength()) {
        throw std::out_of_range("textkit: position outside the text");
    }
}

} // namespace

WordBreaker::WordBreaker(std::u16string_view text) : text_(text), iterator_(NewWordIterator())
{
    // ICU reads the caller's text in place, without copying it.
    UErrorCode status = U_ZERO_ERROR;
    UText* view = utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.data()),
                                   static_cast<int64_t>(text.size()), &status);
    iterator_->setText(view, status);
    // The iterator keeps its own handle on the view, so this one can be closed, but the characters
    // must outlive the WordBreaker's use.
    utext_close(view);
    if (U_FAILURE(status)) {
        throw std::runtime_error("textkit: ICU could not take the text");
    }
}

WordBreaker::~WordBreaker() = default;

bool WordBreaker::IsBoundary(std::size_t position) const
{
    return iterator_->isBoundary(static_cast<int32_t>(position)) != 0;
}

std::vector<WordBreaker::Segment> WordBreaker::Segments() const
{
    std::vector<Segment> segments;
    int32_t start = iterator_->first();
    for (int32_t end = iterator_->next(); end != icu::BreakIterator::DONE; end = iterator_->next()) {
        // Spaces and punctuation have a status below this limit; numbers, letters, kana and
        // ideographs lie at or above it.
        const bool word = iterator_->getRuleStatus() >= UBRK_WORD_NONE_LIMIT;
        segments.push_back({{static_cast<std::size_t>(start), static_cast<std::size_t>(end)}, word});
        start = end;
    }
    return segments;
}

TextRange GetWordBounds(const TextStore& store, std::size_t position)
{
    CheckPosition(store, position);
    if (store.GetLength() == 0) {
        return {0, 0};
    }
    // The text's end holds no character, so the last one answers for it: in "one two", 7 gives [4,
    // 7).
    const std::size_t character = position == store.GetLength() ? position - 1 : position;
    const auto found = Widening(store, character, [character](const Window& window) {
        std::optional<WordBreaker::Segment> holding;
        for (const auto& segment : window.segments) {
            if (segment.range.start <= character && character < segment.range.end) {
                holding = segment;
            }
        }
        return holding;
    });
    // Found is set here: the segments cover the window without gaps, and the window contains
    // character.
    return found->range;
}

bool IsWordBoundary(const TextStore& store, std::size_t position)
{
    CheckPosition(store, position);
    if (position == 0 || position == store.GetLength()) {
        return true;
    }
    // An inner boundary is where a segment starts: in "one two", 4 is one and 5, inside [4, 7), is
    // not.
    return GetWordBounds(store, position).start == position;
}

std::size_t NextWordStart(const TextStore& store, std::size_t position)
{
    CheckPosition(store, position);
    const auto found = Widening(store, position, [position](const Window& window) {
        std::optional<WordBreaker::Segment> next;
        for (const auto& segment : window.segments) {
            // Strictly after position: in "one two three", 4 gives 8, and 8 finds nothing and
            // gives the length, 13.
            if (segment.word && segment.range.start > position) {
                next = segment;
                break;
            }
        }
        return next;
    });
    return found ? found->range.start : store.GetLength();
}

std::size_t PreviousWordStart(const TextStore& store, std::size_t position)
{
    CheckPosition(store, position);
    const auto found = Widening(store, position, [position](const Window& window) {
        std::optional<WordBreaker::Segment> previous;
        // Runs on without a break, as the last match is the nearest. In "one two", 6 gives 4 and 4
        // gives 0.
        for (const auto& segment : window.segments) {
            if (segment.word && segment.range.start < position) {
                previous = segment;
            }
        }
        return previous;
    });
    return found ? found->range.start : 0;
}

} // namespace textkit
