/*
 * Runs the two phases of term extraction over a fake engine and fake dictionaries. AnalyseSource
 * splits a text into sentences and counts its word runs; ExtractTerms then filters those counts by
 * frequency and by the segmenter's verdict into one map for each run length. The fixture carries
 * settings, counts and progress from the first phase to the second, so wordCount has to be set
 * before Analyse is called. Either phase returns false on a stop request and lets a thrown HRESULT
 * through to its caller.
 */
#include "termextract/TermPhases.h"
#include "termextract/test/FakeDictionary.h"
#include "termextract/test/FakeEngine.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

// AnalyseSource fills these through references. Each test makes its own, so no counts and no stop
// flag carry over.
struct AnalysedText {
    TermCounts counts;
    std::vector<int> starts;
    JobProgress progress;
};

TEST(AnalyseSourceTest, CountsRunsPerSentence)
{
    const auto engine = test::FakeEngine::Create();
    AnalysedText result;
    const std::u16string text = u"New data here. New data there. Other";
    ASSERT_TRUE(AnalyseSource(engine->Unknown(), text, 2, result.counts, result.starts, result.progress));
    // The first sentence and its space take 15 characters and the second takes 16, which puts the
    // starts at 0, 15 and 31.
    EXPECT_EQ(result.starts, (std::vector<int>{0, 15, 31}));
    EXPECT_EQ(result.counts.OffsetsOf(*result.counts.Find(2, u"New data")), (std::vector<int>{0, 15}));
    EXPECT_EQ(result.counts.Find(2, u"here New"), nullptr) << "runs never cross a sentence end";
    EXPECT_EQ(result.counts.OffsetsOf(*result.counts.Find(1, u"Other")), (std::vector<int>{31}));
    // Size counts distinct runs, not occurrences: New, data, here, there and Other make five, and
    // New data, data here and data there make three.
    EXPECT_EQ(result.counts.Size(1), 5U);
    EXPECT_EQ(result.counts.Size(2), 3U);
    EXPECT_EQ(result.progress.total.load(), static_cast<int>(text.size()));
    // Progress is measured in characters. The last step reported is the start of the last
    // sentence, 31, not the full length of 36.
    EXPECT_EQ(result.progress.step.load(), 31);
}

TEST(AnalyseSourceTest, EmptyTextHasNoSentences)
{
    const auto engine = test::FakeEngine::Create();
    AnalysedText result;
    // Old results are planted to show that both outputs are cleared even when there is no text to
    // analyse.
    result.starts = {7};
    result.counts.Count(1, u"old", 0);
    ASSERT_TRUE(AnalyseSource(engine->Unknown(), u"", 4, result.counts, result.starts, result.progress));
    EXPECT_TRUE(result.starts.empty());
    EXPECT_EQ(result.counts.Size(1), 0U);
    EXPECT_EQ(result.progress.total.load(), 0);
}

TEST(AnalyseSourceTest, HandsTheTextOverInBoundedPieces)
{
    const auto engine = test::FakeEngine::Create();
    AnalysedText result;
    std::u16string text;
    // Without a sentence end, this text of at least three pieces is one sentence that has to be
    // followed across the piece borders.
    while (text.size() < 3 * kSourcePieceLength)
        text += u"word ";
    ASSERT_TRUE(AnalyseSource(engine->Unknown(), text, 1, result.counts, result.starts, result.progress));
    EXPECT_EQ(engine->longestPiece, kSourcePieceLength);
    EXPECT_EQ(result.starts, (std::vector<int>{0}));
    // Each word takes five characters with its space, so a word split or lost at a piece border
    // would change the count.
    EXPECT_EQ(result.counts.Find(1, u"word")->count, static_cast<int>(text.size() / 5));
}

TEST(AnalyseSourceTest, LengthPastTheTextEndsTheText)
{
    const auto engine = test::FakeEngine::Create();
    // The engine now reports a length far beyond the 15 characters of the text. The full stop
    // after two no longer starts a second sentence, and one question is enough.
    engine->overshoot = 1000;
    AnalysedText result;
    ASSERT_TRUE(AnalyseSource(engine->Unknown(), u"One two. Three.", 2, result.counts, result.starts, result.progress));
    EXPECT_EQ(result.starts, (std::vector<int>{0}));
    EXPECT_EQ(result.counts.Find(2, u"One two")->count, 1);
    EXPECT_EQ(engine->questions, 1);
}

