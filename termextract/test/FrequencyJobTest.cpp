/*
 * Runs whole frequency jobs on their own threads against a fake engine, and checks their terms,
 * progress values and results. The fixture's Start builds a job from a source text and an engine,
 * gives it the settings and starts it. The tests then wait for the done event before they read
 * what the run left behind. Failing engines, aborted runs and look-ups that never get their
 * closing call are covered as well as runs that complete.
 */
#include "termextract/FrequencyJob.h"
#include "termextract/test/FakeEngine.h"

#include "common/services/test/TestPreferences.h"
#include "platform/com/Activation.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

using client::testing::EntryData;

constexpr DWORD kBoundMs = 30000;

EntryData NounEntry(std::u16string singular, std::u16string plural)
{
    return test::Entry(u"Noun", {{u"Singular", std::move(singular)}, {u"Plural", std::move(plural)}});
}

// Answers at once with the state of the condition and never sleeps. A look-up whose closing call
// has not come is therefore treated as having used up its time, and a test of the time bound need
// not wait for it.
class PassingTimer final : public LookupTimer {
public:
    bool Wait(std::condition_variable&, std::unique_lock<std::mutex>&, const std::function<bool()>& ready,
              std::chrono::milliseconds) override
    {
        return ready();
    }
};

class FrequencyJobTest : public ::testing::Test {
protected:
    FrequencyJobTest()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        engine_->preferences = com::ComPtr<IDispatch>(
            static_cast<ITranslationPreferences2*>(client::testing::TestPreferences::Create().Get()));
        engine_->browsing->entries = {NounEntry(u"point", u"points"), NounEntry(u"view", u"views"),
                                      test::Entry(u"Preposition", {{u"Preposition Base Form", u"of"}})};
        // With learning on, entries that were never learned are refused. These tests are about the
        // run itself, so they switch it off.
        settings_.learning = false;
    }
    ~FrequencyJobTest() override { CoUninitialize(); }

    // A run on a given engine, named with its pair (empty when it has none).
    std::shared_ptr<FrequencyJob> Start(std::u16string source, IUnknown* engine, LookupTimer* timer = nullptr,
                                        std::string pair = "English to Japanese")
    {
        FrequencyJobInputs inputs{std::move(pair), "", {}, std::move(source)};
        auto job = timer == nullptr ? std::make_shared<FrequencyJob>(std::move(inputs), engine)
                                    : std::make_shared<FrequencyJob>(std::move(inputs), engine, *timer);
        // The options go in before the thread starts, so a test has to change settings_ before it
        // calls Start.
        job->SetOptions(settings_);
        job->Start();
        return job;
    }

    static std::vector<std::u16string> TermTexts(const FrequencyJob& job, int words)
    {
        std::vector<std::u16string> texts;
        const TermMap* terms = job.Terms(words);
        // A missing list is reported as a failure and then read as an empty one, so the test goes
        // on without using a null pointer.
        EXPECT_NE(terms, nullptr) << words;
        for (const auto& [text, record] : terms == nullptr ? TermMap() : *terms)
            texts.push_back(text);
        return texts;
    }

    com::ComPtr<test::FakeEngine> engine_ = test::FakeEngine::Create();
    TermSettings settings_;
};

TEST_F(FrequencyJobTest, RunsToTheEnd)
{
    settings_.wordCount = 3;
    const auto job = Start(u"The point of view. A point of view. ", engine_->Unknown());
    // The terms and sentence starts are read only once the run has signalled its end.
    ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
    ASSERT_TRUE(job->IsFinishedNormally()) << std::hex << job->Result();
    // "The point of view." takes up offsets 0 to 17 and a blank follows, so the second sentence
    // starts at 19.
    EXPECT_EQ(job->SentenceStarts(), (std::vector<int>{0, 19}));
    // With the default minimum of 2, "The" and "A" occur too seldom. "of" occurs twice but is a
    // preposition, which is not a term on its own, though it may stand inside "point of view".
    EXPECT_EQ(TermTexts(*job, 1), (std::vector<std::u16string>{u"point", u"view"}));
    EXPECT_EQ(TermTexts(*job, 3), (std::vector<std::u16string>{u"point of view"}));
    const TermRecord record = job->Terms(3)->at(u"point of view");
    // Offsets count from the start of the whole source, not of the sentence: 0 + 4 for the first
    // "point" and 19 + 2 for the second.
    EXPECT_EQ(record.startOffsets, (std::vector<int>{4, 21}));
    // There is one code for each word of the term, in word order.
    EXPECT_EQ(record.segmentCodes, (std::vector<int>{static_cast<int>(eTermNoun | eTermSingular), eTermPreposition,
                                                     static_cast<int>(eTermNoun | eTermSingular)}));
    // A run that completes sets its progress values back to 0, unlike an aborted one, which keeps
    // its phase.
    EXPECT_EQ(job->Phase(), 0);
    EXPECT_EQ(job->Step(), 0);
    EXPECT_EQ(job->Total(), 0);
    EXPECT_GT(job->LookupsMade(), 0);
    EXPECT_GT(job->LookupsWaited().count(), 0) << "each look-up waits for its closing call";
    // Lists exist for 1 to 8 words; a length outside that range gives null, not an empty list.
    EXPECT_EQ(job->Terms(0), nullptr);
    EXPECT_EQ(job->Terms(9), nullptr);
}

