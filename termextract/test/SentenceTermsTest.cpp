#include "termextract/SentenceTerms.h"
#include "termextract/TermStopWords.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

struct SplitCase {
    const char* name;
    std::u16string sentence;
    std::vector<std::u16string> words;
    std::vector<int> offsets;
};

// Named in failure messages by its name, not by its bytes.
void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplitWordsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, GivesWordsAndOffsets)
{
    const SplitCase& c = GetParam();
    const SentenceWords split = SplitWords(c.sentence);
    EXPECT_EQ(split.words, c.words);
    EXPECT_EQ(split.offsets, c.offsets);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitWordsTest,
    ::testing::Values(
        SplitCase{"Empty", u"", {}, {}},
        SplitCase{"Blanks", u"  source\tcode\r\nnow ", {u"source", u"code", u"now"}, {2, 9, 15}},
        SplitCase{"Separators", u"a!b(c)d,e:f;g?h", {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"},
                  {0, 2, 4, 6, 8, 10, 12, 14}},
        SplitCase{"OnlyPunctuation", u"!?,;:() ", {}, {}},
        SplitCase{"FinalFullStop", u"new data.", {u"new", u"data"}, {0, 4}},
        SplitCase{"FullStopBeforeBlank", u"U.S.A. is", {u"U.S.A", u"is"}, {0, 7}},
        SplitCase{"FullStopAtSentenceEnd", u"the U.S.A.", {u"the", u"U.S.A"}, {0, 4}},
        SplitCase{"FullStopBeforeLineEnd", u"end.\nnext.\rlast", {u"end", u"next", u"last"}, {0, 5, 11}},
        SplitCase{"InnerFullStop", u"version 1.5 now", {u"version", u"1.5", u"now"}, {0, 8, 12}},
        SplitCase{"QuotesSkipped", u"\"quoted\" wo\"rd", {u"quoted", u"word"}, {1, 9}},
        SplitCase{"QuoteOnlyIsNoWord", u"a \" b", {u"a", u"b"}, {0, 4}},
        SplitCase{"ControlCharactersSkipped", u"ab\x01\x1F" u"cd \x7F" u"e", {u"abcd", u"e"}, {0, 8}},
        SplitCase{"RightQuoteIsApostrophe", u"it\u2019s", {u"it's"}, {0}},
        SplitCase{"AccentDroppedAndOffsetMoves", u"\u00E9t\u00E9 caf\u00E9", {u"t", u"caf"}, {1, 4}},
        SplitCase{"OnlyDroppedCharacters", u"\u00E9\u00E8 \u65E5\u672C x", {u"x"}, {6}},
        SplitCase{"UnpairedSurrogatesDropped", u"a\xD800" u"b \xDC00", {u"ab"}, {0}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SplitWordsTest, LongWordStaysWhole)
{
    const std::u16string word(100000, u'w');
    const SentenceWords split = SplitWords(u"x " + word + u" y");
    ASSERT_EQ(split.words.size(), 3U);
    EXPECT_EQ(split.words[1], word);
    EXPECT_EQ(split.offsets, (std::vector<int>{0, 2, 100003}));
}

TEST(CountSentenceTermsTest, CountsEveryRunUpToTheWordCount)
{
    TermMaps maps;
    CountSentenceTerms(maps, 2, 10, u"point of view");
    CountSentenceTerms(maps, 2, 30, u"a point of view");
    EXPECT_EQ(maps[0].size(), 4U);
    EXPECT_EQ(maps[1].size(), 3U);
    for (std::size_t length = 2; length < maps.size(); ++length)
        EXPECT_TRUE(maps[length].empty());
    const TermRecord& view = maps[0].at(u"view");
    EXPECT_EQ(view.count, 2);
    EXPECT_EQ(view.startOffsets, (std::vector<int>{19, 41}));
    const TermRecord& pointOf = maps[1].at(u"point of");
    EXPECT_EQ(pointOf.count, 2);
    EXPECT_EQ(pointOf.kind, 1);
    EXPECT_EQ(pointOf.startOffsets, (std::vector<int>{10, 32}));
    EXPECT_EQ(pointOf.words, (std::vector<std::u16string>{u"point", u"of"}));
    EXPECT_TRUE(pointOf.segments.empty());
    EXPECT_EQ(maps[1].at(u"a point").count, 1);
}

TEST(CountSentenceTermsTest, CaseDistinguishesTerms)
{
    TermMaps maps;
    CountSentenceTerms(maps, 2, 0, u"Source Code and source code");
    EXPECT_EQ(maps[1].at(u"Source Code").count, 1);
    EXPECT_EQ(maps[1].at(u"source code").count, 1);
}

TEST(CountSentenceTermsTest, NothingCountedWithoutWordCount)
{
    for (int wordCount : {0, -1}) {
        TermMaps maps;
        CountSentenceTerms(maps, wordCount, 0, u"some words here");
        for (const TermMap& map : maps)
            EXPECT_TRUE(map.empty()) << wordCount;
    }
}

TEST(CountSentenceTermsTest, WordCountAboveEightCountsEightWords)
{
    TermMaps maps;
    CountSentenceTerms(maps, 12, 0, u"w1 w2 w3 w4 w5 w6 w7 w8 w9 w10");
    EXPECT_EQ(maps[7].size(), 3U);
    EXPECT_EQ(maps[7].at(u"w3 w4 w5 w6 w7 w8 w9 w10").startOffsets, (std::vector<int>{6}));
    EXPECT_EQ(maps[0].size(), 10U);
}

TEST(TermStopWordsTest, HoldsTheWordsExactly)
{
    const TermStopWords stopWords;
    EXPECT_EQ(stopWords.Size(), 111U);
    for (const char16_t* word : {u"it", u"This", u"I'm", u"shouldn't", u"May've", u"Cannot"})
        EXPECT_TRUE(stopWords.Contains(word)) << std::u16string(word).size();
    for (const char16_t* word : {u"IT", u"THIS", u"it's ", u"", u"mayn'T"})
        EXPECT_FALSE(stopWords.Contains(word));
}

} // namespace
} // namespace termextract
