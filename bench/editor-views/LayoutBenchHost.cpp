/*
 * Builds the numbered sentence texts, and gives the layouts under measurement one font and a shown
 * window of fixed size.
 */
#include "bench/editor-views/LayoutBenchHost.h"

namespace editor::bench {

std::u16string Numbered(const char16_t* text, std::size_t number)
{
    // Digits are ASCII, so widening each char yields valid UTF-16: u"Row " with 7 becomes u"Row
    // 7.".
    const std::string digits = std::to_string(number);
    return std::u16string(text) + std::u16string(digits.begin(), digits.end()) + u".";
}

LayoutBenchHost::LayoutBenchHost(TranslatorAssistantDoc& document) : document_(document)
{
    font_.faceName = u"DejaVu Sans";
    font_.height = -16;
    host_.resize(kHostWidth, kHostHeight);
    host_.show();
}

} // namespace editor::bench
