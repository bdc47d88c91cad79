#include "editor/views/SentinalEOSMarker.h"

#include <QColor>

namespace editor {

const QImage& SentinalEOSMarker::Picture()
{
    static const QImage picture = [] {
        QImage image(1, 11, QImage::Format_RGB32);
        image.fill(QColor(0xC0, 0xC0, 0xC0));
        textkit::SimpleEmbeddedObjectStyleMarker::SetEmbeddingMargins(kEmbeddingMargin, kEmbeddingMargin);
        return image;
    }();
    return picture;
}

SentinalEOSMarker::SentinalEOSMarker()
    : SimpleEmbeddedObjectStyleMarker(Picture()), width_(Picture().width()), height_(Picture().height())
{
}

} // namespace editor
