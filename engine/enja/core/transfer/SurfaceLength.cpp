/*
 * Measures a stored translation by turning it into kana, adjusting the width and turning the
 * result back into romanised text, whose bytes are counted. A translation that begins with the
 * surface marker first has the English word put in by SurfaceFormText.
 */
#include "engine/enja/core/transfer/SurfaceLength.h"

#include "engine/enja/core/transfer/InflectedFormText.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace enja {

namespace {

constexpr std::size_t kLongestLength = 0xFFFE;

bool IsAscii(std::string_view text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text in the width the mode asks for; unchanged with mode 0 or when nothing changes.
std::string WithWidth(std::string text, int widthMode)
{
    if (widthMode == 0)
        return text;
    std::u16string wide = text::ToUtf16(text, CP_SHIFT_JIS);
    if (!WidthConvert(widthMode, wide))
        return text;
    return text::FromUtf16(wide, CP_SHIFT_JIS);
}

} // namespace

std::string SurfaceFormText(std::string_view storedText, std::string_view englishWord)
{
    std::string_view rest = storedText;
    if (rest.starts_with(kUseSurfaceForm))
        rest.remove_prefix(kUseSurfaceForm.size());
    std::string text = "{" + std::string(englishWord);
    // The word "Web" with the rest "-wo" gives "{Web }-wo", and with no rest "{Web}".
    if (IsAscii(englishWord) && !rest.empty())
        text += ' ';
    return text + "}" + std::string(rest);
}

WORD TranslationSurfaceLength(std::string_view storedText, std::string_view englishWord, int widthMode)
{
    const std::string text =
        storedText.starts_with(kUseSurfaceForm) ? SurfaceFormText(storedText, englishWord) : std::string(storedText);
    const std::string kana = WithWidth(RomajiToKanaText(text, true), widthMode);
    // The limit must come before the cast: 70000 bytes give 65534, where the cast alone would wrap
    // to 4464.
    return static_cast<WORD>(std::min(KanaToRomaji(kana, true).text.size(), kLongestLength));
}

} // namespace enja
