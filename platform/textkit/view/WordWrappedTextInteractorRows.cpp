// The interactor's rows and layout: the layout of each element kept until its text, styles or
// width change, walking rows, lines and heights, and where positions and points lie in the window.
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/textkit/view/StyledRuns.h"

#include <algorithm>
#include <optional>

namespace textkit {

void WordWrappedTextInteractor::RefreshRange(std::size_t from, std::size_t to)
{
    if (store_ == nullptr) {
        return;
    }
    PartitionMarker* element = partition_->GetElementContainingPosition(std::min(from, store_->GetLength()));
    for (; element != nullptr && element->GetStart() <= to; element = partition_->GetNextElement(element)) {
        DropLayout(*element);
    }
    Refresh();
}

void WordWrappedTextInteractor::ElementLayoutDropped(PartitionMarker& element)
{
    DropLayout(element);
}

void WordWrappedTextInteractor::ElementRemoved(PartitionMarker& element)
{
    DropLayout(element);
}

void WordWrappedTextInteractor::DropLayout(const PartitionMarker& element)
{
    layouts_.erase(&element);
    interLineSpaces_.erase(&element);
}

void WordWrappedTextInteractor::DropAllLayouts()
{
    layouts_.clear();
    interLineSpaces_.clear();
}

const ElementLayout& WordWrappedTextInteractor::LayoutOf(PartitionMarker& element)
{
    if (const auto found = layouts_.find(&element); found != layouts_.end()) {
        return *found->second;
    }
    const std::size_t start = element.GetStart();
    const std::size_t end = std::min(element.GetEnd(), store_->GetLength());
    const std::u16string text = store_->CopyOut(start, end);
    auto runs = MakeStyledRuns(*store_, start, end, defaultFont_, styles_, GetMarkerOwner(), logicalDpiY());
    // Asked as rows are laid out, at the element's place then; a change of its text drops the layout.
    auto hidden = [this, &element](std::size_t from, std::size_t to) {
        const std::size_t start = element.GetStart();
        std::vector<bool> flags(to - from);
        for (std::size_t p = from; p < to; ++p) {
            flags[p - from] = IsHiddenCharacter(start + p);
        }
        return flags;
    };
    auto layout = std::make_unique<ElementLayout>(measurer_, text, std::move(runs), GetLayoutWidth(),
                                                  ToQFont(defaultFont_), hidden);
    return *layouts_.emplace(&element, std::move(layout)).first->second;
}

bool WordWrappedTextInteractor::IsHiddenCharacter(std::size_t)
{
    return false;
}

qreal WordWrappedTextInteractor::InterLineSpaceOf(PartitionMarker& element)
{
    if (const auto found = interLineSpaces_.find(&element); found != interLineSpaces_.end()) {
        return found->second;
    }
    const qreal space = GetInterLineSpace(element);
    interLineSpaces_.emplace(&element, space);
    return space;
}

void WordWrappedTextInteractor::InvalidateInterLineSpace(PartitionMarker& element)
{
    interLineSpaces_.erase(&element);
    Refresh();
}

qreal WordWrappedTextInteractor::GetInterLineSpace(PartitionMarker&)
{
    return 0;
}

WordWrappedTextInteractor::RowPlace WordWrappedTextInteractor::RowOfPosition(std::size_t position)
{
    PartitionMarker* element = partition_->GetElementContainingPosition(std::min(position, store_->GetLength()));
    return {element, LayoutOf(*element).RowOf(position - element->GetStart())};
}

bool WordWrappedTextInteractor::NextRow(RowPlace& place)
{
    if (LayoutOf(*place.element).HasRow(place.row + 1)) {
        ++place.row;
        return true;
    }
    PartitionMarker* next = partition_->GetNextElement(place.element);
    if (next == nullptr) {
        return false;
    }
    place = {next, 0};
    return true;
}

bool WordWrappedTextInteractor::PreviousRow(RowPlace& place)
{
    if (place.row > 0) {
        --place.row;
        return true;
    }
    PartitionMarker* previous = partition_->GetPreviousElement(place.element);
    if (previous == nullptr) {
        return false;
    }
    place = {previous, LayoutOf(*previous).Rows().size() - 1};
    return true;
}

void WordWrappedTextInteractor::NextRows(RowPlace& place, std::size_t count)
{
    for (; count > 0 && NextRow(place); --count) {
    }
}

void WordWrappedTextInteractor::PreviousRows(RowPlace& place, std::size_t count)
{
    for (; count > 0 && PreviousRow(place); --count) {
    }
}

std::size_t WordWrappedTextInteractor::RowStart(const RowPlace& place)
{
    return place.element->GetStart() + LayoutOf(*place.element).RowAt(place.row).start;
}

qreal WordWrappedTextInteractor::XOfPosition(const RowPlace& place, std::size_t position)
{
    return LayoutOf(*place.element).XOf(position - place.element->GetStart());
}

std::size_t WordWrappedTextInteractor::PositionInRow(const RowPlace& place, qreal x)
{
    return place.element->GetStart() + LayoutOf(*place.element).PositionAt(place.row, x);
}

std::size_t WordWrappedTextInteractor::GetLineCount()
{
    std::size_t lines = 0;
    if (partition_ != nullptr) {
        for (const auto& element : partition_->GetElements()) {
            lines += LayoutOf(*element).Rows().size();
        }
    }
    return lines;
}

std::size_t WordWrappedTextInteractor::GetLineOfPosition(std::size_t position)
{
    const RowPlace place = RowOfPosition(position);
    std::size_t line = place.row;
    for (PartitionMarker* element = partition_->GetPreviousElement(place.element); element != nullptr;
         element = partition_->GetPreviousElement(element)) {
        line += LayoutOf(*element).Rows().size();
    }
    return line;
}

std::size_t WordWrappedTextInteractor::GetStartOfLine(std::size_t line)
{
    RowPlace place{partition_->GetElements().front().get(), 0};
    NextRows(place, line);
    return RowStart(place);
}

std::size_t WordWrappedTextInteractor::CountRowsOfRange(std::size_t from, std::size_t to, std::size_t limit)
{
    RowPlace place = RowOfPosition(from);
    std::size_t count = 1;
    while (count < limit && NextRow(place)) {
        const std::size_t start = RowStart(place);
        if (start < from || start >= to) {
            break;
        }
        ++count;
    }
    return count;
}

qreal WordWrappedTextInteractor::GetHeightOfRows(std::size_t position, std::size_t count)
{
    qreal height = 0;
    RowPlace place = RowOfPosition(position);
    for (std::size_t row = 0; row < count; ++row) {
        height += LayoutOf(*place.element).RowAt(place.row).Height();
        if (!NextRow(place)) {
            break;
        }
    }
    return height;
}

qreal WordWrappedTextInteractor::GetHeightOfAllRows()
{
    qreal height = 0;
    if (partition_ != nullptr) {
        for (const auto& element : partition_->GetElements()) {
            height += LayoutOf(*element).Height() + InterLineSpaceOf(*element);
        }
    }
    return height;
}

std::vector<qreal> WordWrappedTextInteractor::GetRowHeights()
{
    std::vector<qreal> heights;
    if (partition_ != nullptr) {
        for (const auto& element : partition_->GetElements()) {
            for (const auto& row : LayoutOf(*element).Rows()) {
                heights.push_back(row.Height());
            }
            heights.back() += InterLineSpaceOf(*element);
        }
    }
    return heights;
}

qreal WordWrappedTextInteractor::GetOffsetInElement(std::size_t position)
{
    const RowPlace place = RowOfPosition(position);
    const ElementLayout& layout = LayoutOf(*place.element);
    qreal offset = 0;
    for (std::size_t row = 0; row < place.row; ++row) {
        offset += layout.RowAt(row).Height();
    }
    return offset;
}

qreal WordWrappedTextInteractor::GetElementHeight(PartitionMarker& element)
{
    return LayoutOf(element).Height();
}

qreal WordWrappedTextInteractor::GetElementHeight(PartitionMarker& element, qreal bound)
{
    return LayoutOf(element).HeightUpTo(bound);
}

QRectF WordWrappedTextInteractor::GetDrawingRect() const
{
    return drawingRect_ ? *drawingRect_ : QRectF(viewport()->rect()).marginsRemoved(GetWindowMargins());
}

void WordWrappedTextInteractor::SetDrawingRect(const QRectF& rect)
{
    if (rect.width() != GetDrawingRect().width()) {
        DropAllLayouts();
    }
    drawingRect_ = rect;
    Refresh();
}

// A new size gives the rows a new width.
void WordWrappedTextInteractor::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    drawingRect_.reset();
    DropAllLayouts();
}

