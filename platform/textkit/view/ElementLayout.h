// The rows of one partition element's text at a wrap width. Rows break where Qt's line
// breaking (QTextBoundaryFinder) allows, so Japanese breaks only where its rules permit; no
// row is wider than the width unless one unbreakable word is. Text is measured a segment at a
// time between those break points through a TextMeasurer and drawn a row at a time with
// QTextLayout; a row is as high as its tallest run. Line ends take no width and are not drawn.
// Laying out, finding rows and x positions all take time in proportion to the text's length.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace textkit {

struct MarkedRun;
class StyleMarker;
class TextMeasurer;

// A run of an element's text in one font and colour; positions are element-relative, and
// origin is where the element starts in its store. A run with a drawer is measured and drawn
// by that style marker instead.
struct StyledRun {
    std::size_t from = 0;
    std::size_t to = 0;
    QFont font;
    QColor color;
    const StyleMarker* drawer = nullptr;
    std::size_t origin = 0;
};

class ElementLayout {
public:
    struct Row {
        std::size_t start = 0;
        std::size_t end = 0;
        qreal ascent = 0;
        qreal descent = 0;
        // The drawn width: the row's text without its trailing spaces.
        qreal width = 0;

        qreal Height() const { return ascent + descent; }
    };

    // The runs cover the text in order; an empty text takes its row height from emptyFont.
    // Characters marked hidden take no width and are not drawn.
    ElementLayout(std::u16string_view text, std::vector<StyledRun> runs, qreal wrapWidth, const QFont& emptyFont,
                  const std::vector<bool>& hidden = {});
    // The same, measuring through a measurer that keeps what it measured for later layouts.
    ElementLayout(TextMeasurer& measurer, std::u16string_view text, std::vector<StyledRun> runs, qreal wrapWidth,
                  const QFont& emptyFont, const std::vector<bool>& hidden = {});

    const std::vector<Row>& Rows() const { return rows_; }
    qreal Height() const;
    // The row holding position; the end of the text is in the last row.
    std::size_t RowOf(std::size_t position) const;
    // The x of the caret before position, from its row's left edge.
    qreal XOf(std::size_t position) const;
    // The same within a given row, whose end is a position of that row here.
    qreal XOfInRow(std::size_t row, std::size_t position) const;
    // The caret position in the row nearest to x; never inside a character.
    std::size_t PositionAt(std::size_t row, qreal x) const;
    void DrawRow(QPainter& painter, std::size_t row, QPointF topLeft) const;

private:
    // Where a row may end; a layout's list is in order and ends with the text's end.
    struct Opportunity {
        std::size_t position;
        bool mandatory;
    };

    using Opportunities = std::vector<Opportunity>;

    void LayOut(TextMeasurer& measurer, qreal wrapWidth);
    void Measure(TextMeasurer& measurer, const Opportunities& opportunities);
    void MeasureSegments(TextMeasurer& measurer, const StyledRun& run, const Opportunities& opportunities);
    void BreakIntoRows(qreal wrapWidth, const Opportunities& opportunities);
    void MeasureRowHeight(Row& row) const;
    // The first run whose end lies after position.
    std::vector<StyledRun>::const_iterator FirstRunEndingAfter(std::size_t position) const;
    qreal Width(std::size_t from, std::size_t to) const;
    bool IsCaretStop(std::size_t position) const;
    // The part [from, to) of a run with a drawer, as its marker sees it.
    MarkedRun Marked(const StyledRun& run, std::size_t from, std::size_t to) const;

    std::u16string source_;
    // The text as laid out, line ends made zero-width spaces.
    QString text_;
    std::vector<StyledRun> runs_;
    QFont emptyFont_;
    // x_[i]: where position i lies along one unbroken line of the whole text.
    std::vector<qreal> x_;
    std::vector<bool> caretStops_;
    std::vector<Row> rows_;
};

} // namespace textkit
