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

ElementLayout::HiddenTest HiddenOf(const std::vector<bool>& hidden)
{
    return [hidden](std::size_t from, std::size_t to) {
        std::vector<bool> part(to - from);
        for (std::size_t p = from; p < std::min(to, hidden.size()); ++p) {
            part[p - from] = hidden[p];
        }
        return part;
    };
}

} // namespace

ElementLayout::ElementLayout(std::u16string_view text, std::vector<StyledRun> runs, qreal wrapWidth,
                             const QFont& emptyFont, const std::vector<bool>& hidden)
    : ownMeasurer_(std::make_unique<TextMeasurer>()),
      measurer_(*ownMeasurer_),
      wrapWidth_(wrapWidth),
      runs_(std::move(runs)),
      emptyFont_(emptyFont),
      hidden_(HiddenOf(hidden)),
      breaks_(std::u16string(text)),
      text_(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()))
{
    x_.reserve(text.size() + 1);
}

ElementLayout::ElementLayout(TextMeasurer& measurer, std::u16string_view text, std::vector<StyledRun> runs,
                             qreal wrapWidth, const QFont& emptyFont, const std::vector<bool>& hidden)
    : ElementLayout(measurer, text, std::move(runs), wrapWidth, emptyFont, HiddenOf(hidden))
{
}

ElementLayout::ElementLayout(TextMeasurer& measurer, std::u16string_view text, std::vector<StyledRun> runs,
                             qreal wrapWidth, const QFont& emptyFont, HiddenTest hidden)
    : measurer_(measurer),
      wrapWidth_(wrapWidth),
      runs_(std::move(runs)),
      emptyFont_(emptyFont),
      hidden_(std::move(hidden)),
      breaks_(std::u16string(text)),
      text_(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()))
{
    x_.reserve(text.size() + 1);
}

ElementLayout::~ElementLayout() = default;

const std::vector<ElementLayout::Row>& ElementLayout::Rows() const
{
    LayOutRows(std::numeric_limits<std::size_t>::max());
    return rows_;
}

bool ElementLayout::HasRow(std::size_t row) const
{
    LayOutRows(row + 1);
    return row < rows_.size();
}

ElementLayout::Row ElementLayout::RowAt(std::size_t row) const
{
    LayOutRows(row + 1);
    return rows_.at(row);
}

bool ElementLayout::IsLaidOut() const
{
    return !rows_.empty() && rows_.back().end >= Source().size();
}

void ElementLayout::LayOutRows(std::size_t count) const
{
    while (rows_.size() < count && !IsLaidOut()) {
        LayOutNextRow();
    }
}

// Breaks, the text as laid out and positions are made ready through position (at least).
void ElementLayout::FindThrough(std::size_t position) const
{
    breaks_.FindThrough(position);
    if (displayed_ == breaks_.FoundThrough()) {
        return;
    }
    const std::vector<bool> hidden = hidden_(displayed_, breaks_.FoundThrough());
    QChar* chars = text_.data();
    for (std::size_t i = 0; i < hidden.size(); ++i, ++displayed_) {
        const QChar c = chars[displayed_];
        if (c == u'\n' || c == u'\r' || hidden[i]) {
            chars[displayed_] = QChar(0x200B);
        }
    }
}

// Rows and segments ask for the opportunities in order, so the cursor moves a step or two.
TextBreaks::Opportunity ElementLayout::OpportunityAfter(std::size_t position) const
{
    std::size_t& at = opportunityCursor_;
    at = std::min(at, breaks_.Opportunities().size());
    while (at > 0 && breaks_.Opportunities()[at - 1].position > position) {
        --at;
    }
    while (true) {
        const auto& found = breaks_.Opportunities();
        while (at < found.size() && found[at].position <= position) {
            ++at;
        }
        if (at < found.size()) {
            return found[at];
        }
        FindThrough(breaks_.FoundThrough() + 1);
    }
}

void ElementLayout::MeasureThrough(std::size_t position) const
{
    while (x_.size() <= std::min(position, Source().size())) {
        MeasureNext();
    }
}

// Measures on from the last position measured: positions no run covers lie at 0, a run with
// a drawer is measured whole by its marker and any other a segment at a time.
void ElementLayout::MeasureNext() const
{
    const std::size_t from = x_.size() - 1;
    while (nextRun_ < runs_.size() && runs_[nextRun_].to <= from) {
        ++nextRun_;
    }
    if (nextRun_ == runs_.size()) {
        x_.resize(Source().size() + 1, 0);
        return;
    }
    const StyledRun& run = runs_[nextRun_];
    if (run.from > from) {
        x_.resize(run.from + 1, 0);
    } else if (run.drawer != nullptr) {
        MeasureMarkedRun(run);
    } else {
        MeasureSegment(run, from);
    }
}

