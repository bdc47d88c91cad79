/*
 * Checks the Shift-JIS and UTF-16 text helpers: finding character boundaries, searching, trimming,
 * splitting into words, comparing without case and mapping case. Much of it turns on one rule: a
 * byte's meaning depends on the bytes before it, since the second byte of a two-byte character can
 * have the value of an ASCII letter or backslash. Texts must therefore be read from a character
 * boundary, and most cases place such a byte where a plain byte search or fold would go wrong.
 */
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/SjisText.h"
#include "engine/enja/dict/WideStrings.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using namespace enja;
using enja::test::Sjis;

// 表 is 95 5C: a character whose second byte is the value of "\".
const std::string kHyo = "\x95\x5C";

// Reduces a comparison result to -1, 0 or 1, for cases that fix the order but not the size of the
// difference.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(SjisText, ByteLengthOfCharacters)
{
    const std::string text = "a" + kHyo + "b";
    EXPECT_EQ(ByteLengthOfCharacters(text, 0), 0u);
    // The first two characters are "a" and a two-byte one, 1 + 2 = 3 bytes. Asking for nine
    // characters stops at the text's four bytes.
    EXPECT_EQ(ByteLengthOfCharacters(text, 2), 3u);
    EXPECT_EQ(ByteLengthOfCharacters(text, 9), 4u);
    EXPECT_EQ(ByteLengthOfCharacters("a\x82", 2), 2u); // a lead byte as the last byte
}

TEST(SjisText, IsCharacterBoundary)
{
    const std::string text = "ab" + kHyo; // byte 2 begins a two-byte character
    std::size_t count = 0;
    // Byte 3 is the second half of the character that begins at 2. Byte 4 is the end of the text,
    // which counts as a boundary with three characters before it; byte 5 lies beyond the end and
    // does not.
    EXPECT_FALSE(IsCharacterBoundary(text, 3));
    EXPECT_TRUE(IsCharacterBoundary(text, 4, &count));
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(IsCharacterBoundary(text, 2, &count));
    EXPECT_EQ(count, 2u);
    EXPECT_FALSE(IsCharacterBoundary(text, 5));
}

TEST(SjisText, FirstBrokenCharacterRefusesMissingAndBadSecondBytes)
{
    // The number is the offset where the first broken character begins, or the text's length if
    // there is none. For 82 20 after "a" it is 1, the place of the lead byte, and not 2, the place
    // of the bad second byte.
    const struct {
        std::string text;
        std::size_t broken;
    } cases[] = {
        {"plain", 5},
        {Sjis(u8"辞書です"), 8},
        {"ab\x82", 2},                 // a lead byte as the last byte
        {"a\x82\x20z", 1},             // a lead byte with a bad second byte
        {"a\x82\x7Fz", 1},
        {std::string("a\0b", 3), 1},   // a zero byte
        {"\x95\x81\x82", 2},           // 95 81 is one character; 82 then lacks its second byte
        {"\xA1\xDF", 2},               // half-width katakana are one byte each
    };
    for (const auto& [text, broken] : cases) {
        const char* begin = text.data();
        EXPECT_EQ(FirstBrokenCharacter(begin, begin + text.size()) - begin, static_cast<long>(broken)) << text;
        EXPECT_EQ(IsWellFormedSjis(text), broken == text.size()) << text;
    }
    EXPECT_FALSE(IsValidCharacterAt("\x82\x41", "\x82\x41" + 1));
    EXPECT_TRUE(IsValidCharacterAt("\x82\x41", "\x82\x41" + 2));
}

TEST(SjisText, DigitsAndBlanks)
{
    EXPECT_TRUE(IsFullWidthDigit(Sjis(u8"０")));
    // The test looks at the first character alone, so the "x" after the digit does not matter.
    EXPECT_TRUE(IsFullWidthDigit(Sjis(u8"９x")));
    EXPECT_FALSE(IsFullWidthDigit(Sjis(u8"Ａ")));
    EXPECT_FALSE(IsFullWidthDigit("0"));
    EXPECT_FALSE(IsFullWidthDigit("\x82"));
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText(Sjis(u8"　　")));
    EXPECT_TRUE(IsBlankText(Sjis(u8" \t　")));
    EXPECT_FALSE(IsBlankText(Sjis(u8"　a")));
}