QMargins WordWrappedTextInteractor::GetWindowMargins() const
{
    return {};
}

QMargins WordWrappedTextInteractor::GetLayoutMargins() const
{
    return {};
}

qreal WordWrappedTextInteractor::GetLayoutWidth() const
{
    const QMargins margins = GetLayoutMargins();
    return std::max<qreal>(1, GetDrawingRect().width() - margins.left() - margins.right());
}

qreal WordWrappedTextInteractor::TextLeft() const
{
    return GetDrawingRect().left() + GetLayoutMargins().left();
}

void WordWrappedTextInteractor::WalkRowsInWindow(const RowVisitor& visit)
{
    if (store_ == nullptr) {
        return;
    }
    const QRectF area = GetDrawingRect();
    qreal y = area.top() + GetLayoutMargins().top();
    RowPlace place = RowOfPosition(topPosition_);
    do {
        const ElementLayout& layout = LayoutOf(*place.element);
        if (!visit(place, layout, y)) {
            return;
        }
        y += layout.RowAt(place.row).Height();
        if (!layout.HasRow(place.row + 1)) {
            y += InterLineSpaceOf(*place.element);
        }
    } while (y < area.bottom() && NextRow(place));
}

std::size_t WordWrappedTextInteractor::GetRowsInWindow()
{
    std::size_t count = 0;
    WalkRowsInWindow([&count](const RowPlace&, const ElementLayout&, qreal) {
        ++count;
        return true;
    });
    return count;
}

