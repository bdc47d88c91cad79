/*
 * Runs EngineSegmentLookup against an engine faked in this process. The fixture joins the fake
 * engine, its preferences, a stop flag and a recording timer; a test fills the fake's table or
 * sets its failure switches, makes look-ups, then checks the findings, the questions the fake
 * recorded and how the waits ended. The fake answers from a thread of its own and reads its table
 * without a lock, so the table has to be filled before the first look-up. Timers are passed in
 * from outside, which lets a test pass a long bound at once or see whether a wait ended by its
 * condition.
 */
#include "termextract/EngineSegmentLookup.h"
#include "termextract/test/FakeEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace termextract {
namespace {

using client::testing::EntryData;

constexpr char kEnJa[] = "English to Japanese";

EntryData NounEntry(std::u16string singular, std::u16string plural)
{
    return test::Entry(u"Noun", {{u"Singular", std::move(singular)}, {u"Plural", std::move(plural)}});
}

// A timer whose bound passes at once, recording the bounds asked for.
class PassingTimer final : public LookupTimer {
public:
    // Asks the condition once and returns its answer without waiting or releasing the lock, so a
    // look-up that is still open at this moment counts as timed out.
    bool Wait(std::condition_variable&, std::unique_lock<std::mutex>&, const std::function<bool()>& ready,
              std::chrono::milliseconds bound) override
    {
        bounds.push_back(bound);
        return ready();
    }
    std::vector<std::chrono::milliseconds> bounds;
};

// The steady clock's wait, recording whether the condition ended it.
class RecordingTimer final : public LookupTimer {
public:
    bool Wait(std::condition_variable& signal, std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
              std::chrono::milliseconds bound) override
    {
        // Overwritten by each wait, so after several waits the flag tells of the last one.
        endedByCondition = steady.Wait(signal, lock, ready, bound);
        return endedByCondition;
    }
    SteadyLookupTimer steady;
    bool endedByCondition = false;
};

class EngineSegmentLookupTest : public ::testing::Test {
protected:
    EngineSegmentLookup Make(bool learning = false)
    {
        // The stop flag and the timer are fixture members, so they outlive a look-up made in a
        // test's body.
        return EngineSegmentLookup(engine_->Unknown(), preferences_.Get(), kEnJa, learning, stop_, timer_);
    }

    com::ComPtr<test::FakeEngine> engine_ = test::FakeEngine::Create();
    com::ComPtr<test::FakeBrowsing> preferences_ = test::FakeBrowsing::Create();
    std::atomic<bool> stop_{false};
    RecordingTimer timer_;
    // Shared by all look-ups of one test and not cleared between them, so entries add up from call
    // to call.
    LookupFindings findings_;
};

TEST_F(EngineSegmentLookupTest, FindsEntriesAnsweredFromTheEnginesThread)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views"), test::Entry(u"Verb", {{u"Infinitive", u"view"}})};
    EngineSegmentLookup lookup = Make();
    // Starts at a value other than the one expected below, so the 0 can come only from the
    // look-up.
    findings_.nounNumber = 1;
    ASSERT_TRUE(lookup.LookupSegment(u"views", u"Noun", true, findings_));
    ASSERT_EQ(findings_.entries.size(), 1U);
    EXPECT_EQ(findings_.entries[0].partOfSpeech, u"Noun");
    EXPECT_EQ(findings_.entries[0].formLists, (std::vector<std::vector<std::u16string>>{{u"view"}, {u"views"}}));
    EXPECT_EQ(findings_.nounNumber, 0);
    EXPECT_TRUE(timer_.endedByCondition);
    // The entry found above stays in the findings: that one, plus the noun and the verb that both
    // hold "view", makes 3.
    ASSERT_TRUE(lookup.LookupSegment(u"view", u"AnyPOS", false, findings_));
    EXPECT_EQ(findings_.entries.size(), 3U) << "both entries count without stop-at-first";
    EXPECT_EQ(engine_->browsing->Lookups(), (std::vector<std::u16string>{u"views/Noun", u"view/AnyPOS"}));
    // This compares bare addresses, so the expected pointer is first brought to the same IDispatch
    // base of the object.
    EXPECT_EQ(engine_->preferencesSeen, static_cast<IDispatch*>(static_cast<IDictionaryBrowsing_Lookup*>(preferences_.Get())));
    EXPECT_EQ(lookup.LookupsMade(), 2);
}

