/*
 * Checks the two text forms the dictionary file relies on: key=value lines, and UTF-8 for the
 * program's UTF-16 strings. Both are tested in each direction, with the lenient handling of odd
 * input spelled out as exact results.
 */
#include "engine/enja/userdict/KeyValueText.h"
#include "engine/enja/userdict/Utf8Text.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

TEST(KeyValueText, ParsesLinesTrimmingKeysAndValues)
{
    KeyValueMap map = ParseKeyValueText("FileType=X\n\nFileVersion = 5.2 \n", '\n');
    EXPECT_EQ(map, (KeyValueMap{{"FileType", "X"}, {"FileVersion", "5.2"}}));
}

TEST(KeyValueText, LineWithoutEqualsGivesEmptyValueAndFirstValueWins)
{
    // Only the first equals sign splits a line, so "a=b=c" keeps "b=c" as its value.
    EXPECT_EQ(ParseKeyValueText("flag", '\n'), (KeyValueMap{{"flag", ""}}));
    EXPECT_EQ(ParseKeyValueText("a=1\na=2", '\n'), (KeyValueMap{{"a", "1"}}));
    EXPECT_EQ(ParseKeyValueText("a=b=c", '\n'), (KeyValueMap{{"a", "b=c"}}));
}

TEST(KeyValueText, FormatsInKeyOrderWithoutTrailingSeparator)
{
    EXPECT_EQ(FormatKeyValueText({}, '\n'), "");
    EXPECT_EQ(FormatKeyValueText({{"b", "2"}, {"a", "1"}}, '\n'), "a=1\nb=2");
    // Empty pieces are dropped, at the ends as well as between two separators.
    EXPECT_EQ(SplitBySeparator("\nx\n\ny\n", '\n'), (std::vector<std::string>{"x", "y"}));
}

TEST(Utf8Text, WritesPairsAsFourByteSequences)
{
    // U+3042 takes three bytes; U+1F600, held as the pair D83D DE00, becomes the one sequence F0
    // 9F 98 80.
    EXPECT_EQ(WideToUtf8(u"a\u3042\U0001F600"), "a\xE3\x81\x82\xF0\x9F\x98\x80");
    // The length 3 is given because construction from the bare literal would stop at the NUL.
    EXPECT_EQ(WideToUtf8(std::u16string(u"a\0b", 3)), "a");
}

TEST(Utf8Text, RoundTripsEveryUtf16String)
{
    // The last text has a high and a low surrogate kept apart by a letter, so they must not be
    // joined.
    const std::u16string texts[] = {
        u"plain", u"\u00E9\u3042", u"\U0001F600\U00010348", std::u16string(1, char16_t(0xD800)),
        std::u16string(1, char16_t(0xDC01)) + u"x", std::u16string{char16_t(0xDBFF), u'a', char16_t(0xDFFF)},
    };
    for (const auto& text : texts)
        EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
}

TEST(Utf8Text, DamagedSequencesBecomeReplacementCharacters)
{
    struct Case {
        const char* bytes;
        std::u16string expected;
    };
    // The byte that breaks a sequence is decoded in its own right: E3 41 gives U+FFFD and then
    // "A". ED A0 80 works out as 0xD000 + 0x800, the lone surrogate D800, and is kept.
    const Case cases[] = {
        {"a\xE3\x81", u"a\uFFFD"},                  // cut off at the end
        {"\xC0\xAF", u"\uFFFD"},                    // overlong
        {"\xE0\x80\xAF", u"\uFFFD"},                // overlong three-byte form
        {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}, // five-byte form
        {"\xFC\x84\x80\x80\x80\x80z", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDz"},
        {"\xE3\x41", u"\uFFFDA"},                   // broken by an ASCII byte
        {"\x80q", u"\uFFFDq"},                      // stray continuation byte
        {"\xF4\x90\x80\x80", u"\uFFFD"},            // beyond U+10FFFF
        {"\xED\xA0\x80", std::u16string(1, char16_t(0xD800))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWide(c.bytes), c.expected) << c.bytes;
}

} // namespace
} // namespace enja
