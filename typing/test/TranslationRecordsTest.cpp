/*
 * Feeds translated sentences with their word pairs into TranslationRecords and then asks which
 * word lies at a position of the output. Start sets the source text, and each appended sentence
 * takes its piece from the front of what remains, so the order of the calls decides which source
 * belongs to which output. Word ranges arrive relative to their sentence and are given back
 * relative to the whole output. Positions count a line end as one unit, except in the CRLF calls,
 * while the buffer itself holds CR LF.
 */
#include "typing/TranslationRecords.h"

#include <gtest/gtest.h>

namespace typing {
namespace {

// The ranges are a start and a length within one sentence, unlike WordRange, which is a start and
// an end.
client::DictSourceEntry Word(std::uint32_t sourceStart, std::uint32_t sourceLength, std::uint32_t targetStart,
                             std::uint32_t targetLength)
{
    return client::DictSourceEntry({sourceStart, sourceLength}, {targetStart, targetLength}, 7, sourceLength, 1, 2);
}

// Two sentences: "Cats sleep.\nDogs run." written as "ネコは眠る。\n" and "イヌは走る。",
// each word of the source one word of the output.
class TwoSentences : public testing::Test {
protected:
    TwoSentences()
    {
        records.Start(u"Cats sleep.\nDogs run.");
        // The consumed count covers the line end too: "Cats sleep." is 11 units and the LF makes
        // 12. One less would leave the LF at the front of the second piece and shift its words.
        records.AppendTranslatedSentence({Word(0, 4, 0, 2), Word(5, 5, 3, 2)}, 12, u"ネコは眠る。\n");
        records.AppendTranslatedSentence({Word(0, 4, 0, 2), Word(5, 3, 3, 2)}, 9, u"イヌは走る。");
    }

