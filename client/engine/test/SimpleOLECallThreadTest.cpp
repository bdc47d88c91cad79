/*
 * Runs scripted jobs on SimpleOLECallThread and checks the state it reports. A test starts a job,
 * waits on its done event and only then reads what the job's thread wrote. The cases cover the
 * apartment, thrown failures, the object's lifetime, aborting and a job that is never started.
 */
#include "client/engine/SimpleOLECallThread.h"

#include "platform/com/Activation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

namespace client {
namespace {

// Bounds each wait, so a job that hangs fails its test instead of blocking the run.
constexpr DWORD kBoundMs = 30000;

class ScriptedJob final : public SimpleOLECallThread {
public:
    explicit ScriptedJob(std::function<void(ScriptedJob&)> job) : job_(std::move(job)) {}

    std::thread::id ranOn;
    bool hookCalled = false;
    // Starts as a value the test does not accept, so a Run that never happened cannot pass.
    HRESULT apartmentAnswer = E_UNEXPECTED;

private:
    void OnBeforeStart() override { hookCalled = true; }
    void Run() override
    {
        ranOn = std::this_thread::get_id();
        // Joining again tells which apartment the thread is in: S_FALSE means already
        // multithreaded, S_OK that it had none, and a failure that it is single-threaded. Both
        // successes need a matching CoUninitialize.
        apartmentAnswer = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(apartmentAnswer))
            CoUninitialize();
        job_(*this);
    }

    std::function<void(ScriptedJob&)> job_;
};

TEST(SimpleOLECallThreadTest, RunsTheJobInTheMultithreadedApartment)
{
    auto job = std::make_shared<ScriptedJob>([](ScriptedJob&) {});
    EXPECT_FALSE(job->IsFinished());
    job->Start();
    ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
    EXPECT_TRUE(job->hookCalled);
    EXPECT_NE(job->ranOn, std::this_thread::get_id());
    EXPECT_EQ(job->apartmentAnswer, S_FALSE) << "the thread had joined the apartment already";
    EXPECT_TRUE(job->IsFinished());
    EXPECT_FALSE(job->IsAborted());
    EXPECT_EQ(job->Result(), S_OK);
}

TEST(SimpleOLECallThreadTest, ThrownFailuresAreRecordedAsAborted)
{
    // A thrown failure code is kept as the result; a thrown success code such as S_FALSE, or a C++
    // exception, becomes E_FAIL.
    const struct {
        std::function<void(ScriptedJob&)> job;
        HRESULT result;
    } cases[] = {
        {[](ScriptedJob&) { throw E_NOINTERFACE; }, E_NOINTERFACE},
        {[](ScriptedJob&) { throw S_FALSE; }, E_FAIL},
        {[](ScriptedJob&) { throw std::runtime_error("broken"); }, E_FAIL},
    };
    for (const auto& c : cases) {
        auto job = std::make_shared<ScriptedJob>(c.job);
        job->Start();
        ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
        EXPECT_TRUE(job->IsAborted());
        EXPECT_TRUE(job->IsFinished());
        EXPECT_EQ(job->Result(), c.result);
    }
}

TEST(SimpleOLECallThreadTest, TheThreadKeepsTheObjectUntilItIsDone)
{
    base::Event release(base::Event::ResetMode::Manual);
    auto job = std::make_shared<ScriptedJob>([&](ScriptedJob&) { release.Wait(kBoundMs); });
    const std::weak_ptr<ScriptedJob> watched = job;
    // Taken as a shared pointer because the event has to outlive the job object.
    const std::shared_ptr<base::Event> done = job->DoneEvent();
    job->Start();
    job.reset();
    // The job is still blocked on `release`, so only its thread can be holding the object.
    EXPECT_FALSE(watched.expired());
    release.Set();
    ASSERT_TRUE(done->Wait(kBoundMs));
    // Requires the thread to let go of the object before it sets the done event, not after.
    EXPECT_TRUE(watched.expired());
}

TEST(SimpleOLECallThreadTest, AbortMarksTheJobAtOnce)
{
    base::Event running(base::Event::ResetMode::Manual);
    auto job = std::make_shared<ScriptedJob>([&](ScriptedJob& self) {
        running.Set();
        // Ends only once Abort has set the mark, so the job is certainly still running at the
        // checks before it.
        while (!self.IsAborted())
            std::this_thread::yield();
    });
    job->Start();
    ASSERT_TRUE(running.Wait(kBoundMs));
    EXPECT_FALSE(job->IsFinished());
    EXPECT_TRUE(job->Abort());
    EXPECT_TRUE(job->IsAborted());
    // Finished is reported while the job's code may still run; the done event tells when it has
    // really ended.
    EXPECT_TRUE(job->IsFinished());
    ASSERT_TRUE(job->DoneEvent()->Wait(kBoundMs));
    // Aborting alone does not turn the result into a failure.
    EXPECT_EQ(job->Result(), S_OK);
}

TEST(SimpleOLECallThreadTest, AJobNeverStartedNeverRuns)
{
    bool ran = false;
    {
        auto job = std::make_shared<ScriptedJob>([&](ScriptedJob&) { ran = true; });
        EXPECT_FALSE(job->DoneEvent()->IsSet());
    }
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace client
