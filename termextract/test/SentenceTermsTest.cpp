/*
 * Checks the counting stage of term extraction: a sentence is split into words with their offsets,
 * runs of neighbouring words are counted by length, and the counts are read back singly or in
 * order. SplitWords is tested alone through a table of cases. CountSentenceTerms and TermCounts
 * are then tested through the counts and offsets they keep, and the stop word list through exact
 * look-ups.
 */
#include "termextract/SentenceTerms.h"
#include "termextract/TermStopWords.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

struct SplitCase {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::u16string sentence;
    std::vector<std::u16string> words;
    // Holds one offset for each word, in UTF-16 units from the start of the sentence.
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
    // The long word begins at 2 and ends at 100001, a blank follows, and "y" stands at 100003.
    EXPECT_EQ(split.offsets, (std::vector<int>{0, 2, 100003}));
}

// The offsets of the counted run of `words` words with `text`; empty when it was not counted.
std::vector<int> OffsetsOf(const TermCounts& counts, int words, std::u16string_view text)
{
    const CountedRun* run = counts.Find(words, text);
    return run == nullptr ? std::vector<int>() : counts.OffsetsOf(*run);
}

TEST(CountSentenceTermsTest, CountsEveryRunUpToTheWordCount)
{
    TermCounts counts;
    // The third argument is where the sentence starts in the source and is added to each word's
    // offset. "view" is at 9 in the first sentence and at 11 in the second, which gives 10 + 9 =
    // 19 and 30 + 11 = 41.
    CountSentenceTerms(counts, 2, 10, u"point of view");
    CountSentenceTerms(counts, 2, 30, u"a point of view");
    // The distinct words are "point", "of", "view" and "a". Stop words and prepositions are
    // counted here like other words.
    EXPECT_EQ(counts.Size(1), 4U);
    EXPECT_EQ(counts.Size(2), 3U);
    for (int words = 3; words <= kMaxTermWords; ++words)
        EXPECT_EQ(counts.Size(words), 0U);
    EXPECT_EQ(counts.Find(1, u"view")->count, 2);
    EXPECT_EQ(OffsetsOf(counts, 1, u"view"), (std::vector<int>{19, 41}));
    EXPECT_EQ(counts.Find(2, u"point of")->count, 2);
    EXPECT_EQ(OffsetsOf(counts, 2, u"point of"), (std::vector<int>{10, 32}));
    EXPECT_EQ(counts.Find(2, u"a point")->count, 1);
    // Runs do not cross from one sentence into the next, and only neighbouring words in their own
    // order form one.
    EXPECT_EQ(counts.Find(2, u"of point"), nullptr);
    EXPECT_EQ(counts.Find(3, u"a point of"), nullptr);
}

TEST(CountSentenceTermsTest, CaseDistinguishesTerms)
{
    TermCounts counts;
    CountSentenceTerms(counts, 2, 0, u"Source Code and source code");
    EXPECT_EQ(OffsetsOf(counts, 2, u"Source Code"), (std::vector<int>{0}));
    EXPECT_EQ(OffsetsOf(counts, 2, u"source code"), (std::vector<int>{16}));
}

TEST(CountSentenceTermsTest, NothingCountedWithoutWordCount)
{
    // A count of zero or below is accepted and simply leaves all lists empty.
    for (int wordCount : {0, -1}) {
        TermCounts counts;
        CountSentenceTerms(counts, wordCount, 0, u"some words here");
        for (int words = 1; words <= kMaxTermWords; ++words)
            EXPECT_EQ(counts.Size(words), 0U) << wordCount;
    }
}

TEST(CountSentenceTermsTest, WordCountAboveEightCountsEightWords)
{
    TermCounts counts;
    CountSentenceTerms(counts, 12, 0, u"w1 w2 w3 w4 w5 w6 w7 w8 w9 w10");
    // Ten words hold 10 - 8 + 1 = 3 runs of eight. The last one begins with "w3", at offset 6.
    EXPECT_EQ(counts.Size(8), 3U);
    EXPECT_EQ(OffsetsOf(counts, 8, u"w3 w4 w5 w6 w7 w8 w9 w10"), (std::vector<int>{6}));
    EXPECT_EQ(counts.Size(1), 10U);
}

