// The kit's fonts and colours as Qt's: a LOGFONT height in pixels (negative: the character
// height without internal leading), its weight, italic, underline and strike-out.
#pragma once

#include "platform/textkit/core/FontSpecification.h"

#include <QColor>
#include <QFont>

namespace textkit {

QFont ToQFont(const FontSpecification& font);
QColor ToQColor(Color color);

} // namespace textkit
