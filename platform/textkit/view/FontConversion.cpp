/*
 * Builds a QFont and a QColor from the kit's values; an empty face name, zero height or zero
 * weight leaves that QFont default in place.
 */
#include "platform/textkit/view/FontConversion.h"

#include <QString>

#include <cstdlib>

namespace textkit {

QFont ToQFont(const FontSpecification& font)
{
    const LogFont& logFont = font.logFont;
    QFont out;
    if (!logFont.faceName.empty()) {
        out.setFamily(QString::fromStdU16String(logFont.faceName));
    }
    if (logFont.height != 0) {
        // QFont takes only positive pixel sizes, so -16 and 16 both give 16.
        out.setPixelSize(std::abs(logFont.height));
    }
    if (logFont.weight != 0) {
        out.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.weight, 1, 1000)));
    }
    out.setItalic(logFont.italic != 0);
    out.setUnderline(logFont.underline != 0);
    out.setStrikeOut(logFont.strikeOut != 0);
    return out;
}

QColor ToQColor(Color color)
{
    return QColor::fromRgba64(color.red, color.green, color.blue);
}

} // namespace textkit
