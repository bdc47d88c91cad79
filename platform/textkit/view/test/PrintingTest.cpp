/*
 * Checks how rows are shared out among pages and how a text view draws chosen rows on a foreign
 * painter. PaginateRows is tested on bare heights; the fixture then feeds it the heights of a real
 * view, whose DrawRows paints each range on an image. The view is also read before and after,
 * because printing must leave its on-screen state alone.
 */
#include "platform/textkit/view/Pagination.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace textkit {
namespace {

struct PageCase {
    std::vector<qreal> rows;
    qreal page;
    std::vector<std::size_t> starts;
};

// With a page of 25, two rows of 10 fit and a third would reach 30, so row 2 opens the next page.
// A first row that is too tall still starts at 0, with no empty page before it, and no rows give
// no pages.
const PageCase kPages[] = {
    {{10, 10, 10, 10}, 25, {0, 2}},
    {{10, 10}, 20, {0}},             // an exact fit
    {{10, 10, 1}, 20, {0, 2}},
    {{10, 30, 10}, 25, {0, 1, 2}},   // a row taller than the page has a page of its own
    {{30, 5}, 25, {0, 1}},
    {{5, 5, 5}, 100, {0}},
    {{}, 100, {}},
};

TEST(Pagination, APageStartsWithTheFirstRowThatDidNotFit)
{
    for (const auto& c : kPages) {
        EXPECT_EQ(PaginateRows(c.rows, c.page), c.starts) << c.page << " " << c.rows.size();
    }
}

class Printing : public ::testing::Test {
protected:
    Printing()
    {
        view.SetDefaultFont(test::TestFont());
        std::u16string lines;
        for (int i = 0; i < 10; ++i) {
            lines += u"printed line\n";
        }
        store.Replace(0, 0, lines);
        view.SpecifyTextStore(&store);
        view.resize(300, 100);
        view.show();
    }

    TextStore store;
    WordWrappedTextInteractor view;
};

// The lowest row of the image with a dark pixel, or -1.
int LowestInk(const QImage& image)
{
    // The page colour used below, (200, 220, 255), has a grey value of 218, far above 100, so bare
    // page is not taken for ink.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                return y;
            }
        }
    }
    return -1;
}

TEST_F(Printing, DrawsTheGivenRowsWithoutBackgroundAndStopsAfterTheLast)
{
    const std::vector<qreal> heights = view.GetRowHeights();
    ASSERT_EQ(heights.size(), 11u);  // ten lines and the empty one after the last line feed
    QImage page(300, 400, QImage::Format_RGB32);
    page.fill(QColor(200, 220, 255));
    QPainter painter(&page);
    view.DrawRows(painter, 2, 4, QPointF(10, 0));
    painter.end();
    const int ink = LowestInk(page);
    // The end row 4 is exclusive and row 2 lands at the image's top. Ink must therefore reach into
    // row 3, below heights[2], yet not pass the two heights together.
    EXPECT_GT(ink, static_cast<int>(heights[2]));
    EXPECT_LT(ink, static_cast<int>(heights[2] + heights[3]) + 1);
    EXPECT_EQ(page.pixelColor(299, 5), QColor(200, 220, 255));
    EXPECT_EQ(page.pixelColor(5, 390), QColor(200, 220, 255));
}

TEST_F(Printing, LeavesTheDrawingRectangleFirstRowAndSelectionAsTheyWere)
{
    view.ScrollByRows(3);
    view.SetSelection(14, 20);
    const QRectF rect = view.GetDrawingRect();
    const std::size_t top = view.GetTopRowPosition();
    QImage page(300, 400, QImage::Format_RGB32);
    QPainter painter(&page);
    const auto heights = view.GetRowHeights();
    for (const std::size_t start : PaginateRows(heights, 60)) {
        view.DrawRows(painter, start, start + 3, QPointF(0, 0));
    }
    painter.end();
    EXPECT_EQ(view.GetDrawingRect(), rect);
    EXPECT_EQ(view.GetTopRowPosition(), top);
    EXPECT_EQ(view.GetSelectionStart(), 14u);
    EXPECT_EQ(view.GetSelectionEnd(), 20u);
}

TEST_F(Printing, ADrawingRectangleWithANegativeTopShowsTheFirstRowInPart)
{
    const qreal rowTop = view.GetCharacterRect(0).top();
    // A height of 107 from -7 keeps the bottom at 100. The later resize sets the top back to 0.
    view.SetDrawingRect(QRectF(0, -7, 300, 107));
    EXPECT_DOUBLE_EQ(view.GetCharacterRect(0).top(), rowTop - 7);
    view.resize(310, 100);
    EXPECT_DOUBLE_EQ(view.GetDrawingRect().top(), 0);
}

} // namespace
} // namespace textkit
