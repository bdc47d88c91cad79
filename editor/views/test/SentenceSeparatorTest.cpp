/*
 * Draws separators into a small image and judges them by the colours of its pixels. The palette
 * roles have colours of their own and the surroundings are grey, so a pixel tells whether it
 * belongs to the cleared gap, the rule, the number or to nothing drawn. Draw makes the picture,
 * and NumberExtent reduces the number's ink to a bounding box and a count.
 */
#include "editor/views/SentenceSeparator.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <optional>

namespace editor::testing {
namespace {

constexpr int kWidth = 300;

QPalette Colours()
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, QColor(0, 200, 0));
    palette.setColor(QPalette::Dark, QColor(128, 0, 0));
    return palette;
}

textkit::FontSpecification BaseFont()
{
    textkit::FontSpecification font;
    font.logFont.faceName = u"DejaVu Sans";
    font.logFont.height = -30;
    return font;
}

// A picture of the gap from y0 with height h inside a taller band, which starts out grey.
QImage Draw(int y0, int h, std::size_t index)
{
    QImage image(kWidth, 60, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    QPainter painter(&image);
    DrawSentenceSeparator(painter, QRectF(0, y0, kWidth, h), index, SentenceNumberFont(BaseFont()), Colours());
    return image;
}

// Text edges blend with the white behind them, so ranges are tested instead of one colour. Full
// cover gives 128, 0, 0 and counts; half cover gives about 191, 128, 128, whose green is too high.
// The grey surroundings fail on red, the rule on green.
bool IsNumberInk(QColor colour)
{
    return colour.green() < 100 && colour.red() > 120 && colour.red() < 250 && colour.blue() < 250;
}

// The starting bounds lie outside the picture, so the first ink pixel replaces all four. While
// pixels is 0 they mean nothing.
struct Extent {
    int top = 1000;
    int bottom = -1;
    int left = 1000;
    int right = -1;
    int pixels = 0;
};

Extent NumberExtent(const QImage& image)
{
    Extent extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsNumberInk(image.pixelColor(x, y)))
                continue;
            extent = {std::min(extent.top, y), std::max(extent.bottom, y), std::min(extent.left, x),
                      std::max(extent.right, x), extent.pixels + 1};
        }
    }
    return extent;
}

TEST(SentenceSeparator, ClearsTheGapAndRulesALine7PixelsAboveItsBottom)
{
    const QImage image = Draw(10, 20, 0);
    for (const int x : {0, 50, 150}) {
        EXPECT_EQ(image.pixelColor(x, 23), QColor(0, 200, 0)) << "the rule at " << x;
        EXPECT_EQ(image.pixelColor(x, 12), QColor(255, 255, 255)) << "the cleared gap at " << x;
        EXPECT_EQ(image.pixelColor(x, 5), QColor(90, 90, 90)) << "nothing above the gap at " << x;
        EXPECT_EQ(image.pixelColor(x, 35), QColor(90, 90, 90)) << "nothing below the gap at " << x;
    }
}

TEST(SentenceSeparator, WritesTheWholeNumberAtTheRightJustAboveTheRule)
{
    const Extent number = NumberExtent(Draw(10, 20, 41));
    ASSERT_GT(number.pixels, 0);
    // The gap covers rows 10 to 29 and the rule is at 30 - 7 = 23. Four above that is 19, so 18
    // leaves one row to spare.
    EXPECT_GE(number.top, 18) << "its top 4 pixels above the rule's row";
    EXPECT_LE(number.bottom, 29);
    EXPECT_GT(number.left, kWidth * 2 / 3) << "right-aligned";
    EXPECT_GE(number.right, kWidth - 6);
    EXPECT_LE(number.bottom - number.top + 1, 10) << "10 pixels high, not the base font's 30";
    // The same number in a far taller gap has the same ink: the gap's bottom does not cut it.
    const Extent unclipped = NumberExtent(Draw(0, 58, 41));
    EXPECT_EQ(number.pixels, unclipped.pixels);
    EXPECT_EQ(number.bottom - number.top, unclipped.bottom - unclipped.top);
}

TEST(SentenceSeparator, AnEmptyGapDrawsNothing)
{
    // With no height the rule would still have a row, 10 - 7 = 3, so this case has to be caught
    // before anything is painted.
    const QImage image = Draw(10, 0, 3);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(90, 90, 90)) << x << "," << y;
}

} // namespace
} // namespace editor::testing
