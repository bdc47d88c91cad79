/*
 * Draws and scrolls a list whose rows may differ in height, fetching row texts as it needs them.
 * The tops of the rows from topRow_ on are cached in rowTops_; readers call EnsureRowTops first,
 * and a change of count, size or top row clears or rebuilds the cache. Scroll bar, keyboard and
 * selection all move the list through ScrollTo, which then brings the bar into line. Clicks and
 * Enter go to the owner, whose default answer is to select the row. The selected and the
 * highlighted row are kept apart, though they mostly move together.
 */
#include "client/framework/controls/MFCBigListBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace client {
namespace {

// Wide enough that no text reaches the edge, yet small enough for int arithmetic on rectangles.
constexpr int kUnboundedWidth = 1000000000;

QString ToQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void MFCBigListBoxOwner::ItemClicked(MFCBigListBox& list, int row)
{
    // Enter with nothing selected passes -1, which equals the selected row, so this call and the
    // next then do nothing.
    list.SetSelection(row, true, true);
    list.EnsureSelectionVisible();
}

MFCBigListBox::MFCBigListBox(MFCBigListBoxOwner* owner, QWidget* parent) : QAbstractScrollArea(parent), owner_(owner)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    // The list acts on the bar's actions and not on its value, because a step may move inside a
    // tall row while the top row stays the same.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &MFCBigListBox::ScrollBarAction);
}

void MFCBigListBox::GetItemTexts(std::vector<std::u16string>& texts, int first, int last)
{
    texts.clear();
    // The last row is included; a last row before the first leaves the vector empty.
    for (int row = first; row <= last; ++row)
        texts.push_back(GetItemText(row));
}

void MFCBigListBox::SyncHighlightToSelection()
{
    highlightedRow_ = selectedRow_;
}

void MFCBigListBox::SetSingleLineRows(bool singleLine)
{
    singleLineRows_ = singleLine;
}

void MFCBigListBox::SetOwner(MFCBigListBoxOwner* owner)
{
    owner_ = owner;
}

