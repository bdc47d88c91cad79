/*
 * Computes sizes and positions for the pop-up and its lists from plain numbers, without touching a
 * window. Text is measured through a callback, so the caller decides how wrapping is done.
 */
#include "typing/PopupGeometry.h"

#include <algorithm>

namespace typing {

Size FitTextSize(const std::function<WrappedText(int width)>& wrapAt)
{
    WrappedText wrapped = wrapAt(kWrapWidth);
    int width = kWrapWidth;
    // A single row without a last character gets the minimum width, and one with text gets its
    // right edge plus slack, within the limits. Several rows keep the full wrap width.
    if (wrapped.rows == 1 && wrapped.lastCharacterRight < 0)
        width = kMinTextWidth;
    else if (wrapped.rows == 1)
        width = std::clamp(wrapped.lastCharacterRight + kTextWidthSlack, kMinTextWidth, kWrapWidth);
    // The height must belong to the width returned, so a narrower width is measured again.
    if (width != kWrapWidth)
        wrapped = wrapAt(width);
    return {width, std::clamp(wrapped.height, kMinTextHeight, kMaxTextHeight)};
}

SizeLimits PopupSizeLimits(Size frame)
{
    return {{frame.width + kMinTextWidth, frame.height + kMinTextHeight},
            {frame.width + kWrapWidth, frame.height + kMaxTextHeight}};
}

IconBarLayout LayoutIconBar(Size pin)
{
    // With a pin of 16 by 16 the pair button spans 20 to 48, the style button 50 to 114, and the
    // reported size is 116 by 16.
    IconBarLayout layout;
    layout.pushPin = {2, 0, pin.width, pin.height};
    layout.languagePair = {pin.width + 4, 0, 28, 16};
    layout.style = {pin.width + 34, 0, 64, 16};
    layout.bar = {0, 0, pin.width + 100, 1000};
    layout.reported = {pin.width + 100, std::max(pin.height, 16)};
    return layout;
}

int ListItemHeight(int textHeight)
{
    return textHeight + 8;
}

Size ListIdealSize(const std::vector<Size>& itemTexts)
{
    if (itemTexts.empty())
        return {20, 0};
    int width = 0;
    int height = 0;
    for (const Size& text : itemTexts) {
        width = std::max(width, text.width);
        height += ListItemHeight(text.height);
    }
    if (height > kMaxListHeight) {
        // An item taller than the whole list gets the whole list, which then scrolls.
        const int last = ListItemHeight(itemTexts.back().height);
        // The height is cut to whole rows, judged by the last item. Were the limit 200, rows of 22
        // would give 9 rows and a height of 198.
        height = last > 0 && last <= kMaxListHeight ? last * (kMaxListHeight / last) : kMaxListHeight;
    }
    return {width + 20, height};
}

Rectangle PlaceInsideWorkArea(int x, int y, Size size, const Rectangle& workArea)
{
    Rectangle placed{x, y, size.width, size.height};
    // max lets the top or left edge win when the window is larger than the area. In an area from 0
    // to 1000, x 900 with width 200 moves to 800, and a width of 1200 starts at 0.
    if (placed.Bottom() > workArea.Bottom())
        placed.top = std::max(workArea.top, workArea.Bottom() - size.height);
    if (placed.Right() > workArea.Right())
        placed.left = std::max(workArea.left, workArea.Right() - size.width);
    return placed;
}

Point FrameCornerBelowCaret(Point caret, Point textOffset)
{
    // Subtracting the text's offset within the frame lines the text up with the caret. A caret at
    // 5 with an offset of 12 would give -7, so the left is held at 0.
    return {std::max(0, caret.x - textOffset.x), caret.y + kBelowCaret - textOffset.y};
}

} // namespace typing