TEST_F(EngineSegmentLookupTest, StopAtFirstEndsTheEnginesAnswers)
{
    // Both nouns hold "view", so a look-up that did not stop at the first would gather 2 entries.
    engine_->browsing->entries = {NounEntry(u"view", u"views"), NounEntry(u"view", u"viewings")};
    EngineSegmentLookup lookup = Make();
    ASSERT_TRUE(lookup.LookupSegment(u"view", u"Noun", true, findings_));
    EXPECT_EQ(findings_.entries.size(), 1U);
}

TEST_F(EngineSegmentLookupTest, LearningCountsDecide)
{
    EntryData unlearned = NounEntry(u"view", u"views");
    unlearned.offersLearningData = true;
    unlearned.learningCounts = {{u"view", -1.0F}, {u"views", -1.0F}};
    EntryData learned = NounEntry(u"code", u"codes");
    learned.offersLearningData = true;
    learned.learningCounts = {{u"view", -1.0F}, {u"codes", 4.0F}};
    engine_->browsing->entries = {unlearned, learned, NounEntry(u"data", u"datas")};
    EngineSegmentLookup lookup = Make(true);
    // "view" is a form of the first entry alone, and both of that entry's counts are -1. The
    // look-up still returns true: it was completed, and the entry was turned down.
    ASSERT_TRUE(lookup.LookupSegment(u"view", u"Noun", true, findings_));
    EXPECT_TRUE(findings_.entries.empty());
    ASSERT_TRUE(lookup.LookupSegment(u"data", u"Noun", true, findings_));
    EXPECT_TRUE(findings_.entries.empty()) << "an entry without learning data was never learned";
    // "code" is a form of the second entry alone; it is kept, and its count of 4 for "codes"
    // reaches the findings.
    ASSERT_TRUE(lookup.LookupSegment(u"code", u"Noun", true, findings_));
    ASSERT_EQ(findings_.entries.size(), 1U);
    EXPECT_EQ(findings_.entries[0].learningCounts.at(u"codes"), 4.0F);
}

TEST_F(EngineSegmentLookupTest, LookupsThatCannotBeMadeFindNothing)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views")};
    // The fake records the question and returns this failure before queuing anything, so no answer
    // would ever arrive to wait for.
    engine_->browsing->lookupResult = E_FAIL;
    EXPECT_FALSE(Make().LookupSegment(u"view", u"Noun", true, findings_));
    // Without a browsing object the fake's GetDictionaryBrowsingInterface returns E_FAIL, so the
    // look-up fails one step earlier than above.
    engine_->browsing.Reset();
    EXPECT_FALSE(Make().LookupSegment(u"view", u"Noun", true, findings_));
    EngineSegmentLookup withoutEngine(nullptr, nullptr, kEnJa, false, stop_, timer_);
    EXPECT_FALSE(withoutEngine.LookupSegment(u"view", u"Noun", true, findings_));
    // This object offers the browsing interface but not the one that hands it out, so passing it
    // as the engine tests the query for that interface.
    const auto finderOnly = test::FakeBrowsing::Create();
    EngineSegmentLookup withoutFinder(static_cast<IDictionaryBrowsing_Lookup*>(finderOnly.Get()), nullptr, kEnJa,
                                      false, stop_, timer_);
    EXPECT_FALSE(withoutFinder.LookupSegment(u"view", u"Noun", true, findings_));
    EXPECT_TRUE(findings_.entries.empty());
}

TEST_F(EngineSegmentLookupTest, MissingClosingCallEndsByTheBound)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views")};
    // Lookup then returns S_OK but queues no question, so neither entries nor the closing null
    // item come, although the table holds a match.
    engine_->browsing->callsBack = false;
    PassingTimer timer;
    EngineSegmentLookup lookup(engine_->Unknown(), nullptr, kEnJa, false, stop_, timer);
    EXPECT_FALSE(lookup.LookupSegment(u"view", u"Noun", true, findings_));
    // One look-up makes exactly one wait, and that wait is given the full 60000 ms.
    EXPECT_EQ(timer.bounds, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(60000)}));
    EXPECT_TRUE(findings_.entries.empty());
}

