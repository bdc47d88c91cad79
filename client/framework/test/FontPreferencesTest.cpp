/*
 * Checks how a default font is chosen for a character set and when a stored font record takes its
 * place. FontFacePreference scores face names, GetDefaultLogFont picks among the candidates of the
 * installed FontEnvironment, GetDefaultFontPreference adds the size, and GetLogFontPreference
 * looks for a stored record first. A fake environment supplies the candidates and the stock font,
 * so that results do not depend on installed fonts; only the last test uses the real ones.
 */
#include "client/framework/FontPreferences.h"

#include "client/framework/FontEnvironment.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <map>

namespace client {
namespace {

// Installs itself on construction and puts the previous environment back on destruction, so
// declaring one is enough. A character set with no entry yields an empty list, since operator[]
// creates it.
class FakeFontEnvironment : public FontEnvironment {
public:
    FakeFontEnvironment() : previous_(SetFontEnvironment(this)) {}
    ~FakeFontEnvironment() override { SetFontEnvironment(previous_); }

    std::vector<FontCandidate> Candidates(BYTE charSet) override
    {
        asked.push_back(charSet);
        return candidates[charSet];
    }
    int LogPixelsY() override { return 96; }
    textkit::LogFont StockFont() override
    {
        textkit::LogFont font;
        font.faceName = u"Stock";
        // Uses the same 96 as LogPixelsY; otherwise the point size worked out from this height
        // would not be stockPoints.
        font.height = textkit::HeightOfPointSize(stockPoints, 96);
        return font;
    }
    int CellHeight(const textkit::LogFont& font) override { return font.height; }

