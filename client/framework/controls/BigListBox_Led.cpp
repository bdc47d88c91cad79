#include "client/framework/controls/MFCBigListBox.h"

#include "platform/textkit/view/ElementLayout.h"

#include <QPainter>

#include <cmath>

namespace client {
namespace {

constexpr qreal kUnwrapped = 1e9;

textkit::ElementLayout LayOut(const std::u16string& text, const QFont& font, const QColor& color, qreal width)
{
    return textkit::ElementLayout(text, {{0, text.size(), font, color, nullptr}}, width, font);
}

} // namespace

void BigListBox_Led::DrawItemText(QPainter& painter, const std::u16string& text, const QRect& rect, bool wrap)
{
    const textkit::ElementLayout layout =
        LayOut(text, painter.font(), painter.pen().color(), wrap ? std::max(1, rect.width()) : kUnwrapped);
    qreal y = rect.top();
    for (std::size_t row = 0; row < layout.Rows().size(); ++row) {
        layout.DrawRow(painter, row, QPointF(rect.left(), y));
        y += layout.Rows()[row].Height();
    }
}

int BigListBox_Led::MeasureItemText(const std::u16string& text, QRect& rect, bool wrap)
{
    const textkit::ElementLayout layout = LayOut(text, font(), Qt::black, wrap ? std::max(1, rect.width()) : kUnwrapped);
    qreal widest = 0;
    for (const textkit::ElementLayout::Row& row : layout.Rows())
        widest = std::max(widest, row.width);
    const int height = static_cast<int>(std::ceil(layout.Height()));
    rect.setRight(rect.left() + static_cast<int>(std::ceil(widest)));
    rect.setBottom(rect.top() + height);
    return height;
}

} // namespace client
