// What a side-by-side pane draws in the gap after a sentence: the gap cleared to the window
// colour, a light rule 7 pixels above the gap's bottom across the pane, and the sentence's
// number, right-aligned just above the rule in the pane's base font 10 pixels high.
#pragma once

#include "platform/textkit/core/FontSpecification.h"

#include <QFont>
#include <QRectF>

#include <cstddef>

class QPainter;
class QPalette;

namespace editor {

// The font of the sentence numbers: the pane's base font 10 pixels high. A pane makes it
// once for its base font rather than for every gap it draws.
QFont SentenceNumberFont(const textkit::FontSpecification& baseFont);

// The gap's rectangle spans the pane's width; the number is index + 1, in `numberFont`. The
// number is clipped to the gap's bottom, so it is drawn whole in every gap of at least 12
// pixels.
void DrawSentenceSeparator(QPainter& painter, const QRectF& gap, std::size_t index, const QFont& numberFont,
                           const QPalette& palette);

} // namespace editor