void ElementLayout::MeasureMarkedRun(const StyledRun& run) const
{
    FindThrough(run.to);
    const std::vector<qreal> widths = run.drawer->MeasureMarkedRunWidths(Marked(run, run.from, run.to));
    for (std::size_t i = 0; i < run.to - run.from; ++i) {
        x_.push_back(x_[run.from + i] + (i < widths.size() ? widths[i] : 0));
    }
}

// A segment ends where a row may break, or after kLongestSegment characters at a caret stop
// where none may; its positions come from the measurer.
void ElementLayout::MeasureSegment(const StyledRun& run, std::size_t from) const
{
    std::size_t to = std::min(OpportunityAfter(from).position, run.to);
    if (to - from > kLongestSegment) {
        to = from + kLongestSegment;
        while (to < run.to && !breaks_.IsCaretStop(to)) {
            ++to;
        }
    }
    const auto text = std::u16string_view(reinterpret_cast<const char16_t*>(text_.constData()) + from, to - from);
    if (fontOfRun_ != nextRun_) {
        nextRunFont_ = measurer_.IdOf(run.font);
        fontOfRun_ = nextRun_;
    }
    const std::vector<qreal>& x = measurer_.Measure(nextRunFont_, text);
    const qreal origin = x_[from];
    for (std::size_t i = 1; i <= to - from; ++i) {
        x_.push_back(origin + x[i]);
    }
}

qreal ElementLayout::Width(std::size_t from, std::size_t to) const
{
    while (to > from && IsTrailingBlank(text_[static_cast<qsizetype>(to - 1)])) {
        --to;
    }
    return x_[to] - x_[from];
}

// A row takes the break opportunities after its start until one no longer fits, so every
// opportunity is looked at once or twice whatever the number of rows.
void ElementLayout::LayOutNextRow() const
{
    const std::size_t length = Source().size();
    const std::size_t start = rows_.empty() ? 0 : rows_.back().end;
    std::size_t fitting = 0;
    std::size_t first = 0;
    for (std::size_t at = start; at < length;) {
        const TextBreaks::Opportunity opportunity = OpportunityAfter(at);
        if (first == 0) {
            first = opportunity.position;
        }
        MeasureThrough(opportunity.position);
        if (Width(start, opportunity.position) > wrapWidth_) {
            break;
        }
        fitting = opportunity.position;
        if (opportunity.mandatory) {
            break;
        }
        at = opportunity.position;
    }
    Row row{start, fitting != 0 ? fitting : (first != 0 ? first : length)};
    MeasureThrough(row.end);
    row.width = Width(row.start, row.end);
    MeasureRowHeight(row);
    rows_.push_back(row);
    if (IsLaidOut()) {
        breaks_.DropOpportunities();
    }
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
    for (const Row& row : Rows()) {
        height += row.Height();
    }
    return height;
}

qreal ElementLayout::HeightUpTo(qreal bound) const
{
    qreal height = 0;
    for (std::size_t row = 0; height < bound && HasRow(row); ++row) {
        height += rows_[row].Height();
    }
    return height;
}

// A row starting after position is laid out, or the last row, before the rows are searched.
std::size_t ElementLayout::RowOf(std::size_t position) const
{
    while (!IsLaidOut() && (rows_.empty() || rows_.back().end <= position)) {
        LayOutNextRow();
    }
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
    const std::size_t start = RowAt(row).start;
    MeasureThrough(position);
    return x_[position] - x_[start];
}

MarkedRun ElementLayout::Marked(const StyledRun& run, std::size_t from, std::size_t to) const
{
    return {Source().substr(from, to - from), run.origin + from, run.origin + to, run.font, run.color};
}

std::size_t ElementLayout::PositionAt(std::size_t row, qreal x) const
{
    const Row at = RowAt(row);
    // A row that breaks before the next one leaves its end position to that row.
    const std::size_t last = HasRow(row + 1) ? at.end - 1 : at.end;
    std::size_t best = at.start;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (std::size_t p = at.start; p <= last; ++p) {
        const qreal distance = std::abs(x_[p] - x_[at.start] - x);
        if (breaks_.IsCaretStop(p) && distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

void ElementLayout::DrawRow(QPainter& painter, std::size_t row, QPointF topLeft) const
{
    const Row at = RowAt(row);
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
