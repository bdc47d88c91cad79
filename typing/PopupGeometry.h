// The pop-up's sizes and places as rules over plain numbers: the edit area fitted to its
// text, the frame's size limits around it, the icon bar's layout, the list of alternatives'
// ideal size and its place inside the work area, and the stored place fitted into it.
#pragma once

#include <functional>
#include <vector>

namespace typing {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rectangle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

// What wrapping the text at one width gives: its rows, the right edge of its last
// character (-1 for an empty text) and the height of all rows.
struct WrappedText {
    int rows = 0;
    int lastCharacterRight = 0;
    int height = 0;
};

inline constexpr int kWrapWidth = 400;
inline constexpr int kMinTextWidth = 40;
inline constexpr int kMinTextHeight = 16;
inline constexpr int kMaxTextHeight = 640;
inline constexpr int kTextWidthSlack = 50;

// The edit area's wanted size: wrapped at 400, an empty text wants 40, one row wants its last character's right
// edge plus 50 (40 to 400), more rows want 400; the height of all rows at that width, 16 to
// 640.
Size FitTextSize(const std::function<WrappedText(int width)>& wrapAt);

// The frame's tracking limits for the extra width and height `frame` it adds around the
// edit area.
struct SizeLimits {
    Size minimum;
    Size maximum;
};
SizeLimits PopupSizeLimits(Size frame);
// The frame's extra size before the edit view exists.
inline constexpr Size kFrameBeforeEditView{68, 10};

// The icon bar's buttons for a push-pin bitmap of `pin` size, and the bar's own extent.
struct IconBarLayout {
    Rectangle pushPin;
    Rectangle languagePair;
    Rectangle style;
    Rectangle bar;
    // Width and height the layout reports to the view.
    Size reported;
};
IconBarLayout LayoutIconBar(Size pin);

// The list's ideal size from its items' wrapped text sizes: the widest text plus 20, the
// items' heights (text + 8) summed, cut when over 300 to a whole number of the last item's
// heights (the whole 300 when the last item alone is taller).
inline constexpr int kMaxListHeight = 300;
Size ListIdealSize(const std::vector<Size>& itemTexts);
// The height of an item whose wrapped text is `textHeight` high.
int ListItemHeight(int textHeight);

// The list's frame at (x, y) moved up so that it ends at the work area's bottom, never
// above its top, and left so that it ends at its right edge, never past its left.
Rectangle PlaceInsideWorkArea(int x, int y, Size size, const Rectangle& workArea);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// How far below the caret point the pop-up's text line starts.
inline constexpr int kBelowCaret = 18;
// The frame's top-left corner that puts the start of the edit view's first text line
// `kBelowCaret` pixels below `caret` and at its x, for a text line that starts at
// `textOffset` from the frame's outer top-left corner (its border and caption, the edit
// view's place in the client area and the text's inset); never at a negative x.
Point FrameCornerBelowCaret(Point caret, Point textOffset);

} // namespace typing
