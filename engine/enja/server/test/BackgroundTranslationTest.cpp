#include "engine/enja/server/BackgroundTranslation.h"

#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/enja/services/test/LockingTestDictionary.h"
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/RecordingTranslationError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enja {
namespace {

using testing::CountingProgress;
using testing::EngineTest;
using testing::TestTranslationChains;

// One started translation with its client objects.
struct Started {
    // A test may change one member before the start, as with error->result, or drop one alone, as
    // with run.Reset(); the other objects stay readable after the run is gone.
    com::ComPtr<BackgroundTranslation> run = BackgroundTranslation::Create();
    com::ComPtr<server::MemoryTranslationSink> sink = server::MemoryTranslationSink::Create();
    com::ComPtr<CountingProgress> progress = CountingProgress::Create();
    com::ComPtr<server::testing::RecordingTranslationError> error = server::testing::RecordingTranslationError::Create();
};

// Builds a fresh preference set from name and value pairs. A refused value fails the test without
// stopping it, and the set is returned all the same. No pairs give a plain run, {TestArchive, 1}
// an archive run.
com::ComPtr<TranslationPreferences> Preferences(std::vector<std::pair<std::u16string, std::u16string>> values = {})
{
    com::ComPtr<TranslationPreferences> preferences = TranslationPreferences::Create();
    for (const auto& [name, value] : values)
        EXPECT_EQ(preferences->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get()), S_OK);
    return preferences;
}

// Returns once the run has accepted its objects, while the translation goes on in a worker. The
// source's ComPtr is a temporary that lets go at the end of the statement, so the test does not
// keep the source alive. A failed ASSERT leaves this helper only, and the calling test goes on.
void Start(Started& started, const std::u16string& text, const com::ComPtr<TranslationPreferences>& preferences,
           IDispatch* context = nullptr)
{
    ASSERT_EQ(started.run->Start(static_cast<ITranslationPreferences2*>(preferences.Get()), server::MemoryTranslationSource::Create(text).Get(),
                                 started.sink.Get(), started.progress.Get(), started.error.Get(), context),
              S_OK);
}

// Gives the index of the first such event, or events.size() if there is none. A missing event
// therefore counts as later than all others: as the right-hand side of EXPECT_LT it would pass, so
// check the number of events too.
std::size_t Position(const std::vector<std::string>& events, const std::string& event)
{
    return static_cast<std::size_t>(std::find(events.begin(), events.end(), event) - events.begin());
}

TEST_F(EngineTest, DoneArrivesOnceWithTrueAfterEveryKindOfEnd)
{
    struct Case {
        std::u16string text;
        bool terminate;
        std::u16string written;
        std::vector<LONG> codes;
    };
    // The hold has to exist before the worker can reach the sentence. Its name is the sentence
    // without the full stop.
    chains_->AddHold(u"held");
    const std::vector<Case> cases{
        {u"One. Two.", false, u"<One.>< Two.>", {}},
        {u"fail.", false, u"", {13}},
        {u"held. Never written.", true, u"", {7}},
    };
    for (const Case& c : cases) {
        Started started;
        Start(started, c.text, Preferences());
        if (c.terminate) {
            // Waiting for entered makes Terminate meet a worker in the middle of a sentence. The
            // test never sets release, so the cancellation itself has to get the worker out of the
            // hold.
            chains_->AddHold(u"held").entered.Wait();
            EXPECT_EQ(started.run->Terminate(), S_OK);
        }
        started.progress->done.Wait();
        // Done comes from a run that may still be finishing; waiting for the outcome as well means
        // a second Done would be counted before doneCalls is read.
        started.run->WaitForOutcome();
        EXPECT_EQ(started.progress->doneCalls, 1);
        // Done carries TRUE after a failure or a cancellation too; only the reported codes tell
        // the ends apart: none for success, 13 for the failing sentence, 7 for the termination.
        EXPECT_EQ(started.progress->lastDone, TRUE);
        EXPECT_EQ(started.sink->Text(), c.written);
        std::vector<LONG> codes;
        for (const auto& report : started.error->Reports())
            codes.push_back(report.code);
        EXPECT_EQ(codes, c.codes);
    }
}

// The sentences a run passes through for being too long are counted in one notice, which the
// client has by the time Done arrives; the run's translation comes back whole.
TEST_F(EngineTest, SentencesPassedThroughAsTooLongAreCountedInOneNoticeBeforeDone)
{
    Started started;
    Start(started, u"Long one. Two. Long three.", Preferences());
    started.progress->done.Wait();
    // Read before WaitForOutcome on purpose: read after it, a notice that came later than Done
    // would pass unnoticed.
    const std::vector<server::testing::ReceivedReport> reports = started.error->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].severity, 2);
    EXPECT_EQ(reports[0].code, 37);
    EXPECT_EQ(reports[0].firstType, VT_UI4);
    // Two of the three sentences open with Long, so the count is 2, given both as the report's
    // first argument and at the end of its summary.
    EXPECT_EQ(reports[0].firstText, "2");
    EXPECT_EQ(reports[0].summary, u"Sentences too long to translate, passed through untranslated: 2");
    EXPECT_EQ(started.run->WaitForOutcome(), S_OK);
    EXPECT_EQ(started.sink->Text(), u"<Long one.>< Two.>< Long three.>");
}

