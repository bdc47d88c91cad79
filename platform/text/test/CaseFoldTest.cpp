/*
 * Checks that case folding and caseless comparison affect only the ASCII letters, in both char and
 * char16_t text. Accented and full-width letters serve as cases that must stay unchanged or
 * unequal. Comparisons of char text are also run with the arguments swapped, which must reverse
 * the sign.
 */
#include "platform/text/CaseFold.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseFold, ChangesOnlyAsciiLetters)
{
    struct Case {
        char c;
        char lower;
        char upper;
    };
    // '@', '[', '`' and '{' are the direct neighbours of the letter ranges, so a bound that is off
    // by one would change them.
    const Case cases[] = {
        {'A', 'a', 'A'}, {'Z', 'z', 'Z'}, {'a', 'a', 'A'}, {'z', 'z', 'Z'}, {'@', '@', '@'},
        {'[', '[', '['}, {'`', '`', '`'}, {'{', '{', '{'}, {'\xC9', '\xC9', '\xC9'}, {'\xE9', '\xE9', '\xE9'},
    };
    for (const auto& [c, lower, upper] : cases) {
        EXPECT_EQ(text::AsciiToLower(c), lower) << int(c);
        EXPECT_EQ(text::AsciiToUpper(c), upper) << int(c);
        // Going through unsigned char keeps 0xC9 as U+00C9; where char is signed, a direct cast
        // would give U+FFC9.
        EXPECT_EQ(text::AsciiToLower(static_cast<char16_t>(static_cast<unsigned char>(c))),
                  static_cast<char16_t>(static_cast<unsigned char>(lower)));
    }
    EXPECT_EQ(text::AsciiToLower(u'Ａ'), u'Ａ');
    EXPECT_EQ(text::AsciiToUpper(u'é'), u'é');
}

TEST(CaseFold, MapsWholeStrings)
{
    EXPECT_EQ(text::AsciiToLower("Hello, WORLD \xC9"), "hello, world \xC9");
    EXPECT_EQ(text::AsciiToUpper("Hello, world"), "HELLO, WORLD");
    EXPECT_EQ(text::AsciiToLower(u"ÉCOLE École"), u"École École");
    EXPECT_EQ(text::AsciiToUpper(u"straße ａ"), u"STRAßE ａ");
}

// Reduces a result to -1, 0 or 1, so the tests do not depend on its size.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CaseFold, ComparesIgnoringAsciiCase)
{
    struct Case {
        std::string_view a;
        std::string_view b;
        int sign;
    };
    // "_" lies between the upper-case and lower-case letters, so its place before "A" shows that
    // letters compare as lower case. "z" before 0x80 shows that bytes compare as unsigned.
    const Case cases[] = {
        {"abc", "ABC", 0}, {"", "", 0},         {"abc", "abd", -1},  {"ABD", "abc", 1},
        {"ab", "abc", -1}, {"abc", "AB", 1},    {"_", "a", -1},      {"_", "A", -1},
        {"z", "\x80", -1}, {"\xE9", "\xC9", 1}, {"File.TXT", "file.txt", 0},
    };
    for (const auto& [a, b, sign] : cases) {
        EXPECT_EQ(Sign(text::AsciiCompareNoCase(a, b)), sign) << a << " / " << b;
        EXPECT_EQ(Sign(text::AsciiCompareNoCase(b, a)), -sign) << b << " / " << a;
    }
}

TEST(CaseFold, ComparesUtf16IgnoringAsciiCaseOnly)
{
    EXPECT_EQ(text::AsciiCompareNoCase(u"Kanji漢字", u"KANJI漢字"), 0);
    EXPECT_NE(text::AsciiCompareNoCase(u"é", u"É"), 0);
    EXPECT_NE(text::AsciiCompareNoCase(u"ａ", u"Ａ"), 0);
    EXPECT_LT(text::AsciiCompareNoCase(u"z", u"あ"), 0);
}

} // namespace
