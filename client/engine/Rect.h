// Rectangles as the window system gives them (left, top, right, bottom; signed 32-bit) and
// fitting one into an area.
#pragma once

#include "platform/base/Types.h"

namespace client {

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    bool operator==(const RECT&) const = default;
};

// Moves the rectangle inside the area, shrinking it to the area's size where it is larger:
// it is pushed in from the right and bottom edges first, then from the left and top.
void ClampRectToArea(RECT& rect, LONG areaLeft, LONG areaTop, LONG areaRight, LONG areaBottom);

} // namespace client
