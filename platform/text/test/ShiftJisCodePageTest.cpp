/*
 * Checks the Shift_JIS code page as Windows defines it, with its NEC, IBM and user-defined
 * characters. The tables separate four relations between bytes and characters: exact in both
 * directions, duplicate codes that only decode, best fits that only encode, and no mapping at all.
 * The text:: functions cover ordinary and strict conversion, and the Windows calls cover flags,
 * default characters and error codes. A final sweep over the 16-bit units ties the strict encoder
 * to the strict decoder.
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

struct Mapping {
    std::string bytes;
    std::u16string text;
};

// Characters that code page 932 maps both ways.
const Mapping kRoundTrips[] = {
    {"A~\\", u"A~\\"},
    {Bytes({0x1A, 0x1C, 0x7F}), u"\u001A\u001C\u007F"},
    {Bytes({0x82, 0xA0}), u"あ"},
    {Bytes({0x95, 0x5C}), u"表"},
    {Bytes({0x83, 0x5C}), u"ソ"},
    {Bytes({0x8A, 0xBF, 0x8E, 0x9A}), u"漢字"},
    {Bytes({0xB1, 0xDF}), u"ｱﾟ"},
    {Bytes({0x81, 0x60, 0x81, 0x5C, 0x81, 0x7C, 0x81, 0x61}), u"\uFF5E\u2015\uFF0D\u2225"},
    {Bytes({0x81, 0xCA}), u"\uFFE2"},
    // NEC row 13.
    {Bytes({0x87, 0x40, 0x87, 0x54}), u"①Ⅰ"},
    // IBM extensions.
    {Bytes({0xFA, 0x40, 0xFA, 0x5C}), u"ⅰ纊"},
    // User-defined area.
    {Bytes({0xF0, 0x40, 0xF9, 0xFC}), u"\uE000\uE757"},
    // Single bytes Windows adds to the table.
    {Bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}), u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
};

TEST(ShiftJisCodePage, MapsCharactersBothWays)
{
    for (const auto& [bytes, text] : kRoundTrips) {
        EXPECT_EQ(text::ToUtf16(bytes, CP_SHIFT_JIS), text) << Hex(bytes);
        EXPECT_EQ(text::FromUtf16(text, CP_SHIFT_JIS), bytes) << Hex(text);
        // The ordinary encoder may settle for a best fit, so the strict one is asked too; it shows
        // that the mapping is exact.
        EXPECT_EQ(text::FromUtf16Strict(text, CP_SHIFT_JIS), bytes) << Hex(text);
    }
}

// Duplicate codes: they decode to a character that is written with its other code.
struct Duplicate {
    std::string bytes;
    char16_t character;
    // Differs from the bytes that were read, so a trip through UTF-16 changes them: 87 90 decodes
    // to ≒, which is written as 81 E0.
    std::string written;
};

const Duplicate kDuplicates[] = {
    {Bytes({0x87, 0x90}), u'≒', Bytes({0x81, 0xE0})},
    {Bytes({0x87, 0x91}), u'≡', Bytes({0x81, 0xDF})},
    {Bytes({0x87, 0x9A}), u'∵', Bytes({0x81, 0xE6})},
    {Bytes({0xED, 0x40}), u'纊', Bytes({0xFA, 0x5C})},
    {Bytes({0xEE, 0xF9}), u'\uFFE2', Bytes({0x81, 0xCA})},
    {Bytes({0xFA, 0x4A}), u'Ⅰ', Bytes({0x87, 0x54})},
    {Bytes({0xFA, 0x54}), u'\uFFE2', Bytes({0x81, 0xCA})},
    {Bytes({0xFA, 0x5B}), u'∵', Bytes({0x81, 0xE6})},
};

TEST(ShiftJisCodePage, DuplicateCodesDecodeToOneCharacterWrittenWithItsPreferredCode)
{
    for (const auto& [bytes, character, written] : kDuplicates) {
        EXPECT_EQ(text::ToUtf16(bytes, CP_SHIFT_JIS), std::u16string(1, character)) << Hex(bytes);
        EXPECT_EQ(text::FromUtf16(std::u16string(1, character), CP_SHIFT_JIS), written) << Hex(bytes);
    }
}

// A character written with the code of a similar one, which does not come back on reading: U+00A5
// is written as 5C, and 5C reads as a backslash.
struct BestFit {
    char16_t character;
    std::string bytes;
};

const BestFit kBestFits[] = {
    {u'\u00A5', "\\"},
    {u'\u203E', "~"},
    {u'\u301C', Bytes({0x81, 0x60})},
    {u'\u2016', Bytes({0x81, 0x61})},
    {u'\u2212', Bytes({0x81, 0x7C})},
    {u'\u00A6', Bytes({0xFA, 0x55})},
};

TEST(ShiftJisCodePage, WritesBestFitUnlessAskedNotTo)
{
    for (const auto& [character, bytes] : kBestFits) {
        char out[8];
        // Starts as TRUE so that the call has to clear it; a best fit does not count as use of the
        // default character.
        BOOL usedDefault = TRUE;
        int n = WideCharToMultiByte(CP_SHIFT_JIS, 0, &character, 1, out, sizeof out, nullptr, &usedDefault);
        EXPECT_EQ(std::string(out, n), bytes) << Hex(std::u16string_view(&character, 1));
        EXPECT_EQ(usedDefault, FALSE);

        n = WideCharToMultiByte(CP_SHIFT_JIS, WC_NO_BEST_FIT_CHARS, &character, 1, out, sizeof out, nullptr,
                                &usedDefault);
        EXPECT_EQ(std::string(out, n), "?");
        EXPECT_EQ(usedDefault, TRUE);
    }
}

struct Unmappable {
    std::u16string text;
    // Null selects the code page's own default, the question mark. A given default may be a
    // double-byte character, as 81 45 is.
    const char* defaultChar;
    std::string bytes;
};

TEST(ShiftJisCodePage, WritesTheDefaultCharForCharactersWithoutMapping)
{
    // A lone surrogate is replaced by itself and its neighbour x is kept, while the valid pair of
    // U+1F600 counts as one character and gives a single question mark.
    const Unmappable cases[] = {
        {u"aéb", nullptr, "a?b"},
        {u"é", "*", "*"},
        {u"é", "\x81\x45", Bytes({0x81, 0x45})},
        {u"\xD800x", nullptr, "?x"},
        {u"x\xDC00", nullptr, "x?"},
        {u"\U0001F600", nullptr, "?"},
    };
    for (const auto& [text, defaultChar, bytes] : cases) {
        char out[8];
        BOOL usedDefault = FALSE;
        // CP_ACP stands here in place of CP_SHIFT_JIS, so the rows hold only where the active code
        // page encodes as Shift_JIS.
        const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out,
                                          sizeof out, defaultChar, &usedDefault);
        EXPECT_EQ(std::string(out, n), bytes) << Hex(text);
        EXPECT_EQ(usedDefault, TRUE) << Hex(text);
    }
}

struct Invalid {
    std::string bytes;
    std::u16string text;
    // Counts bytes, not characters, up to the first invalid sequence: for 82 A0 85 40 82 it is 2,
    // after the two bytes of あ, although the final 82 is invalid too.
    std::size_t offset;
};

// 20 and 7F are no trail bytes, so only the lead before them is replaced and they stay as text. 40
// is a trail byte, so the unassigned pair 85 40 goes as a whole and leaves one dot. A lead byte at
// the end also gives one.
const Invalid kInvalidBytes[] = {
    {Bytes({0x81, 0x20}), u"\u30FB ", 0},
    {Bytes({0x81, 0x7F}), u"\u30FB\u007F", 0},
    {Bytes({0x85, 0x40}), u"\u30FB", 0},
    {Bytes({'a', 0x82}), u"a\u30FB", 1},
    {Bytes({0x82, 0xA0, 0x85, 0x40, 0x82}), u"あ\u30FB\u30FB", 2},
};

TEST(ShiftJisCodePage, InvalidBytesBecomeKatakanaMiddleDot)
{
    for (const auto& [bytes, text, offset] : kInvalidBytes) {
        bool replaced = false;
        EXPECT_EQ(text::ToUtf16(bytes, CP_SHIFT_JIS, &replaced), text) << Hex(bytes);
        EXPECT_TRUE(replaced) << Hex(bytes);
    }
}

TEST(ShiftJisCodePage, InvalidBytesFailWithTheFailFlag)
{
    for (const auto& [bytes, text, offset] : kInvalidBytes) {
        char16_t out[8];
        // Cleared in each round, since the code left by the previous row would otherwise satisfy
        // the check below.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(MultiByteToWideChar(CP_SHIFT_JIS, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), out, 8),
                  0)
            << Hex(bytes);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
        try {
            text::ToUtf16Strict(bytes, CP_SHIFT_JIS);
            // Reached only if the strict conversion returns; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << Hex(bytes);
        } catch (const text::ConversionError& e) {
            EXPECT_EQ(e.Offset(), offset) << Hex(bytes);
        }
    }
}

TEST(ShiftJisCodePage, EveryExactMappingRoundTrips)
{
    int mapped = 0;
    // char32_t lets the counter reach 0x10000 and stop. Characters that the strict encoder refuses
    // are skipped, and the count at the end keeps the sweep from passing empty.
    for (char32_t c = 0; c < 0x10000; ++c) {
        const std::u16string text(1, static_cast<char16_t>(c));
        std::string bytes;
        try {
            bytes = text::FromUtf16Strict(text, CP_SHIFT_JIS);
        } catch (const text::ConversionError&) {
            continue;
        }
        ++mapped;
        EXPECT_EQ(text::ToUtf16Strict(bytes, CP_SHIFT_JIS), text) << Hex(text);
    }
    // ASCII, half-width katakana, JIS X 0208 with the NEC and IBM rows, and the
    // user-defined area: far more than 9000 characters.
    EXPECT_GT(mapped, 9000);
}

} // namespace
