#include "platform/textkit/view/ElementLayout.h"

#include "platform/textkit/view/StyleMarker.h"
#include "platform/textkit/view/TextMeasurer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace textkit {

namespace {

QString FromUtf16(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Line ends and hidden characters are laid out as zero-width spaces: they take no room and
// draw nothing.
QString Displayed(QString text, const std::vector<bool>& hidden)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool isHidden = static_cast<std::size_t>(i) < hidden.size() && hidden[static_cast<std::size_t>(i)];
        if (isHidden || text[i] == u'\n' || text[i] == u'\r') {
            text[i] = QChar(0x200B);
        }
    }
    return text;
}

// Spaces at a row's end hang past the wrap width.
bool IsTrailingBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000) || c == QChar(0x200B);
}

// A segment measured on its own is cut here at the latest when no row may break inside it.
constexpr std::size_t kLongestSegment = 64;

// A run of text laid out on one line, as wide as it needs.
QTextLine LayOutOneLine(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

template <class Opportunity>
std::vector<Opportunity> BreakOpportunities(const QString& text)
{
    std::vector<Opportunity> found;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype p = finder.toNextBoundary(); p != -1; p = finder.toNextBoundary()) {
        if (p > 0) {
            const bool mandatory = finder.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak);
            found.push_back({static_cast<std::size_t>(p), mandatory});
        }
    }
    if (found.empty() || found.back().position != static_cast<std::size_t>(text.size())) {
        found.push_back({static_cast<std::size_t>(text.size()), true});
    }
    return found;
}

} // namespace

ElementLayout::ElementLayout(std::u16string_view text, std::vector<StyledRun> runs, qreal wrapWidth,
                             const QFont& emptyFont, const std::vector<bool>& hidden)
    : source_(text), text_(Displayed(FromUtf16(text), hidden)), runs_(std::move(runs)), emptyFont_(emptyFont)
{
    TextMeasurer measurer;
    LayOut(measurer, wrapWidth);
}

ElementLayout::ElementLayout(TextMeasurer& measurer, std::u16string_view text, std::vector<StyledRun> runs,
                             qreal wrapWidth, const QFont& emptyFont, const std::vector<bool>& hidden)
    : source_(text), text_(Displayed(FromUtf16(text), hidden)), runs_(std::move(runs)), emptyFont_(emptyFont)
{
    LayOut(measurer, wrapWidth);
}

void ElementLayout::LayOut(TextMeasurer& measurer, qreal wrapWidth)
{
    const QString source = FromUtf16(source_);
    caretStops_.assign(source_.size() + 1, true);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, source);
    for (std::size_t i = 1; i < source_.size(); ++i) {
        graphemes.setPosition(static_cast<qsizetype>(i));
        caretStops_[i] = graphemes.isAtBoundary();
    }
    const Opportunities opportunities = BreakOpportunities<Opportunity>(source);
    Measure(measurer, opportunities);
    BreakIntoRows(wrapWidth, opportunities);
}

void ElementLayout::Measure(TextMeasurer& measurer, const Opportunities& opportunities)
{
    x_.assign(static_cast<std::size_t>(text_.size()) + 1, 0);
    for (const StyledRun& run : runs_) {
        if (run.drawer == nullptr) {
            MeasureSegments(measurer, run, opportunities);
            continue;
        }
        const auto drawn = std::u16string_view(source_).substr(run.from, run.to - run.from);
        const std::vector<qreal> widths = run.drawer->MeasureMarkedRunWidths(Marked(run, run.from, run.to));
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            x_[run.from + i + 1] = x_[run.from + i] + (i < widths.size() ? widths[i] : 0);
        }
    }
}

// The run's segments end where a row may break, or after kLongestSegment characters at a
// caret stop where none may; each segment's positions come from the measurer.
void ElementLayout::MeasureSegments(TextMeasurer& measurer, const StyledRun& run,
                                  const Opportunities& opportunities)
{
    const TextMeasurer::FontId font = measurer.IdOf(run.font);
    const auto text = std::u16string_view(reinterpret_cast<const char16_t*>(text_.constData()),
                                          static_cast<std::size_t>(text_.size()));
    auto opportunity = std::upper_bound(opportunities.begin(), opportunities.end(), run.from,
                                        [](std::size_t p, const Opportunity& o) { return p < o.position; });
    for (std::size_t from = run.from; from < run.to;) {
        while (opportunity != opportunities.end() && opportunity->position <= from) {
            ++opportunity;
        }
        std::size_t to = opportunity != opportunities.end() ? std::min(opportunity->position, run.to) : run.to;
        if (to - from > kLongestSegment) {
            to = from + kLongestSegment;
            while (to < run.to && !caretStops_[to]) {
                ++to;
            }
        }
        const std::vector<qreal>& x = measurer.Measure(font, text.substr(from, to - from));
        const qreal origin = x_[from];
        for (std::size_t i = 1; i <= to - from; ++i) {
            x_[from + i] = origin + x[i];
        }
        from = to;
    }
}

qreal ElementLayout::Width(std::size_t from, std::size_t to) const
{
    while (to > from && IsTrailingBlank(text_[static_cast<qsizetype>(to - 1)])) {
        --to;
    }
    return x_[to] - x_[from];
}