TEST_F(FrequencyJobTest, EmptySourceGivesNothing)
{
    const auto job = Start(u"", engine_->Unknown());
    ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
    ASSERT_TRUE(job->IsFinishedNormally());
    EXPECT_TRUE(job->SentenceStarts().empty());
    // The lists are present but empty for every length, even for those above the default word
    // count of 4.
    for (int words = 1; words <= kMaxTermWords; ++words)
        EXPECT_TRUE(job->Terms(words)->empty());
    EXPECT_EQ(job->LookupsMade(), 0);
    EXPECT_EQ(job->LookupsWaited().count(), 0);
}

TEST_F(FrequencyJobTest, WordCountAboveEightCountsEightWords)
{
    settings_.wordCount = 12;
    settings_.freqCount = 1;
    const auto job = Start(u"a1 a2 a3 a4 a5 a6 a7 a8 a9", engine_->Unknown());
    ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
    ASSERT_TRUE(job->IsFinishedNormally());
    // Nine words hold 9 - 8 + 1 = 2 runs of eight. The setting of 12 is cut to eight and does not
    // make the run fail. A minimum of 1 is needed because both runs occur once.
    EXPECT_EQ(TermTexts(*job, 8), (std::vector<std::u16string>{u"a1 a2 a3 a4 a5 a6 a7 a8", u"a2 a3 a4 a5 a6 a7 a8 a9"}));
}

TEST_F(FrequencyJobTest, RunsFailOnTheirThread)
{
    const auto finderOnly = test::FakeBrowsing::Create();
    const auto withoutPreferences = test::FakeEngine::Create();
    const auto withoutSentenceEnds = test::FakeEngine::Create();
    // This engine has no preferences either, yet its run ends with this code and not with
    // E_OUTOFMEMORY, so this failure is the one that decides the result.
    withoutSentenceEnds->failure = E_UNEXPECTED;
    // A client's object without the engine interface comes without a pair.
    const struct {
        IUnknown* engine;
        std::string pair;
        HRESULT result;
    } cases[] = {
        {nullptr, "", E_NOINTERFACE},
        {static_cast<IDictionaryBrowsing_Lookup*>(finderOnly.Get()), "", E_NOINTERFACE},
        {withoutPreferences->Unknown(), "English to Japanese", E_OUTOFMEMORY},
        {withoutSentenceEnds->Unknown(), "English to Japanese", E_UNEXPECTED},
    };
    for (const auto& c : cases) {
        const auto job = Start(u"some words. some words.", c.engine, nullptr, c.pair);
        // Start itself reports nothing about a bad engine. The done event is set for failed runs
        // too, and the reason is then found in Result.
        ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
        EXPECT_FALSE(job->IsFinishedNormally());
        EXPECT_TRUE(job->IsAborted());
        EXPECT_EQ(job->Result(), c.result);
    }
}

TEST_F(FrequencyJobTest, AbortEndsALookupWithoutItsClosingCall)
{
    engine_->browsing->callsBack = false;
    base::Event lookingUp(base::Event::ResetMode::Manual);
    // The callback refers to a local event, which is declared before the job and so is destroyed
    // after it.
    engine_->browsing->onLookup = [&] { lookingUp.Set(); };
    const auto job = Start(u"point. point.", engine_->Unknown());
    // Waiting for the first look-up makes sure that the abort meets a run in the middle of its
    // look-ups, not one that has yet to begin them.
    ASSERT_TRUE(lookingUp.Wait(kBoundMs));
    EXPECT_TRUE(job->Abort());
    // Abort makes the job count as finished straight away. That does not show that its thread has
    // ended, which is why the done event is waited for before the phase and the recorded look-ups
    // are read.
    EXPECT_TRUE(job->IsFinished());
    EXPECT_FALSE(job->IsFinishedNormally());
    ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs)) << "the stop request ends the wait";
    EXPECT_EQ(job->Phase(), 2);
    for (const std::u16string& lookup : engine_->browsing->Lookups())
        EXPECT_EQ(lookup.substr(0, 6), u"point/") << "the run stops after the first candidate";
}

TEST_F(FrequencyJobTest, LookupsWithoutClosingCallEndByTheBound)
{
    engine_->browsing->callsBack = false;
    PassingTimer timer;
    // The job uses the timer by reference, so the timer is declared first and outlives it.
    const auto job = Start(u"point view. point view.", engine_->Unknown(), &timer);
    ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
    ASSERT_TRUE(job->IsFinishedNormally());
    const TermRecord record = job->Terms(2)->at(u"point view");
    // A look-up that runs out of time does not fail the run. Its words stay unknown, and the term
    // is still listed because it occurs twice.
    EXPECT_EQ(record.segmentCodes, (std::vector<int>{eTermUnknown, eTermUnknown})) << "found nothing";
}

} // namespace
} // namespace termextract
