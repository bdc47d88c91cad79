/*
 * Checks how translated sentences are recorded, how a position in either pane is traced to its
 * sentence and word, and how two such results become the ranges to highlight. Data runs one way:
 * Start and Append fill a CorrespondenceRecord, FindCorrespondence reads its sentences into a
 * CorrespondenceState, and ComputeHighlightRanges combines the states of a selection's two ends.
 * Most cases share a three-sentence text, whose second sentence has a line break between its
 * words.
 */
#include "quick/Correspondence.h"
#include "quick/test/Fixture.h"

#include <gmock/gmock.h>

namespace quick {
namespace {

using testing::kResultPane;
using testing::kSourcePane;
using testing::ThreeSentences;

// The expected state after a lookup. Starts are positions in the whole pane, not within the
// sentence: sky is expected at 14, which is 5 units into the sentence that starts at 9.
struct LookUpCase {
    const char* name;
    PaneSide side;
    std::uint32_t position;
    bool found;
    int sentence;
    std::uint32_t srcSentenceStart, trgSentenceStart, srcWordStart, trgWordStart;
    std::u16string srcText, trgText;
};

// Cases are named by their name (their padding is never printed).
void PrintTo(const LookUpCase& c, std::ostream* out)
{
    *out << c.name;
}

class LookUp : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(LookUp, FindsTheSentenceAndWordAtThePosition)
{
    const LookUpCase& c = GetParam();
    CorrespondenceRecord record;
    testing::RecordAll(record, ThreeSentences());
    CorrespondenceState state;
    // The state is checked even when the result is false, because a lookup can fail halfway: at a
    // blank the sentence is still filled in and only the word stays empty.
    EXPECT_EQ(FindCorrespondence(state, record.Sentences(), kSourcePane, kResultPane, c.side, c.position), c.found);
    EXPECT_EQ(state.sentenceIndex, c.sentence);
    EXPECT_EQ(state.srcSentenceStart, c.srcSentenceStart);
    EXPECT_EQ(state.trgSentenceStart, c.trgSentenceStart);
    EXPECT_EQ(state.srcWordStart, c.srcWordStart);
    EXPECT_EQ(state.trgWordStart, c.trgWordStart);
    EXPECT_EQ(state.word.srcText, c.srcText);
    EXPECT_EQ(state.word.trgText, c.trgText);
    if (c.found) {
        EXPECT_EQ(state.word.srcPOS, 7u);
        EXPECT_EQ(state.word.trgPOS, 9u);
        EXPECT_EQ(state.word.dictWordLen, c.srcText.size());
    }
}

// A position on a boundary belongs to the sentence that starts there: 9 gives the second, not the
// end of the first. Position 3, the blank after Red, finds sentence 0 but no word; 40 lies past
// the text and leaves the sentence at -1. In the result pane the same starts are reached from the
// other side, so 11 there leads back to tea at 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookUp,
    ::testing::Values(
        LookUpCase{"FirstWord", PaneSide::Source, 0, true, 0, 0, 0, 0, 0, u"Red", u"赤い"},
        LookUpCase{"SentenceBoundaryGoesToTheSecond", PaneSide::Source, 9, true, 1, 9, 4, 9, 4, u"Blue", u"青い"},
        LookUpCase{"WordAfterALineBreak", PaneSide::Source, 14, true, 1, 9, 4, 14, 7, u"sky", u"空"},
        LookUpCase{"BlankBetweenWords", PaneSide::Source, 3, false, 0, 0, 0, 0, 0, u"", u""},
        LookUpCase{"SentenceAfterALineBreak", PaneSide::Source, 20, true, 2, 19, 9, 19, 9, u"Green", u"緑の"},
        LookUpCase{"ResultPaneWord", PaneSide::Result, 11, true, 2, 19, 9, 25, 11, u"tea", u"茶"},
        LookUpCase{"ResultPaneBoundary", PaneSide::Result, 4, true, 1, 9, 4, 9, 4, u"Blue", u"青い"},
        LookUpCase{"PastEveryRecordedSentence", PaneSide::Source, 40, false, -1, 0, 0, 0, 0, u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorrespondenceRecordTest, TextWrittenWithoutSentencesIsOneSentenceWithoutWords)
{
    CorrespondenceRecord record;
    record.Start(u"Red fox. Blue\r\nsky.");
    // A consumed count of -1 takes the whole source as one sentence, here with an empty word list.
    record.Append({}, -1, u"赤い狐。青い空。");
    ASSERT_EQ(record.Sentences().size(), 1u);
    EXPECT_EQ(record.Sentences()[0].sourceText, u"Red fox. Blue\r\nsky.");
    EXPECT_TRUE(record.Sentences()[0].entries.empty());
    CorrespondenceState state;
    // The record keeps the engine's text with \r\n while the pane has a single \n, so from the
    // break on, pane positions are one less than source offsets: sky is at 15 in the first and 14
    // in the second.
    EXPECT_FALSE(FindCorrespondence(state, record.Sentences(), u"Red fox. Blue\nsky.", u"赤い狐。青い空。",
                                    PaneSide::Source, 1));
    // The sentence is known though no word is, so the two indexes must be read separately.
    EXPECT_EQ(state.sentenceIndex, 0);
    EXPECT_EQ(state.wordIndex, -1);
}

TEST(CorrespondenceRecordTest, AConsumedCountOfZeroStopsRecordingForTheRest)
{
    const auto sentences = ThreeSentences();
    CorrespondenceRecord record;
    record.Start(sentences[0].source + sentences[1].source + sentences[2].source);
    record.Append(testing::Flatten(sentences[0].words), 9, sentences[0].translation);
    // The zero drops this sentence and ends the recording, so the usable count of 10 in the next
    // call adds nothing. Without a count it is unknown where the following sentence starts.
    record.Append(testing::Flatten(sentences[1].words), 0, sentences[1].translation);
    record.Append(testing::Flatten(sentences[2].words), 10, sentences[2].translation);
    EXPECT_FALSE(record.Recording());
    EXPECT_EQ(record.Sentences().size(), 1u);
}

TEST(CorrespondenceRecordTest, EntriesWithARangeOutsideTheirSentenceAreDropped)
{
    CorrespondenceRecord record;
    record.Start(u"Red fox. ");
    // fox's translation reaches past the sentence's translation; a third names a source past it.
    record.Append(testing::Flatten({{0, 3, 0, 2}, {4, 3, 2, 5}, {8, 4, 0, 1}}), 9, u"赤い狐。");
    ASSERT_EQ(record.Sentences().size(), 1u);
    ASSERT_EQ(record.Sentences()[0].entries.size(), 1u);
    EXPECT_EQ(record.Sentences()[0].entries[0].SourceRanges()[0], (client::TextRange{0, 3}));
}

TEST(CorrespondenceRecordTest, ConsumedCountsPastTheSourceTakeOnlyWhatIsLeft)
{
    CorrespondenceRecord record;
    record.Start(u"Red fox. Blue sky.");
    // The source has 18 units, so 1000 is cut to 18. The next call finds nothing left, yet still
    // adds a sentence with an empty source, and the offset stays at 18.
    record.Append({}, 1000, u"a");
    record.Append({}, 5, u"b");
    ASSERT_EQ(record.Sentences().size(), 2u);
    EXPECT_EQ(record.Sentences()[0].sourceText, u"Red fox. Blue sky.");
    EXPECT_EQ(record.Sentences()[1].sourceText, u"");
    EXPECT_EQ(record.EngineSourceOffset(), 18u);
}

// Both ends are positions in the source pane; side only chooses the pane for which the ranges are
// computed.
struct RangesCase {
    const char* name;
    std::uint32_t startAt, endAt;
    PaneSide side;
    HighlightRanges expected;
};

void PrintTo(const RangesCase& c, std::ostream* out)
{
    *out << c.name;
}

class Ranges : public ::testing::TestWithParam<RangesCase> {};

TEST_P(Ranges, CoverTheSentencesAndTheWordOfBothEnds)
{
    const RangesCase& c = GetParam();
    CorrespondenceRecord record;
    testing::RecordAll(record, ThreeSentences());
    CorrespondenceState start;
    CorrespondenceState end;
    // Looked up on the source side even for the result cases, since one state carries the starts
    // for both panes.
    FindCorrespondence(start, record.Sentences(), kSourcePane, kResultPane, PaneSide::Source, c.startAt);
    FindCorrespondence(end, record.Sentences(), kSourcePane, kResultPane, PaneSide::Source, c.endAt);
    const auto ranges = ComputeHighlightRanges(start, end, record.Sentences(), c.side);
    ASSERT_TRUE(ranges.has_value());
    EXPECT_EQ(ranges->sentenceFrom, c.expected.sentenceFrom);
    EXPECT_EQ(ranges->sentenceTo, c.expected.sentenceTo);
    EXPECT_EQ(ranges->wordFrom, c.expected.wordFrom);
    EXPECT_EQ(ranges->wordTo, c.expected.wordTo);
}

// Position 15 is in sky: its sentence covers 9 to 19 and the word 14 to 17, or 4 to 9 and 7 to 8
// in the result pane. From 0 to 15 the sentence range joins both sentences, 0 to 19, and the word
// range is empty because the ends are in different words.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ranges,
    ::testing::Values(RangesCase{"OneWordSource", 15, 15, PaneSide::Source, {9, 19, 14, 17}},
                      RangesCase{"OneWordResult", 15, 15, PaneSide::Result, {4, 9, 7, 8}},
                      RangesCase{"TwoSentencesSource", 0, 15, PaneSide::Source, {0, 19, 0, 0}},
                      RangesCase{"TwoSentencesResult", 0, 15, PaneSide::Result, {0, 9, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RangesTest, NothingFoundCollapsesAndABackwardSelectionKeepsTheMarkers)
{
    CorrespondenceRecord record;
    testing::RecordAll(record, ThreeSentences());
    // A state that no lookup has filled gives a value with empty ranges, which differs from no
    // value at all.
    const CorrespondenceState fresh;
    const auto collapsed = ComputeHighlightRanges(fresh, fresh, record.Sentences(), PaneSide::Source);
    ASSERT_TRUE(collapsed.has_value());
    EXPECT_EQ(collapsed->sentenceTo, 0u);
    CorrespondenceState later;
    CorrespondenceState earlier;
    FindCorrespondence(later, record.Sentences(), kSourcePane, kResultPane, PaneSide::Source, 20);
    FindCorrespondence(earlier, record.Sentences(), kSourcePane, kResultPane, PaneSide::Source, 0);
    // The start is in the third sentence and the end in the first, so no ranges are returned. A
    // caller must tell this from the empty ranges above, which stand for nothing to highlight.
    EXPECT_FALSE(ComputeHighlightRanges(later, earlier, record.Sentences(), PaneSide::Source).has_value());
}

} // namespace
} // namespace quick