TEST(TermCountsTest, ManyRunsKeepTheirCountsOffsetsAndOrder)
{
    // Enough runs for the index to grow several times; each run n occurs n % 5 + 1 times.
    TermCounts counts;
    // Goes up by one for each occurrence counted, so an offset also tells when its run was
    // counted.
    int offset = 0;
    // The letter comes from n % 50 and the number of x from n / 50 + 1, so 50 letters and 100
    // lengths give 5000 different texts.
    for (int round = 0; round < 5; ++round)
        for (int n = 0; n < 5000; ++n)
            if (n % 5 >= round)
                counts.Count(2, u"run " + std::u16string(1, static_cast<char16_t>(u'A' + n % 50)) +
                                    std::u16string(static_cast<std::size_t>(n / 50 + 1), u'x'),
                             offset++);
    ASSERT_EQ(counts.Size(2), 5000U);
    const std::vector<OrderedRun> ordered = counts.Ordered(2);
    ASSERT_EQ(ordered.size(), 5000U);
    // Strictly rising texts show both the order and that no run is listed twice.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        EXPECT_LT(ordered[i - 1].text, ordered[i].text);
    // Both ways of reading must lead to the same stored run, not just to equal counts.
    for (const OrderedRun& run : ordered)
        EXPECT_EQ(counts.Find(2, run.text), run.run);
    // "run A" followed by one x is the first run counted, in each of the five rounds.
    const CountedRun* first = counts.Find(2, u"run Ax");
    ASSERT_NE(first, nullptr);
    // This is n = 0, and 0 % 5 is 0, so only round 0 counts it.
    EXPECT_EQ(first->count, 1);
    const CountedRun* fifth = counts.Find(2, u"run Ex");
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->count, 5);
    // This is n = 4, which all rounds count. The rounds hold 5000, 4000, 3000, 2000 and 1000 runs,
    // so they begin at offsets 0, 5000, 9000, 12000 and 14000. The run comes fifth in round 0,
    // fourth in round 1 and first in round 4.
    EXPECT_EQ(counts.OffsetsOf(*fifth), (std::vector<int>{4, 5003, 9002, 12001, 14000}));
    counts.Clear();
    EXPECT_EQ(counts.Size(2), 0U);
    EXPECT_EQ(counts.Find(2, u"run Ax"), nullptr);
}

TEST(TermCountsTest, OrderIsByCodeUnits)
{
    TermCounts counts;
    for (const char16_t* text : {u"b a", u"B a", u"a b", u"\u00e9 a", u"a bb", u"A b"})
        counts.Count(2, text, 0);
    std::vector<std::u16string> texts;
    for (const OrderedRun& run : counts.Ordered(2))
        texts.emplace_back(run.text);
    // Capitals come before small letters and the accented letter comes last, as their code values
    // do; no language's sorting rules apply. "a b" comes before "a bb" because it is the beginning
    // of it.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"A b", u"B a", u"a b", u"a bb", u"b a", u"\u00e9 a"}));
}

TEST(TermStopWordsTest, HoldsTheWordsExactly)
{
    const TermStopWords stopWords;
    // Fixes the size of the list, so adding or removing a stop word means changing this number
    // too.
    EXPECT_EQ(stopWords.Size(), 111U);
    for (const char16_t* word : {u"it", u"This", u"I'm", u"shouldn't", u"May've", u"Cannot"})
        EXPECT_TRUE(stopWords.Contains(word)) << std::u16string(word).size();
    // Case and blanks count: "This" is in the list but "THIS" is not, and a trailing blank is
    // enough to miss.
    for (const char16_t* word : {u"IT", u"THIS", u"it's ", u"", u"mayn'T"})
        EXPECT_FALSE(stopWords.Contains(word));
}

} // namespace
} // namespace termextract
