/*
 * Feeds short RTF strings to ReadRtfText and compares the UTF-16 body text it gives back. Most
 * rules are rows of one table run through a single parameterised test, in which each row must
 * yield a text, even when its braces do not match or the input stops in the middle of an escape.
 * Input that must yield no text at all, and nesting too deep to write out by hand, have plain
 * tests at the end.
 */
#include "editor/document/RtfTextReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace editor {
namespace {

struct RtfCase {
    const char* what;
    std::string rtf;
    std::u16string text;
};

// GoogleTest finds this through the namespace of RtfCase and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const RtfCase& rtfCase, std::ostream* out)
{
    *out << rtfCase.what;
}

class RtfText : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfText, GivesTheBodyText)
{
    const std::optional<std::u16string> text = ReadRtfText(GetParam().rtf);
    // An assertion, not an expectation: the next line dereferences the optional, which must not
    // happen when it is empty.
    ASSERT_TRUE(text) << GetParam().what;
    EXPECT_EQ(*text, GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RtfText,
    ::testing::Values(
        RtfCase{"paragraphs", "{\\rtf1\\ansi Hello world.\\par Second.}", u"Hello world.\nSecond."},
        RtfCase{"tables of fonts, colours and styles and the information group",
                "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
                "{\\info{\\title A title}{\\author Someone}}Body}",
                u"Body"},
        RtfCase{"ignorable destinations, known or not",
                "{\\rtf1{\\*\\generator Writer 1.0;}{\\*\\unknowndestination kept out}A}", u"A"},
        RtfCase{"headers and footers", "{\\rtf1{\\header Head}{\\footerl Foot}Body}", u"Body"},
        RtfCase{"a picture with hex data and binary data",
                "{\\rtf1{\\pict\\pngblip 89504e47}A{\\pict\\bin3 {}}}B}", u"AB"},
        RtfCase{"line breaks, tabs, cells and rows", "{\\rtf1 a\\line b\\tab c\\cell d\\row}", u"a\nb\tc\td\n"},
        RtfCase{"line ends of the file itself are no text, an escaped one is a paragraph",
                "{\\rtf1 a\r\nb\\\nc}", u"ab\nc"},
        RtfCase{"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", u"{x}\\"},
        RtfCase{"hex bytes in the western code page", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}", u"caf\u00e9"},
        RtfCase{"hex bytes in the Japanese code page, two to a character",
                "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}", u"日本"},
        RtfCase{"unicode escapes with one fallback character", "{\\rtf1\\uc1\\u26085?\\u26412?}", u"日本"},
        RtfCase{"unicode escapes with two fallback bytes", "{\\rtf1\\ansicpg932\\uc2\\u26085\\'93\\'fa\\u26412\\'96\\'7b}",
                u"日本"},
        RtfCase{"a negative unicode number is the upper half", "{\\rtf1\\u-3913?}", std::u16string(1, char16_t(0x10000 - 3913))},
        RtfCase{"a unicode number out of range", "{\\rtf1\\u99999999999?x}", u"\uFFFDx"},
        RtfCase{"the fallback count belongs to its group", "{\\rtf1{\\uc2\\u26085xx}\\u26412y}", u"日本"},
        RtfCase{"unknown control words hold no text", "{\\rtf1\\foo12 a\\bar-3 b}", u"ab"},
        RtfCase{"a field's result without its instruction",
                "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt link}}}", u"link"},
        RtfCase{"a field's result marked ignorable is still kept",
                "{\\rtf1{\\field{\\*\\fldinst {HYPERLINK \"a.html\"}}{\\*\\fldrslt{\\b Chapter} one}}}", u"Chapter one"},
        RtfCase{"an ignorable mark without a destination", "{\\rtf1{\\*}a{\\* b}c}", u"a bc"},
        RtfCase{"a non-breaking space and hyphen, an optional hyphen", "{\\rtf1 a\\~b\\_c\\-d}", u"a\u00a0b\u2011cd"},
        RtfCase{"closing braces without opening ones", "{\\rtf1 a}}}b{{", u"ab"},
        RtfCase{"a file cut short", "{\\rtf1 a{\\b bold", u"abold"},
        RtfCase{"a hex escape at the end", "{\\rtf1 a\\'", u"a"},
        RtfCase{"a hex escape cut short", "{\\rtf1 a\\'4", u"a4"},
        RtfCase{"a backslash at the end", "{\\rtf1 a\\", u"a"},
        RtfCase{"binary data longer than the file", "{\\rtf1 a\\bin99999 xyz", u"a"}));

TEST(RtfText, NestingAHundredThousandDeepIsRead)
{
    // The depth is meant to exhaust the call stack of a reader that recurses once per group.
    const std::string rtf = "{\\rtf1" + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    EXPECT_EQ(ReadRtfText(rtf), u"x");
}

TEST(RtfText, OtherFilesAreNoRtf)
{
    // A header cut short and a blank before the first brace are both refused, so the check is on
    // the very first bytes.
    for (const char* bytes : {"", "hello", "{\\rt", " {\\rtf1 a}", "\xD0\xCF\x11\xE0"})
        EXPECT_FALSE(ReadRtfText(bytes)) << bytes;
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1}"));
}

} // namespace
} // namespace editor
