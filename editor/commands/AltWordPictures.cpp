/*
 * Loads the window's pictures from the program's resources: single icons by number, and the list's
 * images in a fixed order on which the index constants rely.
 */
#include "editor/commands/AltWordPictures.h"

#include <QBitmap>
#include <QImage>

namespace editor {

namespace {

constexpr unsigned kFirstIcon = 140;
constexpr unsigned kLastIcon = 144;
constexpr int kBitmapPictures = 9;
constexpr QRgb kMaskColour = 0xFFFF00FF;

QString PicturePath(unsigned id)
{
    return QStringLiteral(":/resources/editor/altwords/%1.png").arg(id);
}

// The bitmap's pictures cut out one by one, magenta made transparent.
void AppendBitmapPictures(std::vector<QPixmap>& images)
{
    const QImage strip(PicturePath(150));
    for (int i = 0; i < kBitmapPictures; ++i) {
        // Picture 3 covers x 48 to 63. The ARGB32 format lets pixels be compared with the mask
        // colour, alpha included.
        const QImage picture =
            strip.copy(i * kAltWordImageSize, 0, kAltWordImageSize, kAltWordImageSize).convertToFormat(QImage::Format_ARGB32);
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(kMaskColour, Qt::MaskInColor)));
        images.push_back(pixmap);
    }
}

} // namespace

QIcon AltWordIcon(unsigned id)
{
    if (id < kFirstIcon || id > kLastIcon)
        return {};
    return QIcon(PicturePath(id));
}

std::vector<QPixmap> MakeAltWordImageList()
{
    std::vector<QPixmap> images;
    AppendBitmapPictures(images);
    // The strip must go in first: it fills indices 0 to 8, so these land on 9, 10 and 11, within
    // the range of the weight image constants.
    for (unsigned id : {142u, 143u, 144u})
        images.push_back(QPixmap(PicturePath(id)));
    return images;
}

} // namespace editor