void MFCBigListBox::SetHasVerticalScrollBar(bool has)
{
    setVerticalScrollBarPolicy(has ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int MFCBigListBox::ClientWidth() const
{
    return viewport()->width();
}

int MFCBigListBox::ClientHeight() const
{
    return viewport()->height();
}

int MFCBigListBox::GetItemHeight(int row)
{
    // Single-line rows share one height, so their row number and text do not matter. With wrapped
    // rows an index past the end has no height.
    if (!singleLineRows_ && row >= itemCount_)
        return 0;
    std::u16string text = singleLineRows_ ? std::u16string() : GetItemText(row);
    // A sample letter gives an empty row the height of one line instead of none.
    if (text.empty())
        text.assign(1, u'W');
    QRect rect(0, 0, singleLineRows_ ? kUnboundedWidth : ClientWidth() - 4, 0);
    // The 4 pixels are the 2-pixel inset that DrawItem leaves on each side. In a list 200 pixels
    // wide the text wraps at 196, and a text 30 pixels high makes a row of 34.
    return MeasureItemText(text, rect, !singleLineRows_) + 4;
}

int MFCBigListBox::GetLineHeight()
{
    QRect rect(0, 0, singleLineRows_ ? kUnboundedWidth : ClientWidth() - 4, 0);
    return MeasureItemText(u"HiMom", rect, !singleLineRows_);
}

void MFCBigListBox::RebuildRowTops(const std::vector<int>& heights)
{
    // One entry more than there are rows: entry i is the top of the row at position i and entry i
    // + 1 its bottom.
    rowTops_.assign(static_cast<std::size_t>(rowCapacity_) + 1, 0);
    for (int i = 0; i < rowCapacity_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Positions past the last item get a value just below the window, which ends the search in
        // GetVisibleRowCount. In a window of 100 pixels, two rows of 40 and one unused position
        // give 0, 40, 80, 101.
        rowTops_[at + 1] = topRow_ + i < itemCount_ ? rowTops_[at] + heights[at] : ClientHeight() + 1;
    }
}

void MFCBigListBox::EnsureRowTops()
{
    // Empty means out of date. A built cache has at least one entry, even for a capacity of 0, so
    // the two cannot be confused.
    if (!rowTops_.empty())
        return;
    std::vector<int> heights(static_cast<std::size_t>(rowCapacity_), 0);
    for (int i = 0; i < rowCapacity_ && topRow_ + i < itemCount_; ++i)
        heights[static_cast<std::size_t>(i)] = GetItemHeight(topRow_ + i);
    RebuildRowTops(heights);
}

// Keeps the heights of the rows that stay shown when the top row moves by one, and
// measures only the row that comes into view.
void MFCBigListBox::ScrollRowTopsByOne(int newTopRow)
{
    if (rowTops_.empty() || rowCapacity_ == 0) {
        topRow_ = newTopRow;
        return;
    }
    std::vector<int> heights(static_cast<std::size_t>(rowCapacity_), 0);
    for (int i = 0; i < rowCapacity_; ++i) {
        const int row = newTopRow + i;
        // The row's position under the old top row. Going from top row 5 to 6 with a capacity of
        // 4, rows 6 to 8 had positions 1 to 3 and keep their heights, while row 9 is measured.
        const int old = row - topRow_;
        if (row >= itemCount_)
            continue;
        heights[static_cast<std::size_t>(i)] =
            old >= 0 && old < rowCapacity_
                ? rowTops_[static_cast<std::size_t>(old) + 1] - rowTops_[static_cast<std::size_t>(old)]
                : GetItemHeight(row);
    }
    // Changed only after the loop, which still needs the old top row to find the kept heights.
    topRow_ = newTopRow;
    RebuildRowTops(heights);
}

int MFCBigListBox::GetVisibleRowCount()
{
    EnsureRowTops();
    const int height = ClientHeight();
    for (int i = 0; i <= rowCapacity_; ++i) {
        // Counts the rows that fit completely: in 100 pixels the tops 0, 40, 80, 120 stop at i = 3
        // and give 2. A first row taller than the window still counts as 1, so that paging moves
        // on.
        if (height < rowTops_[static_cast<std::size_t>(i)])
            return i == 1 && rowCapacity_ != 0 ? 1 : i - 1;
    }
    return rowCapacity_;
}

// An empty rectangle means the row is not shown, and callers rely on that. A row cut off by the
// lower edge keeps its full height, so its rectangle may reach beyond the window.
QRect MFCBigListBox::GetItemRect(int row)
{
    EnsureRowTops();
    if (row < topRow_ || row >= topRow_ + rowCapacity_)
        return {};
    const auto at = static_cast<std::size_t>(row - topRow_);
    if (rowTops_[at] >= ClientHeight())
        return {};
    return QRect(QPoint(0, rowTops_[at]), QPoint(ClientWidth() - 1, rowTops_[at + 1] - 1));
}

int MFCBigListBox::ItemFromPoint(QPoint point)
{
    // Limited to real items, because the unused positions in the cache have rectangles too.
    const int shown = std::min(rowCapacity_, itemCount_ - topRow_);
    for (int position = 0; position < shown; ++position) {
        if (GetItemRect(topRow_ + position).contains(point))
            return topRow_ + position;
    }
    return -1;
}

void MFCBigListBox::SetItemCount(int count)
{
    // An equal count keeps the cached heights, so new texts in the same number need a call of
    // Recalculate.
    if (count == itemCount_)
        return;
    itemCount_ = count;
    Recalculate(true);
}

void MFCBigListBox::Recalculate(bool)
{
    // The cache is as long as the capacity plus one, so it must not outlive the change of capacity
    // below.
    rowTops_.clear();
    if (itemCount_ == 0)
        selectedRow_ = -1;
    else if (selectedRow_ >= itemCount_)
        selectedRow_ = itemCount_ - 1;
    highlightedRow_ = selectedRow_;

    const int height = ClientHeight();
    // The capacity is the number of rows the cache covers, reckoned at 10 pixels a row: 300 pixels
    // take 30 rows of 1000 items, but 12 if there are only 12. It shrinks with the item count and
    // not with the window.
    if (itemCount_ < rowCapacity_)
        rowCapacity_ = itemCount_;
    else if (rowCapacity_ < height / 10)
        rowCapacity_ = std::min(height / 10, itemCount_);

    if (topRow_ + rowCapacity_ > itemCount_) {
        int sum = 0;
        for (int row = topRow_; row < itemCount_ && sum <= height; ++row)
            sum += GetItemHeight(row);
        // When the remaining rows leave more than 20 pixels free at the bottom, the list moves
        // back one row. In 300 pixels, rows adding up to 250 do so and rows adding up to 290 do
        // not.
        if (sum < height - 20 && topRow_ > 0)
            ScrollTo(topRow_ - 1);
    }
    UpdateScrollBar();
    viewport()->update();
}

// The bar shows the range 0 to the item count with a page of the visible rows plus one,
// so its position runs from 0 to the count less the visible rows.
void MFCBigListBox::UpdateScrollBar()
{
    const int page = GetVisibleRowCount() + 1;
    QScrollBar* bar = verticalScrollBar();
    // For 100 items with 10 visible the page is 11 and the maximum 100 - 11 + 1 = 90, the top row
    // of the last full page.
    bar->setRange(0, std::max(0, itemCount_ - page + 1));
    bar->setPageStep(page);
    bar->setSingleStep(1);
    bar->setValue(topRow_);
    bar->setSliderPosition(topRow_);
    bar->setEnabled(bar->maximum() > 0);
}

void MFCBigListBox::InvalidateRow(int row, bool drawNow)
{
    const QRect rect = GetItemRect(row);
    // Rows out of view need no drawing; this also covers -1, which SetSelection passes when
    // nothing was selected before.
    if (rect.isEmpty())
        return;
    if (drawNow)
        viewport()->repaint(rect);
    else
        viewport()->update(rect);
}

void MFCBigListBox::SetSelection(int row, bool drawNow, bool alsoHighlight)
{
    if (row == selectedRow_)
        return;
    const int old = selectedRow_;
    selectedRow_ = row;
    // Set before the rows are invalidated, since with drawNow they are painted during those calls.
    if (alsoHighlight)
        highlightedRow_ = row;
    tallRowOffset_ = 0;
    tallRowScrolling_ = false;
    InvalidateRow(old, drawNow);
    if (row != -1) {
        InvalidateRow(row, drawNow);
        // A wrapped row taller than the window is scrolled by lines inside itself before the list
        // moves on.
        if (!singleLineRows_ && GetItemRect(row).height() > ClientHeight())
            tallRowScrolling_ = true;
    }
}

void MFCBigListBox::ScrollTo(int row)
{
    // The lower limit is applied last, so a list with fewer items than fit stays at 0. With 100
    // items and 10 visible, 95 becomes 90.
    row = std::max(0, std::min(row, itemCount_ - GetVisibleRowCount()));
    if (row == topRow_)
        return;
    tallRowOffset_ = 0;
    tallRowScrolling_ = false;
    viewport()->update();
    if (row == topRow_ + 1 || row == topRow_ - 1) {
        ScrollRowTopsByOne(row);
    } else {
        rowTops_.clear();
        topRow_ = row;
    }
    UpdateScrollBar();
    // A single row taller than the window is scrolled inside, whichever kind of rows it is.
    if (GetVisibleRowCount() == 1 && GetItemRect(topRow_).height() > ClientHeight())
        tallRowScrolling_ = true;
}

void MFCBigListBox::EnsureVisible(int row)
{
    const QRect rect = GetItemRect(row);
    if (rect.isEmpty()) {
        // A row out of view becomes the top row, as far as the end of the list allows.
        ScrollTo(row);
        return;
    }
    if (rect.bottom() < ClientHeight() || tallRowScrolling_)
        return;
    // The row is cut off at the bottom, so the list moves on by one row. A tall row being scrolled
    // inside was left alone above, as it can never fit.
    ScrollTo(topRow_ + 1);
}

void MFCBigListBox::EnsureSelectionVisible()
{
    if (selectedRow_ != -1)
        EnsureVisible(selectedRow_);
}

void MFCBigListBox::OnVScroll(ScrollRequest request, int trackPosition)
{
    // The part of the top row that does not fit: a row of 350 pixels in a window of 200 leaves
    // 150, the largest offset. It is negative for a row that fits.
    const int tallRest = GetItemHeight(topRow_) - ClientHeight();
    switch (request) {
    case SB_LINEUP:
        if (tallRowScrolling_ && tallRowOffset_ > 0) {
            tallRowOffset_ = std::max(0, tallRowOffset_ - GetLineHeight());
            viewport()->repaint();
        } else {
            const int old = topRow_;
            ScrollTo(topRow_ - 1);
            // Moving up into a tall row starts at its end, so that further steps up pass through
            // all of it. ScrollTo has just reset the offset to 0, so it is set afterwards.
            if (tallRowScrolling_ && topRow_ != old)
                tallRowOffset_ = GetItemHeight(topRow_) - ClientHeight();
        }
        break;
    case SB_LINEDOWN:
        if (tallRowScrolling_ && tallRowOffset_ < tallRest) {
            tallRowOffset_ = std::min(tallRowOffset_ + GetLineHeight(), tallRest);
            viewport()->repaint();
        } else {
            ScrollTo(topRow_ + 1);
        }
        break;
    case SB_PAGEUP: ScrollTo(topRow_ - GetVisibleRowCount()); break;
    case SB_PAGEDOWN: ScrollTo(topRow_ + GetVisibleRowCount()); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: ScrollTo(trackPosition); break;
    // Moving by the whole item count overshoots either end, and ScrollTo cuts it to the first or
    // last possible top row.
    case SB_TOP: ScrollTo(topRow_ - itemCount_); break;
    case SB_BOTTOM: ScrollTo(topRow_ + itemCount_); break;
    case SB_ENDSCROLL: break;
    }
}

void MFCBigListBox::ScrollBarAction(int action)
{
    QScrollBar* bar = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: OnVScroll(SB_LINEUP); break;
    case QAbstractSlider::SliderSingleStepAdd: OnVScroll(SB_LINEDOWN); break;
    case QAbstractSlider::SliderPageStepSub: OnVScroll(SB_PAGEUP); break;
    case QAbstractSlider::SliderPageStepAdd: OnVScroll(SB_PAGEDOWN); break;
    case QAbstractSlider::SliderToMinimum: OnVScroll(SB_TOP); break;
    case QAbstractSlider::SliderToMaximum: OnVScroll(SB_BOTTOM); break;
    case QAbstractSlider::SliderMove: OnVScroll(SB_THUMBTRACK, bar->sliderPosition()); break;
    default: break;
    }
    // The bar shows the list's top row, whatever the action asked of it.
    bar->setSliderPosition(topRow_);
}

// Left empty because ScrollTo already asks for the repaint when the top row changes.
void MFCBigListBox::scrollContentsBy(int, int) {}

void MFCBigListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const int shown = std::min(rowCapacity_, itemCount_ - topRow_);
    for (int position = 0; position < shown; ++position) {
        const QRect rect = GetItemRect(topRow_ + position);
        // The rows below an unseen one are unseen too, so drawing stops here.
        if (rect.isEmpty())
            break;
        DrawItem(painter, GetItemText(topRow_ + position), rect, position);
    }
}

