#include "client/framework/ToolTipAwareBitmapButton.h"

#include <QPainter>

namespace client {

ToolTipAwareBitmapButton::ToolTipAwareBitmapButton(const std::u16string& toolTipText, QWidget* parent)
    : QAbstractButton(parent)
{
    SetToolTipText(toolTipText);
}

void ToolTipAwareBitmapButton::LoadBitmaps(const QPixmap& normal, const QPixmap& selected, const QPixmap& focused,
                                           const QPixmap& disabled)
{
    normal_ = normal;
    selected_ = selected;
    focused_ = focused;
    disabled_ = disabled;
    update();
}

void ToolTipAwareBitmapButton::SetToolTipText(const std::u16string& text)
{
    toolTipText_ = text;
    setToolTip(QString::fromStdU16String(text));
}

QSize ToolTipAwareBitmapButton::GetBitmapSize()
{
    if (bitmapSize_ == QSize(-1, -1) && !normal_.isNull())
        bitmapSize_ = normal_.size();
    return bitmapSize_;
}

void ToolTipAwareBitmapButton::SizeToContent()
{
    const QSize size = GetBitmapSize();
    if (size.isValid())
        resize(size);
}

QSize ToolTipAwareBitmapButton::sizeHint() const
{
    return normal_.isNull() ? QSize(0, 0) : normal_.size();
}

const QPixmap& ToolTipAwareBitmapButton::BitmapForState() const
{
    if (!isEnabled() && !disabled_.isNull())
        return disabled_;
    if ((isDown() || isChecked()) && !selected_.isNull())
        return selected_;
    if (hasFocus() && !focused_.isNull())
        return focused_;
    return normal_;
}

void ToolTipAwareBitmapButton::paintEvent(QPaintEvent*)
{
    if (normal_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), BitmapForState());
}

} // namespace client