TEST(SjisText, FindsOnlyWholeCharacters)
{
    const std::string text = "a" + kHyo + "\\x";
    // The 5C at byte 2 is the second half of a character and is passed over; the backslash that
    // stands by itself is at byte 3.
    EXPECT_EQ(FindCharacter(text, "\\"), 3u);
    EXPECT_EQ(FindCharacter(text, kHyo), 1u);
    EXPECT_EQ(FindCharacter(kHyo, "\\"), std::nullopt);
    EXPECT_EQ(FindCharacter(text, ""), std::nullopt);
    EXPECT_EQ(FindText(text, "\\x"), 3u);
    EXPECT_EQ(FindText(kHyo + "x", "\\x"), std::nullopt);
    // An empty text is found at the end, 5 here, whereas FindCharacter above finds nothing for an
    // empty character.
    EXPECT_EQ(FindText(text, ""), text.size());
    EXPECT_EQ(FindByte(text, 'x'), 4u);
    EXPECT_EQ(FindByte(text, 'q'), std::nullopt);
}

TEST(SjisText, TrimSpacesKeepsInnerSpacesAndWholeCharacters)
{
    EXPECT_EQ(TrimSpaces(Sjis(u8"　 a b　 ")), "a b");
    EXPECT_EQ(TrimSpaces(Sjis(u8"　　")), "");
    EXPECT_EQ(TrimSpaces(Sjis(u8"表　")), Sjis(u8"表"));
    // 95 81 is one character, so the 81 40 inside it is no full-width space.
    EXPECT_EQ(TrimSpaces("\x95\x81\x40"), "\x95\x81\x40");
    // Tabs and line ends are trimmed here along with spaces.
    EXPECT_EQ(TrimSjisSpaces("\t\n x \r"), "x");
}

TEST(NarrowStrings, CompareNoCaseSjisN)
{
    EXPECT_EQ(CompareNoCaseSjisN("ABc", "abd", 2), 0);
    EXPECT_LT(CompareNoCaseSjisN("ABc", "abd", 3), 0);
    // The shorter text's terminator is compared with 'c', so the result is the exact difference 0
    // - 'c'.
    EXPECT_EQ(CompareNoCaseSjisN("ab", "abc", 5), -'c');
    EXPECT_EQ(CompareNoCaseSjisN("ab", "ab", 5), 0);
    EXPECT_GT(CompareNoCaseSjisN("abc", "ab", 5), 0);
    // The second byte of a two-byte character is compared unfolded.
    EXPECT_EQ(CompareNoCaseSjisN("\x82\x61", "\x82\x41", 2), 0x20);
    // The same two values standing alone are ASCII letters, so here they fold to equal.
    EXPECT_EQ(CompareNoCaseSjisN("\x61", "\x41", 1), 0);
}

// Equal bytes around the cases that are not plain ASCII letters: the terminator ends the
// comparison, and a two-byte character's second byte is never folded, even when the
// characters before it were equal.
TEST(NarrowStrings, CaseBlindComparisonsOfEqualRuns)
{
    struct Case {
        std::string a, b;
        int sign;
    };
    // In the third case 61 and 41 are second bytes and stay different. In the fourth the second 82
    // already completes a character, so the 61 and 41 after it are letters and fold to equal.
    const Case cases[] = {
        {std::string("ab\0x", 4), std::string("ab\0y", 4), 0},
        {"x\x82\x41" "a", "x\x82\x41" "A", 0},
        {"x\x82\x41" "a", "x\x82\x61" "a", -1},
        {"\x82\x82\x61", "\x82\x82\x41", 0},
        {"Ab\x7F", "aB\x7F", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareNoCaseSjisN(c.a.data(), c.b.data(), c.a.size())), c.sign) << c.a;
        // The range comparison takes its ends from the pointers, so a zero byte does not stop it:
        // "ab\0x" against "ab\0y" goes on to x and y and gives -1, where the comparison above
        // stops at the zero and gives 0.
        EXPECT_EQ(Sign(CompareNoCaseSjisRange(c.a.data(), c.a.data() + c.a.size(), c.b.data(), c.b.data() + c.b.size())),
                  c.a.find('\0') == std::string::npos ? c.sign : -1)
            << c.a;
    }
}