// A client whose error object refuses the notice still gets its translation.
TEST_F(EngineTest, ARefusedNoticeLeavesTheRunSucceeded)
{
    Started started;
    // Set before the start, since the worker may report at any time after it.
    started.error->result = E_FAIL;
    Start(started, u"Long one.", Preferences());
    started.progress->done.Wait();
    EXPECT_EQ(started.run->WaitForOutcome(), S_OK);
    // The refused report is still recorded, so a size of 1 also shows that the run does not send
    // it again.
    EXPECT_EQ(started.error->Reports().size(), 1u);
    EXPECT_EQ(started.sink->Text(), u"<Long one.>");
    EXPECT_EQ(started.progress->doneCalls, 1);
}

TEST_F(EngineTest, ProgressAndRunningFollowTheRun)
{
    TestTranslationChains::Hold& hold = chains_->AddHold(u"slow");
    Started started;
    INT progress = 0;
    LONG running = -1;
    EXPECT_EQ(started.run->get_Progress(&progress), S_OK);
    // Progress has three answers in this test: -1 before the start, 0 while the first sentence is
    // held, and E_INVALIDARG instead of a number once the run has ended.
    EXPECT_EQ(progress, -1);
    EXPECT_EQ(started.run->get_Running(&running), S_OK);
    EXPECT_EQ(running, FALSE);
    com::ComPtr<IDispatch> result;
    // Asking for the context result before the start succeeds and gives null; it is not an error.
    EXPECT_EQ(started.run->get_TranslationContextResult(result.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(result, nullptr);

    Start(started, u"slow. text.", Preferences());
    hold.entered.Wait();
    EXPECT_EQ(started.run->get_Progress(&progress), S_OK);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(started.run->get_Running(&running), S_OK);
    EXPECT_EQ(running, TRUE);
    hold.release.Set();
    EXPECT_EQ(started.run->WaitForOutcome(), S_OK);
    EXPECT_EQ(started.run->get_Progress(&progress), E_INVALIDARG);
    EXPECT_EQ(started.run->get_Running(&running), S_OK);
    EXPECT_EQ(running, FALSE);
    EXPECT_EQ(started.sink->Text(), u"<slow.>< text.>");
}

TEST_F(EngineTest, StartNeedsPreferencesSourceAndSink)
{
    Started started;
    auto held = Preferences();
    ITranslationPreferences2* preferences = held.Get();
    auto source = server::MemoryTranslationSource::Create(u"x");
    // One run object takes all the calls. A refused Start must leave it unstarted, so that the
    // complete call further down can still succeed on it.
    EXPECT_EQ(started.run->Start(nullptr, source.Get(), started.sink.Get(), nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(started.run->Start(preferences, nullptr, started.sink.Get(), nullptr, nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(started.run->Start(preferences, source.Get(), nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
    LONG running = -1;
    EXPECT_EQ(started.run->get_Running(&running), S_OK);
    EXPECT_EQ(running, FALSE);
    // Without progress and error objects the run translates and tells nobody.
    EXPECT_EQ(started.run->Start(preferences, source.Get(), started.sink.Get(), nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(started.run->WaitForOutcome(), S_OK);
    EXPECT_EQ(started.sink->Text(), u"<x>");
    EXPECT_EQ(started.progress->doneCalls, 0);
}

TEST_F(EngineTest, AnArchiveRunWaitsForThePlainRunsAndThenRunsAlone)
{
    TestTranslationChains::Hold& a = chains_->AddHold(u"A");
    TestTranslationChains::Hold& b = chains_->AddHold(u"B");
    TestTranslationChains::Hold& c = chains_->AddHold(u"C");
    Started first, second, archive, late;
    Start(first, u"A.", Preferences());
    Start(second, u"B.", Preferences());
    a.entered.Wait();
    b.entered.Wait(); // both plain runs are inside the gate at once
    // Start returns although the archive run cannot enter yet: the waiting is done by the run, not
    // by its caller.
    Start(archive, u"C.", Preferences({{u"TestArchive", u"1"}}));
    a.release.Set();
    b.release.Set();
    // The archive run must be inside before the late one starts; otherwise D could enter first and
    // the order checked below would not be certain.
    c.entered.Wait();
    Start(late, u"D.", Preferences());
    c.release.Set();
    for (Started* run : {&first, &second, &archive, &late})
        EXPECT_EQ(run->run->WaitForOutcome(), S_OK);
    const std::vector<std::string> events = chains_->Events();
    // Four runs log a start and an end each, which makes 8. This count also proves that no event
    // compared below is missing. A valid order is start A, start B, end A, end B, start C, end C,
    // start D, end D.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_LT(Position(events, "start B"), Position(events, "end A"));
    EXPECT_LT(Position(events, "end A"), Position(events, "start C"));
    EXPECT_LT(Position(events, "end B"), Position(events, "start C"));
    EXPECT_LT(Position(events, "end C"), Position(events, "start D"));
    EXPECT_EQ(late.sink->Text(), u"<D.>");
}

TEST_F(EngineTest, AnArchiveRunMakesItsArchivesTheMatchersListUntilItLeaves)
{
    TBEDictionary stray; // left in the matcher by nobody knows whom
    stray.SetId(7);
    stray.Register();
    Started archive, plain;
    Start(archive, u"C.", Preferences({{u"TestArchive", u"1"}}));
    EXPECT_EQ(archive.run->WaitForOutcome(), S_OK);
    // The stray archive 7 is gone as well: the archive run replaces the matcher's list and does
    // not put the former one back.
    EXPECT_TRUE(TheTBEMatcher().Dictionaries().empty());
    Start(plain, u"D.", Preferences());
    EXPECT_EQ(plain.run->WaitForOutcome(), S_OK);
    // One list for each run, in order: the archive run saw 1000 and 1001 without the stray 7, and
    // the plain run after it saw none.
    EXPECT_EQ(chains_->MatcherArchives(), (std::vector<std::vector<int>>{{1000, 1001}, {}}));
}

// The archives leave the process-wide matcher as they are destroyed, so they must be gone
// before the run lets another run in to fill the matcher.
TEST_F(EngineTest, AnArchiveRunsArchivesAreGoneBeforeItLeavesTheGate)
{
    Started archive;
    Start(archive, u"C.", Preferences({{u"TestArchive", u"1"}}));
    EXPECT_EQ(archive.run->WaitForOutcome(), S_OK);
    EXPECT_EQ(chains_->ArchivesGoneWhileHeldAlone(), (std::vector<bool>{true, true}));
}

TEST_F(EngineTest, ARunHoldsItsUserDictionariesLockedWhileItTranslates)
{
    EventLog locks;
    // The temporary dictionary between the two logging ones adds no event, so the log shows that
    // the run locks on past it to reach B.
    chains_->SetRunDictionaries({testing::LockingDictionary(locks, "A"), Dictionary_EX::NewTemporaryDictionary(),
                                 testing::LockingDictionary(locks, "B")});
    TestTranslationChains::Hold& hold = chains_->AddHold(u"held");
    Started started;
    Start(started, u"held.", Preferences());
    hold.entered.Wait();
    EXPECT_EQ(locks.Events(), (std::vector<std::string>{"lock A", "lock B"}));
    hold.release.Set();
    EXPECT_EQ(started.run->WaitForOutcome(), S_OK);
    // The locks are let go in the order they were taken, A before B, and not in reverse.
    EXPECT_EQ(locks.Events(), (std::vector<std::string>{"lock A", "lock B", "unlock A", "unlock B"}));
    // The dictionaries write to the log local to this test, while the chains belong to the fixture
    // and outlive it, so they must drop the dictionaries here.
    chains_->SetRunDictionaries({});
}

TEST_F(EngineTest, ADictionaryThatCannotBeLockedEndsTheRunBeforeItsChainIsBuilt)
{
    EventLog locks;
    // The argument true makes the lock of this dictionary fail. It comes second so that A is
    // already locked and has to be unlocked again.
    chains_->SetRunDictionaries({testing::LockingDictionary(locks, "A"), testing::LockingDictionary(locks, "bad", true)});
    Started started;
    Start(started, u"Text.", Preferences());
    EXPECT_EQ(started.run->WaitForOutcome(), E_FAIL);
    EXPECT_EQ(started.progress->doneCalls, 1);
    ASSERT_EQ(started.error->Reports().size(), 1u);
    EXPECT_EQ(started.error->Reports()[0].severity, 3);
    EXPECT_EQ(started.error->Reports()[0].code, 9999);
    EXPECT_TRUE(chains_->Events().empty());
    // The failed attempt is logged as "lock bad" but has no unlock, since only locks that were
    // obtained are given back.
    EXPECT_EQ(locks.Events(), (std::vector<std::string>{"lock A", "lock bad", "unlock A"}));
    chains_->SetRunDictionaries({});
}

TEST_F(EngineTest, ARunStoppedAtTheGateEndsAsACancellationWithoutTranslating)
{
    TestTranslationChains::Hold& a = chains_->AddHold(u"A");
    Started plain, archive;
    Start(plain, u"A.", Preferences());
    a.entered.Wait();
    Start(archive, u"C.", Preferences({{u"TestArchive", u"1"}}));
    // A is still held inside the gate, so the archive run cannot have entered. Its outcome is
    // awaited before A is released, which shows that Terminate ends the wait at the gate by
    // itself.
    EXPECT_EQ(archive.run->Terminate(), S_OK);
    EXPECT_EQ(archive.run->WaitForOutcome(), E_ABORT);
    EXPECT_EQ(archive.progress->doneCalls, 1);
    ASSERT_EQ(archive.error->Reports().size(), 1u);
    EXPECT_EQ(archive.error->Reports()[0].severity, 2);
    EXPECT_EQ(archive.error->Reports()[0].code, 7);
    a.release.Set();
    EXPECT_EQ(plain.run->WaitForOutcome(), S_OK);
    // A position equal to the number of events means that "start C" was never logged.
    EXPECT_EQ(Position(chains_->Events(), "start C"), chains_->Events().size());
}

TEST_F(EngineTest, ReleasingARunningTranslationCancelsItAndWaitsForTheWorker)
{
    TestTranslationChains::Hold& hold = chains_->AddHold(u"held");
    Started started;
    Start(started, u"held. text.", Preferences());
    hold.entered.Wait();
    // This drops the test's reference in mid-sentence with the hold still closed. The checks
    // follow without any wait, because the release has to return only after the worker has sent
    // Done and logged its end.
    started.run.Reset();
    EXPECT_EQ(started.progress->doneCalls, 1);
    EXPECT_EQ(chains_->Events().back(), "end held");
    ASSERT_EQ(started.error->Reports().size(), 1u);
    EXPECT_EQ(started.error->Reports()[0].code, 7);
}

TEST_F(EngineTest, TheMarkupChainGetsTheStartContextsStrings)
{
    auto context = testing::StringContext::Create(std::vector<std::u16string>{u"<p>", u"</p>"});
    // Both runs get the same context; only the one with HTML set to 1 passes its strings on, and
    // the other records an empty list. Waiting inside the loop keeps the records in the order 1,
    // 0.
    for (const char16_t* html : {u"1", u"0"}) {
        Started started;
        Start(started, u"Text.", Preferences({{u"HTML", html}}), context.Get());
        EXPECT_EQ(started.run->WaitForOutcome(), S_OK);
    }
    EXPECT_EQ(chains_->MarkupRuns(), (std::vector<bool>{true, false}));
    EXPECT_EQ(chains_->ContextStrings(),
              (std::vector<std::vector<std::u16string>>{{u"<p>", u"</p>"}, {}}));
}

} // namespace
} // namespace enja
