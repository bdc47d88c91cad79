#include "platform/jaen-lib/SjisText.h"

#include "platform/jaen-lib/ErrorCode.h"
#include "platform/jaen-lib/SentenceCutter.h"
#include "platform/text/Conversion.h"
#include "platform/text/ShiftJis.h"
#include "platform/text/Width.h"

#include <gtest/gtest.h>

namespace jaenlib {
namespace {

// ASCII is copied across the edge without the code page's tables: every ASCII character
// must come out as the tables would give it.
TEST(SjisTextTest, EveryAsciiCharacterCrossesAsTheCodePageHasIt)
{
    for (int c = 1; c < 0x80; ++c) {
        const std::string one(1, static_cast<char>(c));
        EXPECT_EQ(Utf8ToSjis(one), text::FromUtf16(text::FromUtf8(one), 932)) << c;
        if (c == '\t' || c == '\r' || c == '\n' || (c >= 0x20 && c != 0x7F)) {
            EXPECT_EQ(SjisToUtf8(one), text::ToUtf8(text::ToUtf16Strict(one, 932))) << c;
        }
    }
}

// Each character's bytes are worked out once and kept: every character of the BMP, alone
// and among others, must cross as the code page's converter takes a whole text.
TEST(SjisTextTest, EveryCharacterCrossesAsTheConverterTakesAWholeText)
{
    std::u16string all;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFDD0 || c == 0xFDD1)
            continue;
        const std::u16string one(1, static_cast<char16_t>(c));
        const std::string utf8 = text::ToUtf8(one);
        ASSERT_EQ(Utf8ToSjis(utf8), text::FromUtf16(one, 932)) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(ToFullWidthText(utf8), text::ToUtf8(text::ToFullWidth(one, text::WidthClasses::All)))
            << std::hex << static_cast<unsigned>(c);
        all += one;
        all += u'a';
    }
    EXPECT_EQ(Utf8ToSjis(text::ToUtf8(all)), text::FromUtf16(all, 932));
}

// Every byte and pair the code page decodes crosses as its converter has it; the others are
// refused, the first time and again once their neighbours are known.
TEST(SjisTextTest, EveryCodeCrossesAsTheConverterHasItOrIsRefused)
{
    for (int round = 0; round < 2; ++round) {
        for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
            if (code >= 0x100 && !text::IsSjisLeadByte(static_cast<BYTE>(code >> 8)))
                continue;
            std::string sjis;
            if (code >= 0x100)
                sjis += static_cast<char>(code >> 8);
            sjis += static_cast<char>(code & 0xFF);
            if (sjis.back() == '\0' || sjis == "\x81\xB2" || sjis == "\x81\xB3")
                continue;
            std::string expected;
            bool valid = true;
            try {
                expected = text::ToUtf8(text::ToUtf16Strict(sjis, 932));
            } catch (const text::ConversionError&) {
                valid = false;
            }
            const unsigned char lead = static_cast<unsigned char>(sjis[0]);
            if (sjis.size() == 1 && (lead == 0x80 || lead == 0xA0 || lead >= 0xFD))
                valid = false;
            if (valid) {
                ASSERT_EQ(SjisToUtf8(sjis), expected) << std::hex << code;
                continue;
            }
            try {
                SjisToUtf8(sjis);
                ADD_FAILURE() << "accepted " << std::hex << code;
            } catch (const LibraryError& e) {
                ASSERT_EQ(e.Code(), kInvalidText) << std::hex << code;
            }
        }
    }
}

// Text that is no valid UTF-8 crosses as the platform's converters take it.
TEST(SjisTextTest, InvalidUtf8CrossesAsTheConvertersTakeIt)
{
    for (std::string_view utf8 : {std::string_view("a\x80" "b"), std::string_view("\xE3\x81"), std::string_view("\xC0\xAF"),
                                  std::string_view("\xE0\x80\xAF"), std::string_view("\xED\xA0\x80"), std::string_view("犬\xFF"),
                                  std::string_view("\xF0\x9F\x98\x80犬"), std::string_view("\xE3\x81\x82\xE3")}) {
        const std::u16string utf16 = text::FromUtf8(utf8);
        EXPECT_EQ(Utf8ToSjis(utf8), text::FromUtf16(utf16, 932)) << utf8;
        EXPECT_EQ(ToFullWidthText(utf8), text::ToUtf8(text::ToFullWidth(utf16, text::WidthClasses::All))) << utf8;
    }
}

TEST(SjisTextTest, FullWidthFormsOfAsciiAndHalfWidthKatakana)
{
    struct Case {
        std::string_view text, full;
    };
    for (const Case& c : {Case{"", ""}, Case{"A b~!", "Ａ\u3000ｂ～！"}, Case{"\t犬\r\n", "\t犬\r\n"},
                          Case{"ｶﾞｯｺｳ", "ガッコウ"}, Case{"ﾊﾟﾝ1個", "パン１個"}, Case{"ｱﾞ", "ア゛"}}) {
        EXPECT_EQ(ToFullWidthText(c.text), c.full) << c.text;
    }
}

TEST(SjisTextTest, TextsCrossBothWays)
{
    struct Case {
        std::string utf8;
        std::string sjis;
    };
    const std::string open(kProtectOpen), close(kProtectClose);
    for (const Case& c : {Case{"", ""}, Case{"I read a book.", "I read a book."},
                          Case{"犬が走る", "\x8C\xA2\x82\xAA\x91\x96\x82\xE9"},
                          Case{"a犬b", "a\x8C\xA2" "b"},
                          Case{open + "Tom" + close + "が", "\x81\xB2Tom\x81\xB3\x82\xAA"},
                          Case{"犬" + open + close, "\x8C\xA2\x81\xB2\x81\xB3"},
                          Case{"\xEF\xBC\xA1", "\x82\x60"}}) { // a full-width A, which starts with EF as a marker does
        EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis) << c.utf8;
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.utf8;
    }
}

TEST(SjisTextTest, BytesThatAreNoTextAreRefused)
{
    for (std::string_view sjis : {std::string_view("a\x01" "b"), std::string_view("\x7F"), std::string_view("ab\x80"),
                                  std::string_view("\xA0"), std::string_view("\xFD"), std::string_view("\x82")}) {
        try {
            SjisToUtf8(sjis);
            ADD_FAILURE() << "accepted";
        } catch (const LibraryError& e) {
            EXPECT_EQ(e.Code(), kInvalidText);
        }
    }
}

TEST(SjisTextTest, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToSjis("a\xF0\x9F\x98\x80" "b"), "a?b"); // an emoji
}

} // namespace
} // namespace jaenlib