    std::map<BYTE, std::vector<FontCandidate>> candidates;
    std::vector<BYTE> asked;
    int stockPoints = 8;

private:
    FontEnvironment* previous_;
};

// The defaults describe a plain TrueType face of normal weight, so a row names only what sets its
// face apart.
FontCandidate Face(std::u16string name, BYTE charSet, std::uint32_t codePages = 0, std::int32_t weight = 400,
                   bool trueType = true)
{
    FontCandidate candidate;
    candidate.logFont.faceName = std::move(name);
    candidate.logFont.charSet = charSet;
    candidate.logFont.weight = weight;
    candidate.trueType = trueType;
    candidate.codePages = codePages;
    return candidate;
}

constexpr std::uint32_t kAllCjk =
    kJapaneseCodePageBit | kSimplifiedChineseCodePageBit | kKoreanCodePageBit | kTraditionalChineseCodePageBit;

TEST(FontFacePreferenceTest, TheTableWithThisMachinesFaces)
{
    // Character set, face, score. The score depends on the pair: "Noto Sans CJK JP" has 6 for 128,
    // 3 for 0 and 0 for 129. Names are compared with case, so "noto sans" gets 0 where "Noto Sans"
    // gets 2.
    const std::tuple<BYTE, std::u16string, int> cases[] = {
        {128, u"Noto Sans CJK JP", 6}, {128, u"MS UI Gothic", 6},  {128, u"IPAPGothic", 5},
        {128, u"VL Gothic", 4},        {128, u"IPAexMincho", 2},   {128, u"ＭＳ Ｐ明朝", 2},
        {128, u"@IPAGothic", -5},      {128, u"DejaVu Sans", 0},   {128, u"", 0},
        {136, u"Noto Sans CJK TC", 3}, {136, u"@MingLiU", 0},      {129, u"Noto Sans CJK KR", 3},
        {129, u"Noto Sans CJK JP", 0}, {0, u"Noto Sans CJK JP", 3}, {0, u"Noto Sans", 2},
        {1, u"DejaVu Sans", 2},        {204, u"Liberation Sans", 1}, {0, u"Arial", 1},
        {0, u"noto sans", 0},
    };
    for (const auto& [charSet, face, score] : cases)
        EXPECT_EQ(FontFacePreference(charSet, face), score) << int(charSet);
}

TEST(DefaultFontTest, ThePreferredFaceWinsAndAVerticalFaceNever)
{
    FakeFontEnvironment fonts;
    // The vertical face stands first and differs from the winner only by its "@", so list order
    // alone would choose it.
    fonts.candidates[128] = {Face(u"@Noto Sans CJK JP", 128, kAllCjk), Face(u"IPAGothic", 128, kJapaneseCodePageBit),
                             Face(u"Noto Sans CJK JP", 128, kAllCjk), Face(u"DejaVu Sans", 128)};
    EXPECT_EQ(GetDefaultLogFont(128).faceName, u"Noto Sans CJK JP");
    fonts.candidates[128] = {Face(u"@IPAGothic", 128, kJapaneseCodePageBit)};
    EXPECT_EQ(GetDefaultLogFont(128).faceName, u"") << "a lone vertical face scores below nothing";
}

TEST(DefaultFontTest, AmongEqualScoresTheEarlierStaysUnlessALaterWeightIsCloserTo400)
{
    struct Case {
        const char* what;
        std::vector<FontCandidate> faces;
        std::u16string winner;
    };
    // At equal scores a closer weight is not enough. Alpha at 400 replaces Beta at 700, but Beta
    // at 400 does not replace Alpha at 700, because its name sorts later. A smaller name alone
    // does not help either, nor does a closer weight on a face that is not TrueType. A higher
    // score wins even with a weight of 900.
    const Case cases[] = {
        {"same weight", {Face(u"Beta", 0), Face(u"Alpha", 0)}, u"Beta"},
        {"closer weight, smaller name", {Face(u"Beta", 0, 0, 700), Face(u"Alpha", 0, 0, 400)}, u"Alpha"},
        {"closer weight, greater name", {Face(u"Alpha", 0, 0, 700), Face(u"Beta", 0, 0, 400)}, u"Alpha"},
        {"closer weight, lower tie", {Face(u"Beta", 0, 0, 700), Face(u"Alpha", 0, 0, 400, false)}, u"Beta"},
        {"higher score first", {Face(u"Noto Sans", 0, 0, 900), Face(u"Alpha", 0, 0, 400)}, u"Noto Sans"},
    };
    for (const Case& c : cases) {
        FakeFontEnvironment fonts;
        fonts.candidates[0] = c.faces;
        EXPECT_EQ(GetDefaultLogFont(0).faceName, c.winner) << c.what;
    }
}

TEST(DefaultFontTest, ASetWithoutFacesFallsBackToTheDefaultSetAndNoFontGivesZero)
{
    FakeFontEnvironment fonts;
    fonts.candidates[1] = {Face(u"Liberation Sans", 1), Face(u"DejaVu Sans", 1), Face(u"Other", 1)};
    // Set 178 has no faces, so set 1 is asked next, and there the score decides again: DejaVu Sans
    // wins from second place.
    EXPECT_EQ(GetDefaultLogFont(178).faceName, u"DejaVu Sans");
    EXPECT_EQ(fonts.asked, (std::vector<BYTE>{178, 1}));

    fonts.candidates.clear();
    fonts.asked.clear();
    EXPECT_EQ(GetDefaultLogFont(129), textkit::LogFont());
    EXPECT_EQ(fonts.asked, (std::vector<BYTE>{129, 1})) << "the default set is asked once";
}

TEST(DefaultFontTest, TheSizeIsTwoPointsAboveTheStockFontBetween8And14)
{
    // Stock size plus 2, held between 8 and 14: 11 gives 13, while 13 would give 15 and is cut to
    // 14.
    const std::pair<int, int> cases[] = {{6, 8}, {8, 10}, {11, 13}, {12, 14}, {13, 14}, {20, 14}};
    for (const auto& [stock, size] : cases) {
        FakeFontEnvironment fonts;
        fonts.stockPoints = stock;
        fonts.candidates[128] = {Face(u"IPAGothic", 128, kJapaneseCodePageBit, 700)};
        const textkit::LogFont font = GetDefaultFontPreference(128);
        EXPECT_EQ(font.height, textkit::HeightOfPointSize(size, 96)) << stock;
        EXPECT_EQ(FontPointSize(font), size) << stock;
        EXPECT_EQ(font.faceName, u"IPAGothic");
        EXPECT_EQ(font.charSet, 128);
        // The candidate's own 700 served for choosing the face only and is not passed on.
        EXPECT_EQ(font.weight, 0) << "the system's default weight";
    }
}

TEST(DefaultFontTest, StoredRecordsCountOnlyWithExactly60Bytes)
{
    TestRegistry registry;
    FakeFontEnvironment fonts;
    fonts.candidates[128] = {Face(u"IPAGothic", 128, kJapaneseCodePageBit)};
    textkit::LogFont stored;
    stored.height = -16;
    stored.weight = 700;
    stored.charSet = 128;
    stored.faceName = u"ＭＳ 明朝";
    const auto record = textkit::WriteLogFont(stored);
    // The record is cut or padded with zeros to the size. At 59, 61 and 0 bytes it is ignored and
    // the default face is used, even though at 61 the whole record is still there.
    for (std::size_t size : {59u, 60u, 61u, 0u}) {
        {
            XQPrefsFile_FontPrefs prefs;
            std::vector<BYTE> bytes(record.begin(), record.end());
            bytes.resize(size);
            ASSERT_EQ(prefs.WriteBinary("Japanese", bytes), ERROR_SUCCESS);
        }
        const textkit::LogFont font = GetLogFontPreference("Japanese");
        EXPECT_EQ(font.faceName, size == 60 ? u"ＭＳ 明朝" : u"IPAGothic") << size;
        // With false the stored record is passed over, so even the valid 60 bytes give the default
        // face.
        EXPECT_EQ(ReadLogFontPreference("Japanese", false).faceName, u"IPAGothic") << size;
    }
    XQPrefsFile_FontPrefs prefs;
    // The number 60 equals the valid length, yet a value of the wrong type must not count as a
    // record. The face then comes from set 128, the only one given candidates, so "English" takes
    // its default from there too.
    prefs.WriteInt("English", 60);
    fonts.candidates[128] = {Face(u"DejaVu Sans", 128)};
    EXPECT_EQ(GetLogFontPreference("English").faceName, u"DejaVu Sans") << "a number is no record";
}

// No fake here, so the machine needs at least one usable font. The face name must survive writing
// and reading; one that the record could not hold would come back changed.
TEST(DefaultFontTest, ThisMachinesFontsGiveAFaceTheRecordCanName)
{
    const textkit::LogFont font = GetDefaultFontPreference(128);
    EXPECT_LT(font.height, 0);
    EXPECT_EQ(textkit::ReadLogFont(textkit::WriteLogFont(font)).faceName, font.faceName);
}

} // namespace
} // namespace client