TEST_F(EngineSegmentLookupTest, MissingClosingCallEndsByAStopRequest)
{
    engine_->browsing->callsBack = false;
    EngineSegmentLookup lookup = Make();
    // Declared outside the hook so that the test can join it; destroying a thread that is still
    // joinable would end the process.
    std::thread stopper;
    // The hook runs inside Lookup on the calling thread, so the stop may come before or after the
    // wait begins. The look-up has to end in both cases.
    engine_->browsing->onLookup = [&] {
        stopper = std::thread([&] {
            // The flag is set before the wake-up, so a waiter that checks its condition again
            // finds it set.
            stop_ = true;
            lookup.Interrupt();
        });
    };
    EXPECT_FALSE(lookup.LookupSegment(u"view", u"Noun", true, findings_));
    stopper.join();
    EXPECT_TRUE(timer_.endedByCondition) << "the stop request, not the bound, ended the wait";
}

// Segments no entry holds, named by number.
std::vector<std::u16string> UnknownWords(std::size_t count)
{
    std::vector<std::u16string> words;
    // The first letter added runs with i % 26 and the second with i / 26: 0 gives "zorbaa", 25
    // gives "zorbza" and 26 gives "zorbab". The words are therefore distinct, with both letters
    // within a to z for counts up to 676.
    for (std::size_t i = 0; i < count; ++i)
        words.push_back(u"zorb" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                        std::u16string(1, static_cast<char16_t>(u'a' + i / 26)));
    return words;
}

std::vector<std::u16string_view> Views(const std::vector<std::u16string>& texts)
{
    // The views point into the strings of `texts`, so that vector must outlive the result and stay
    // unchanged.
    return {texts.begin(), texts.end()};
}

TEST_F(EngineSegmentLookupTest, FindsUnderAnyPartOfSpeechSeveralAtATime)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views"), test::Entry(u"Verb", {{u"Infinitive", u"run"}})};
    EngineSegmentLookup lookup = Make();
    std::vector<std::u16string> segments{u"view", u"run", u"views", u"viewing"};
    // With the four segments above this makes kLookupsTogether + 9, more than one group can hold,
    // so the look-up has to go on to a further group.
    const std::vector<std::u16string> unknown = UnknownWords(EngineSegmentLookup::kLookupsTogether + 5);
    segments.insert(segments.end(), unknown.begin(), unknown.end());
    const std::vector<std::optional<bool>> answers = lookup.FindUnderAnyPartOfSpeech(Views(segments));
    std::vector<std::optional<bool>> expected{true, true, true, false};
    // The added elements are false, meaning answered and not found; an empty optional would mean
    // not answered.
    expected.resize(segments.size(), false);
    EXPECT_EQ(answers, expected);
    std::vector<std::u16string> asked;
    for (const std::u16string& segment : segments)
        asked.push_back(segment + u"/AnyPOS");
    // Every segment is asked once and in the given order, across the border between groups as
    // well.
    EXPECT_EQ(engine_->browsing->Lookups(), asked);
    EXPECT_EQ(lookup.LookupsMade(), static_cast<int>(segments.size()));
}

// Records, at each wait, how many look-ups the engine had been asked.
class CountingTimer final : public LookupTimer {
public:
    explicit CountingTimer(test::FakeBrowsing& browsing) : browsing_(browsing) {}
    bool Wait(std::condition_variable&, std::unique_lock<std::mutex>&, const std::function<bool()>& ready,
              std::chrono::milliseconds bound) override
    {
        // Lookups() takes the fake's own lock during the wait. The fake calls back with that lock
        // released, so the two locks cannot block each other.
        asked.push_back(browsing_.Lookups().size());
        bounds.push_back(bound);
        return ready();
    }
    std::vector<std::size_t> asked;
    std::vector<std::chrono::milliseconds> bounds;

private:
    test::FakeBrowsing& browsing_;
};

