#include "editor/views/SentenceSeparator.h"

#include "platform/textkit/view/FontConversion.h"

#include <QPainter>
#include <QPalette>

namespace editor {
namespace {

constexpr qreal kRuleAboveBottom = 8;
constexpr qreal kNumberAboveRule = 4;
constexpr std::int32_t kNumberHeight = 10;

} // namespace

QFont SentenceNumberFont(const textkit::FontSpecification& baseFont)
{
    textkit::FontSpecification numberFont = baseFont;
    numberFont.logFont.height = kNumberHeight;
    return textkit::ToQFont(numberFont);
}

void DrawSentenceSeparator(QPainter& painter, const QRectF& gap, std::size_t index, const QFont& numberFont,
                           const QPalette& palette)
{
    if (gap.height() <= 0)
        return;
    painter.save();
    painter.fillRect(gap, palette.base());
    const qreal y = gap.bottom() - kRuleAboveBottom;
    painter.setPen(QPen(palette.midlight().color(), 1));
    painter.drawLine(QPointF(gap.left(), y + 1), QPointF(gap.right(), y + 1));

    painter.setFont(numberFont);
    painter.setPen(palette.dark().color());
    painter.setBackground(palette.base());
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QRectF box(QPointF(gap.left(), y - kNumberAboveRule), QPointF(gap.right(), gap.bottom()));
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(index + 1));
    painter.restore();
}

} // namespace editor
