/*
 * Tests how text is broken into rows and measured, and how an image of it is drawn. The tests lay
 * out text made of styled runs at a given width, then compare the rows, heights and x positions
 * with what Qt's font metrics and line-break rules give for the same text. The expected numbers
 * are thus computed and not written down, but the fonts named here should be installed for the
 * text to take the intended shape.
 */
#include "platform/textkit/view/ElementLayout.h"
#include "platform/textkit/view/TextImager.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textkit {
namespace {

QFont Font(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

// The whole text becomes a single black run. The font is passed a second time as the layout's own
// font, which matters when there are no runs.
ElementLayout LayOut(std::u16string_view text, const QFont& font, qreal width)
{
    return ElementLayout(text, {StyledRun{0, text.size(), font, Qt::black}}, width, font);
}

QString Text(std::u16string_view text, const ElementLayout::Row& row)
{
    // A row is the half-open range from start to end, counted in UTF-16 units, as QString counts
    // too. The QString copies the characters, so it may outlive the text.
    const auto piece = text.substr(row.start, row.end - row.start);
    return QString(reinterpret_cast<const QChar*>(piece.data()), static_cast<qsizetype>(piece.size()));
}

const std::u16string kEnglish =
    u"The translation editor shows the source text and its translation side by side, "
    u"and an extraordinarily-long-hyphenless-word stays whole.";

TEST(ElementLayout, NoRowIsWiderThanTheWidthUnlessOneWordIs)
{
    for (const qreal width : {60.0, 120.0, 250.0, 600.0}) {
        SCOPED_TRACE(width);
        const ElementLayout layout = LayOut(kEnglish, Font("DejaVu Sans", 14), width);
        std::size_t next = 0;
        for (const auto& row : layout.Rows()) {
            // The rows have to join without gap or overlap; together with the check after the loop
            // this proves that they cover the whole text.
            EXPECT_EQ(row.start, next);
            next = row.end;
            if (row.width > width) {
                // Only a single piece with no break opportunity inside may overflow.
                QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, Text(kEnglish, row));
                // When the first boundary found is already the end of the row, the row could not
                // have been broken any earlier.
                EXPECT_EQ(breaks.toNextBoundary(), Text(kEnglish, row).size()) << Text(kEnglish, row).toStdString();
            }
        }
        EXPECT_EQ(next, kEnglish.size());
    }
}

TEST(ElementLayout, MoreRowsAsTheWidthShrinks)
{
    std::size_t previous = 0;
    for (const qreal width : {800.0, 400.0, 200.0, 100.0, 50.0}) {
        const std::size_t rows = LayOut(kEnglish, Font("DejaVu Sans", 14), width).Rows().size();
        // Two neighbouring widths may give the same number of rows, so only a decrease is an
        // error.
        EXPECT_GE(rows, previous) << width;
        previous = rows;
    }
    EXPECT_EQ(LayOut(kEnglish, Font("DejaVu Sans", 14), 5000).Rows().size(), 1u);
    // After the loop this holds the row count for the narrowest width, 50.
    EXPECT_GT(previous, 10u);
}

TEST(ElementLayout, JapaneseBreaksOnlyWhereQtsRulesAllow)
{
    const std::u16string japanese = u"日本語の文章を、英語に翻訳します。「こんにちは」と言った。カタカナもひらがなも漢字も。";
    const QString whole = QString::fromStdU16String(japanese);
    for (const qreal width : {40.0, 70.0, 100.0, 150.0}) {
        SCOPED_TRACE(width);
        const ElementLayout layout = LayOut(japanese, Font("IPAGothic", 14), width);
        ASSERT_GT(layout.Rows().size(), 1u);
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, whole);
        for (const auto& row : layout.Rows()) {
            // Row ends and finder positions are both UTF-16 indexes into the whole text, so no
            // conversion is needed. The finder sees the whole text because a break depends on the
            // characters on both sides.
            breaks.setPosition(static_cast<qsizetype>(row.end));
            EXPECT_TRUE(breaks.isAtBoundary()) << row.end;
            // No exception for overlong words is made here, as this text can be broken often
            // enough even for a width of 40.
            EXPECT_LE(row.width, width);
            const char16_t first = japanese[row.start];
            // A comma, full stop or closing bracket must stay with the text before it and may not
            // open a row.
            EXPECT_TRUE(first != u'、' && first != u'。' && first != u'」') << row.start;
        }
    }
}

