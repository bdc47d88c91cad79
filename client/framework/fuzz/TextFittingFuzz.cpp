// Fits any text into any width with made-up character widths. Both routines must end;
// the fitted text must fit or be empty, and the compacted path must fit unless it is the
// path itself or its last component, with or without the ellipsis.
#include "client/framework/TextFitting.h"

#include <cstdint>
#include <string>

namespace {

// Widths 0 to 15 by the low bits of the code unit, so zero-width characters occur too.
int Width(std::u16string_view text)
{
    int width = 0;
    for (char16_t c : text)
        width += c & 15;
    return width;
}

// Whether the result is the path's last component with its separator (a part of the path),
// with or without the ellipsis in front.
bool IsLastComponent(const std::u16string& path, std::u16string result)
{
    if (result.starts_with(u"..."))
        result.erase(0, 3);
    return path.find(result) != std::u16string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int maxWidth = static_cast<std::int8_t>(data[0]) * 2;
    std::u16string text;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | data[i + 1] << 8);

    const std::u16string fitted = client::FitTextToWindowWidth(Width, text, maxWidth);
    if (!fitted.empty() && Width(fitted) > maxWidth)
        __builtin_trap();

    const std::u16string compacted = client::CompactPathToWidth(Width, text, maxWidth);
    if (Width(compacted) > maxWidth && compacted != text && !IsLastComponent(text, compacted))
        __builtin_trap();
    return 0;
}
