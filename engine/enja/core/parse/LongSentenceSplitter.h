// The splitting of long sentences before the chart parse: a sentence of 60 words or more
// is cut at connector positions that a table of English split patterns finds (":",
// "; and", ", which" and the like), recursively, and each part is marked in the reading
// chart as a unit that the parse closes on its own. Bracket, quote and dash spans are
// kept whole.
#pragma once

#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/tables/GrammarRecords.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace enja {

// A split pattern with its text cut into its elements (at most six).
struct PreparedSplitPattern {
    // Kind flags: a context record looking before the match, one looking after it, a main
    // pattern that applies only after an opening token, one skipped inside a dash span.
    static constexpr WORD kOnlyAfterOpening = 1;
    static constexpr WORD kContextBefore = 2;
    static constexpr WORD kContextAfter = 4;
    static constexpr WORD kNotInDashSpan = 16;
    static constexpr std::size_t kMaxElements = 6;

    std::vector<std::string_view> elements;
    WORD kindFlags = 0;
    SHORT offset = 0;

    bool IsContext() const { return (kindFlags & (kContextBefore | kContextAfter)) != 0; }
};

// The patterns of a table, their texts cut at white space; the views point into the table.
std::vector<PreparedSplitPattern> PrepareSplitPatterns(std::span<const SplitPattern> table);

class LongSentenceSplitter {
public:
    static constexpr std::size_t kLongSentenceWords = 60;
    // A part of this many words or fewer is not split.
    static constexpr int kShortestSplitPart = 10;

    enum class SplitKind { kMain, kClose };
    struct Split {
        int position = 0;
        std::optional<int> second;
        SplitKind kind = SplitKind::kMain;
    };
    struct PatternMatch {
        bool matched = false;
        int offset = 0;
    };
    // A protected span: the position of its opening and one past its closing.
    using Span = std::pair<SHORT, SHORT>;

    explicit LongSentenceSplitter(SentenceContext& context);

    // Splits a sentence of 60 words or more and marks its parts; shorter ones are left.
    void Run();

    // Marks words first..last as a unit the parse closes on its own, unless a fixed
    // phrase holds the span or a setting or a locked cell crosses it.
    void MarkUnit(int first, int last);
    // Records the bracket, quote and dash spans of words first..end - 1 that hold two words
    // or more, and marks their insides; true when an opening was left unclosed.
    bool RecordProtectedSpans(int first, int end);
    // Whether positions a before b cut no protected span: neither lies inside one, and a
    // position may equal a span's edge only where it may touch.
    bool KeepsSpansWhole(int a, bool aMayTouch, int b, bool bMayTouch) const;
    // Whether a context record's words match before a position or after a match there.
    bool ContextRecordMatches(const PreparedSplitPattern& record, int position, int matchLength) const;
    // The first main pattern of a table that matches at a position and that none of its
    // context records vetoes.
    PatternMatch MatchPatternAt(int position, std::span<const PreparedSplitPattern> table) const;
    // Where the part from start to end splits, if anywhere.
    std::optional<Split> FindSplit(int start, int end, bool tryClose, bool noSplitAtStart, int leftEdge,
                                   int rightEdge) const;

    const std::vector<Span>& ProtectedSpans() const { return spans_; }
    bool InDashSpan() const { return dashSpan_; }

private:
    void SplitPart(int start, int end, bool noSplitAtStart, int leftEdge, int rightEdge);
    bool CrossedByMark(int first, int last) const;
    std::string_view Text(int position) const;
    int WordCount() const;

    SentenceContext& context_;
    std::vector<PreparedSplitPattern> general_;
    std::vector<PreparedSplitPattern> close_;
    std::vector<Span> spans_;
    bool dashSpan_ = false;
    // The last split of the main kind: its position and the end of its part.
    std::optional<std::pair<int, int>> lastMainSplit_;
};

} // namespace enja
