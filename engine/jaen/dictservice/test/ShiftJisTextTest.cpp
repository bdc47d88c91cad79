/*
 * Pins down how ShiftJisText sees a UTF-16 string as Shift-JIS bytes: which kinds of character it
 * holds, how long its words are in bytes, and which code a character has. Each test builds its
 * inputs in place and shares nothing with the others.
 */
#include "engine/jaen/dictservice/ShiftJisText.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace jaen {
namespace {

TEST(ShiftJisTextTest, ClassesEachByteBySingleLeadAndTrail)
{
    // The three flags are independent. A half-width katakana is one byte, so it sets `single` as
    // well, and "猫ｱ" sets all three; the empty text sets none.
    const struct {
        std::u16string text;
        bool single, doubleByte, halfWidthKatakana;
    } cases[] = {
        {u"", false, false, false},
        {u"abc", true, false, false},
        {u"ねこ", false, true, false},
        // The trail byte of "ソ" is 0x5C, of "ア" 0x41: neither counts as a single byte.
        {u"ソア", false, true, false},
        {u"ｱ", true, false, true},
        {u"猫ｱ", true, true, true},
        {u"Ａ１", false, true, false},
        {u"a猫", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.text));
        const ShiftJisText text(c.text);
        EXPECT_EQ(text.HasSingleByteCharacter(), c.single);
        EXPECT_EQ(text.HasDoubleByteCharacter(), c.doubleByte);
        EXPECT_EQ(text.HasHalfWidthKatakana(), c.halfWidthKatakana);
    }
}

TEST(ShiftJisTextTest, WordsAreCountedInBytesBetweenBlanks)
{
    // The limit itself is allowed: 39 bytes pass and 40 do not. A blank starts a new count, so two
    // words of 39 pass together, while 20 kanji make one word of 40 bytes.
    EXPECT_FALSE(ShiftJisText(std::u16string(39, u'a')).HasWordLongerThan(39));
    EXPECT_TRUE(ShiftJisText(std::u16string(40, u'a')).HasWordLongerThan(39));
    EXPECT_FALSE(ShiftJisText(std::u16string(39, u'a') + u" " + std::u16string(39, u'b')).HasWordLongerThan(39));
    EXPECT_TRUE(ShiftJisText(std::u16string(20, u'猫')).HasWordLongerThan(39));
}

TEST(ShiftJisTextTest, CodesOfKanaLettersAndDigits)
{
    // A double-byte code has its lead byte in the high half, and a single-byte one stays below
    // 0x100, as 0x61 for "a" does.
    const struct {
        char16_t character;
        std::uint16_t code;
    } cases[] = {{u'ぁ', 0x829F}, {u'ん', 0x82F1}, {u'ァ', 0x8340}, {u'ヶ', 0x8396}, {u'０', 0x824F},
                 {u'Ａ', 0x8260}, {u'ｚ', 0x829A}, {u'a', 0x61},   {u'ｱ', 0xB1}};
    for (const auto& c : cases)
        EXPECT_EQ(ShiftJisText::CodeOf(c.character), c.code) << std::hex << c.code;
}

} // namespace
} // namespace jaen
