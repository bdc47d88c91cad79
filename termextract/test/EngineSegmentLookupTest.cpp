#include "termextract/EngineSegmentLookup.h"
#include "termextract/test/FakeEngine.h"

#include <gtest/gtest.h>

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
        return EngineSegmentLookup(engine_->Unknown(), preferences_.Get(), kEnJa, learning, stop_, timer_);
    }

    com::ComPtr<test::FakeEngine> engine_ = test::FakeEngine::Create();
    com::ComPtr<test::FakeBrowsing> preferences_ = test::FakeBrowsing::Create();
    std::atomic<bool> stop_{false};
    RecordingTimer timer_;
    LookupFindings findings_;
};

TEST_F(EngineSegmentLookupTest, FindsEntriesAnsweredFromTheEnginesThread)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views"), test::Entry(u"Verb", {{u"Infinitive", u"view"}})};
    EngineSegmentLookup lookup = Make();
    findings_.nounNumber = 1;
    ASSERT_TRUE(lookup.LookupSegment(u"views", u"Noun", true, findings_));
    ASSERT_EQ(findings_.entries.size(), 1U);
    EXPECT_EQ(findings_.entries[0].partOfSpeech, u"Noun");
    EXPECT_EQ(findings_.entries[0].formLists, (std::vector<std::vector<std::u16string>>{{u"view"}, {u"views"}}));
    EXPECT_EQ(findings_.nounNumber, 0);
    EXPECT_TRUE(timer_.endedByCondition);
    ASSERT_TRUE(lookup.LookupSegment(u"view", u"AnyPOS", false, findings_));
    EXPECT_EQ(findings_.entries.size(), 3U) << "both entries count without stop-at-first";
    EXPECT_EQ(engine_->browsing->Lookups(), (std::vector<std::u16string>{u"views/Noun", u"view/AnyPOS"}));
    EXPECT_EQ(engine_->preferencesSeen, static_cast<IDispatch*>(static_cast<IDictionaryBrowsing_Lookup*>(preferences_.Get())));
    EXPECT_EQ(lookup.LookupsMade(), 2);
}

TEST_F(EngineSegmentLookupTest, StopAtFirstEndsTheEnginesAnswers)
{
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
    ASSERT_TRUE(lookup.LookupSegment(u"view", u"Noun", true, findings_));
    EXPECT_TRUE(findings_.entries.empty());
    ASSERT_TRUE(lookup.LookupSegment(u"data", u"Noun", true, findings_));
    EXPECT_TRUE(findings_.entries.empty()) << "an entry without learning data was never learned";
    ASSERT_TRUE(lookup.LookupSegment(u"code", u"Noun", true, findings_));
    ASSERT_EQ(findings_.entries.size(), 1U);
    EXPECT_EQ(findings_.entries[0].learningCounts.at(u"codes"), 4.0F);
}

TEST_F(EngineSegmentLookupTest, LookupsThatCannotBeMadeFindNothing)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views")};
    engine_->browsing->lookupResult = E_FAIL;
    EXPECT_FALSE(Make().LookupSegment(u"view", u"Noun", true, findings_));
    engine_->browsing.Reset();
    EXPECT_FALSE(Make().LookupSegment(u"view", u"Noun", true, findings_));
    EngineSegmentLookup withoutEngine(nullptr, nullptr, kEnJa, false, stop_, timer_);
    EXPECT_FALSE(withoutEngine.LookupSegment(u"view", u"Noun", true, findings_));
    const auto finderOnly = test::FakeBrowsing::Create();
    EngineSegmentLookup withoutFinder(static_cast<IDictionaryBrowsing_Lookup*>(finderOnly.Get()), nullptr, kEnJa,
                                      false, stop_, timer_);
    EXPECT_FALSE(withoutFinder.LookupSegment(u"view", u"Noun", true, findings_));
    EXPECT_TRUE(findings_.entries.empty());
}

TEST_F(EngineSegmentLookupTest, MissingClosingCallEndsByTheBound)
{
    engine_->browsing->entries = {NounEntry(u"view", u"views")};
    engine_->browsing->callsBack = false;
    PassingTimer timer;
    EngineSegmentLookup lookup(engine_->Unknown(), nullptr, kEnJa, false, stop_, timer);
    EXPECT_FALSE(lookup.LookupSegment(u"view", u"Noun", true, findings_));
    EXPECT_EQ(timer.bounds, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(60000)}));
    EXPECT_TRUE(findings_.entries.empty());
}

TEST_F(EngineSegmentLookupTest, MissingClosingCallEndsByAStopRequest)
{
    engine_->browsing->callsBack = false;
    EngineSegmentLookup lookup = Make();
    std::thread stopper;
    engine_->browsing->onLookup = [&] {
        stopper = std::thread([&] {
            stop_ = true;
            lookup.Interrupt();
        });
    };
    EXPECT_FALSE(lookup.LookupSegment(u"view", u"Noun", true, findings_));
    stopper.join();
    EXPECT_TRUE(timer_.endedByCondition) << "the stop request, not the bound, ended the wait";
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
    record.words = {u"point", u"of", u"view"};
    EXPECT_EQ(segmenter.SegmentTerm(record), eTermNoun | eTermSingular);
    EXPECT_EQ(record.segments, (std::vector<std::u16string>{u"point", u"of", u"view"}));
    EXPECT_EQ(record.segmentCodes, (std::vector<int>{static_cast<int>(eTermNoun | eTermSingular), eTermPreposition,
                                                     static_cast<int>(eTermNoun | eTermSingular)}));
}

} // namespace
} // namespace termextract
