/*
 * Copies a text character by character into a new string with the other line ends, reporting each
 * insertion or pair removal by its output position, in ascending order; the in-place forms assign
 * that copy back.
 */
#include "common/services/LineEnds.h"

namespace client {

namespace {

// Minus one modulo 2^32, so adding this count in 32 bits takes one off.
constexpr std::uint32_t kOneRemoved = 0xFFFFFFFFu;

} // namespace

std::u16string ConvertLineEndsToCRLF(std::u16string_view text, TextOffsetAdjuster& adjuster)
{
    std::u16string out;
    out.reserve(text.size() * 2);
    for (char16_t c : text) {
        if (c == u'\n') {
            adjuster.AdjustForInsertion(static_cast<std::uint32_t>(out.size()), 1, true);
            out.push_back(u'\r');
        }
        out.push_back(c);
    }
    return out;
}

std::u16string ConvertLineEndsToLF(std::u16string_view text, TextOffsetAdjuster& adjuster)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'\n') {
            // For "a\r\nb" the output holds "a" here, so the report is position 2, minus one: just
            // after the LF about to be pushed.
            adjuster.AdjustForInsertion(static_cast<std::uint32_t>(out.size() + 1), kOneRemoved, false);
            ++i;
        }
        out.push_back(u'\n');
    }
    return out;
}

void ConvertLineEndsToCRLFInPlace(std::u16string* text, TextOffsetAdjuster& adjuster)
{
    if (text != nullptr)
        *text = ConvertLineEndsToCRLF(*text, adjuster);
}

void ConvertLineEndsToLFInPlace(std::u16string* text, TextOffsetAdjuster& adjuster)
{
    if (text != nullptr)
        *text = ConvertLineEndsToLF(*text, adjuster);
}

} // namespace client
