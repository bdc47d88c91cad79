#include "engine/enja/core/parse/LongSentenceSplitter.h"

#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/parse/SplitElements.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace enja {

namespace {

constexpr std::size_t kMaxOpenBrackets = 9;
constexpr BYTE kLockedToClassFour = ChartCell::kLockedToClassFour;

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> texts)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool IsOpeningToken(std::string_view text) { return IsOneOf(text, {"zxjOPENQ", "(", "[", "{", ":"}); }

bool StartsWithAsciiLetterOrDigit(std::string_view text)
{
    if (text.empty())
        return false;
    const char c = text[0];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::vector<PreparedSplitPattern> PrepareSplitPatterns(std::span<const SplitPattern> table)
{
    std::vector<PreparedSplitPattern> prepared;
    prepared.reserve(table.size());
    for (const SplitPattern& pattern : table) {
        PreparedSplitPattern made;
        made.kindFlags = pattern.kindFlags;
        made.offset = pattern.offset;
        const std::string_view text(pattern.text, strnlen(pattern.text, sizeof(pattern.text)));
        std::size_t at = 0;
        while (made.elements.size() < PreparedSplitPattern::kMaxElements) {
            at = text.find_first_not_of(" \t", at);
            if (at == std::string_view::npos)
                break;
            const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
            made.elements.push_back(text.substr(at, end - at));
            at = end;
        }
        prepared.push_back(std::move(made));
    }
    return prepared;
}

LongSentenceSplitter::LongSentenceSplitter(SentenceContext& context) : context_(context) {}

int LongSentenceSplitter::WordCount() const { return static_cast<int>(context_.words.size()); }

std::string_view LongSentenceSplitter::Text(int position) const
{
    return context_.words[static_cast<std::size_t>(position)].text;
}

void LongSentenceSplitter::Run()
{
    const int n = WordCount();
    if (static_cast<std::size_t>(n) < kLongSentenceWords || context_.chart.WordCount() != context_.words.size())
        return;
    general_ = PrepareSplitPatterns(GrammarTables().generalSplitPatterns);
    close_ = PrepareSplitPatterns(GrammarTables().closeSplitPatterns);
    spans_.clear();
    dashSpan_ = false;
    lastMainSplit_.reset();
    int last = n - 1;
    if (!StartsWithAsciiLetterOrDigit(Text(last)) && !IsOneOf(Text(last), {")", "]", "}", "zxjCLOSEQ"}))
        last = n - 2;
    RecordProtectedSpans(0, last + 1);
    SplitPart(0, last, false, 0, last);
    if (lastMainSplit_ && lastMainSplit_->second == last && lastMainSplit_->first > 0)
        MarkUnit(lastMainSplit_->first, last - 1);
}

void LongSentenceSplitter::SplitPart(int start, int end, bool noSplitAtStart, int leftEdge, int rightEdge)
{
    const std::optional<Split> split = FindSplit(start, end, false, noSplitAtStart, leftEdge, rightEdge);
    if (!split)
        return;
    int at = split->position;
    if (at > start) {
        MarkUnit(start, at - 1);
        SplitPart(start, at, false, leftEdge, rightEdge);
    }
    if (split->second) {
        SplitPart(at, *split->second, at == start, leftEdge, rightEdge);
        at = *split->second;
    }
    if (split->kind == SplitKind::kMain)
        lastMainSplit_ = {at, end};
    SplitPart(at, end, at == start, leftEdge, rightEdge);
}

std::optional<LongSentenceSplitter::Split> LongSentenceSplitter::FindSplit(int start, int end, bool tryClose,
                                                                          bool noSplitAtStart, int leftEdge,
                                                                          int rightEdge) const
{
    if (tryClose)
        for (int i = start + 1; i < end; ++i)
            if (MatchPatternAt(i, close_).matched && KeepsSpansWhole(start, true, i, true))
                return Split{i, std::nullopt, SplitKind::kClose};
    if (end - start <= kShortestSplitPart)
        return std::nullopt;
    const int from = start == leftEdge ? start : start + 2;
    const int to = end == rightEdge ? end : end - 2;
    for (int i = from; i < to; ++i) {
        if (noSplitAtStart && i == start)
            continue;
        const PatternMatch match = MatchPatternAt(i, general_);
        if (!match.matched || !KeepsSpansWhole(start, true, i, true))
            continue;
        Split split{i, std::nullopt, SplitKind::kMain};
        // A second split past the part's end would leave the part; it is not made.
        if (match.offset > 0 && i + match.offset <= end)
            split.second = i + match.offset;
        return split;
    }
    return std::nullopt;
}

LongSentenceSplitter::PatternMatch LongSentenceSplitter::MatchPatternAt(
    int position, std::span<const PreparedSplitPattern> table) const
{
    for (std::size_t r = 0; r < table.size(); ++r) {
        const PreparedSplitPattern& pattern = table[r];
        if (pattern.IsContext())
            continue;
        if ((pattern.kindFlags & PreparedSplitPattern::kOnlyAfterOpening) &&
            (position == 0 || !IsOpeningToken(Text(position - 1))))
            continue;
        if (dashSpan_ && (pattern.kindFlags & PreparedSplitPattern::kNotInDashSpan))
            continue;
        const auto length = static_cast<int>(pattern.elements.size());
        if (position < 0 || position + length > WordCount())
            continue;
        bool matched = true;
        for (int k = 0; k < length && matched; ++k)
            matched = SplitElementMatches(context_.words[static_cast<std::size_t>(position + k)], pattern.elements[k]);
        if (!matched)
            continue;
        bool vetoed = false;
        for (std::size_t c = r + 1; c < table.size() && table[c].IsContext() && !vetoed; ++c)
            vetoed = ContextRecordMatches(table[c], position, length);
        if (!vetoed)
            return {true, pattern.offset};
    }
    return {};
}

bool LongSentenceSplitter::ContextRecordMatches(const PreparedSplitPattern& record, int position,
                                                int matchLength) const
{
    const auto count = static_cast<int>(record.elements.size());
    const bool before = record.kindFlags & PreparedSplitPattern::kContextBefore;
    const int first = before ? position - count : position + matchLength;
    if (first < 0 || first + count > WordCount())
        return false;
    for (int k = 0; k < count; ++k)
        if (record.elements[k] != "*" &&
            !SplitElementMatches(context_.words[static_cast<std::size_t>(first + k)], record.elements[k]))
            return false;
    return true;
}

bool LongSentenceSplitter::RecordProtectedSpans(int first, int end)
{
    std::vector<std::pair<int, char>> open;
    bool dashOpen = false;
    for (int w = first; w < end && w < WordCount(); ++w) {
        const std::string_view text = Text(w);
        const bool dash = text == "zxjDASH";
        const bool opening = IsOneOf(text, {"(", "[", "{", "zxjOPENQ"}) || (dash && !dashOpen);
        if (opening) {
            if (open.size() < kMaxOpenBrackets) {
                open.emplace_back(w, BracketClass(text, true));
                dashOpen = dashOpen || dash;
            }
            continue;
        }
        const bool closing = IsOneOf(text, {")", "]", "}", "zxjCLOSEQ"}) || (dash && dashOpen);
        if (!closing || open.empty() || BracketClass(text, false) != open.back().second)
            continue;
        const int s = open.back().first;
        open.pop_back();
        if (dash) {
            dashOpen = false;
            dashSpan_ = true;
        }
        const int e = w > 0 && text == "zxjCLOSEQ" && Text(w - 1) == "zxjPRDor0" ? w - 1 : w;
        if (e - s >= 3) {
            MarkUnit(s + 1, e - 1);
            spans_.emplace_back(static_cast<SHORT>(s), static_cast<SHORT>(e + 1));
        }
    }
    return !open.empty();
}

bool LongSentenceSplitter::KeepsSpansWhole(int a, bool aMayTouch, int b, bool bMayTouch) const
{
    for (const auto& [s, e] : spans_) {
        if ((!aMayTouch && (a == s || a == e)) || (!bMayTouch && (b == s || b == e)))
            return false;
        if (a < s && s < b && b < e)
            return false;
        if (a > s && a < e)
            return false;
    }
    return true;
}

void LongSentenceSplitter::MarkUnit(int first, int last)
{
    if (first < 0 || first > last || last >= static_cast<int>(context_.chart.WordCount()))
        return;
    ChartCell& cell = context_.chart.Cell(static_cast<std::size_t>(first), static_cast<std::size_t>(last));
    if ((cell.wordFlags & ChartCell::kFixedPhrase) || CrossedByMark(first, last))
        return;
    cell.wordFlags |= ChartParser::kIsland;
}

bool LongSentenceSplitter::CrossedByMark(int first, int last) const
{
    // A cell crosses the span from outside when it shares a word with it and sticks out of
    // it on one side only.
    const int n = static_cast<int>(context_.chart.WordCount());
    for (int e = 0; e < n; ++e)
        for (int s = 0; s <= e; ++s) {
            const bool fromBefore = s < first && e >= first && e < last;
            const bool fromAfter = s > first && s <= last && e > last;
            if (!fromBefore && !fromAfter)
                continue;
            const ChartCell& crossing = context_.chart.Cell(static_cast<std::size_t>(s), static_cast<std::size_t>(e));
            if ((crossing.wordFlags & ChartParser::kIsland) || (crossing.readingFlags & kLockedToClassFour))
                return true;
        }
    return false;
}

} // namespace enja
