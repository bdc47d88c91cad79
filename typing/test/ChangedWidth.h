// How wide the part of a window's picture is that changed between two grabs: the screen
// tests tell typed text and a selected line from a blinking caret by it.
#pragma once

#include <QImage>

#include <algorithm>

namespace typing::testing {

// The width of what differs between two pictures of one window; all of it when their sizes
// differ.
inline int ChangedWidth(const QImage& before, const QImage& after)
{
    if (before.size() != after.size())
        return std::max(before.width(), after.width());
    int left = after.width();
    int right = -1;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

} // namespace typing::testing
