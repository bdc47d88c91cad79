/*
 * Checks the pop-up's size and place arithmetic against literal numbers, without making a window.
 * Most tests walk a table of cases and hand each one to a single function of the geometry code.
 * Text wrapping is replaced by a fake that computes rows from a fixed letter width and records the
 * widths it is asked for, so the fitting test can check the dialogue with its callback as well as
 * the final size.
 */
#include "typing/PopupGeometry.h"

#include <gtest/gtest.h>

namespace typing {
namespace {

// A text of `characters` letters (none: no last character, whose edge is -1) of `advance` pixels each in rows of `rowHeight`, wrapped
// at whatever width it is asked for.
struct FakeText {
    FakeText(int characters, int advance = 7, int rowHeight = 16)
        : characters(characters), advance(advance), rowHeight(rowHeight)
    {
    }

    int characters;
    int advance;
    int rowHeight;
    // Mutable because the call operator is const and the cases are walked as const objects, yet
    // each call must be recorded.
    mutable std::vector<int> widthsAsked;

    // At width 400, 60 letters of 7 pixels give 57 per row and 2 rows; the last row holds 3
    // letters, so its edge is 21 and the height 32.
    WrappedText operator()(int width) const
    {
        widthsAsked.push_back(width);
        // At least one letter per row, so a width below one advance does not lead to a division by
        // zero.
        const int perRow = std::max(1, width / advance);
        const int rows = characters == 0 ? 1 : (characters + perRow - 1) / perRow;
        const int last = characters == 0 ? -1 : (characters - (rows - 1) * perRow) * advance;
        return {rows, last, rows * rowHeight};
    }
};

struct FitCase {
    const char* what;
    FakeText text;
    Size wanted;
};

// The width is the edge of a single row plus 50, between 40 and 400: 49 letters end at 343 and
// give 393. The height is kept between 16 and 640.
TEST(PopupGeometry, TheEditAreaFollowsItsText)
{
    const std::vector<FitCase> cases = {
        {"empty", {0}, {40, 16}},
        {"one letter", {1}, {57, 16}},
        {"one row ending at 350", {50}, {400, 16}},
        {"one row ending before 350", {49}, {393, 16}},
        {"two rows", {60}, {400, 32}},
        {"forty rows", {57 * 40}, {400, 640}},
        {"a thousand rows", {57 * 1000}, {400, 640}},
        {"tall rows", {1, 7, 30}, {57, 30}},
        {"short rows", {1, 7, 10}, {57, 16}},
    };
    for (const FitCase& c : cases) {
        // Passed by reference, since std::function would otherwise copy the fake and the widths
        // would be recorded in the copy.
        const std::function<WrappedText(int)> wrap = std::cref(c.text);
        EXPECT_EQ(FitTextSize(wrap), c.wanted) << c.what;
        ASSERT_FALSE(c.text.widthsAsked.empty());
        EXPECT_EQ(c.text.widthsAsked.front(), 400) << c.what;
        // The text is wrapped again at the width it is given whenever that is not 400.
        EXPECT_EQ(c.text.widthsAsked.back(), c.wanted.width) << c.what;
    }
}

TEST(PopupGeometry, TheFrameKeepsTheEditAreaBetweenItsLimits)
{
    // The limits are the frame's own size plus 40 by 16 and plus 400 by 640: 130 + 40 = 170 and 44
    // + 640 = 684.
    const SizeLimits limits = PopupSizeLimits({130, 44});
    EXPECT_EQ(limits.minimum, (Size{170, 60}));
    EXPECT_EQ(limits.maximum, (Size{530, 684}));
    const SizeLimits early = PopupSizeLimits(kFrameBeforeEditView);
    EXPECT_EQ(early.minimum, (Size{108, 26}));
    EXPECT_EQ(early.maximum, (Size{468, 650}));
}

struct BarCase {
    Size pin;
    IconBarLayout layout;
};

TEST(PopupGeometry, TheIconBarLaysItsButtonsOutAfterThePin)
{
    // Gaps of 2 pixels separate the parts: a pin 16 wide ends at 18, the next button starts at 20
    // and ends at 48, the last runs from 50 to 114, and the bar is 116 wide. The reported height
    // is the pin's, but at least 16.
    const std::vector<BarCase> cases = {
        {{16, 15}, {{2, 0, 16, 15}, {20, 0, 28, 16}, {50, 0, 64, 16}, {0, 0, 116, 1000}, {116, 16}}},
        {{20, 24}, {{2, 0, 20, 24}, {24, 0, 28, 16}, {54, 0, 64, 16}, {0, 0, 120, 1000}, {120, 24}}},
        {{0, 0}, {{2, 0, 0, 0}, {4, 0, 28, 16}, {34, 0, 64, 16}, {0, 0, 100, 1000}, {100, 16}}},
    };
    for (const BarCase& c : cases) {
        const IconBarLayout layout = LayoutIconBar(c.pin);
        EXPECT_EQ(layout.pushPin, c.layout.pushPin);
        EXPECT_EQ(layout.languagePair, c.layout.languagePair);
        EXPECT_EQ(layout.style, c.layout.style);
        EXPECT_EQ(layout.bar, c.layout.bar);
        EXPECT_EQ(layout.reported, c.layout.reported);
    }
}

struct ListCase {
    const char* what;
    std::vector<Size> items;
    Size ideal;
};

// Each item takes its height plus 8, and the width is the widest item plus 20. Past 300 pixels the
// last item's height sets the step: 40 + 8 = 48 fits six times, giving 288. If not even one step
// fits, the height is 300.
TEST(PopupGeometry, TheListShowsAllItemsUpTo300PixelsInWholeItems)
{
    const std::vector<ListCase> cases = {
        {"none", {}, {20, 0}},
        {"two", {{40, 16}, {70, 16}}, {90, 48}},
        {"just 300", {{10, 142}, {10, 142}}, {30, 300}},
        {"just over", {{10, 142}, {10, 143}}, {30, 151}},
        {"three hundred", std::vector<Size>(300, {30, 16}), {50, 288}},
        {"last item decides", {{10, 130}, {10, 130}, {10, 40}}, {30, 288}},
        {"one item taller than the list", {{380, 5000}}, {400, 300}},
        {"a tall last item", {{380, 16}, {380, 400}}, {400, 300}},
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(ListIdealSize(c.items), c.ideal) << c.what;
}

struct PlaceCase {
    const char* what;
    int x;
    int y;
    Size size;
    Rectangle placed;
};

TEST(PopupGeometry, TheListStaysInsideTheWorkArea)
{
    // The area ends at 768 and 1024, so a list 100 high moves up to 668 and one 120 wide moves
    // left to 904. When it is too tall, its top stays at 24 and the bottom overhangs.
    const Rectangle work{0, 24, 1024, 744};
    const std::vector<PlaceCase> cases = {
        {"room below", 100, 200, {120, 100}, {100, 200, 120, 100}},
        {"near the bottom", 100, 700, {120, 100}, {100, 668, 120, 100}},
        {"ending at the bottom", 100, 668, {120, 100}, {100, 668, 120, 100}},
        {"taller than the area", 100, 700, {120, 900}, {100, 24, 120, 900}},
        {"near the right edge", 1000, 200, {120, 100}, {904, 200, 120, 100}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(PlaceInsideWorkArea(c.x, c.y, c.size, work), c.placed) << c.what;
}

} // namespace
} // namespace typing
