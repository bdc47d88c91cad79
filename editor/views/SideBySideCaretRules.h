// The caret and selection rules of a side-by-side pane, over the sentence ranges of its side
// of the document: the white space before a sentence's content and the sentence's closing
// NUL are never drawn, so the caret never rests in that white space, the last caret place
// of a sentence is just before its NUL, and a selection is reported as offsets in one
// sentence or as a count of whole sentences.
#pragma once

#include "editor/document/SentenceSelection.h"

#include <QtGlobal>

#include <cstddef>

namespace textkit {
class TextStore;
} // namespace textkit

namespace editor {

class SentenceDatabase;

class SideBySideCaretRules {
public:
    // The store is the database's store of the side; both must outlive the rules.
    SideBySideCaretRules(const SentenceDatabase& database, const textkit::TextStore& store, bool sourceSide);

    // Where a move one character backwards that arrived at q ends: out of a sentence's
    // leading white space to the end of the sentence before it (the text's start for the
    // first sentence).
    std::size_t SnapBackward(std::size_t q) const;
    // Where a move one character forwards, or to a row's start, that arrived at q ends: out
    // of a sentence's leading white space to its content.
    std::size_t SnapForward(std::size_t q) const;
    // Where a caret at n is reported: never in a sentence's leading white space.
    std::size_t ReportedCaret(std::size_t n) const;
    // The kit found position p for a point at height y, where p's character rectangle has
    // its top at top: a p just after a NUL with the point below that top is the place before
    // the NUL (a click beside the end of a sentence's last row).
    std::size_t AdjustPositionFromPoint(std::size_t p, qreal y, qreal top) const;
    // Whether the character at the position is one the pane neither measures nor draws: a
    // sentence's leading white space or its closing NUL.
    bool IsHidden(std::size_t position) const;
    // The selection [s, e) as the document sees it: offsets within the sentence that holds s
    // when e lies in it too, else the sentences it covers, leaving out a last sentence of
    // which only leading white space is selected (when that leaves more than one). Positions
    // past the text count as its end.
    SentenceSelection SelectionOf(std::size_t s, std::size_t e) const;

private:
    struct Span {
        std::size_t start;
        std::size_t content;
        std::size_t end;
    };

    std::size_t SentenceAt(std::size_t position) const;
    Span SpanOf(std::size_t sentence) const;
    std::size_t Clamp(std::size_t position) const;

    const SentenceDatabase& database_;
    const textkit::TextStore& store_;
    bool sourceSide_;
};

} // namespace editor