TEST(AnalyseSourceTest, FailuresGoToTheCaller)
{
    AnalysedText result;
    // The lambda turns the thrown HRESULT into a value, so the code itself can be compared;
    // EXPECT_THROW would check only its type. Without a throw it returns S_OK and the comparison
    // fails.
    EXPECT_EQ([&] {
        try {
            AnalyseSource(nullptr, u"text", 2, result.counts, result.starts, result.progress);
        } catch (HRESULT hr) {
            return hr;
        }
        return S_OK;
    }(), E_NOINTERFACE);
    const auto engine = test::FakeEngine::Create();
    engine->failure = E_UNEXPECTED;
    EXPECT_THROW(AnalyseSource(engine->Unknown(), u"text", 2, result.counts, result.starts, result.progress), HRESULT);
}

TEST(AnalyseSourceTest, StopRequestEndsItEarly)
{
    const auto engine = test::FakeEngine::Create();
    AnalysedText result;
    // The flag is set before the call, so the engine must not be asked even once.
    result.progress.stop = true;
    EXPECT_FALSE(AnalyseSource(engine->Unknown(), u"One. Two.", 2, result.counts, result.starts, result.progress));
    EXPECT_TRUE(result.starts.empty());
    EXPECT_EQ(engine->questions, 0);
}

class ExtractTermsTest : public ::testing::Test {
protected:
    // Uses the current wordCount, so settings changed afterwards affect only ExtractTerms. A
    // failed ASSERT here leaves this helper but not the test that called it.
    void Analyse(const std::u16string& text)
    {
        const auto engine = test::FakeEngine::Create();
        ASSERT_TRUE(AnalyseSource(engine->Unknown(), text, settings_.wordCount, counts_, starts_, progress_));
    }

    // Runs of n words are kept in the map at index n - 1, so words starts at 1.
    std::vector<std::u16string> Terms(int words) const
    {
        std::vector<std::u16string> terms;
        for (const auto& [text, record] : maps_[words - 1])
            terms.push_back(text);
        return terms;
    }

    TermSettings settings_;
    TermCounts counts_;
    TermMaps maps_;
    std::vector<int> starts_;
    JobProgress progress_;
};

TEST_F(ExtractTermsTest, KeepsRecurringAcceptedRuns)
{
    settings_.learning = false;
    settings_.wordCount = 3;
    Analyse(u"A point of view. The point of view. One view.");
    test::FakeDictionary dictionary({test::Noun(u"point", u"points"), test::Noun(u"view", u"views"),
                                     test::Preposition(u"of"), test::Preposition(u"The"), test::Adjective(u"A"),
                                     test::Adjective(u"One")},
                                    "English to Japanese", false);
    TermSegmenter segmenter(settings_, dictionary);
    // Six single words, five pairs and three triples make 14 candidates. Those dropped for low
    // frequency count towards the progress too.
    const int candidates = static_cast<int>(counts_.Size(1) + counts_.Size(2) + counts_.Size(3));
    // This entry belongs to four-word runs, beyond the wordCount of 3. It has to vanish, which
    // shows that unused maps are emptied as well.
    maps_[3][u"left from before"].count = 2;
    ASSERT_TRUE(ExtractTerms(counts_, maps_, settings_, segmenter, progress_));
    EXPECT_EQ(Terms(1), (std::vector<std::u16string>{u"point", u"view"}));
    EXPECT_TRUE(Terms(2).empty()) << "\"point of\" ends with a preposition, \"of view\" opens with one";
    EXPECT_EQ(Terms(3), (std::vector<std::u16string>{u"point of view"}));
    const TermRecord& record = maps_[2].at(u"point of view");
    EXPECT_EQ(record.count, 2);
    EXPECT_EQ(record.startOffsets, (std::vector<int>{2, 21}));
    EXPECT_EQ(record.segments, (std::vector<std::u16string>{u"point", u"of", u"view"}));
    EXPECT_EQ(maps_[0].at(u"view").count, 3);
    EXPECT_TRUE(maps_[3].empty());
    EXPECT_EQ(progress_.total.load(), candidates);
    EXPECT_EQ(progress_.step.load(), candidates);
}