TEST_F(EngineSegmentLookupTest, LookupsAskedTogetherEndByTheBoundTogether)
{
    engine_->browsing->callsBack = false;
    CountingTimer timer(*engine_->browsing);
    EngineSegmentLookup lookup(engine_->Unknown(), nullptr, kEnJa, false, stop_, timer);
    const std::vector<std::optional<bool>> answers = lookup.FindUnderAnyPartOfSpeech({u"view", u"of", u"point"});
    // Three empty optionals: a look-up that ran out of time is left unanswered and not reported as
    // not found.
    EXPECT_EQ(answers, (std::vector<std::optional<bool>>(3)));
    EXPECT_EQ(timer.asked, (std::vector<std::size_t>{3, 3, 3})) << "all three were asked before the first wait";
    ASSERT_EQ(timer.bounds.size(), 3U);
    for (const std::chrono::milliseconds bound : timer.bounds)
        EXPECT_GT(bound, std::chrono::milliseconds(0));
}

TEST_F(EngineSegmentLookupTest, LookupsAskedTogetherThatCannotBeMadeAreNotAnswered)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views")};
    engine_->browsing->lookupResult = E_FAIL;
    EngineSegmentLookup lookup = Make();
    // "view" is in the table, yet its answer is empty and not false, because the question could
    // not be put.
    EXPECT_EQ(lookup.FindUnderAnyPartOfSpeech({u"view", u"zorb"}), (std::vector<std::optional<bool>>(2)));
    EngineSegmentLookup withoutEngine(nullptr, nullptr, kEnJa, false, stop_, timer_);
    EXPECT_EQ(withoutEngine.FindUnderAnyPartOfSpeech({u"view"}), (std::vector<std::optional<bool>>(1)));
}

TEST_F(EngineSegmentLookupTest, AStopRequestEndsTheLookupsAskedTogether)
{
    engine_->browsing->callsBack = false;
    EngineSegmentLookup lookup = Make();
    std::thread stopper;
    engine_->browsing->onLookup = [&] {
        // The hook runs for every look-up, and assigning to a thread that is still joinable would
        // end the process, so only the first call starts one. All the calls come from the test's
        // thread, so the check needs no lock.
        if (!stopper.joinable())
            stopper = std::thread([&] {
                stop_ = true;
                lookup.Interrupt();
            });
    };
    // Two full groups, so the stop falls in the first and the second shows whether asking went on.
    const std::vector<std::u16string> segments = UnknownWords(EngineSegmentLookup::kLookupsTogether * 2);
    const std::vector<std::optional<bool>> answers = lookup.FindUnderAnyPartOfSpeech(Views(segments));
    stopper.join();
    EXPECT_EQ(answers, std::vector<std::optional<bool>>(segments.size()));
    // The first group is asked in full even when the stop comes while its questions are still
    // being put.
    EXPECT_EQ(engine_->browsing->Lookups().size(), EngineSegmentLookup::kLookupsTogether)
        << "the next segments are not asked once the run stops";
    EXPECT_FALSE(timer_.endedByCondition && !stop_.load());
}

TEST_F(EngineSegmentLookupTest, SegmentsTermsThroughTheEngine)
{
    engine_->browsing->entries = {NounEntry(u"point", u"points"), NounEntry(u"view", u"views"),
                                  test::Entry(u"Preposition", {{u"Preposition Base Form", u"of"}})};
    EngineSegmentLookup lookup = Make();
    TermSettings settings;
    settings.learning = false;
    TermSegmenter segmenter(settings, lookup);
    TermRecord record;
    // "point" and "view" match the singular forms of their nouns and "of" matches the preposition;
    // the term as a whole gets the code of a singular noun.
    EXPECT_EQ(segmenter.SegmentTerm(u"point of view", record), eTermNoun | eTermSingular);
    EXPECT_EQ(record.segments, (std::vector<std::u16string>{u"point", u"of", u"view"}));
    EXPECT_EQ(record.segmentCodes, (std::vector<int>{static_cast<int>(eTermNoun | eTermSingular), eTermPreposition,
                                                     static_cast<int>(eTermNoun | eTermSingular)}));
}

} // namespace
} // namespace termextract