TEST(ElementLayout, ARowIsAsHighAsItsTallestRun)
{
    const QFont small = Font("DejaVu Sans", 12);
    const QFont large = Font("IPAGothic", 30);
    const std::u16string text = u"small 大きい small";
    // The runs adjoin: "small " is 0 to 6, the three large characters are 6 to 9, and " small" is
    // 9 to 15.
    const ElementLayout layout(text, {{0, 6, small, Qt::black}, {6, 9, large, Qt::black}, {9, 15, small, Qt::black}},
                               1000, small);
    ASSERT_EQ(layout.Rows().size(), 1u);
    const QFontMetricsF smallMetrics(small), largeMetrics(large);
    EXPECT_DOUBLE_EQ(layout.Rows()[0].ascent, std::max(smallMetrics.ascent(), largeMetrics.ascent()));
    // The greatest ascent and the greatest descent are found separately, since they may come from
    // different fonts. No leading is added.
    EXPECT_DOUBLE_EQ(layout.Rows()[0].Height(), std::max(smallMetrics.ascent(), largeMetrics.ascent()) +
                                                    std::max(smallMetrics.descent(), largeMetrics.descent()));
    const ElementLayout onlySmall = LayOut(u"small small", small, 1000);
    EXPECT_GT(layout.Height(), onlySmall.Height());
}

// Many short runs over many rows: each row is as high as the runs it holds, a run that goes on
// past a line feed included, and no higher.
TEST(ElementLayout, EachOfManyRowsIsAsHighAsItsOwnRuns)
{
    const QFont small = Font("DejaVu Sans", 12);
    const QFont large = Font("DejaVu Sans", 30);
    constexpr std::size_t kRows = 40;
    constexpr std::size_t kWordInRow = 17;   // a large word in the middle of this row
    constexpr std::size_t kCrossingRow = 25; // a large run from this row's line feed into the next row
    std::u16string text;
    std::vector<StyledRun> runs;
    const auto append = [&](std::u16string_view piece, const QFont& font) {
        // Taking the length before and after adding the piece makes each run start where the last
        // one ended, so no character is left without a font.
        const std::size_t from = text.size();
        text += piece;
        runs.push_back({from, text.size(), font, Qt::black});
    };
    for (std::size_t row = 0; row < kRows; ++row) {
        // The row after the crossing one gets its "ab " from the large run that began with the
        // line feed, so it must not be added twice.
        if (row != kCrossingRow + 1)
            append(u"ab ", small);
        append(u"cd ", row == kWordInRow ? large : small);
        append(u"ef", small);
        if (row == kCrossingRow)
            append(u"\nab ", large);
        else if (row + 1 < kRows)
            append(u"\n", small);
    }
    const ElementLayout layout(text, runs, 1000, small);
    ASSERT_EQ(layout.Rows().size(), kRows);
    const QFontMetricsF smallMetrics(small), largeMetrics(large);
    for (std::size_t row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        // Rows 17, 25 and 26 are tall. Row 25 shows no large letter, but the line feed that ends
        // it belongs to it and is in the large font.
        const bool tall = row == kWordInRow || row == kCrossingRow || row == kCrossingRow + 1;
        EXPECT_DOUBLE_EQ(layout.Rows()[row].ascent, tall ? largeMetrics.ascent() : smallMetrics.ascent());
        EXPECT_DOUBLE_EQ(layout.Rows()[row].descent, tall ? largeMetrics.descent() : smallMetrics.descent());
    }
}

