#include "engine/enja/core/shared/NarrowOffsets.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

// Texts with every kind of character the conversions treat apart: ASCII, double-byte and
// half-width kana, a character code page 932 writes by best fit, one it cannot write, a
// surrogate pair and lone surrogates.
const std::u16string kWideTexts[] = {
    u"",
    u"The girl reads.",
    u"\u5F7C\u5973\u306F\u8AAD\u3080",
    u"\uFF76\uFF85 kana",
    u"caf\u00E9 \u0416",
    u"a\U0001F600b\U0001F600",
    u"x\xD800y\xDC00",
    u"\xD83D",
    u"\u3000 \uFF21\uFF22",
};

// The tables answer, at every offset, what converting the text up to there measures.
TEST(NarrowOffsets, BytesBeforeEveryUnitAreThoseOfTheEncodedPrefix)
{
    for (const std::u16string& wide : kWideTexts) {
        const std::string narrow = text::FromUtf16(wide, CP_SHIFT_JIS);
        const std::vector<std::uint32_t> bytes = NarrowBytesBefore(wide, narrow);
        ASSERT_EQ(bytes.size(), wide.size() + 1);
        for (std::size_t i = 0; i <= wide.size(); ++i)
            EXPECT_EQ(bytes[i], text::FromUtf16(wide.substr(0, i), CP_SHIFT_JIS).size()) << text::ToUtf8(wide) << " " << i;
    }
}

TEST(NarrowOffsets, UnitsBeforeEveryByteAreThoseOfTheDecodedPrefix)
{
    std::vector<std::string> narrowTexts;
    for (const std::u16string& wide : kWideTexts)
        narrowTexts.push_back(text::FromUtf16(wide, CP_SHIFT_JIS));
    // Bytes the encoder never writes: a lone lead byte inside and at the end, a lead byte
    // before a byte that cannot end its character, and a pair the code page leaves unmapped.
    narrowTexts.insert(narrowTexts.end(), {"ka\x93", "\x93x\x82", "\x81\x20z", "\x85\x40\x82\xA0"});
    for (const std::string& narrow : narrowTexts) {
        const std::vector<std::uint32_t> units = Utf16UnitsBefore(narrow);
        ASSERT_EQ(units.size(), narrow.size() + 1);
        for (std::size_t i = 0; i <= narrow.size(); ++i)
            EXPECT_EQ(units[i], text::ToUtf16(narrow.substr(0, i), CP_SHIFT_JIS).size()) << narrow << " " << i;
    }
}

} // namespace
} // namespace enja
