/*
 * Checks the three ISO-2022-JP code pages, which differ in how they write half-width katakana: as
 * full-width katakana, after an escape sequence, or between SO and SI. One table of text and bytes
 * drives both directions: each row is written with its own code page, then read with all three.
 * Further tables cover input that the writers do not produce, and malformed input. The encoding is
 * stateful, so the expected bytes depend on the character set in force as well as on the
 * character.
 */
#include "platform/base/HResult.h"
#include "platform/base/LastError.h"
#include "platform/text/CodePage.h"
#include "platform/text/Conversion.h"
#include "platform/text/Width.h"
#include "platform/text/test/TextTestSupport.h"

#include <gtest/gtest.h>

using text::test::Hex;

namespace {

// Escape sequences and shifts, spelled out so the expected bytes read as they are written.
const std::string ESC_B = "\x1B(B";
// The sequences must stay above the tables that join them, because namespace-scope strings in one
// source file are initialized in order of definition.
const std::string ESC_J = "\x1B(J";
const std::string ESC_I = "\x1B(I";
const std::string ESC_DOLLAR_AT = "\x1B$@";
const std::string ESC_DOLLAR_B = "\x1B$B";
const std::string ESC_DOLLAR_PAREN_D = "\x1B$(D";
// SO and SI switch to half-width katakana and back without cancelling the set chosen by an escape:
// after ESC $ B, the bytes SO 1 SI $" read as ｱあ.
const std::string SO = "\x0E";
const std::string SI = "\x0F";

constexpr UINT kIso2022CodePages[] = {CP_ISO2022JP, CP_ISO2022JP_ESC_KANA, CP_ISO2022JP_SO_SI};

struct Encoding {
    UINT codePage;
    std::u16string text;
    std::string bytes;
};

// あ is JIS X 0208 0x2422, ア 0x2522, ガ 0x252C, パ 0x2551, ゛ 0x212B; ｱ is JIS X 0201 0x31.
const Encoding kEncodings[] = {
    {CP_ISO2022JP, u"abc", "abc"},
    {CP_ISO2022JP, u"aあb", "a" + ESC_DOLLAR_B + "$\"" + ESC_B + "b"},
    {CP_ISO2022JP, u"あ", ESC_DOLLAR_B + "$\"" + ESC_B},
    {CP_ISO2022JP, u"あ\r\n", ESC_DOLLAR_B + "$\"" + ESC_B + "\r\n"},
    {CP_ISO2022JP, u"ｱｶﾞﾊﾟ", ESC_DOLLAR_B + "%\"%,%Q" + ESC_B},
    {CP_ISO2022JP, u"ﾞ", ESC_DOLLAR_B + "!+" + ESC_B},
    {CP_ISO2022JP_ESC_KANA, u"ｱ", ESC_I + "1" + ESC_B},
    {CP_ISO2022JP_ESC_KANA, u"あｱa", ESC_DOLLAR_B + "$\"" + ESC_I + "1" + ESC_B + "a"},
    {CP_ISO2022JP_ESC_KANA, u"ｶﾞ", ESC_I + "6^" + ESC_B},
    {CP_ISO2022JP_SO_SI, u"ｱ", SO + "1" + SI},
    {CP_ISO2022JP_SO_SI, u"aｱｱb", "a" + SO + "11" + SI + "b"},
    {CP_ISO2022JP_SO_SI, u"あｱa", ESC_DOLLAR_B + "$\"" + SO + "1" + SI + ESC_B + "a"},
    {CP_ISO2022JP_SO_SI, u"あｱ", ESC_DOLLAR_B + "$\"" + SO + "1" + SI + ESC_B},
};

// For aあb the writer emits a, ESC $ B, the pair 24 22 (shown as $ and "), ESC ( B and b. Text that
// ends in あ still gets the closing ESC ( B.
TEST(Iso2022JpCodePage, WritesEachCharacterSetAfterItsEscapeAndEndsInAscii)
{
    for (const auto& [codePage, text, bytes] : kEncodings)
        EXPECT_EQ(text::FromUtf16Strict(text, codePage), bytes) << codePage << ": " << Hex(text);
}

TEST(Iso2022JpCodePage, EveryVariantReadsWhatAnyVariantWrites)
{
    for (const auto& [codePage, text, bytes] : kEncodings) {
        // CP_ISO2022JP loses the half-width form when it writes: the five units ｱｶﾞﾊﾟ become the
        // three pairs of アガパ. Only the full-width text can then be expected back, whichever code
        // page reads it.
        const std::u16string expected =
            codePage == CP_ISO2022JP ? text::ToFullWidth(text, text::WidthClasses::Katakana) : text;
        for (UINT reader : kIso2022CodePages)
            EXPECT_EQ(text::ToUtf16Strict(bytes, reader), expected) << reader << ": " << Hex(bytes);
    }
}

struct Decoding {
    std::string bytes;
    std::u16string text;
};

TEST(Iso2022JpCodePage, DecodesEveryDesignationAndShift)
{
    // Input need not end in ASCII, and a space between two pairs leaves the double-byte set in
    // force. The pair 0! is 30 21, the JIS X 0212 cell that EUC-JP writes as 8F B0 A1. A bare B1
    // reads as katakana without any escape.
    const Decoding cases[] = {
        {ESC_DOLLAR_B + "$\"" + ESC_B + "a", u"あa"},
        {ESC_DOLLAR_AT + "$\"", u"あ"},
        {ESC_DOLLAR_B + "$\" $\"", u"あ あ"},
        {ESC_J + "A", u"A"},
        {ESC_I + "1_", u"ｱﾟ"},
        {SO + "1" + SI + "1", u"ｱ1"},
        {ESC_DOLLAR_B + SO + "1" + SI + "$\"", u"ｱあ"},
        {ESC_DOLLAR_PAREN_D + "0!" + ESC_B, u"\u4E02"},
        {ESC_DOLLAR_B + "-!-5", u"①Ⅰ"},
        {"\xB1", u"ｱ"},
    };
    for (UINT codePage : kIso2022CodePages) {
        for (const auto& [bytes, text] : cases)
            EXPECT_EQ(text::ToUtf16Strict(bytes, codePage), text) << codePage << ": " << Hex(bytes);
    }
}

TEST(Iso2022JpCodePage, InvalidBytesBecomeKatakanaMiddleDotOrFailWithTheFailFlag)
{
    // An unknown escape costs only its ESC byte, so $A survives as text. The unassigned pair )!
    // gives one dot, while $ followed by 0x80 gives two, as 0x80 cannot complete a pair. The
    // katakana set ends at 0x5F, so 0x60 is invalid there.
    const Decoding cases[] = {
        {"\x1B$A", u"\u30FB$A"},
        {ESC_DOLLAR_B + "$", u"\u30FB"},
        {ESC_DOLLAR_B + ")!", u"\u30FB"},
        {ESC_DOLLAR_B + "$\x80", u"\u30FB\u30FB"},
        {ESC_I + "`", u"\u30FB"},
    };
    for (UINT codePage : kIso2022CodePages) {
        for (const auto& [bytes, text] : cases) {
            EXPECT_EQ(text::ToUtf16(bytes, codePage), text) << codePage << ": " << Hex(bytes);
            char16_t out[8];
            SetLastError(ERROR_SUCCESS);
            EXPECT_EQ(MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                          static_cast<int>(bytes.size()), out, 8),
                      0);
            EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << Hex(bytes);
        }
    }
}

TEST(Iso2022JpCodePage, CharactersWithoutMappingBecomeTheDefaultCharInAscii)
{
    char out[16];
    BOOL usedDefault = FALSE;
    const std::u16string text = u"あé";
    const int n = WideCharToMultiByte(CP_ISO2022JP, 0, text.data(), static_cast<int>(text.size()), out,
                                      sizeof out, nullptr, &usedDefault);
    // The return to ASCII must come before the question mark; inside the double-byte set a reader
    // would take 3F as half of a pair.
    EXPECT_EQ(std::string(out, n), ESC_DOLLAR_B + "$\"" + ESC_B + "?");
    EXPECT_EQ(usedDefault, TRUE);
}

} // namespace
