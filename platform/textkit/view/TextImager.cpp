/*
 * Wraps an ElementLayout around a text in a single font, then sums up or draws its rows.
 */
#include "platform/textkit/view/TextImager.h"

#include "platform/textkit/view/FontConversion.h"

#include <algorithm>

namespace textkit {

namespace {

std::vector<StyledRun> OneRun(std::u16string_view text, const FontSpecification& font)
{
    // Empty text gets no run rather than one of zero length.
    if (text.empty()) {
        return {};
    }
    return {StyledRun{0, text.size(), ToQFont(font), ToQColor(font.textColor)}};
}

} // namespace

// The font is also passed beside the runs, since empty text has no run to carry it.
TextImager::TextImager(std::u16string_view text, const FontSpecification& font, qreal width)
    : layout_(text, OneRun(text, font), width, ToQFont(font))
{
}

qreal TextImager::GetWidestRow() const
{
    qreal widest = 0;
    for (const auto& row : layout_.Rows()) {
        widest = std::max(widest, row.width);
    }
    return widest;
}

void TextImager::Draw(QPainter& painter, QPointF topLeft) const
{
    for (std::size_t row = 0; row < layout_.Rows().size(); ++row) {
        layout_.DrawRow(painter, row, topLeft);
        // Moves only the local copy of the point.
        topLeft.ry() += layout_.Rows()[row].Height();
    }
}

} // namespace textkit
