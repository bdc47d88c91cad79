/*
 * Checks word analysis against the dictionary in the ipadic folder: the fields of each word, where
 * blanks go, and how a missing dictionary is reported. Each test loads an Analyzer of its own, so
 * none relies on another.
 */
#include "platform/jaen-lib/Analyzer.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace jaenlib {
namespace {

const std::filesystem::path kSysFolder = JAEN_TEST_SYS_FOLDER;

TEST(AnalyzerTest, GivesWordsWithPartsOfSpeechBaseFormsAndReadings)
{
    Analyzer analyzer(kSysFolder / "ipadic");
    auto words = analyzer.Analyse("猫が魚を食べた。");
    // 猫, が, 魚, を, 食べ, た and 。 make seven. The count is asserted because the lines below index up
    // to words[6].
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[0].surface, "猫");
    EXPECT_EQ(words[0].pos, "名詞");
    EXPECT_EQ(words[0].reading, "ネコ");
    EXPECT_EQ(words[4].surface, "食べ");
    EXPECT_EQ(words[4].pos, "動詞");
    EXPECT_EQ(words[4].base, "食べる");
    EXPECT_EQ(words[4].conjForm, "連用形");
    EXPECT_EQ(words[5].pos, "助動詞");
    EXPECT_EQ(words[6].pos, "記号");
}

TEST(AnalyzerTest, EmptyTextHasNoWordsAndUnknownWordsAreMarked)
{
    Analyzer analyzer(kSysFolder / "ipadic");
    EXPECT_TRUE(analyzer.Analyse("").empty());
    auto words = analyzer.Analyse("ｘｙｚｚｙ");
    ASSERT_FALSE(words.empty());
    EXPECT_TRUE(words[0].unknown);
}

TEST(AnalyzerTest, BlanksBetweenJapaneseWordsStayWithTheWordAfterThemAndChangeNothingElse)
{
    Analyzer analyzer(kSysFolder / "ipadic");
    auto plain = analyzer.Analyse("猫が魚を食べた。");
    auto spaced = analyzer.Analyse("猫　が 魚を　食べ　　た。");
    ASSERT_EQ(spaced.size(), plain.size());
    const std::vector<std::string> leading = {"", "　", " ", "", "　", "　　", ""};
    // The full-width blank belongs to が, the half-width one to 魚, and both blanks before た stay
    // with it, uncollapsed.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(spaced[i].surface, plain[i].surface);
        EXPECT_EQ(spaced[i].base, plain[i].base);
        EXPECT_EQ(spaced[i].leading, leading[i]) << i;
    }
    // Between Latin words a blank separates them; at the edges it is text of its own.
    auto latin = analyzer.Analyse("ｈｅｌｌｏ　ｗｏｒｌｄ");
    // The blank counts as a word here, so two Latin words give at least three.
    ASSERT_GE(latin.size(), 3u);
    EXPECT_TRUE(std::none_of(latin.begin(), latin.end(), [](const Morpheme& m) { return !m.leading.empty(); }));
}

TEST(AnalyzerTest, AMissingDictionaryIsReportedAsMissingData)
{
    try {
        Analyzer analyzer(kSysFolder / "no-such-dictionary");
        // Without this line a constructor that threw nothing would let the test pass.
        FAIL() << "loaded";
    } catch (const LibraryError& error) {
        EXPECT_EQ(error.Code(), kDataMissing);
    }
}

} // namespace
} // namespace jaenlib
