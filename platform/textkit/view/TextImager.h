// One text laid out in one font at a width, as list rows, tips, printed panes and column
// headings need it: its height, its widest row, and drawing it into any painter.
#pragma once

#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/view/ElementLayout.h"

#include <string_view>

namespace textkit {

class TextImager {
public:
    TextImager(std::u16string_view text, const FontSpecification& font, qreal width);

    qreal GetHeight() const { return layout_.Height(); }
    qreal GetWidestRow() const;
    void Draw(QPainter& painter, QPointF topLeft) const;

private:
    ElementLayout layout_;
};

} // namespace textkit
