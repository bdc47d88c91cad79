// Where English runs in the library's full-width text begin and end.
#include "platform/jaen-lib/EnglishRuns.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jaenlib::AllEnglish;
using jaenlib::SplitEnglishRuns;
using jaenlib::TextRun;

// The runs as "text" for Japanese and "[text]" for English.
std::string Shape(const std::vector<TextRun>& runs)
{
    std::string out;
    for (const TextRun& run : runs)
        out += run.english ? "[" + run.text + "]" : run.text;
    return out;
}

TEST(EnglishRuns, LettersWithTheBlanksAndPunctuationBetweenThemAreOneRun)
{
    const std::pair<const char*, const char*> cases[] = {
        {"彼はＮｅｗ　Ｙｏｒｋに", "彼は[Ｎｅｗ　Ｙｏｒｋ]に"},
        {"ｄｏｎ’ｔが", "[ｄｏｎ’ｔ]が"},
        {"ｒｏｃｋ＇ｎ＇ｒｏｌｌ、", "[ｒｏｃｋ＇ｎ＇ｒｏｌｌ]、"},
        {"Ｍｒ．　Ｓｍｉｔｈと", "[Ｍｒ．　Ｓｍｉｔｈ]と"},
        {"ｉＰｈｏｎｅ．", "[ｉＰｈｏｎｅ]．"},
        {"１０時に３Ｄで", "１０時に[３Ｄ]で"},
        {"ascii words", "[ascii words]"},
        {"数字１２３だけ", "数字１２３だけ"},
        {"", ""},
    };
    for (const auto& [text, shape] : cases) {
        std::vector<TextRun> runs = SplitEnglishRuns(text);
        EXPECT_EQ(Shape(runs), shape) << text;
        std::string written;
        for (const TextRun& run : runs)
            written += run.written;
        EXPECT_EQ(written, text);
    }
}

TEST(EnglishRuns, BlanksAroundARunAreWrittenWithIt)
{
    std::vector<TextRun> runs = SplitEnglishRuns("私は　Ｔｏｍ　に");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "Ｔｏｍ");
    EXPECT_EQ(runs[1].written, "　Ｔｏｍ　");
}

TEST(EnglishRuns, AllEnglishIsTheTextInAsciiOrNothing)
{
    EXPECT_EQ(AllEnglish("Ｉ　ｌｉｋｅ　ｉｔ．"), "I like it.");
    EXPECT_EQ(AllEnglish("OK"), "OK");
    EXPECT_EQ(AllEnglish("１２３．"), "");
    EXPECT_EQ(AllEnglish("Ｉ　ｌｉｋｅ　寿司．"), "");
    EXPECT_EQ(AllEnglish(""), "");
}

// Text without a letter, in either width, is one Japanese run as it stands; text that is
// no well-formed UTF-8 comes out as the platform's conversion reads it.
TEST(EnglishRuns, TextWithoutALetterIsOneJapaneseRun)
{
    for (std::string_view text : {std::string_view("猫が魚を食べた。"), std::string_view("１２３個、456？"),
                                  std::string_view("\xF0\xA0\x80\x8B（\uFF20）"), std::string_view("ｱｲｳ　ー")}) {
        const std::vector<TextRun> runs = SplitEnglishRuns(text);
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
        EXPECT_EQ(runs[0].written, text);
        EXPECT_FALSE(runs[0].english);
        EXPECT_EQ(AllEnglish(text), "");
    }
    EXPECT_TRUE(SplitEnglishRuns("").empty());
    for (std::string_view text : {std::string_view("猫\xE3\x81"), std::string_view("\xC0\xAF"), std::string_view("\xED\xA0\x80"),
                                  std::string_view("\xF4\x90\x80\x80"), std::string_view("\xE0\x80\xAF。")}) {
        const std::string read = text::ToUtf8(text::FromUtf8(text));
        ASSERT_NE(read, text);
        const std::vector<TextRun> runs = SplitEnglishRuns(text);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].text, read);
        EXPECT_EQ(runs[0].written, read);
    }
}

} // namespace
