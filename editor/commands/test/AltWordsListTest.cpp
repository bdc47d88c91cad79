// The alternative-word list's parts that stand on their own: texts fitted to a column with
// "...", the weight marks, the image list's pictures and the rows' height.
#include "editor/commands/AltWordPictures.h"
#include "editor/commands/AltWordsList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace editor {
namespace {

// The longest start of the text that fits in `room` with "...", found from the front.
QString FitExpected(const QFontMetrics& metrics, const QString& text, int room)
{
    // Each step measures the text with the next character and the dots, and stops before the first
    // that is too wide. It goes by single UTF-16 units, so it suits only texts without surrogate
    // pairs; the emoji case below writes its result out.
    QString fitted;
    for (const QChar c : text) {
        if (metrics.horizontalAdvance(fitted + c + QStringLiteral("...")) > room)
            break;
        fitted += c;
    }
    return fitted + QStringLiteral("...");
}

TEST(AltWordTextFit, ATextIsKeptWholeOrShortenedFromItsEndUntilItFitsWithTheEllipsis)
{
    // Widths are measured in the application's font rather than written as numbers, so the cases
    // hold for whatever font the machine has.
    const QFontMetrics metrics(QApplication::font());
    const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    const QString word = QStringLiteral("alternative");
    const QString pairs = QString::fromUtf16(u"\U0001F436\U0001F436");
    struct Case {
        const char* what;
        QString text;
        int width;
        int margin;
        QString fitted;
    };
    // The room is the width less the margin. In the first case it is exactly the word's width and
    // the word stays whole; one pixel less shortens it. With width 1 and margin 4 the room is
    // negative, yet one character is kept before the dots, or both halves of a surrogate pair.
    const Case cases[] = {
        {"fits exactly with its margin", word, width(word) + 4, 4, word},
        {"one pixel short", word, width(word) + 3, 4, FitExpected(metrics, word, width(word) + 3 - 4)},
        {"room for part of it", word, width(QStringLiteral("alterna...")) + 4, 4, QStringLiteral("alterna...")},
        {"the second column's margin", word, width(QStringLiteral("alt...")) + 8, 8, QStringLiteral("alt...")},
        {"too narrow for anything", word, 1, 4, QStringLiteral("a...")},
        {"a surrogate pair goes whole", pairs, 1, 4, QString::fromUtf16(u"\U0001F436...")},
        {"an empty text", QString(), 10, 4, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitTextToWidth(c.text, c.width, c.margin, metrics), c.fitted);
    }
}

TEST(AltWordWeightMark, OnlyTheMinimumAndTheMaximumHaveMarksOfTheirOwn)
{
    EXPECT_EQ(WeightMarkImage(-1.0f), kMinimumWeightImage);
    EXPECT_EQ(WeightMarkImage(1.0f), kMaximumWeightImage);
    // Values just inside the limits, such as -0.99 and 0.999, get the same picture as 0: the
    // comparison does not round.
    for (const float weight : {0.0f, -0.99f, 0.5f, 0.999f})
        EXPECT_EQ(WeightMarkImage(weight), kOtherDictionaryImage) << weight;
}

TEST(AltWordPictures, TheImageListHoldsTheNineBitmapPicturesWithoutMagentaThenThreeIcons)
{
    const std::vector<QPixmap> images = MakeAltWordImageList();
    // Fatal on a mismatch, because the pictures are indexed by constant further down.
    ASSERT_EQ(images.size(), static_cast<std::size_t>(kAltWordImageCount));
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(images[i].size(), QSize(kAltWordImageSize, kAltWordImageSize));
        // This format keeps colours unmultiplied by alpha, so the comparison with magenta below is
        // exact.
        const QImage image = images[i].toImage().convertToFormat(QImage::Format_ARGB32);
        int transparent = 0;
        int magenta = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                transparent += qAlpha(pixel) == 0;
                // A fully transparent pixel may still carry the mask colour; only one that shows
                // counts.
                magenta += qAlpha(pixel) != 0 && (pixel & 0xFFFFFF) == 0xFF00FF;
            }
        }
        // Some pixels must be transparent and some not: the background was removed and a picture
        // is left.
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, kAltWordImageSize * kAltWordImageSize);
        EXPECT_EQ(magenta, 0);
    }
    // The minimum weight's picture is icon 142 itself, compared pixel by pixel.
    EXPECT_EQ(images[kMinimumWeightImage].toImage().convertToFormat(QImage::Format_ARGB32),
              AltWordIcon(142).pixmap(kAltWordImageSize).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_NE(images[kSystemDictionaryImage].toImage(), images[kUserDictionaryImage].toImage());
    for (unsigned id = 140; id <= 144; ++id)
        EXPECT_FALSE(AltWordIcon(id).isNull()) << id;
    // The numbers on either side of 140 to 144 give a null icon.
    EXPECT_TRUE(AltWordIcon(139).isNull());
    EXPECT_TRUE(AltWordIcon(145).isNull());
}

} // namespace
} // namespace editor