    TranslationRecords records;
};

TEST_F(TwoSentences, EachSentenceKeepsItsPieceOutputAndWords)
{
    ASSERT_EQ(records.Sentences().size(), 2u);
    EXPECT_EQ(records.Sentences()[0].source, u"Cats sleep.\n");
    EXPECT_EQ(records.Sentences()[0].output, u"ネコは眠る。\n");
    EXPECT_EQ(records.Sentences()[0].words.size(), 2u);
    EXPECT_EQ(records.Sentences()[1].source, u"Dogs run.");
    EXPECT_EQ(records.Sentences()[1].words.size(), 2u);
    EXPECT_EQ(records.Buffer(), u"ネコは眠る。\r\nイヌは走る。");
    // Seven is counted with LF: six characters and the line end. In the buffer the same sentence
    // begins at 8.
    EXPECT_EQ(records.SentenceStart(1), 7u);
    EXPECT_TRUE(records.HasWordRecords());
}

struct RangeCase {
    std::size_t position;
    std::optional<WordRange> range;
};

TEST_F(TwoSentences, AWordIsFoundByAnyPositionInsideIt)
{
    // The end of a range lies outside it, so 2 and 9 hit the particle between two words and give
    // nothing. Position 10 is 3 within the second sentence plus its start at 7. Positions past the
    // end give nothing as well.
    const std::vector<RangeCase> cases = {
        {0, WordRange{0, 2}}, {1, WordRange{0, 2}}, {2, std::nullopt}, {3, WordRange{3, 5}},
        {4, WordRange{3, 5}}, {5, std::nullopt},    {6, std::nullopt}, {7, WordRange{7, 9}},
        {9, std::nullopt},    {10, WordRange{10, 12}}, {13, std::nullopt}, {100, std::nullopt},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(records.GetWordRange(c.position), c.range) << c.position;
}

TEST_F(TwoSentences, CRLFPositionsAreTakenAndGivenInTheirOwnForm)
{
    const std::u16string& crlf = records.Buffer();
    // Position 8 becomes 7 with LF, finds 7 to 9, and returns as 8 to 10. Both halves of the line
    // end, 6 and 7, belong to no word.
    const std::vector<RangeCase> cases = {
        {0, WordRange{0, 2}},   {4, WordRange{3, 5}},     {6, std::nullopt}, {7, std::nullopt},
        {8, WordRange{8, 10}},  {11, WordRange{11, 13}}, {14, std::nullopt},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(records.GetWordRangeCRLF(crlf, c.position), c.range) << c.position;
}

struct StepCase {
    std::size_t from;
    std::optional<WordRange> previous;
    std::optional<WordRange> next;
};

TEST_F(TwoSentences, LeftAndRightStepToTheNeighbouringWords)
{
    const std::size_t length = 13;
    // Previous gives the last word starting before the position, next the first one ending after
    // it, so from 1, inside a word, both give that word. The ends differ: previous from 0 still
    // gives the first word, while next beyond the last gives nothing.
    const std::vector<StepCase> cases = {
        {0, WordRange{0, 2}, WordRange{0, 2}},   {1, WordRange{0, 2}, WordRange{0, 2}},
        {2, WordRange{0, 2}, WordRange{3, 5}},   {3, WordRange{0, 2}, WordRange{3, 5}},
        {5, WordRange{3, 5}, WordRange{7, 9}},   {7, WordRange{3, 5}, WordRange{7, 9}},
        {12, WordRange{10, 12}, std::nullopt},   {13, WordRange{10, 12}, std::nullopt},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(records.PreviousWord(c.from), c.previous) << c.from;
        EXPECT_EQ(records.NextWord(c.from, length), c.next) << c.from;
    }
}

TEST_F(TwoSentences, AReplacedSentenceMovesTheWordsAfterIt)
{
    // The new output is six units long instead of seven, so everything after it moves back by one:
    // the last word goes from 10 to 9. Only the replaced sentence gets new words, as the others
    // are stored relative to their own start.
    records.ReplaceSentence(0, u"猫が眠る。\n", {Word(0, 4, 0, 1), Word(5, 5, 2, 2)});
    EXPECT_EQ(records.SentenceStart(1), 6u);
    EXPECT_EQ(records.GetWordRange(0), (WordRange{0, 1}));
    EXPECT_EQ(records.GetWordRange(6), (WordRange{6, 8}));
    const std::optional<WordLocation> location = records.LocateWord(9);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->sentence, 1u);
    EXPECT_EQ(location->word, 1u);
    EXPECT_EQ(location->range, (WordRange{9, 11}));
}

TEST(TranslationRecords, WordsWithRangesOutsideTheirSentenceAreDropped)
{
    TranslationRecords records;
    records.Start(u"Birds fly.");
    // The source has 10 units and the output 5. The second word ends at 26 in the source, the
    // third at 11 in the output, and the fourth starts far beyond the source. The last ends at 9
    // and 4 and stays.
    records.AppendTranslatedSentence({Word(0, 5, 0, 1), Word(6, 20, 2, 1), Word(6, 3, 2, 9),
                                      Word(0xFFFFFFF0u, 0x20, 0, 1), Word(6, 3, 2, 2)},
                                     10, u"鳥が飛ぶ。");
    ASSERT_EQ(records.Sentences().size(), 1u);
    const std::vector<client::DictSourceEntry>& words = records.Sentences()[0].words;
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].SourceRanges().front(), (client::TextRange{0, 5}));
    EXPECT_EQ(words[1].TargetRanges().front(), (client::TextRange{2, 2}));
}

TEST(TranslationRecords, AConsumedCountOfZeroStopsTheRecordsButNotTheText)
{
    TranslationRecords records;
    records.Start(u"One. Two. Three.");
    records.AppendTranslatedSentence({Word(0, 3, 0, 1)}, 5, u"一。");
    // A count of zero leaves this sentence unrecorded and ends recording for good: the next one
    // has a usable count of 7 and is not recorded either. Both still reach the buffer.
    records.AppendTranslatedSentence({Word(0, 3, 0, 1)}, 0, u"二。");
    records.AppendTranslatedSentence({Word(0, 5, 0, 1)}, 7, u"三。");
    EXPECT_EQ(records.Sentences().size(), 1u);
    EXPECT_FALSE(records.Recording());
    EXPECT_EQ(records.Buffer(), u"一。二。三。");
}

TEST(TranslationRecords, TextWithoutSentencesKeepsNoRecords)
{
    TranslationRecords records;
    records.Start(u"Hello.\nWorld.");
    // With a count of -1 and no words only the text is kept, still with CR LF line ends, and the
    // word queries find nothing.
    records.AppendTranslatedSentence({}, -1, u"こんにちは。\n");
    records.AppendTranslatedSentence({}, -1, u"世界。");
    EXPECT_FALSE(records.HasWordRecords());
    EXPECT_EQ(records.Buffer(), u"こんにちは。\r\n世界。");
    EXPECT_EQ(records.GetWordRange(0), std::nullopt);
    EXPECT_EQ(records.NextWord(0, 10), std::nullopt);
}

TEST(TranslationRecords, ConsumedCountsPastTheSourceTakeWhatIsLeft)
{
    TranslationRecords records;
    records.Start(u"Short.");
    records.AppendTranslatedSentence({Word(0, 5, 0, 2)}, 500, u"短い。");
    records.AppendTranslatedSentence({Word(0, 1, 0, 1)}, 3, u"余り");
    ASSERT_EQ(records.Sentences().size(), 2u);
    EXPECT_EQ(records.Sentences()[0].source, u"Short.");
    EXPECT_EQ(records.Sentences()[1].source, u"");
    // The second sentence's word names source text it was never given.
    EXPECT_TRUE(records.Sentences()[1].words.empty());
}

TEST(TranslationRecords, SourcePiecesAdvanceThroughTheText)
{
    TranslationRecords records;
    records.Start(u"abcdef");
    EXPECT_EQ(records.NextSourcePiece(2), u"ab");
    EXPECT_EQ(records.NextSourcePiece(3), u"cde");
    // A negative count hands out what is left; once the text is used up the piece is empty.
    EXPECT_EQ(records.NextSourcePiece(-1), u"f");
    EXPECT_EQ(records.NextSourcePiece(-1), u"");
}

struct PositionCase {
    std::u16string_view text;
    std::size_t crlf;
    std::size_t lf;
};

TEST(TranslationRecords, PositionsMapBetweenCRLFAndLF)
{
    // Both functions take the CR LF text, even when the position given is an LF one. A CR without
    // LF counts as one unit either way. No row points between CR and LF, where the way back could
    // not return the same position.
    const std::vector<PositionCase> cases = {
        {u"ab\r\ncd", 0, 0}, {u"ab\r\ncd", 2, 2}, {u"ab\r\ncd", 4, 3}, {u"ab\r\ncd", 6, 5},
        {u"a\rb", 2, 2},     {u"\r\n\r\n", 4, 2}, {u"\r\n\r\nx", 4, 2},
    };
    for (const PositionCase& c : cases) {
        EXPECT_EQ(CRLFToLFPosition(c.text, c.crlf), c.lf) << c.crlf;
        EXPECT_EQ(LFToCRLFPosition(c.text, c.lf), c.crlf) << c.lf;
    }
}

} // namespace
} // namespace typing
