/*
 * Checks that a text measurer gives equal fonts one number and different fonts different ones, and
 * that it measures in the font of the number passed in. Both tests switch back and forth between a
 * small and a large font, so a measurer that merely remembered the last one would fail.
 */
#include "platform/textkit/view/TextMeasurer.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <vector>

namespace textkit {
namespace {

QFont Font(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

TEST(TextMeasurer, EachFontKeepsItsNumberWhateverOrderItIsAskedIn)
{
    TextMeasurer measurer;
    const QFont small = Font(12);
    const QFont large = Font(30);
    // A separate object with equal settings: it must get the number of small, so fonts are told
    // apart by value.
    const QFont sameAsSmall = Font(12);
    const TextMeasurer::FontId smallId = measurer.IdOf(small);
    const TextMeasurer::FontId largeId = measurer.IdOf(large);
    EXPECT_NE(smallId, largeId);
    for (const auto& [font, id] : std::vector<std::pair<QFont, TextMeasurer::FontId>>{
             {small, smallId}, {small, smallId}, {large, largeId}, {sameAsSmall, smallId}, {large, largeId}}) {
        EXPECT_EQ(measurer.IdOf(font), id) << font.pixelSize();
    }
}

TEST(TextMeasurer, ASegmentIsMeasuredInTheFontOfItsNumber)
{
    TextMeasurer measurer;
    const QFont small = Font(12);
    const QFont large = Font(30);
    const TextMeasurer::FontId smallId = measurer.IdOf(small);
    const TextMeasurer::FontId largeId = measurer.IdOf(large);
    const QString word = QStringLiteral("measure");
    for (const auto& [font, id] : std::vector<std::pair<QFont, TextMeasurer::FontId>>{
             {small, smallId}, {large, largeId}, {small, smallId}}) {
        SCOPED_TRACE(font.pixelSize());
        const std::vector<qreal>& x = measurer.Measure(id, u"measure");
        // Seven letters give eight positions, the start of each letter and the end of the last;
        // x.back() is therefore the width of the word.
        ASSERT_EQ(x.size(), 8u);
        EXPECT_NEAR(x.back(), QFontMetricsF(font).horizontalAdvance(word), 1.0);
    }
}

} // namespace
} // namespace textkit