// Resumed at any place inside the agreement, with that place's flag, the comparison gives
// the full comparison's answer, agreement and flag.
TEST(NarrowStrings, CaseBlindComparisonsResumeInsideTheirAgreement)
{
    // agreed counts the bytes that match before the comparison is decided, and trail tells whether
    // that place is inside a two-byte character. For x 82 41 against x 82 61, two bytes agree and
    // the next is a second byte, so trail is true.
    const struct {
        std::string a, b;
        std::size_t agreed;
        bool trail;
    } cases[] = {
        {"ABc", "abd", 2, false},
        {"ab", "abc", 2, false},
        {"abc", "ab", 2, false},
        {"ab", "ab", 2, false},
        {"x\x82\x41" "a", "x\x82\x61" "a", 2, true},
        {"\x82\x82\x61", "\x82\x82\x41", 3, false},
        {"\x82\x82" "b", "\x82\x82" "c", 2, false},
        {std::string("ab\0x", 4), std::string("ab\0y", 4), 2, false},
    };
    for (const auto& c : cases) {
        // The count covers the longer text, so where the lengths differ the shorter text's
        // terminator decides the result and not the count.
        const std::size_t n = std::max(c.a.size(), c.b.size());
        const int whole = CompareNoCaseSjisN(c.a.c_str(), c.b.c_str(), n);
        // Where each byte stands: after the first byte of a two-byte character or not.
        std::vector<bool> trails{false};
        // A byte from 0x81 up is taken as a lead byte unless it follows one, so 82 82 gives the
        // flags false, true, false. This short rule fits the texts above but would misread
        // half-width katakana, which are single bytes in that range.
        for (std::size_t i = 0; i < c.agreed; ++i)
            trails.push_back(!trails.back() && static_cast<unsigned char>(c.a[i]) >= 0x81);
        for (std::size_t from = 0; from <= c.agreed; ++from) {
            // Both variables go in as the place to resume from and come out as the place where the
            // agreement ends, so each round needs fresh copies. The flag must match the place, or
            // a second byte would be folded as a letter.
            std::size_t agreed = from;
            bool trail = trails[from];
            EXPECT_EQ(CompareNoCaseSjisNFrom(c.a.c_str(), c.b.c_str(), n, agreed, trail), whole) << c.a << from;
            EXPECT_EQ(agreed, c.agreed) << c.a << from;
            EXPECT_EQ(trail, c.trail) << c.a << from;
        }
    }
}

TEST(NarrowStrings, CompareNoCaseSjisRange)
{
    const std::string a = "apple";
    const std::string b = "APPLESAUCE";
    EXPECT_EQ(CompareNoCaseSjisRange(a.data(), a.data() + 5, b.data(), b.data() + 5), 0);
    // When one range is the beginning of the other, the result is exactly 1 or -1 by length and
    // not a byte difference.
    EXPECT_EQ(CompareNoCaseSjisRange(a.data(), a.data() + 5, b.data(), b.data() + 3), 1);
    EXPECT_EQ(CompareNoCaseSjisRange(a.data(), a.data() + 3, b.data(), b.data() + 5), -1);
    EXPECT_LT(Sign(CompareNoCaseSjisRange(a.data(), a.data() + 5, b.data() + 1, b.data() + 6)), 0);
}

TEST(NarrowStrings, EqualsUpperToLowerSjis)
{
    // The first text alone is lowered, so the second must be in lower case already: "Apple" equals
    // "apple", but "apple" does not equal "Apple".
    EXPECT_TRUE(EqualsUpperToLowerSjis("Apple", "apple"));
    EXPECT_FALSE(EqualsUpperToLowerSjis("apple", "Apple"));
    EXPECT_TRUE(EqualsUpperToLowerSjis("APPLE", "apple"));
    EXPECT_TRUE(EqualsUpperToLowerSjis(Sjis(u8"表A"), Sjis(u8"表a")));
    EXPECT_FALSE(EqualsUpperToLowerSjis("\x82\x41", "\x82\x61"));
    EXPECT_FALSE(EqualsUpperToLowerSjis("Apple", "apples"));
}