void MFCBigListBox::DrawItem(QPainter& painter, const std::u16string& text, const QRect& rowRect, int position)
{
    const int row = topRow_ + position;
    painter.save();
    // Keeps text that is shifted by the offset or higher than its row out of the neighbouring
    // rows.
    painter.setClipRect(rowRect);
    DrawItemText(painter, text, rowRect.adjusted(2, 2, -2, -2).translated(0, -tallRowOffset_), !singleLineRows_);
    painter.restore();
    if (row == selectedRow_)
        DrawSelectionFrame(painter, rowRect, position);
    if (row == highlightedRow_) {
        painter.save();
        // Exclusive-or with white inverts what is already there, so the text must be drawn first.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(rowRect, Qt::white);
        painter.restore();
    }
}

void MFCBigListBox::DrawSelectionFrame(QPainter& painter, const QRect& rowRect, int position)
{
    // The inverted row already marks the selection; the frame is for a selected row that is not
    // highlighted.
    if (topRow_ + position == highlightedRow_)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rowRect;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void MFCBigListBox::DrawItemText(QPainter& painter, const std::u16string& text, const QRect& rect, bool wrap)
{
    const QString shown = ToQString(text);
    if (wrap) {
        painter.drawText(rect, Qt::TextWordWrap, shown);
        return;
    }
    // Text too wide for the row ends in an ellipsis.
    const QString elided = QFontMetrics(painter.font()).elidedText(shown, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::TextSingleLine, elided);
}

int MFCBigListBox::MeasureItemText(const std::u16string& text, QRect& rect, bool wrap)
{
    const QFontMetrics metrics(font());
    // The height is practically unlimited, so that a long wrapped text is measured in full.
    const QRect measured = metrics.boundingRect(QRect(rect.left(), rect.top(), rect.width(), kUnboundedWidth),
                                                wrap ? Qt::TextWordWrap : Qt::TextSingleLine, ToQString(text));
    return measured.height();
}

void MFCBigListBox::HandleClick(QPoint point, bool)
{
    setFocus();
    const int row = ItemFromPoint(point);
    // A click below the last row takes the focus but reaches no owner.
    if (row != -1 && owner_ != nullptr)
        owner_->ItemClicked(*this, row);
}

void MFCBigListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width wraps the texts differently, so the cached heights no longer hold.
    Recalculate(true);
}

void MFCBigListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        HandleClick(event->position().toPoint(), false);
}

void MFCBigListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        HandleClick(event->position().toPoint(), true);
}

void MFCBigListBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Execute:
        if (owner_ != nullptr)
            owner_->ItemClicked(*this, selectedRow_);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With nothing selected the row is -1: Up does nothing, and Down selects row 0 if the list
        // has items.
        if (event->key() == Qt::Key_Up && selectedRow_ > 0)
            SetSelection(selectedRow_ - 1, false, false);
        else if (event->key() == Qt::Key_Down && selectedRow_ < itemCount_ - 1)
            SetSelection(selectedRow_ + 1, false, false);
        // The selection above only queued its repaint, so the highlight can still follow before
        // the rows are drawn.
        SyncHighlightToSelection();
        tallRowOffset_ = 0;
        EnsureSelectionVisible();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace client
