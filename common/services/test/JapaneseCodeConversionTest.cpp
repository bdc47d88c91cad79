/*
 * Checks how Japanese text in several encodings is recognised and converted, to Shift_JIS bytes by
 * the mapper and to UTF-16 by the decoder, along with the growth of the array class. Most tests
 * run a table of byte strings and print the bytes of a failing row. The mapper takes input through
 * Write, holds back bytes it cannot settle yet and releases them on EndInput, so the helpers below
 * differ in when they read and when they end the input.
 */
#include "common/services/CharsetMapper2SJIS.h"
#include "common/services/CodeTypeScanner.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/GrowableArray.h"
#include "common/services/ShiftJISConvertors.h"
#include "common/services/TextFileEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

// Takes what is ready at this moment; bytes the mapper still holds back are not counted and stay
// inside it.
std::string ReadAll(CharsetMapper2SJIS& mapper)
{
    std::string out(mapper.AvailableCount(), '\0');
    out.resize(mapper.Read(out.data(), out.size()));
    return out;
}

std::string MapWhole(std::string_view bytes)
{
    CharsetMapper2SJIS mapper;
    mapper.Write(bytes);
    // Without this call, bytes whose encoding is still open would be missing from the result.
    mapper.EndInput();
    return ReadAll(mapper);
}

std::string MapByteByByte(std::string_view bytes)
{
    CharsetMapper2SJIS mapper;
    std::string out;
    // Reads after each byte, so output has to come out in order and without repeats however the
    // input is cut.
    for (const char c : bytes) {
        mapper.Write(std::string_view(&c, 1));
        out += ReadAll(mapper);
    }
    mapper.EndInput();
    out += ReadAll(mapper);
    EXPECT_TRUE(mapper.IsDrained());
    return out;
}

TEST(GrowableArrayTest, GrowsBySixteenUpTo160ThenByATenth)
{
    GrowableArray<int> small;
    // 1 + 16 gives 17. The seventeen items then fit, and the eighteenth raises the capacity to 18
    // + 16 = 34.
    small.SetSize(1, 0);
    EXPECT_EQ(small.GetCapacity(), 17u);
    small.SetSize(17, 7);
    small.Add(8);
    EXPECT_EQ(small.GetCapacity(), 34u);

    GrowableArray<int> large;
    // 144 + 16 gives 160, which the next SetSize fills exactly. Item 161 adds a tenth of 161, cut
    // to 16, and gives 177.
    large.SetSize(144, 0);
    large.SetSize(160, 1);
    ASSERT_EQ(large.GetCapacity(), 160u);
    large.Add(2);
    EXPECT_EQ(large.GetCapacity(), 177u);
    EXPECT_EQ(large[159], 1);
    EXPECT_EQ(large[160], 2);
}