TEST(NarrowStrings, WordEqualsNoCase)
{
    // The first words are compared, each ending at a space or at the end of its text. The order of
    // the arguments matters here too, since the first one alone is folded.
    EXPECT_TRUE(WordEqualsNoCase("Apple pie", "apple"));
    EXPECT_TRUE(WordEqualsNoCase("Apple", "apple pie"));
    EXPECT_FALSE(WordEqualsNoCase("Apple", "applesauce"));
    EXPECT_FALSE(WordEqualsNoCase("apple", "Apple"));
    EXPECT_FALSE(WordEqualsNoCase("apples", "apple"));
}

TEST(NarrowStrings, SuffixesStartOnCharacterBoundaries)
{
    EXPECT_FALSE(EndsWithSjis(kHyo, "\\"));
    EXPECT_TRUE(EndsWithSjis("a\\", "\\"));
    EXPECT_TRUE(EndsWithSjis(Sjis(u8"食べる"), Sjis(u8"る")));
    EXPECT_TRUE(EndsWithSjis("abc", ""));
    EXPECT_FALSE(EndsWithSjis("bc", "abc"));
    // The suffix starts at byte 2, after the one two-byte character before it.
    EXPECT_EQ(SjisSuffixStart(Sjis(u8"見ている"), Sjis(u8"ている")), 2u);
    EXPECT_EQ(SjisSuffixStart(kHyo, "\\"), std::nullopt);
}

TEST(NarrowStrings, WhiteSpaceAndWords)
{
    EXPECT_EQ(TrimLeadingSpaceA(" \t a b "), "a b ");
    // A run at either end shrinks to one space too; it is not removed.
    EXPECT_EQ(CollapseSpaceA("  a \t b  "), " a b ");
    EXPECT_EQ(CollapseSpaceA(Sjis(u8"a　b")), Sjis(u8"a　b")); // a full-width space is no ASCII space

    const std::string text = "  one two  ";
    const char* cursor = text.c_str();
    std::vector<std::string> words;
    // NextWordA moves the cursor past the word it returns. At the end it gives an empty word,
    // which ends the loop, and it may be called there again with the same answer.
    for (std::string word = NextWordA(cursor); !word.empty(); word = NextWordA(cursor))
        words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(NextWordA(cursor), "");

    std::string rest;
    EXPECT_EQ(LastWordA("one two  ", &rest), "two");
    // The rest keeps the space before the last word, while the spaces after that word are dropped.
    EXPECT_EQ(rest, "one ");
    EXPECT_EQ(LastWordA("", &rest), "");
    EXPECT_EQ(NthWordFromEndA("a b c", 0), "c");
    EXPECT_EQ(NthWordFromEndA("a b c", 2), "a");
    EXPECT_EQ(NthWordFromEndA("a b c", 3), "");
}

TEST(NarrowStrings, WordsEndAtAsciiWhiteSpaceOnly)
{
    // Zero is left out because it would end the text. Lead bytes are tried as well: "ab", the byte
    // and "cd" must stay one word of five bytes unless std::isspace accepts the byte.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text = std::string("ab") + static_cast<char>(byte) + "cd";
        const char* cursor = text.c_str();
        const bool separates = std::isspace(byte) != 0;
        EXPECT_EQ(NextWordViewA(cursor), separates ? "ab" : text) << byte;
        EXPECT_EQ(NextWordViewA(cursor), separates ? "cd" : "") << byte;
        EXPECT_EQ(*cursor, '\0') << byte;
    }
}