// Each row takes the break opportunities after its start until one no longer fits, so every
// opportunity is looked at once or twice whatever the number of rows.
void ElementLayout::BreakIntoRows(qreal wrapWidth, const Opportunities& opportunities)
{
    const std::size_t length = static_cast<std::size_t>(text_.size());
    auto next = opportunities.begin();
    std::size_t start = 0;
    do {
        while (next != opportunities.end() && next->position <= start) {
            ++next;
        }
        std::size_t fitting = 0;
        std::size_t first = 0;
        for (auto candidate = next; candidate != opportunities.end(); ++candidate) {
            const Opportunity& opportunity = *candidate;
            if (first == 0) {
                first = opportunity.position;
            }
            if (Width(start, opportunity.position) > wrapWidth) {
                break;
            }
            fitting = opportunity.position;
            if (opportunity.mandatory) {
                break;
            }
        }
        Row row{start, fitting != 0 ? fitting : (first != 0 ? first : length)};
        row.width = Width(row.start, row.end);
        MeasureRowHeight(row);
        rows_.push_back(row);
        start = row.end;
    } while (start < length);
}

// The runs are in order, so a row reads only its own runs, found by their ends: a text with
// many short runs costs in proportion to its length, not to its rows times its runs.
void ElementLayout::MeasureRowHeight(Row& row) const
{
    bool measured = false;
    for (auto it = FirstRunEndingAfter(row.start); it != runs_.end() && it->from < row.end; ++it) {
        const StyledRun& run = *it;
        measured = true;
        if (run.drawer != nullptr) {
            const std::size_t from = std::max(run.from, row.start);
            const MarkedRun piece = Marked(run, from, std::min(run.to, row.end));
            const qreal baseline = run.drawer->MeasureMarkedRunBaseline(piece);
            row.ascent = std::max(row.ascent, baseline);
            row.descent = std::max(row.descent, run.drawer->MeasureMarkedRunHeight(piece) - baseline);
            continue;
        }
        const QFontMetricsF metrics(run.font);
        row.ascent = std::max(row.ascent, metrics.ascent());
        row.descent = std::max(row.descent, metrics.descent());
    }
    if (!measured) {
        const QFontMetricsF metrics(emptyFont_);
        row.ascent = metrics.ascent();
        row.descent = metrics.descent();
    }
}

std::vector<StyledRun>::const_iterator ElementLayout::FirstRunEndingAfter(std::size_t position) const
{
    return std::upper_bound(runs_.begin(), runs_.end(), position,
                            [](std::size_t p, const StyledRun& run) { return p < run.to; });
}

qreal ElementLayout::Height() const
{
    qreal height = 0;
    for (const Row& row : rows_) {
        height += row.Height();
    }
    return height;
}

std::size_t ElementLayout::RowOf(std::size_t position) const
{
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), position,
                                        [](std::size_t p, const Row& row) { return p < row.start; });
    return static_cast<std::size_t>(after - rows_.begin()) - 1;
}

qreal ElementLayout::XOf(std::size_t position) const
{
    return XOfInRow(RowOf(position), position);
}

qreal ElementLayout::XOfInRow(std::size_t row, std::size_t position) const
{
    return x_[position] - x_[rows_[row].start];
}

MarkedRun ElementLayout::Marked(const StyledRun& run, std::size_t from, std::size_t to) const
{
    return {std::u16string_view(source_).substr(from, to - from), run.origin + from, run.origin + to, run.font,
            run.color};
}

bool ElementLayout::IsCaretStop(std::size_t position) const
{
    return caretStops_[position];
}

std::size_t ElementLayout::PositionAt(std::size_t row, qreal x) const
{
    const Row& at = rows_[row];
    // A row that breaks before the next one leaves its end position to that row.
    const std::size_t last = row + 1 == rows_.size() ? at.end : at.end - 1;
    std::size_t best = at.start;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (std::size_t p = at.start; p <= last; ++p) {
        const qreal distance = std::abs(x_[p] - x_[at.start] - x);
        if (IsCaretStop(p) && distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

void ElementLayout::DrawRow(QPainter& painter, std::size_t row, QPointF topLeft) const
{
    const Row& at = rows_[row];
    for (auto it = FirstRunEndingAfter(at.start); it != runs_.end() && it->from < at.end; ++it) {
        const StyledRun& run = *it;
        const std::size_t from = std::max(run.from, at.start);
        const std::size_t to = std::min(run.to, at.end);
        if (from >= to) {
            continue;
        }
        const qreal x = topLeft.x() + x_[from] - x_[at.start];
        if (run.drawer != nullptr) {
            const MarkedRun piece = Marked(run, from, to);
            const qreal baseline = run.drawer->MeasureMarkedRunBaseline(piece);
            const QRectF extent(x, topLeft.y() + at.ascent - baseline, x_[to] - x_[from],
                                run.drawer->MeasureMarkedRunHeight(piece));
            run.drawer->DrawMarkedRun(painter, piece, extent);
            continue;
        }
        QTextLayout layout(text_.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(to - from)), run.font);
        const QTextLine line = LayOutOneLine(layout);
        painter.setPen(run.color);
        layout.draw(&painter, QPointF(x, topLeft.y() + at.ascent - line.ascent()));
    }
}

} // namespace textkit
