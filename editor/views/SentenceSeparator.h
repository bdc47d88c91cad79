// What a side-by-side pane draws in the gap after a sentence: the gap cleared to the window
// colour, a light rule 7 pixels above the gap's bottom across the pane, and the sentence's
// number, right-aligned just above the rule in the pane's base font 10 pixels high.
#pragma once

#include "platform/textkit/core/FontSpecification.h"

#include <QRectF>

#include <cstddef>

class QPainter;
class QPalette;

namespace editor {

// The gap's rectangle spans the pane's width; the number is index + 1. The number is clipped
// to the gap's bottom, so it is drawn whole in every gap of at least 12 pixels.
void DrawSentenceSeparator(QPainter& painter, const QRectF& gap, std::size_t index,
                           const textkit::FontSpecification& baseFont, const QPalette& palette);

} // namespace editor