TEST(NarrowStrings, CaseConversionGoesThroughUnicode)
{
    EXPECT_EQ(MakeUpperA(Sjis(u8"ａｂc")), Sjis(u8"ＡＢC"));
    // The start counts characters and not bytes: 1 skips the whole two-byte first letter.
    EXPECT_EQ(MakeUpperA(Sjis(u8"ａｂc"), 1), Sjis(u8"ａＢC"));
    EXPECT_EQ(MakeLowerA(Sjis(u8"ДА Apple")), Sjis(u8"да apple"));
    EXPECT_EQ(MakeLowerA(Sjis(u8"漢字")), Sjis(u8"漢字"));
}

// Every ASCII character, alone and inside words, from every place: the same as the
// mapping of its UTF-16 text (ASCII texts take a shorter way).
TEST(NarrowStrings, AsciiTextsMapTheirCaseAsTheirUnicodeTextDoes)
{
    std::vector<std::string> texts = {"", "Apple PIE", "x@[`{Z", std::string("A\0b", 3)};
    for (int c = 1; c < 0x80; ++c) {
        texts.emplace_back(1, static_cast<char>(c));
        texts.push_back("aZ" + std::string(1, static_cast<char>(c)) + "Qz");
    }
    for (const auto& text : texts) {
        // In ASCII texts a byte index equals a UTF-16 index, so one start serves both sides. The
        // last round starts one past the end, where both ways must still agree.
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
            const std::u16string wide = text::ToUtf16(text);
            EXPECT_EQ(MakeLowerA(text, from), text::FromUtf16(MakeLowerW(wide, from))) << text << ' ' << from;
            EXPECT_EQ(MakeUpperA(text, from), text::FromUtf16(MakeUpperW(wide, from))) << text << ' ' << from;
        }
    }
    // The start leaves "App" as it is and lowers the rest.
    EXPECT_EQ(MakeLowerA("Apple PIE", 3), "Apple pie");
    EXPECT_EQ(MakeUpperA("x@[`{z", 0), "X@[`{Z");
}

TEST(WideStrings, WhiteSpaceIsUnicodeWhiteSpace)
{
    EXPECT_EQ(TrimLeadingSpaceW(u"\u3000 \ta b "), u"a b ");
    EXPECT_EQ(TrimTrailingSpaceW(u" a b\u3000\n"), u" a b");
    // A run of different kinds of white space becomes a single plain space.
    EXPECT_EQ(CollapseSpaceW(u"a\u3000\t b  "), u"a b ");
}

TEST(WideStrings, LeftAndMid)
{
    EXPECT_EQ(LeftW(u"abc", 2), u"ab");
    EXPECT_EQ(LeftW(u"abc", 9), u"abc");
    EXPECT_EQ(MidW(u"abc", 1), u"bc");
    EXPECT_EQ(MidW(u"abc", 3), u"");
    EXPECT_EQ(MidW(u"abc", 9), u"");
}

TEST(WideStrings, CaseUsesSimpleMappings)
{
    EXPECT_EQ(MakeUpperW(u"abc", 1), u"aBC");
    EXPECT_EQ(MakeUpperW(u"\u00e4\u03b1\uff41"), u"\u00c4\u0391\uff21");
    EXPECT_EQ(MakeUpperW(u"stra\u00dfe"), u"STRA\u00dfE"); // no one-to-many mapping
    // This letter takes two UTF-16 units, which must be mapped together as one character.
    EXPECT_EQ(MakeLowerW(u"\U00010400X"), u"\U00010428x");
    EXPECT_EQ(MakeUpperW(u"ab", 5), u"ab");
}

TEST(WideStrings, EqualsNoCaseW)
{
    // A length of -1 reads the second text up to its terminator. With explicit lengths what
    // follows is ignored, so "ABCD" and "abcX" are equal over three units.
    EXPECT_TRUE(EqualsNoCaseW(u"ABC", 3, u"abc", -1));
    EXPECT_TRUE(EqualsNoCaseW(u"ABCD", 3, u"abcX", 3));
    EXPECT_FALSE(EqualsNoCaseW(u"ABC", 3, u"ab", -1));
    EXPECT_TRUE(EqualsNoCaseW(u"\u00c4", 1, u"\u00e4", -1));
    EXPECT_FALSE(EqualsNoCaseW(u"abd", 3, u"abc", -1));
}

} // namespace