TEST(ElementLayout, LineFeedsEndRowsAndTakeNoWidth)
{
    const ElementLayout layout = LayOut(u"ab\ncd", Font("DejaVu Sans", 14), 1000);
    ASSERT_EQ(layout.Rows().size(), 2u);
    // The line feed at 2 belongs to the row it ends, so that row ends at 3.
    EXPECT_EQ(layout.Rows()[0].end, 3u);
    // The x of the line feed itself equals the row's width, so it adds nothing.
    EXPECT_DOUBLE_EQ(layout.XOf(3 - 1), layout.Rows()[0].width);
    EXPECT_EQ(layout.RowOf(4), 1u);
}

TEST(ElementLayout, AnEmptyTextHasOneRowOfItsFontsHeight)
{
    const QFont font = Font("DejaVu Sans", 20);
    // There is no run to take a font from, so the height can only come from the font in the last
    // argument.
    const ElementLayout layout(u"", {}, 100, font);
    ASSERT_EQ(layout.Rows().size(), 1u);
    EXPECT_DOUBLE_EQ(layout.Height(), QFontMetricsF(font).ascent() + QFontMetricsF(font).descent());
}

TEST(ElementLayout, TheCaretNeverSplitsASurrogatePair)
{
    // The units are "a" at 0, pairs at 1 to 2 and 3 to 4, "b" at 5 and the lone surrogate at 6.
    // Positions 2 and 4 are thus the two inside a pair. The literal is split before "b", which
    // would otherwise be read as a further hex digit.
    const std::u16string text = u"a\xD83D\xDE00\xD83D\xDE00" u"b\xD800";  // ends with a lone surrogate
    const ElementLayout layout = LayOut(text, Font("DejaVu Sans", 14), 1000);
    for (qreal x = 0; x < 120; x += 1) {
        const std::size_t p = layout.PositionAt(0, x);
        EXPECT_TRUE(p != 2 && p != 4) << x;
    }
    EXPECT_GT(layout.XOf(7), layout.XOf(6));  // the lone surrogate is measured
}

// Words are measured one by one; where they stand must still agree with the text shaped as
// one line, in both scripts, and a word with no break inside is measured in segments that add up.
TEST(ElementLayout, PositionsMeasuredWordByWordAgreeWithOneShapedLine)
{
    const struct {
        const char* what;
        std::u16string text;
        const char* family;
    } cases[] = {
        {"English", kEnglish, "DejaVu Sans"},
        {"Japanese", u"翻訳の結果は、原文と並べて表示されます。辞書の単語は赤く表示されます。", "IPAGothic"},
        {"a long word", std::u16string(300, u'm'), "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QFont font = Font(c.family, 14);
        // The width is large enough to keep each text on one row, so that XOf() can be compared
        // with a plain advance from the start.
        const ElementLayout layout = LayOut(c.text, font, 100000);
        ASSERT_EQ(layout.Rows().size(), 1u);
        const QFontMetricsF metrics(font);
        // A step of 7 also stops inside words, not only at their edges.
        for (std::size_t p = 0; p <= c.text.size(); p += 7) {
            const QString before = QString::fromStdU16String(c.text.substr(0, p));
            // Summing separately measured pieces may round differently from one shaped line, so up
            // to one pixel is allowed at each position.
            EXPECT_NEAR(layout.XOf(p), metrics.horizontalAdvance(before), 1.0) << "at " << p;
        }
    }
}

TEST(TextImager, GivesTheHeightOfItsRowsAndDrawsThem)
{
    const TextImager imager(kEnglish, test::TestFont(), 200);
    const ElementLayout same = LayOut(kEnglish, Font("DejaVu Sans", 14), 200);
    // This holds only while test::TestFont() has the same metrics as DejaVu Sans at 14 pixels.
    EXPECT_DOUBLE_EQ(imager.GetHeight(), same.Height());
    EXPECT_LE(imager.GetWidestRow(), 200);

    QImage image(220, static_cast<int>(imager.GetHeight()) + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    imager.Draw(painter, {0, 0});
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    // The count shows that a fair amount of text was drawn; the shapes and places of the letters
    // are not checked.
    EXPECT_GT(dark, 500);
}

} // namespace
} // namespace textkit
