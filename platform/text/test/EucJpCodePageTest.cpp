/*
 * Checks EUC-JP in both directions through the text:: conversions, and its failures through
 * MultiByteToWideChar as well. Fixed tables pin chosen characters, Shift_JIS serves as a second
 * source for the same JIS cells, and a sweep over the 16-bit units looks for encodings that do not
 * read back. Reading accepts more than writing: JIS X 0212 decodes, yet encodes as the default
 * character. The tests share constant tables only, so their order does not matter.
 */
#include "platform/base/HResult.h"
#include "platform/base/LastError.h"
#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>

using text::test::Bytes;
using text::test::Hex;

namespace {

constexpr UINT kEucCodePages[] = {CP_EUC_JP, CP_EUC_JP_MLANG};

struct Mapping {
    std::string bytes;
    std::u16string text;
};

const Mapping kRoundTrips[] = {
    {"a\\~", u"a\\~"},
    {Bytes({0xA4, 0xA2}), u"あ"},
    {Bytes({0xB4, 0xC1, 0xBB, 0xFA}), u"漢字"},
    {Bytes({0xA2, 0xE2}), u"≒"},
    {Bytes({0xA2, 0xCC}), u"\uFFE2"},
    {Bytes({0x8E, 0xB1, 0x8E, 0xDF}), u"ｱﾟ"},
    // NEC row 13 (JIS row 0x2D).
    {Bytes({0xAD, 0xA1, 0xAD, 0xB5}), u"①Ⅰ"},
    // IBM extensions, written in their NEC-selected rows 89–92.
    {Bytes({0xF9, 0xA1, 0xFC, 0xF1}), u"纊ⅰ"},
};

TEST(EucJpCodePage, MapsCharactersBothWays)
{
    for (UINT codePage : kEucCodePages) {
        for (const auto& [bytes, text] : kRoundTrips) {
            EXPECT_EQ(text::ToUtf16(bytes, codePage), text) << codePage << ": " << Hex(bytes);
            EXPECT_EQ(text::FromUtf16Strict(text, codePage), bytes) << codePage << ": " << Hex(text);
        }
    }
}

// A cell's EUC bytes are 0xA0 plus row and 0xA0 plus cell, so 13-80 is AD F0. Shift_JIS packs two
// rows under one lead byte and has 87 90 for the same cell.
TEST(EucJpCodePage, DecodesJisX0208AsShiftJisDoes)
{
    // Row/cell 4-2 (あ), 13-80 (NEC ≒, a duplicate of 2-66) and 89-1 (NEC-selected 纊).
    const std::pair<std::string, std::string> sameCharacter[] = {
        {Bytes({0x82, 0xA0}), Bytes({0xA4, 0xA2})},
        {Bytes({0x87, 0x90}), Bytes({0xAD, 0xF0})},
        {Bytes({0xED, 0x40}), Bytes({0xF9, 0xA1})},
    };
    for (const auto& [sjis, euc] : sameCharacter) {
        const std::u16string text = text::ToUtf16Strict(sjis, CP_SHIFT_JIS);
        EXPECT_EQ(text::ToUtf16Strict(euc, CP_EUC_JP), text) << Hex(euc);
    }
}

TEST(EucJpCodePage, ReadsJisX0212ButNeverWritesIt)
{
    // 0x8F announces a three-byte JIS X 0212 character; B0 A1 is then row 16, cell 1.
    const std::string bytes = Bytes({0x8F, 0xB0, 0xA1});
    EXPECT_EQ(text::ToUtf16(bytes, CP_EUC_JP), u"\u4E02");
    bool replaced = false;
    EXPECT_EQ(text::FromUtf16(u"\u4E02", CP_EUC_JP, &replaced), "?");
    EXPECT_TRUE(replaced);
}

TEST(EucJpCodePage, CharactersOutsideJisX0208BecomeTheDefaultChar)
{
    const std::u16string cases[] = {u"\uE000", u"\u0080", u"\uF8F0", u"é"};
    for (const auto& text : cases) {
        bool replaced = false;
        EXPECT_EQ(text::FromUtf16(text, CP_EUC_JP, &replaced), "?") << Hex(text);
        EXPECT_TRUE(replaced) << Hex(text);
    }
}

TEST(EucJpCodePage, InvalidBytesBecomeKatakanaMiddleDotOrFailWithTheFailFlag)
{
    // A byte that cannot continue a character is kept and read afresh, so 8E 41 gives a dot and A.
    // A well-formed pair without a character, A9 A1, is consumed whole and gives one dot.
    const Mapping cases[] = {
        {Bytes({0x8E, 0x41}), u"\u30FBA"},
        {Bytes({0x8E}), u"\u30FB"},
        {Bytes({'a', 0xA4}), u"a\u30FB"},
        {Bytes({0xA4, 0x41}), u"\u30FBA"},
        {Bytes({0xA9, 0xA1}), u"\u30FB"},
        {Bytes({0x80, 0xFF}), u"\u30FB\u30FB"},
        {Bytes({0x8F, 0xB0, 0x41}), u"\u30FBA"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(text::ToUtf16(bytes, CP_EUC_JP), text) << Hex(bytes);
        char16_t out[8];
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(MultiByteToWideChar(CP_EUC_JP, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), out, 8),
                  0);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << Hex(bytes);
    }
}

TEST(EucJpCodePage, EveryExactMappingRoundTrips)
{
    int mapped = 0;
    // The counter is wider than char16_t, which would wrap to 0 after 0xFFFF and never end the
    // loop.
    for (char32_t c = 0; c < 0x10000; ++c) {
        const std::u16string text(1, static_cast<char16_t>(c));
        std::string bytes;
        try {
            bytes = text::FromUtf16Strict(text, CP_EUC_JP);
        } catch (const text::ConversionError&) {
            continue;
        }
        ++mapped;
        EXPECT_EQ(text::ToUtf16Strict(bytes, CP_EUC_JP), text) << Hex(text);
    }
    // Without a lower bound the sweep would also pass if the encoder threw for every character.
    EXPECT_GT(mapped, 7000);
}

} // namespace
