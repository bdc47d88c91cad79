#include "platform/jaen-lib/SjisText.h"

#include "platform/jaen-lib/ErrorCode.h"
#include "platform/jaen-lib/SentenceCutter.h"
#include "platform/text/Conversion.h"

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
