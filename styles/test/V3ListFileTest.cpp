// The version-3 list files: their encodings, their lines and comment, and the two maps made
// of them.
#include "styles/V3ListFile.h"

#include <gtest/gtest.h>

namespace styles {
namespace {

// Writes the byte order mark and then each unit as two bytes. Shifting and masking make the result
// independent of the machine's own byte order: U+5951 becomes 51 59 in little-endian form and 59
// 51 in big-endian form.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(V3ListFile, EachEncodingDecodesToTheSameText)
{
    const std::u16string text = u"契約\tA.dic\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The mark at the start picks the encoding, and bytes without one are read as Shift-JIS.
    const Case cases[] = {
        {"UTF-16 little-endian", Utf16Bytes(text, false)},
        {"UTF-16 big-endian", Utf16Bytes(text, true)},
        {"UTF-8 with a mark", "\xEF\xBB\xBF\xE5\xA5\x91\xE7\xB4\x84\tA.dic\n"},
        {"Shift-JIS without a mark", "\x8C\x5F\x96\xF1\tA.dic\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeListFile(c.bytes), text);
    }
    EXPECT_EQ(DecodeListFile(std::string("a\0b\tc", 5)), std::u16string(u"a\0b\tc", 5)) << "a NUL ends nothing";
}

TEST(V3ListFile, LinesAreKeyAndValueAndTheFirstLineMayBeAComment)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<ListFileLine> lines;
    };
    // Far longer than a fixed line buffer would be likely to hold, so a cut key would show.
    const std::u16string longKey(100000, u'k');
    // In the empty-key case the first line has nothing before its tab, the second is empty and the
    // third is only CR LF. All three have an empty key, which leaves C and D.
    const Case cases[] = {
        {"a comment first", u";key\tvalue\nA\tB\n", {{u"A", u"B"}}},
        {"a semicolon elsewhere is data", u"A\t;B\n;C\tD", {{u"A", u";B"}, {u";C", u"D"}}},
        {"CR LF and no last line end", u"A\tB\r\nC\tD", {{u"A", u"B"}, {u"C", u"D"}}},
        {"empty keys are left out", u"\tB\n\n\r\nC\tD\n", {{u"C", u"D"}}},
        {"only two columns count", u"A\tB\tC\n", {{u"A", u"B"}}},
        {"no tab: no value", u"A\n", {{u"A", u""}}},
        {"an empty value", u"A\t\n", {{u"A", u""}}},
        {"a comment alone", u";only", {}},
        {"a NUL inside a line", std::u16string(u"A\0B\tC", 5), {{std::u16string(u"A\0B", 3), u"C"}}},
        {"a long line", longKey + u"\tv", {{longKey, u"v"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseListFile(c.text), c.lines);
    }
}

TEST(V3ListFile, TechnicalDictionariesCollectTheirReplacementsInFileOrder)
{
    // Lines with the same key add up instead of replacing each other, and paths on both sides
    // become file URLs. An empty value gets no prefix, so it can still be told from a path.
    const TechDictMap map = TechDictMapOf(ParseListFile(u"/v3/Law.dic\t/v4/Law1.dic\n/v3/Law.dic\t/v4/Law2.dic\n"
                                                        u"/v3/Old.dic\t\n"));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(u"file:///v3/Law.dic"), (std::vector<std::u16string>{u"file:///v4/Law1.dic", u"file:///v4/Law2.dic"}));
    EXPECT_EQ(map.at(u"file:///v3/Old.dic"), (std::vector<std::u16string>{u""})) << "an empty value stays empty";
}

TEST(V3ListFile, TheFirstWeightLineOfAKeyWins)
{
    // Here the second a.xml line is ignored instead of being added. Names are kept as Shift-JIS
    // bytes, so the two Japanese characters of the last key become four bytes.
    const WeightsMap map = WeightsMapOf(ParseListFile(u"a.xml\tb.xml\na.xml\tc.xml\n契約.xml\t\n"));
    EXPECT_EQ(map, (WeightsMap{{"a.xml", "b.xml"}, {"\x8C\x5F\x96\xF1.xml", ""}}));
}

} // namespace
} // namespace styles
