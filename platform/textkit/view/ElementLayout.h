// The rows of one partition element's text at a wrap width. Rows break where Qt's line
// breaking (QTextBoundaryFinder) allows, so Japanese breaks only where its rules permit; no
// row is wider than the width unless one unbreakable word is. Text is measured a segment at a
// time between those break points through a TextMeasurer and drawn a row at a time with
// QTextLayout; a row is as high as its tallest run. Line ends take no width and are not drawn.
// Rows are laid out from the text's start only as far as a question needs them: the first
// rows of a paragraph of millions of characters cost what a short paragraph's do, while all
// the rows, the height or a row near the end take time in proportion to the text before it.
#pragma once

#include "platform/textkit/view/TextBreaks.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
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

    // Which characters of [from, to) (element-relative) are hidden, one flag each.
    using HiddenTest = std::function<std::vector<bool>(std::size_t from, std::size_t to)>;

    // The runs cover the text in order; an empty text takes its row height from emptyFont.
    // Characters marked hidden take no width and are not drawn.
    ElementLayout(std::u16string_view text, std::vector<StyledRun> runs, qreal wrapWidth, const QFont& emptyFont,
                  const std::vector<bool>& hidden = {});
    // The same, measuring through a measurer that keeps what it measured for later layouts;
    // the measurer must outlive the layout.
    ElementLayout(TextMeasurer& measurer, std::u16string_view text, std::vector<StyledRun> runs, qreal wrapWidth,
                  const QFont& emptyFont, const std::vector<bool>& hidden = {});
    // The same, asking which characters are hidden only as their rows are laid out.
    ElementLayout(TextMeasurer& measurer, std::u16string_view text, std::vector<StyledRun> runs, qreal wrapWidth,
                  const QFont& emptyFont, HiddenTest hidden);
    ~ElementLayout();

    // Every row: lays out the rest of the text.
    const std::vector<Row>& Rows() const;
    // Whether the text has a row of that number, laying out rows only up to it.
    bool HasRow(std::size_t row) const;
    // A row the text has, laid out with the rows before it if it was not yet.
    Row RowAt(std::size_t row) const;
    // The rows laid out so far, and whether they are all the text's.
    std::size_t LaidOutRowCount() const { return rows_.size(); }
    bool IsLaidOut() const;
    qreal Height() const;
    // The height of the first rows that reach bound, laying out no more of them; all the
    // rows' height when they are lower.
    qreal HeightUpTo(qreal bound) const;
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
    // Lays out rows until count are laid out or the text's rows end.
    void LayOutRows(std::size_t count) const;
    void LayOutNextRow() const;
    // The first opportunity after position, finding more of the text's breaks as needed.
    TextBreaks::Opportunity OpportunityAfter(std::size_t position) const;
    // Finds breaks, hides characters and measures positions through position.
    void FindThrough(std::size_t position) const;
    void MeasureThrough(std::size_t position) const;
    void MeasureNext() const;
    void MeasureMarkedRun(const StyledRun& run) const;
    void MeasureSegment(const StyledRun& run, std::size_t from) const;
    void MeasureRowHeight(Row& row) const;
    // The first run whose end lies after position.
    std::vector<StyledRun>::const_iterator FirstRunEndingAfter(std::size_t position) const;
    qreal Width(std::size_t from, std::size_t to) const;
    // The part [from, to) of a run with a drawer, as its marker sees it.
    MarkedRun Marked(const StyledRun& run, std::size_t from, std::size_t to) const;

    std::u16string_view Source() const { return breaks_.Text(); }

    // A measurer of the layout's own when none is given.
    std::unique_ptr<TextMeasurer> ownMeasurer_;
    TextMeasurer& measurer_;
    qreal wrapWidth_;
    std::vector<StyledRun> runs_;
    QFont emptyFont_;
    HiddenTest hidden_;
    // What is known of the text grows from its start as rows are asked for: its breaks, the
    // text as laid out (line ends and hidden characters made zero-width spaces) through
    // displayed_, x_[i] (where position i lies along one unbroken line of the whole text)
    // through x_.size() - 1, the runs before nextRun_ measured whole, and the rows.
    mutable TextBreaks breaks_;
    mutable QString text_;
    mutable std::size_t displayed_ = 0;
    mutable std::vector<qreal> x_{0};
    mutable std::size_t nextRun_ = 0;
    // The measurer's number for the font of run fontOfRun_.
    mutable std::size_t nextRunFont_ = 0;
    mutable std::size_t fontOfRun_ = static_cast<std::size_t>(-1);
    // Where the last opportunity asked for lies in the breaks' list; the next question is
    // near it.
    mutable std::size_t opportunityCursor_ = 0;
    mutable std::vector<Row> rows_;
};

} // namespace textkit
