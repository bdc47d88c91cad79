#include "client/framework/controls/PopupMenuButton.h"

#include "client/engine/Rect.h"
#include "client/framework/WorkArea.h"
#include "client/framework/controls/ComboBox_Led.h"
#include "platform/textkit/view/FontConversion.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace client {
namespace {

constexpr int kMaximumListHeight = 200;

QPixmap ArrowBitmap(bool enabled)
{
    return QPixmap(enabled ? QStringLiteral(":/resources/ui/9991.png") : QStringLiteral(":/resources/ui/9994.png"));
}

} // namespace

PopupListBox::PopupListBox(PopupMenuButton& button)
    : BigListBox_Led(&button, &button), button_(button)
{
    setWindowFlags(Qt::Popup);
    setFrameShape(QFrame::Box);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

std::u16string PopupListBox::GetItemText(int row)
{
    return row >= 0 && row < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(row)] : std::u16string();
}

int PopupListBox::MeasureItemText(const std::u16string& text, QRect& rect, bool wrap)
{
    if (wrap)
        return BigListBox_Led::MeasureItemText(text, rect, wrap);
    const ComboBox_Led::Measures& measures = button_.GetComboBox().GetMeasures();
    const int height = measures.lineHeight();
    rect.setRight(rect.left() + measures.width(text));
    rect.setBottom(rect.top() + height);
    return height;
}

void PopupListBox::focusOutEvent(QFocusEvent* event)
{
    BigListBox_Led::focusOutEvent(event);
    hide();
}

void PopupListBox::mouseMoveEvent(QMouseEvent* event)
{
    const int row = ItemFromPoint(event->position().toPoint());
    if (row != -1)
        SetSelection(row, true, true);
}

void PopupListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        hide();
        button_.GetComboBox().GetTextField().setFocus();
        QWidget* next = event->key() == Qt::Key_Tab ? button_.GetComboBox().nextInFocusChain()
                                                     : button_.GetComboBox().previousInFocusChain();
        if (next != nullptr)
            next->setFocus(Qt::TabFocusReason);
        return;
    }
    BigListBox_Led::keyPressEvent(event);
}

PopupMenuButton::PopupMenuButton(ComboBox_Led& comboBox)
    : QAbstractButton(&comboBox), comboBox_(comboBox), bitmap_(ArrowBitmap(true))
{
    setFocusPolicy(Qt::NoFocus);
    list_ = new PopupListBox(*this);
}

PopupListBox& PopupMenuButton::EnsureListWindow()
{
    return *list_;
}

void PopupMenuButton::DropDown()
{
    if (items_.empty())
        return;
    PopupListBox& list = EnsureListWindow();
    const QRect combo(comboBox_.mapToGlobal(QPoint(0, 0)), comboBox_.size());

    list.SetItems(items_);
    list.SetItemCount(GetCount());
    list.Recalculate(true);
    const std::u16string text = comboBox_.GetText();
    const auto match = std::find(items_.begin(), items_.end(), text);
    if (match != items_.end())
        list.SetSelection(static_cast<int>(match - items_.begin()), false, true);

    const int itemHeight = list.GetItemHeight(0);
    int height = GetCount() * itemHeight + 5;
    list.SetHasVerticalScrollBar(height >= kMaximumListHeight);
    height = std::min(height, kMaximumListHeight);
    int top = combo.top() + combo.height();
    if (comboBox_.GetAlignSelection())
        top -= itemHeight * (list.GetSelection() + 1);
    int right = combo.left() + combo.width();
    for (const std::u16string& item : items_)
        right = std::max(right, combo.left() + comboBox_.GetMeasures().width(item) + 6);

    RECT rect{combo.left(), top, right, top + height};
    FitRectToWorkArea(rect);
    if (comboBox_.GetKeepInsideParent() && comboBox_.parentWidget() != nullptr) {
        const QRect owner(comboBox_.parentWidget()->mapToGlobal(QPoint(0, 0)), comboBox_.parentWidget()->size());
        ClampRectToArea(rect, owner.left(), owner.top(), owner.left() + owner.width(), owner.top() + owner.height());
    }
    list.setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    list.show();
    list.raise();
    list.activateWindow();
    list.setFocus(Qt::PopupFocusReason);
    list.EnsureSelectionVisible();
}

void PopupMenuButton::SetListFont(const textkit::LogFont& font)
{
    textkit::FontSpecification specification;
    specification.logFont = font;
    PopupListBox& list = EnsureListWindow();
    list.setFont(textkit::ToQFont(specification));
    list.Recalculate(true);
}

void PopupMenuButton::SetEnabledLook(bool enable)
{
    bitmap_ = ArrowBitmap(enable);
    setEnabled(enable);
    update();
}

void PopupMenuButton::ItemClicked(MFCBigListBox& list, int row)
{
    list.hide();
    comboBox_.SetCurSelAndNotify(row);
}

void PopupMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, bitmap_);
}

void PopupMenuButton::mousePressEvent(QMouseEvent*)
{
    DropDown();
}

} // namespace client
