#include "client/engine/Rect.h"

#include <algorithm>

namespace client {

void ClampRectToArea(RECT& rect, LONG areaLeft, LONG areaTop, LONG areaRight, LONG areaBottom)
{
    const LONG width = std::min(rect.right - rect.left, areaRight - areaLeft);
    const LONG height = std::min(rect.bottom - rect.top, areaBottom - areaTop);
    LONG left = std::max(rect.left, areaLeft);
    LONG top = std::max(rect.top, areaTop);
    if (left + width > areaRight)
        left = areaRight - width;
    if (top + height > areaBottom)
        top = areaBottom - height;
    rect = {left, top, left + width, top + height};
}

} // namespace client