TEST_F(ExtractTermsTest, FrequencyBelowTheThresholdRemoves)
{
    settings_.learning = false;
    settings_.freqCount = 3;
    Analyse(u"zorb blat. zorb blat. zorb.");
    test::FakeDictionary dictionary({}, "English to Japanese", false);
    TermSegmenter segmenter(settings_, dictionary);
    ASSERT_TRUE(ExtractTerms(counts_, maps_, settings_, segmenter, progress_));
    EXPECT_EQ(Terms(1), (std::vector<std::u16string>{u"zorb"}));
    EXPECT_TRUE(Terms(2).empty());
    // zorb occurs three times, blat and the pair twice. Only zorb reaches the dictionary, so the
    // frequency test comes before the costlier look-ups.
    EXPECT_TRUE(dictionary.Lookups() == (std::vector<std::u16string>{u"zorb/AnyPOS"}))
        << "a word that no dictionary holds is unknown after one look-up";
}

TEST_F(ExtractTermsTest, NegativeFrequencyKeepsEveryAcceptedRun)
{
    settings_.learning = false;
    // Each run occurs once here, and a negative threshold filters none of them out.
    settings_.freqCount = -3;
    Analyse(u"zorb blat.");
    test::FakeDictionary dictionary({}, "English to Japanese", false);
    TermSegmenter segmenter(settings_, dictionary);
    ASSERT_TRUE(ExtractTerms(counts_, maps_, settings_, segmenter, progress_));
    EXPECT_EQ(Terms(1), (std::vector<std::u16string>{u"blat", u"zorb"}));
    EXPECT_EQ(Terms(2), (std::vector<std::u16string>{u"zorb blat"}));
}

TEST_F(ExtractTermsTest, WordCountAboveEightExaminesEightMaps)
{
    settings_.learning = false;
    settings_.freqCount = 1;
    settings_.wordCount = 12;
    Analyse(u"a1 a2 a3 a4 a5 a6 a7 a8 a9");
    test::FakeDictionary dictionary({}, "English to Japanese", false);
    TermSegmenter segmenter(settings_, dictionary);
    ASSERT_TRUE(ExtractTerms(counts_, maps_, settings_, segmenter, progress_));
    EXPECT_EQ(Terms(8), (std::vector<std::u16string>{u"a1 a2 a3 a4 a5 a6 a7 a8", u"a2 a3 a4 a5 a6 a7 a8 a9"}));
    // Nine words hold 9 single words, 8 pairs and so on down to 2 runs of eight words, 44 in all.
    // The one run of nine words is not counted as a candidate.
    EXPECT_EQ(progress_.total.load(), 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2);
}

TEST_F(ExtractTermsTest, StopRequestExaminesNothingMore)
{
    settings_.learning = false;
    Analyse(u"zorb blat. zorb blat.");
    test::FakeDictionary dictionary({}, "English to Japanese", false);
    TermSegmenter segmenter(settings_, dictionary);
    progress_.stop = true;
    EXPECT_FALSE(ExtractTerms(counts_, maps_, settings_, segmenter, progress_));
    EXPECT_EQ(progress_.step.load(), 0);
    EXPECT_TRUE(dictionary.Lookups().empty());
    EXPECT_TRUE(Terms(1).empty());
    EXPECT_TRUE(Terms(2).empty());
}

// A dictionary whose look-ups fail by throwing.
class ThrowingLookup final : public SegmentLookup {
public:
    bool LookupSegment(std::u16string_view, std::u16string_view, bool, LookupFindings&) override { throw E_UNEXPECTED; }
};

TEST_F(ExtractTermsTest, ALookupsExceptionGoesToTheCaller)
{
    settings_.learning = false;
    Analyse(u"zorb blat. zorb blat.");
    ThrowingLookup lookup;
    TermSegmenter segmenter(settings_, lookup);
    EXPECT_THROW(ExtractTerms(counts_, maps_, settings_, segmenter, progress_), HRESULT);
    // A candidate counts as a step only once it is finished, so the one whose look-up threw leaves
    // the progress at 0.
    EXPECT_EQ(progress_.step.load(), 0);
}

} // namespace
} // namespace termextract
