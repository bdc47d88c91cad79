/*
 * Tests the string conversions in their two styles. The lenient functions substitute what they
 * cannot convert and can report this through a flag, while the strict ones throw ConversionError
 * with the position of the first failure. Tables run the same check over several code pages, and
 * messages print the text in hex, as much of it is not printable.
 */
#include "platform/text/Conversion.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>

using text::test::Bytes;
using text::test::Hex;

namespace {

TEST(Conversion, DefaultsToTheAnsiCodePage)
{
    // The second byte of 表 is 0x5C, the code of a backslash in ASCII, so the text also shows that
    // a trail byte is not taken for a character.
    EXPECT_EQ(text::ToUtf16(Bytes({0x95, 0x5C, 0x8E, 0xA6})), u"表示");
    EXPECT_EQ(text::FromUtf16(u"表示"), Bytes({0x95, 0x5C, 0x8E, 0xA6}));
}

TEST(Conversion, ReportsWhetherAnythingWasReplaced)
{
    struct Case {
        UINT codePage;
        std::string bytes;
        bool replaced;
    };
    const Case decodings[] = {
        {CP_SHIFT_JIS, Bytes({0x82, 0xA0}), false},
        {CP_SHIFT_JIS, Bytes({0x82}), true},
        {CP_UTF8, Bytes({0xE3, 0x81, 0x82}), false},
        {CP_UTF8, Bytes({0xE3, 0x81}), true},
    };
    for (const auto& [codePage, bytes, expected] : decodings) {
        // Starts as the opposite of what is expected, so a call that never sets it fails.
        bool replaced = !expected;
        text::ToUtf16(bytes, codePage, &replaced);
        EXPECT_EQ(replaced, expected) << codePage << ": " << Hex(bytes);
    }

    struct EncodeCase {
        UINT codePage;
        std::u16string text;
        bool replaced;
    };
    // The yen sign gets a code by best fit, which does not count as replaced; é has no code even
    // so and does.
    const EncodeCase encodings[] = {
        {CP_SHIFT_JIS, u"あ", false},
        {CP_SHIFT_JIS, u"\u00A5", false},
        {CP_SHIFT_JIS, u"é", true},
        {CP_UTF8, u"\U0001F600", false},
        {CP_UTF8, u"\xD83D", true},
    };
    for (const auto& [codePage, text, expected] : encodings) {
        bool replaced = !expected;
        text::FromUtf16(text, codePage, &replaced);
        EXPECT_EQ(replaced, expected) << codePage << ": " << Hex(text);
    }
}

TEST(Conversion, StrictDecodingReportsTheOffsetOfTheFirstInvalidByte)
{
    struct Case {
        UINT codePage;
        std::string bytes;
        std::size_t offset;
    };
    // The offset is that of the first byte of the bad sequence: in the UTF-8 row a takes one byte
    // and é two, so 0xC0 is at 3.
    const Case cases[] = {
        {CP_SHIFT_JIS, Bytes({'a', 'b', 0x85, 0x40}), 2},
        {CP_EUC_JP, Bytes({0xA4, 0xA2, 0x8E}), 2},
        {CP_ISO2022JP, Bytes({'a', 0x1B, '$', 'A'}), 1},
        {CP_UTF8, Bytes({'a', 0xC3, 0xA9, 0xC0, 0x80}), 3},
    };
    for (const auto& [codePage, bytes, offset] : cases) {
        try {
            text::ToUtf16Strict(bytes, codePage);
            // Reached only when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << Hex(bytes);
        } catch (const text::ConversionError& e) {
            EXPECT_EQ(e.Offset(), offset) << codePage << ": " << Hex(bytes);
        }
    }
}

TEST(Conversion, StrictEncodingRefusesBestFitAndReportsTheOffset)
{
    struct Case {
        UINT codePage;
        std::u16string text;
        std::size_t offset;
    };
    // Offsets count UTF-16 units: あ and a take 0 and 1, so the emoji fails at 2, where its
    // surrogate pair begins. The yen sign, which the lenient conversion accepts, is an error here.
    const Case cases[] = {
        {CP_SHIFT_JIS, u"ab\u00A5", 2},
        {CP_SHIFT_JIS, u"あé", 1},
        {CP_EUC_JP, u"あ\uE000", 1},
        {CP_ISO2022JP, u"あa\U0001F600", 2},
        {CP_WINDOWS_1252, u"é\uFF21", 1},
        {CP_UTF8, u"a\xDC00", 1},
    };
    for (const auto& [codePage, text, offset] : cases) {
        try {
            text::FromUtf16Strict(text, codePage);
            ADD_FAILURE() << "no error for " << Hex(text);
        } catch (const text::ConversionError& e) {
            EXPECT_EQ(e.Offset(), offset) << codePage << ": " << Hex(text);
        }
    }
}

TEST(Conversion, Utf8ShortcutsConvertBothWays)
{
    // These characters take one, two, three and four bytes, which covers each length of UTF-8
    // sequence; the last is also a surrogate pair in UTF-16.
    const std::u16string text = u"aé漢\U0001F600";
    const std::string utf8 = Bytes({'a', 0xC3, 0xA9, 0xE6, 0xBC, 0xA2, 0xF0, 0x9F, 0x98, 0x80});
    EXPECT_EQ(text::ToUtf8(text), utf8);
    EXPECT_EQ(text::FromUtf8(utf8), text);
    EXPECT_EQ(text::ToUtf8(u""), "");
    EXPECT_EQ(text::FromUtf8(""), u"");
}

TEST(Conversion, UnsupportedCodePageThrows)
{
    // 437 is a real code page that the library does not support, and both directions must refuse
    // it even for plain ASCII text.
    EXPECT_THROW(text::ToUtf16("a", 437), std::invalid_argument);
    EXPECT_THROW(text::FromUtf16(u"a", 437), std::invalid_argument);
}

} // namespace
