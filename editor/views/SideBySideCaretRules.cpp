#include "editor/views/SideBySideCaretRules.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"

#include "platform/textkit/core/TextStore.h"

#include <algorithm>

namespace editor {

SideBySideCaretRules::SideBySideCaretRules(const SentenceDatabase& database, const textkit::TextStore& store,
                                           bool sourceSide)
    : database_(database), store_(store), sourceSide_(sourceSide)
{
}

std::size_t SideBySideCaretRules::Clamp(std::size_t position) const
{
    return std::min(position, store_.GetLength());
}

std::size_t SideBySideCaretRules::SentenceAt(std::size_t position) const
{
    return sourceSide_ ? database_.FindSentenceBySrcPos(position) : database_.FindSentenceByTrgPos(position);
}

SideBySideCaretRules::Span SideBySideCaretRules::SpanOf(std::size_t sentence) const
{
    const SentenceInfo& info = database_.GetSentence(sentence);
    const textkit::Marker& marker = sourceSide_ ? static_cast<const textkit::Marker&>(info.SrcMarker()) : info.TrgMarker();
    const std::size_t leading = sourceSide_ ? info.CountSrcLeadingWhiteSpace() : info.CountTrgLeadingWhiteSpace();
    return {marker.GetStart(), std::min(marker.GetStart() + leading, marker.GetEnd()), marker.GetEnd()};
}

std::size_t SideBySideCaretRules::SnapBackward(std::size_t q) const
{
    q = Clamp(q);
    const Span span = SpanOf(SentenceAt(q));
    if (q < span.content)
        return span.start > 0 ? span.start - 1 : 0;
    return q == span.end ? q - 1 : q;
}

std::size_t SideBySideCaretRules::SnapForward(std::size_t q) const
{
    q = Clamp(q);
    const Span span = SpanOf(SentenceAt(q));
    if (q < span.content)
        return Clamp(span.content);
    return q == span.end && q > 0 ? q - 1 : q;
}

std::size_t SideBySideCaretRules::ReportedCaret(std::size_t n) const
{
    return SnapForward(n);
}

std::size_t SideBySideCaretRules::AdjustPositionFromPoint(std::size_t p, qreal y, qreal top) const
{
    p = Clamp(p);
    return p > 0 && store_.GetCharAt(p - 1) == u'\0' && y > top ? p - 1 : p;
}

bool SideBySideCaretRules::IsHidden(std::size_t position) const
{
    if (position >= store_.GetLength())
        return false;
    const Span span = SpanOf(SentenceAt(position));
    return position < span.content || (position + 1 == span.end && store_.GetCharAt(position) == u'\0');
}

SentenceSelection SideBySideCaretRules::SelectionOf(std::size_t s, std::size_t e) const
{
    const std::int32_t kind = sourceSide_ ? eSelectionSource : eSelectionTranslation;
    s = Clamp(s);
    e = std::max(Clamp(e), s);
    const std::size_t i = SentenceAt(s);
    const Span span = SpanOf(i);
    if (e >= span.end) {
        std::size_t j = SentenceAt(e);
        if (j > i + 1 && e <= SpanOf(j).content)
            --j;
        if (j > i)
            return {kind, static_cast<std::uint32_t>(i), -1, -1, static_cast<std::uint32_t>(j - i + 1)};
    }
    return {kind, static_cast<std::uint32_t>(i), static_cast<std::int32_t>(s - span.start),
            static_cast<std::int32_t>(e - span.start), 1};
}

} // namespace editor
