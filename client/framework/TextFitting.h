// Shortening a text or a path with "..." until it fits a width. The width of a text comes
// from a measuring function, so that the rules can be run with any font or with exact
// made-up widths. Characters are removed whole: a surrogate pair is one character.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace client {

// The width of a text in pixels.
using TextMeasure = std::function<int(std::u16string_view)>;

// The text itself when it is not wider than maxWidth; otherwise the text cut into pieces
// after its runs of '/' or '\', an ellipsis put among them, and characters taken one at a
// time from the pieces beside the ellipsis until the text fits (or nothing is left). The
// shortened texts are measured by halving, a few dozen times however long the text: the
// result is the first of them that fits when taking a character away never makes a text
// wider, and always a text that fits or the empty text.
std::u16string FitTextToWindowWidth(const TextMeasure& measure, std::u16string_view text, int maxWidth);

// The path with middle components replaced by "..." so that it fits maxWidth. A path that
// begins with '/' uses '/' as its separator; any other path uses '\', or "//" when it holds
// no '\'. With a single component the path is returned as it is; when not even the last
// component fits beside "...", the result is that component with its separator.
std::u16string CompactPathToWidth(const TextMeasure& measure, std::u16string_view path, int maxWidth);

} // namespace client