TEST(GrowableArrayTest, InsertsShiftingLaterItemsOrAppendsPastTheEnd)
{
    GrowableArray<int> array;
    array.Add(1);
    array.Add(3);
    // The item comes first and the index second. The array goes from 1 3 to 1 2 3; index 99 lies
    // past the end, so 4 is appended without a gap; then 0 moves everything up by one.
    array.InsertAt(2, 1);
    array.InsertAt(4, 99);
    array.InsertAt(0, 0);
    ASSERT_EQ(array.GetCount(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(array[static_cast<std::size_t>(i)], i);
    array.SetSize(2, 9);
    array.SetSize(4, 9);
    EXPECT_EQ(array[1], 1);
    EXPECT_EQ(array[2], 9) << "new slots take the fill item, not the old values";
    EXPECT_EQ(array[3], 9);
}

TEST(JapaneseCodeTypeTest, GuessTable)
{
    // The guess has to commit itself: 1 for plain or undecided text, 3 for EUC, 4 for Shift_JIS
    // and 6 for the JIS escapes. A4 A2 also reads as two single-byte Shift_JIS characters, yet it
    // gives 3, where the scanner in the next test leaves such text open.
    const std::pair<std::string, int> cases[] = {
        {"", 1},
        {"plain ASCII\r\n", 1},
        {"\x1B$B$\"\x1B(B", 6},
        {"\x1B$@", 6},
        {"\x1B$(D", 6},
        {"\x1B&@\x1B$B", 6},
        {"\x1BK", 2},
        {"\xA4\xA2", 3},
        {"\x82\xA0", 4},
        {"\x8E\xB1", 4},
        {"\xA4\xFD", 3},
        {"ab\xFF\x82\xA0", 1},       // FF ends the scan
        {"\x1B$\x82", 4},            // the byte that breaks an escape is examined
        {"\x1B&@\x1B$\xFE", 3},
        {"\x1B$(\xA1", 3},
        {"\x1B", 1},
        {"\x1B$", 1},
    };
    for (const auto& [bytes, type] : cases)
        EXPECT_EQ(GuessJapaneseCodeType(bytes), type) << testing::PrintToString(bytes);
}

TEST(JapaneseCodeTypeTest, ScannerTable)
{
    // Here 0 means still undecided, and ESC $ B gives 5 where the guess above gives 6. A byte
    // valid in one encoding alone settles the matter: after E0, 40 cannot be an EUC second byte,
    // so the result is 4, and FD cannot be a Shift_JIS second byte, so it is 3.
    const std::pair<std::string, int> cases[] = {
        {"abc", 0},
        {"\x1B$B", 5},
        {"\x1B$@", 6},
        {"\x1BK", 2},
        {"\x1B(B", 0},
        {"\x82\xA0", 4},
        {"\xF0", 3},
        {"\x8E\x40", 4},
        {"\x8E\xB1", 0},
        {"\xB1" "a", 4},             // half-width katakana then ASCII
        {"\xB1\xF5", 3},
        {"\xB1\xA0\x82", 4},         // undecided until a Shift_JIS lead byte
        {"\xB1\xA0\xFD", 3},
        {"\xE0\x40", 4},
        {"\xE0\xFD", 3},
        {"\xA4\xA2\xA4\xA4", 0},     // valid in both: still open
    };
    for (const auto& [bytes, type] : cases) {
        // Each row needs a new scanner, because a result once reached is kept.
        CodeTypeScanner scanner;
        for (const char c : bytes)
            scanner.Step(static_cast<unsigned char>(c));
        EXPECT_EQ(scanner.Result(), type) << testing::PrintToString(bytes);
    }
}

TEST(JapaneseCodeTypeTest, ScannerKeepsItsFirstResult)
{
    CodeTypeScanner scanner;
    // 82 A0 settles on 4; the escape after it would give 5 on its own but must not change the
    // result.
    for (const char c : std::string("\x82\xA0\x1B$B"))
        scanner.Step(static_cast<unsigned char>(c));
    EXPECT_EQ(scanner.Result(), 4);
}

TEST(ShiftJISConvertorTest, JISArithmetic)
{
    struct Case {
        unsigned char j1, j2, s1, s2;
    };
    // For 24 22 the lead byte is (24 - 21) / 2 + 81 = 82 in hex, and as 24 is even the second is
    // 22 + 7E = A0. The third row has an odd lead, so 60 + 1F = 7F, which is skipped and becomes
    // 80. The last would lead with A0, in the half-width range, so 40 is added to give E0.
    const Case cases[] = {
        {0x24, 0x22, 0x82, 0xA0},
        {0x30, 0x21, 0x88, 0x9F},
        {0x21, 0x60, 0x81, 0x80},
        {0x60, 0x21, 0xE0, 0x9F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JISToShiftJIS(c.j1, c.j2), std::make_pair(c.s1, c.s2)) << int(c.j1) << " " << int(c.j2);
}

TEST(ShiftJISConvertorTest, ConversionTable)
{
    struct Case {
        int codeType;
        std::string input;
        std::string expected;
    };
    // EUC bytes are JIS bytes with 80 hex added, so A4 A2 is 24 22 and becomes 82 A0. 8E B1 is a
    // half-width katakana and loses its 8E. Pairs broken by an ASCII letter pass through
    // unchanged, as does 8F, after which B0 A1 converts as a pair.
    const Case cases[] = {
        {3, "\xA4\xA2", "\x82\xA0"},
        {3, "\x8E\xB1", "\xB1"},
        {3, "\x8E" "A", "\x8E" "A"},
        {3, "\xA4" "A", "\xA4" "A"},
        {3, "a\x8F\xB0\xA1", "a\x8F\x88\x9F"},
        {3, "\xA4", ""},                           // a lead byte at the end stays held
        {5, "\x1B$B$\"\x1B(B", "\x82\xA0"},
        {5, "\x1B$B$\"\n$\"", "\x82\xA0\n$\""},    // LF ends kanji mode
        {5, "a\x1B" "Kb", "ab"},                   // ESC K: K dropped, no kanji mode
        {5, "\x1B$B$", ""},
    };
    for (const Case& c : cases) {
        CharsetMapper2SJIS mapper;
        // Naming the code page bypasses detection. EndInput is not called, which is why a lone
        // lead byte gives empty output.
        mapper.WriteInCodePage(c.input, c.codeType == 3 ? 51932 : 50220);
        EXPECT_EQ(ReadAll(mapper), c.expected) << testing::PrintToString(c.input);
    }
}

TEST(CharsetMapper2SJISTest, HoldsBackBytesWhoseEncodingIsOpen)
{
    CharsetMapper2SJIS mapper;
    // ESC may start an escape sequence, so it is held: three bytes are ready out of four. EndInput
    // settles it as an ordinary byte.
    mapper.Write("abc\x1B");
    EXPECT_EQ(mapper.AvailableCount(), 3u);
    EXPECT_FALSE(mapper.IsDrained());
    mapper.EndInput();
    EXPECT_EQ(mapper.AvailableCount(), 4u);
    char buffer[2];
    // A read smaller than what is ready must leave the rest for the next one.
    EXPECT_EQ(mapper.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(ReadAll(mapper), "c\x1B");
    EXPECT_TRUE(mapper.IsDrained());
}

TEST(CharsetMapper2SJISTest, WholeAndByteByByteGiveTheSameBytes)
{
    const std::string texts[] = {
        "Tokyo \x1B$B$\"$$\x1B(B station\r\n\x1B$B$&\x1B(B",
        "\xA4\xA2\xA4\xA4\xA4\xA6 EUC \xF0\xA1\x8E\xB1",
        "\x82\xA0\x82\xA2 sjis",
        "ascii only",
        "\x1B$@0!\x1B(J end",
    };
    // Rows pair with the texts above by index. Escape sequences vanish from the output. In the
    // second row F0 A1 is JIS 70 21 and becomes E8 9F.
    const std::string expected[] = {
        "Tokyo \x82\xA0\x82\xA2 station\r\n\x82\xA4",
        "\x82\xA0\x82\xA2\x82\xA4 EUC \xE8\x9F\xB1",
        "\x82\xA0\x82\xA2 sjis",
        "ascii only",
        "\x88\x9F end",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(MapWhole(texts[i]), expected[i]) << i;
        // This cuts every escape sequence and two-byte character apart, so the mapper's state must
        // carry over from one Write to the next.
        EXPECT_EQ(MapByteByByte(texts[i]), expected[i]) << i;
    }
}

TEST(TextFileEncodingTest, DetectionTable)
{
    struct Case {
        std::string bytes;
        std::string language;
        int codePage;
    };
    // A std::string built from a literal stops at its first zero, so the first two rows hold FF FE
    // 41 and FE FF, and the mark alone decides. Bytes that fail as UTF-8 are judged as Japanese
    // instead: C0 AF is a possible EUC pair and gives 51932.
    const Case cases[] = {
        {"\xFF\xFE" "A\0", "English", 1200},
        {"\xFE\xFF\0A", "Japanese", 1201},
        {"\xEF\xBB\xBF" "abc", "", 65001},
        {"plain text", "English", 932},
        {"plain text", "Japanese", 932},
        {"plain text", "", 932},
        {"\x1B$B$\"\x1B(B", "Japanese", 50220},
        {"\x1B$B$\"\x1B(B", "", 50220},
        {"\xA4\xA2", "Japanese", 51932},
        {"\x82\xA0", "Japanese", 932},
        {"caf\xC3\xA9", "English", 65001},                   // UTF-8 without a mark
        {"\xE3\x81\x82", "Japanese", 65001},
        {"\xE3\x81", "Japanese", 932},                        // cut UTF-8 is no UTF-8
        {"\xC0\xAF", "", 51932},                              // overlong form
        {"\xED\xA0\x80", "", 932},                            // encoded surrogate
        {"\xFF", "", 932},
        {"A", "English", 932},                                // one byte has no mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTextEncodingFromBOM(c.bytes, c.language), c.codePage) << testing::PrintToString(c.bytes);
}

TEST(TextFileEncodingTest, ACodePageThatIsNotInstalledIsReported)
{
    try {
        // Plain ASCII gives no hint of its own, so page 949 comes from the language name.
        DetectTextEncodingFromBOM("text", "Korean");
        FAIL() << "no exception";
    } catch (const CodePageNotInstalledException& error) {
        EXPECT_EQ(error.CodePage(), 949);
    }
}

TEST(TextFileEncodingTest, DecodingTable)
{
    struct Case {
        std::string bytes;
        int codePage;
        std::u16string text;
    };
    // The explicit lengths keep the zero bytes. An odd last byte is dropped in the second row. FE
    // FF overrides code page 932 in the fifth, while in the seventh FF FE is skipped and the rest
    // is still read as 932.
    const Case cases[] = {
        {std::string("\xFF\xFE" "A\0", 4), 1200, u"A"},
        {std::string("\xFF\xFE" "A\0B", 5), 1200, u"A"},
        {std::string("A\0B\0", 4), 1200, u"AB"},
        {std::string("\xFE\xFF\0A", 4), 1201, u"A"},
        {std::string("\xFE\xFF\x30\x42", 4), 932, u"あ"},
        {"\xEF\xBB\xBF\xE3\x81\x82", 65001, u"あ"},
        {"\xFF\xFE\x82\xA0", 932, u"あ"},
        {"\xA4\xA2", 51932, u"あ"},
        {"\x1B$B$\"\x1B(B!", 50220, u"あ!"},
        {"\x82\xA0", 932, u"あ"},
        {"", 1200, u""},
        {"\xFE", 1201, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTextWithCodePage(c.bytes, c.codePage), c.text) << testing::PrintToString(c.bytes);
}

TEST(TextFileEncodingTest, AZeroInTheBytesIsKeptAndTheTextGoesOn)
{
    // How each decoded code page writes the mark (if any), "A", a zero and "あ".
    struct Encoding {
        int codePage;
        std::string mark, letter, zero, kana;
    };
    // The 50220 kana carries its own escapes into kanji mode and back to ASCII, so the parts can
    // be joined in any order.
    const Encoding encodings[] = {
        {932, "", "A", std::string(1, '\0'), "\x82\xA0"},
        {65001, "", "A", std::string(1, '\0'), "\xE3\x81\x82"},
        {65001, "\xEF\xBB\xBF", "A", std::string(1, '\0'), "\xE3\x81\x82"},
        {1200, "\xFF\xFE", std::string("A\0", 2), std::string(2, '\0'), "\x42\x30"},
        {1200, "", std::string("A\0", 2), std::string(2, '\0'), "\x42\x30"},
        {1201, "\xFE\xFF", std::string("\0A", 2), std::string(2, '\0'), "\x30\x42"},
        {51932, "", "A", std::string(1, '\0'), "\xA4\xA2"},
        {50220, "", "A", std::string(1, '\0'), "\x1B$B$\"\x1B(B"},
    };
    // Where the zero stands: in the middle, at the start, at the end.
    struct Place {
        int order[3]; // 0 the letter, 1 the zero, 2 the kana
        std::u16string text;
    };
    // The length 3 is needed because a string built from the bare literal would end at the zero.
    const Place places[] = {
        {{0, 1, 2}, std::u16string(u"A\0あ", 3)},
        {{1, 0, 2}, std::u16string(u"\0Aあ", 3)},
        {{0, 2, 1}, std::u16string(u"Aあ\0", 3)},
    };
    for (const Encoding& e : encodings)
        for (const Place& place : places) {
            const std::string* parts[] = {&e.letter, &e.zero, &e.kana};
            // The mark goes first whatever the order of the parts, since it counts as a mark at
            // the start alone.
            std::string bytes = e.mark;
            for (int part : place.order)
                bytes += *parts[part];
            EXPECT_EQ(DecodeTextWithCodePage(bytes, e.codePage), place.text)
                << e.codePage << " " << testing::PrintToString(bytes);
        }
}

} // namespace
} // namespace client
