#include "typing/ListBox_Led.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace typing {

namespace {

constexpr int kMeasureHeight = 10000;

QString ToQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QColor Inverse(const QColor& colour)
{
    return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

} // namespace

ListBox_Led::ListBox_Led(QWidget* parent)
    : QListWidget(parent), font_(QFontDatabase::systemFont(QFontDatabase::GeneralFont)),
      background_(palette().color(QPalette::Base))
{
    setItemDelegate(new ListBoxLedDelegate(*this, QMargins(0, 3, 0, 5), false));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(false);
    setWordWrap(true);
    setFrameShape(QFrame::NoFrame);
    QListWidget::setFont(font_);
}

void ListBox_Led::SetFont(const QFont& font, bool refill)
{
    font_ = font;
    QListWidget::setFont(font);
    if (refill) {
        const std::vector<std::u16string> items = items_;
        ClearItems();
        AppendItems(-1, items);
    }
}

void ListBox_Led::AppendItems(int position, const std::vector<std::u16string>& texts)
{
    setUpdatesEnabled(false);
    const int at = position < 0 || position > GetItemCount() ? GetItemCount() : position;
    items_.insert(items_.begin() + at, texts.begin(), texts.end());
    for (std::size_t i = 0; i < texts.size(); ++i)
        insertItem(at + static_cast<int>(i), ToQString(texts[i]));
    measuredWidth_ = viewport()->width();
    setUpdatesEnabled(true);
    viewport()->update();
}

void ListBox_Led::ClearItems()
{
    refilling_ = true;
    clear();
    items_.clear();
    refilling_ = false;
}

std::u16string ListBox_Led::GetItemText(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return {};
    return items_[static_cast<std::size_t>(index)];
}

QSize ListBox_Led::MeasureText(const std::u16string& text) const
{
    const QFontMetrics metrics(font_);
    const int width = std::max(1, viewport()->width());
    return metrics.boundingRect(QRect(0, 0, width, kMeasureHeight), Qt::TextWordWrap, ToQString(text)).size();
}

Size ListBox_Led::GetIdealSize() const
{
    std::vector<Size> texts;
    texts.reserve(items_.size());
    for (const std::u16string& item : items_) {
        const QSize size = MeasureText(item);
        texts.push_back({size.width(), size.height()});
    }
    return ListIdealSize(texts);
}

int ListBox_Led::GetCurSel() const
{
    if (cursorMode_ && cursorIndex_ >= 0)
        return cursorIndex_;
    return currentRow();
}

void ListBox_Led::SetCurSel(int index)
{
    if (index < 0 || index >= GetItemCount()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

void ListBox_Led::SetCursorMode(bool on)
{
    cursorMode_ = on;
    if (!on)
        SetCursorIndex(-1);
}

void ListBox_Led::SetCursorIndex(int index)
{
    cursorIndex_ = index < 0 || index >= GetItemCount() ? -1 : index;
    viewport()->update();
    if (cursorIndex_ >= 0)
        scrollToItem(item(cursorIndex_));
}

void ListBox_Led::MoveCursor(int step)
{
    const int from = cursorIndex_ >= 0 ? cursorIndex_ : currentRow();
    const int to = std::clamp(from + step, 0, std::max(0, GetItemCount() - 1));
    if (GetItemCount() > 0)
        SetCursorIndex(from < 0 ? 0 : to);
}

int ListBox_Led::VKeyToItem(int key)
{
    if (!cursorMode_)
        return kKeyDefault;
    switch (key) {
    case Qt::Key_Up:
        MoveCursor(-1);
        return kKeyHandled;
    case Qt::Key_Down:
        MoveCursor(1);
        return kKeyHandled;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Execute:
        if (cursorIndex_ >= 0) {
            const int chosen = cursorIndex_;
            setCurrentRow(chosen);
            SetCursorIndex(-1);
            emit cursorChosen(chosen);
        }
        return kKeyHandled;
    default:
        return kKeyDefault;
    }
}

void ListBox_Led::keyPressEvent(QKeyEvent* event)
{
    const int answer = VKeyToItem(event->key());
    if (answer == kKeyHandled) {
        event->accept();
        return;
    }
    if (answer >= 0) {
        setCurrentRow(answer);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ListBox_Led::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    if (measuredWidth_ == viewport()->width() || refilling_)
        return;
    // Every item is measured again at the new width.
    const int selected = currentRow();
    const bool shown = isVisible();
    const std::vector<std::u16string> items = items_;
    ClearItems();
    AppendItems(-1, items);
    SetCursorIndex(-1);
    SetCurSel(selected);
    setVisible(shown);
}

void ListBox_Led::focusOutEvent(QFocusEvent* event)
{
    SetCursorIndex(-1);
    QListWidget::focusOutEvent(event);
}

void ListBox_Led::mousePressEvent(QMouseEvent* event)
{
    SetCursorIndex(-1);
    QListWidget::mousePressEvent(event);
}

ListBoxLedDelegate::ListBoxLedDelegate(ListBox_Led& list, QMargins insets, bool highlightSelection)
    : QStyledItemDelegate(&list), list_(list), insets_(insets), highlightSelection_(highlightSelection)
{
}

QSize ListBoxLedDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QSize text = list_.MeasureText(list_.GetItemText(index.row()));
    return {text.width(), ListItemHeight(text.height())};
}

void ListBoxLedDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect rect = option.rect;
    painter->save();
    QColor background = list_.Background();
    if (selected && highlightSelection_)
        background = Inverse(option.palette.color(QPalette::Highlight));
    painter->fillRect(rect.adjusted(0, 0, 1, 1), background);
    painter->setFont(list_.font());
    painter->setPen(option.palette.color(QPalette::Text));
    const QRect textRect(rect.left() + insets_.left(), rect.top() + insets_.top(), rect.width() - insets_.left(),
                         rect.height() - insets_.top() - insets_.bottom());
    painter->drawText(textRect, Qt::TextWordWrap, QString::fromUtf16(list_.GetItemText(index.row()).data(),
                                                                      static_cast<qsizetype>(list_.GetItemText(index.row()).size())));
    if (selected) {
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter->fillRect(rect, Qt::white);
    }
    const bool cursor = list_.CursorMode() && list_.CursorIndex() == index.row();
    if (cursor || option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

} // namespace typing
