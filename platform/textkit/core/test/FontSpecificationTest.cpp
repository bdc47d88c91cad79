/*
 * Checks how incremental font specifications merge, into a full font and into each other, and how
 * a font is written to and read from a binary record. The merges into a full font run from a table
 * that pairs each change with its effect on BaseFont(). The record tests look at single bytes as
 * well as round trips, since a round trip alone would also pass if writer and reader shared a
 * wrong layout.
 */
#include "platform/textkit/core/FontSpecification.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace textkit {
namespace {

FontSpecification BaseFont()
{
    FontSpecification font;
    font.logFont.faceName = u"DejaVu Sans";
    font.logFont.height = -16;  // 12 points at 96 pixels per inch
    font.logFont.weight = kNormalWeight;
    font.logFont.charSet = 128;
    return font;
}

// The set function fills an empty specification; expect turns a copy of BaseFont() into the font
// the merge should give.
struct MergeCase {
    const char* attribute;
    std::function<void(IncrementalFontSpecification&)> set;
    std::function<void(FontSpecification&)> expect;
};

const Color kRed{0xFFFF, 0, 0};

const MergeCase kMerges[] = {
    {"nothing set", [](auto&) {}, [](auto&) {}},
    {"face name takes the default character set", [](auto& s) { s.SetFaceName(u"IPAGothic"); },
     [](auto& f) {
         f.logFont.faceName = u"IPAGothic";
         f.logFont.charSet = kDefaultCharSet;
     }},
    {"bold", [](auto& s) { s.SetBold(true); }, [](auto& f) { f.logFont.weight = kBoldWeight; }},
    {"a heavy weight counts as bold",
     [](auto& s) {
         s.SetBold(true);
         // Written over the weight that SetBold() chose; the merge must still give kBoldWeight.
         s.font.logFont.weight = 900;
     },
     [](auto& f) { f.logFont.weight = kBoldWeight; }},
    {"not bold", [](auto& s) { s.SetBold(false); }, [](auto& f) { f.logFont.weight = kNormalWeight; }},
    {"italic", [](auto& s) { s.SetItalic(true); }, [](auto& f) { f.logFont.italic = 1; }},
    {"underline", [](auto& s) { s.SetUnderline(true); }, [](auto& f) { f.logFont.underline = 1; }},
    {"superscript", [](auto& s) { s.SetSubOrSuperScript(SubOrSuperScript::Superscript); },
     [](auto& f) { f.subOrSuperScript = SubOrSuperScript::Superscript; }},
    {"strike-out", [](auto& s) { s.SetStrikeOut(true); }, [](auto& f) { f.logFont.strikeOut = 1; }},
    {"height", [](auto& s) { s.SetHeight(-24); }, [](auto& f) { f.logFont.height = -24; }},
    {"size increment", [](auto& s) { s.SetPointSizeIncrement(2); }, [](auto& f) { f.logFont.height = -19; }},
    {"size decrement stops at one point", [](auto& s) { s.SetPointSizeIncrement(-20); },
     [](auto& f) { f.logFont.height = -1; }},
    {"height then increment", [](auto& s) {
         s.SetHeight(-32);
         // Counts from the new height: 32 pixels are 24 points, and 25 points are 33.33 pixels,
         // hence -33.
         s.SetPointSizeIncrement(1);
     },
     [](auto& f) { f.logFont.height = -33; }},
    {"colour", [](auto& s) { s.SetTextColor(kRed); }, [](auto& f) { f.textColor = kRed; }},
    {"whole font comes last",
     [](auto& s) {
         LogFont whole;
         whole.faceName = u"Whole";
         whole.height = -40;
         // Lost in the result, because the whole font brings its own weight.
         s.SetBold(true);
         s.SetWholeFont(whole);
     },
     [](auto& f) {
         f.logFont = LogFont{};
         f.logFont.faceName = u"Whole";
         f.logFont.height = -40;
     }},
};

TEST(FontMerge, EachSetAttributeReplacesTheFontsValue)
{
    for (const auto& c : kMerges) {
        SCOPED_TRACE(c.attribute);
        IncrementalFontSpecification spec;
        c.set(spec);
        FontSpecification expected = BaseFont();
        c.expect(expected);
        // The complete fonts are compared, so an attribute that changed without being set fails
        // too.
        EXPECT_EQ(MergeFontSpecification(BaseFont(), spec, 96), expected);
    }
}

TEST(FontMerge, DefaultColourIsBlackAndNoPositionIsSet)
{
    const FontSpecification font;
    EXPECT_EQ(font.textColor, (Color{0, 0, 0}));
    EXPECT_EQ(font.subOrSuperScript, SubOrSuperScript::Neither);
}

TEST(FontMerge, ALaterIncrementalSpecificationSetsOverAnEarlierOne)
{
    IncrementalFontSpecification sentence;
    sentence.SetUnderline(true);
    IncrementalFontSpecification word;
    word.SetTextColor(kRed);
    MergeIncrementalFontSpecification(sentence, word);
    IncrementalFontSpecification expected;
    expected.SetUnderline(true);
    expected.SetTextColor(kRed);
    EXPECT_EQ(sentence, expected);
}

TEST(LogFontRecord, RoundTripsWithAJapaneseFaceName)
{
    LogFont font;
    font.height = -16;
    font.width = 7;
    font.escapement = -900;
    font.orientation = 900;
    font.weight = 700;
    font.italic = 1;
    font.underline = 1;
    font.strikeOut = 1;
    font.charSet = 128;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x31;
    font.faceName = u"ＭＳ ゴシック";

    const auto record = WriteLogFont(font);
    EXPECT_EQ(ReadLogFont(record), font);
    // The height takes four bytes, lowest first: -16 is 0xFFFFFFF0.
    const std::vector<std::uint8_t> start(record.begin(), record.begin() + 4);
    EXPECT_EQ(start, (std::vector<std::uint8_t>{0xF0, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(record[16], 0xBC);  // 700
    EXPECT_EQ(record[23], 128);
    // The name fills 13 bytes, two for each of its six wide characters and one for the space, and
    // the terminator follows.
    const std::vector<std::uint8_t> face(record.begin() + 28, record.begin() + 33);
    EXPECT_EQ(face, (std::vector<std::uint8_t>{0x82, 0x6C, 0x82, 0x72, 0x20}));
    EXPECT_EQ(record[28 + 13], 0);
}

TEST(LogFontRecord, LongFaceNamesAreCutAtACharacterBoundary)
{
    LogFont font;
    font.faceName = std::u16string(20, u'漢');
    const auto record = WriteLogFont(font);
    // The field holds 31 bytes before the terminator: 15 two-byte characters fill 30, and a
    // sixteenth would be cut in half. One-byte characters use all 31.
    EXPECT_EQ(ReadLogFont(record).faceName, std::u16string(15, u'漢'));
    font.faceName = std::u16string(40, u'a');
    EXPECT_EQ(ReadLogFont(WriteLogFont(font)).faceName, std::u16string(31, u'a'));
}

TEST(LogFontRecord, ShortRecordsAreRefused)
{
    // One byte less than a full record of 60; bytes beyond that, as in the 64 below, are ignored.
    const std::vector<std::uint8_t> shortRecord(59, 0);
    EXPECT_THROW(ReadLogFont(shortRecord), std::invalid_argument);
    EXPECT_THROW(ReadLogFont({}), std::invalid_argument);
    std::vector<std::uint8_t> longer(64, 0);
    longer[28] = 'A';
    EXPECT_EQ(ReadLogFont(longer).faceName, u"A");
}

} // namespace
} // namespace textkit