std::size_t WordWrappedTextInteractor::GetPositionFromPoint(QPointF point)
{
    std::optional<std::size_t> found;
    const qreal left = TextLeft();
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        if (point.y() < top + layout.RowAt(place.row).Height()) {
            found = place.element->GetStart() + layout.PositionAt(place.row, point.x() - left);
        }
        return !found;
    });
    return AdjustPositionFromPoint(found ? *found : TextLength(), point);
}

std::size_t WordWrappedTextInteractor::AdjustPositionFromPoint(std::size_t position, QPointF)
{
    return position;
}

QRectF WordWrappedTextInteractor::GetCharacterRect(std::size_t position)
{
    if (store_ == nullptr || position < GetTopRowPosition()) {
        return {};
    }
    const RowPlace target = RowOfPosition(position);
    QRectF found;
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        if (place.element != target.element || place.row != target.row) {
            return true;
        }
        const std::size_t start = place.element->GetStart();
        const qreal x = layout.XOfInRow(place.row, position - start);
        const bool atEnd = position >= store_->GetLength();
        const qreal width = atEnd ? 0 : layout.XOfInRow(place.row, NextCaretStop(position) - start) - x;
        found = QRectF(TextLeft() + x, top, width, layout.RowAt(place.row).Height());
        return false;
    });
    return found;
}

QRectF WordWrappedTextInteractor::GetRangeRect(std::size_t from, std::size_t to)
{
    QRectF bounds;
    WalkRowsInWindow([&](const RowPlace& place, const ElementLayout& layout, qreal top) {
        bounds |= RangeInRow(place, layout, top, {from, to});
        return true;
    });
    return bounds;
}

QRectF WordWrappedTextInteractor::RangeInRow(const RowPlace& place, const ElementLayout& layout, qreal top,
                                             TextRange range) const
{
    const ElementLayout::Row row = layout.RowAt(place.row);
    const std::size_t start = place.element->GetStart();
    const std::size_t selectedFrom = std::max(range.start, start + row.start);
    const std::size_t selectedTo = std::min(range.end, start + row.end);
    if (selectedFrom >= selectedTo) {
        return {};
    }
    const qreal x1 = layout.XOfInRow(place.row, selectedFrom - start);
    const qreal x2 = layout.XOfInRow(place.row, selectedTo - start);
    return {TextLeft() + x1, top, x2 - x1, row.Height()};
}

} // namespace textkit
