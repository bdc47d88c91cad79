/*
 * Checks the mapping between half-width and full-width forms, limited to the chosen classes. One
 * table is read in both directions, so each row must be reversible. Composition is the difficult
 * part: a half-width kana and its sound mark are two units but may form one full-width character.
 * ICU's NFKC normalization provides an independent check for single katakana.
 */
#include "platform/text/Width.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

using text::WidthClasses;
using text::test::Hex;

namespace {

// A row may have equal sides, which shows that text outside the chosen class is left alone. ｱﾞ has
// no composed form, so its mark becomes a separate ゛, while ｶﾞ becomes the single ガ.
struct WidthCase {
    WidthClasses which;
    std::u16string half;
    std::u16string full;
};

// Pairs that map into each other in both directions.
const WidthCase kPairs[] = {
    {WidthClasses::Katakana, u"ｱｲｳｴｵ", u"アイウエオ"},
    {WidthClasses::Katakana, u"ｶﾞｷﾞｸﾞｹﾞｺﾞﾀﾞﾂﾞﾄﾞ", u"ガギグゲゴダヅド"},
    {WidthClasses::Katakana, u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾊﾞ", u"パピプペポバ"},
    {WidthClasses::Katakana, u"ｳﾞ", u"ヴ"},
    {WidthClasses::Katakana, u"ｧｯｬｮｦﾝ", u"ァッャョヲン"},
    {WidthClasses::Katakana, u"｡｢｣､･ｰ", u"。「」、・ー"},
    {WidthClasses::Katakana, u"ﾞﾟ", u"゛゜"},
    {WidthClasses::Katakana, u"ｱﾞ", u"ア゛"},
    {WidthClasses::Katakana, u"ｶﾟ", u"カ゜"},
    {WidthClasses::Katakana, u"Aあ漢1", u"Aあ漢1"},
    {WidthClasses::Ascii, u"Az09!~", u"Ａｚ０９！～"},
    {WidthClasses::Ascii, u"a b", u"ａ\u3000ｂ"},
    {WidthClasses::Ascii, u"ｱ", u"ｱ"},
    {WidthClasses::All, u"ｶﾞ A", u"ガ\u3000Ａ"},
    {WidthClasses::All, u"ひらがな", u"ひらがな"},
};

TEST(Width, ToFullWidthMapsTheChosenClasses)
{
    for (const auto& [which, half, full] : kPairs)
        EXPECT_EQ(text::ToFullWidth(half, which), full) << Hex(half);
}

TEST(Width, ToHalfWidthMapsTheChosenClasses)
{
    for (const auto& [which, half, full] : kPairs)
        EXPECT_EQ(text::ToHalfWidth(full, which), half) << Hex(full);
}

TEST(Width, KatakanaWithoutHalfWidthFormsStayFullWidth)
{
    // These kana have no half-width counterpart and must not turn into a similar one, such as ｶ
    // for ヵ.
    EXPECT_EQ(text::ToHalfWidth(u"ヵヶヮヰヱ", WidthClasses::All), u"ヵヶヮヰヱ");
    EXPECT_EQ(text::ToHalfWidth(u"ｶ", WidthClasses::All), u"ｶ");
}

TEST(Width, HalfWidthKatakanaAgreeWithCompatibilityNormalization)
{
    // NFKC maps each half-width katakana to its full-width form; the sound marks are the
    // exception, as NFKC gives the combining marks where the width mapping gives ゛ and ゜.
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Stops at U+FF9D because the two sound marks follow at U+FF9E and U+FF9F.
    for (char16_t c = u'\uFF61'; c <= u'\uFF9D'; ++c) {
        const icu::UnicodeString normalized = nfkc->normalize(icu::UnicodeString(c), status);
        // The length is passed because the buffer need not end in a NUL.
        const std::u16string expected(normalized.getBuffer(), static_cast<std::size_t>(normalized.length()));
        EXPECT_EQ(text::ToFullWidth(std::u16string(1, c), WidthClasses::Katakana), expected) << Hex(expected);
    }
}

TEST(Width, FullWidthAtReportsTheUnitsOfAComposedKana)
{
    const std::u16string s = u"ｶﾞｶA";
    const text::WidthStep voiced = text::FullWidthAt(s, 0, WidthClasses::Katakana);
    EXPECT_EQ(voiced.character, u'ガ');
    EXPECT_EQ(voiced.units, 2u);
    // The first step consumed two units, so the next character starts at index 2. There ｶ is
    // followed by A, not by a sound mark, and takes one unit.
    const text::WidthStep plain = text::FullWidthAt(s, 2, WidthClasses::Katakana);
    EXPECT_EQ(plain.character, u'カ');
    EXPECT_EQ(plain.units, 1u);
}

} // namespace
