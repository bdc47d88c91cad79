// Apartments within one process: STA objects called only on their own thread, callbacks
// served while a thread waits, the wait hook, pumping waits and marshalling between threads.
#include "platform/com/Apartment.h"
#include "platform/com/Marshal.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleCalculator.h"
#include "platform/com/test/TestService.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

// Shared by the tests that do not need a count of their own; a test that compares its LockCount
// takes the value beforehand and does not assume zero.
com::Module testModule;

class ApartmentTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        // Both registrations come before any test marshals a pointer to one of these interfaces.
        com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
        com::RegisterInterfaceDescription(ITestSink::Description);
    }
};

// A thread with an STA that owns a service and serves it until told to stop.
class StaThread {
public:
    // Returns only after the new thread has marshalled its service, so stream_ and thread_id_ are
    // set before a test can ask for them.
    StaThread()
    {
        std::promise<IStream*> made;
        auto future = made.get_future();
        // Started in the body, not in the initialiser list, so the members declared after thread_
        // already exist when the thread writes to them.
        thread_ = std::thread([this, &made] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            thread_id_ = CurrentThreadId();
            auto service = TestService::Create(testModule);
            IStream* stream = nullptr;
            CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
            // Gives up the thread's own reference before the loop starts; from here only the
            // marshalled one keeps the service alive.
            service.Reset();
            made.set_value(stream);
            com::RunMainLoop();
            CoUninitialize();
        });
        stream_ = future.get();
    }
    ~StaThread()
    {
        // Called from the test's thread to end the loop on the other one. The join then keeps the
        // members alive until that thread has finished with them.
        com::PostQuitMainLoop();
        thread_.join();
    }
    // Hands the stream over once, because CoGetInterfaceAndReleaseStream uses it up. A second call
    // gives null.
    IStream* TakeStream() { return std::exchange(stream_, nullptr); }
    long ThreadId() const { return thread_id_; }

private:
    std::thread thread_;
    IStream* stream_ = nullptr;
    std::atomic<long> thread_id_{0};
};

TEST_F(ApartmentTest, StaObjectCalledFromAnotherThreadRunsOnItsOwnThread)
{
    // Declared before the proxy and so destroyed after it, which means the proxy is released while
    // the STA still serves calls.
    StaThread sta;
    com::ComPtr<ITestService> service;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(sta.TakeStream(), IID_ITestService, service.ReleaseAndGetVoidAddress()),
              S_OK);
    EXPECT_TRUE(com::IsProxy(service.Get()));
    LONG tid = 0;
    ASSERT_EQ(service->ThreadId(&tid), S_OK);
    // The service reports the thread it ran on, which has to be the STA's and not the caller's.
    EXPECT_EQ(tid, sta.ThreadId());
    EXPECT_NE(tid, CurrentThreadId());
    com::Bstr echoed;
    ASSERT_EQ(service->Echo(com::Bstr(u"hello").Get(), echoed.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(echoed.String(), u"hello");
}

TEST_F(ApartmentTest, PointerMarshalledBackHomeIsTheObjectItself)
{
    auto service = TestService::Create(testModule);
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream),
              S_OK);
    com::ComPtr<ITestService> back;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(stream, IID_ITestService, back.ReleaseAndGetVoidAddress()), S_OK);
    // Both sides are compared as ITestService pointers, since the address of the implementing
    // object may differ from that of its interface.
    EXPECT_EQ(back.Get(), static_cast<ITestService*>(service.Get())) << "an MTA object in the MTA is itself";
}

TEST_F(ApartmentTest, StaThreadWaitingInACallServesACallback)
{
    StaThread server;
    // The client is an STA too, so the sink may run only on this thread, which is busy waiting for
    // CallSink. Unless that wait serves incoming calls, both threads wait for each other for ever.
    std::thread client([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            // The scope ends before CoUninitialize, so the proxy and the sink are released while
            // their apartment still exists.
            com::ComPtr<ITestService> service;
            ASSERT_EQ(CoGetInterfaceAndReleaseStream(server.TakeStream(), IID_ITestService,
                                                     service.ReleaseAndGetVoidAddress()),
                      S_OK);
            auto sink = TestSink::Create();
            LONG result = 0;
            // A depth of 4 has to come back as a result of 4 and leave four calls counted in the
            // sink.
            ASSERT_EQ(service->CallSink(static_cast<ITestSink*>(sink.Get()), 4, &result), S_OK);
            EXPECT_EQ(result, 4);
            EXPECT_EQ(sink->Calls(), 4) << "the sink is pinged at every depth";
            EXPECT_EQ(sink->Thread(), CurrentThreadId()) << "the callback ran on the waiting STA thread";
        }
        CoUninitialize();
    });
    client.join();
}

// The thread's own events, as a window system delivers them: queued from any thread,
// announced on a descriptor, and run only when the thread's loop (or its hook) chooses.
class TestEventLoop {
public:
    enum class Kind { Repaint, Posted };

    // Without EFD_SEMAPHORE a single read takes the whole count, however many posts it stands for.
    TestEventLoop() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~TestEventLoop() { ::close(descriptor_); }
    int Descriptor() const { return descriptor_; }

    void Post(Kind kind, std::function<void()> event)
    {
        {
            std::lock_guard hold(lock_);
            queue_.emplace_back(kind, std::move(event));
        }
        // Written after the event is queued, so a thread woken by the descriptor finds it in the
        // list.
        const std::uint64_t one = 1;
        (void)!::write(descriptor_, &one, sizeof one);
    }

    // Takes the announcements, then runs the queued events of `kind` (all of them when
    // `kind` is empty) in order; the others stay queued.
    void Run(std::optional<Kind> kind)
    {
        // After two posts this reads 2 and the descriptor falls silent, even if one of the events
        // is of another kind and stays queued. Such an event is not announced again; it runs when
        // a later call chooses its kind. With nothing announced the read fails at once and the
        // queue is still searched.
        std::uint64_t count = 0;
        (void)!::read(descriptor_, &count, sizeof count);
        // The events are moved out under the lock and run without it, so an event may itself call
        // Post.
        std::vector<std::function<void()>> chosen;
        {
            std::lock_guard hold(lock_);
            for (auto it = queue_.begin(); it != queue_.end();) {
                if (!kind || it->first == *kind) {
                    chosen.push_back(std::move(it->second));
                    it = queue_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& event : chosen)
            event();
    }

private:
    const int descriptor_;
    std::mutex lock_;
    std::list<std::pair<Kind, std::function<void()>>> queue_;
};

// The window thread's hook: repaints run while a call waits, nothing else of the loop's.
class RepaintOnlyHook final : public com::CallWaitHook {
public:
    explicit RepaintOnlyHook(TestEventLoop& loop) : loop_(loop) {}
    int EventDescriptor() override { return loop_.Descriptor(); }
    // A short interval, so that the elapsed time keeps being reported even when no event arrives;
    // the test needs to see it reach 30 ms.
    DWORD IntervalMs() override { return 5; }
    void OnWait(DWORD elapsedMs) override
    {
        {
            // Released before the repaints run, so that a repaint, or a thread reading the times
            // meanwhile, is not held up by this lock.
            std::lock_guard hold(lock_);
            elapsed_.push_back(elapsedMs);
        }
        waited_.notify_all();
        loop_.Run(TestEventLoop::Kind::Repaint);
    }
    // Blocks until the hook has been told of a wait of at least `ms`; false after 10 s.
    bool WaitUntilElapsed(DWORD ms)
    {
        std::unique_lock hold(lock_);
        // Looking at the last entry is enough because the times grow within one call, which the
        // test checks separately.
        return waited_.wait_for(hold, std::chrono::seconds(10),
                                [&] { return !elapsed_.empty() && elapsed_.back() >= ms; });
    }
    std::vector<DWORD> Elapsed()
    {
        // Gives out a copy, since the window thread may still be adding to the vector.
        std::lock_guard hold(lock_);
        return elapsed_;
    }

private:
    TestEventLoop& loop_;
    std::mutex lock_;
    std::condition_variable waited_;
    std::vector<DWORD> elapsed_;
};

// An MTA object that the window thread calls: while that call waits, it queues a posted
// task and a repaint on the window thread's loop, waits for the repaint, calls back into
// the window thread's own object, and waits until the hook has seen 30 ms go by.
class GateSink final : public com::ComObject<GateSink, ITestSink> {
public:
    GateSink(TestEventLoop& loop, RepaintOnlyHook& hook, std::vector<std::string>& log)
        : loop_(loop), hook_(hook), log_(log)
    {
    }

    // Runs outside the window thread, which meanwhile waits for this call to return. The steps
    // depend on that: each needs the waiting thread to do something, and a step that gets no
    // answer ends the call with E_FAIL, so that the test fails instead of hanging.
    HRESULT Ping(ITestService* windowObject, LONG, LONG* result) override
    {
        base::Event repainted(base::Event::ResetMode::Manual);
        // Queued ahead of the repaint on purpose: a hook that ran everything in order would log
        // "posted" first and spoil the expected sequence.
        loop_.Post(TestEventLoop::Kind::Posted, [this] {
            log_.push_back("posted");
            postedRan_ = true;
        });
        loop_.Post(TestEventLoop::Kind::Repaint, [this, &repainted] {
            log_.push_back("repaint");
            repainted.Set();
        });
        // The window thread sits inside the call, so this event can be set only if the hook runs
        // the repaint during the wait.
        if (!repainted.Wait(10000))
            return E_FAIL;
        // A call in the opposite direction, into an object of the thread that is waiting. It
        // records which thread served it for the test to compare.
        HRESULT hr = windowObject->ThreadId(&calledBackOn_);
        if (FAILED(hr))
            return hr;
        if (!hook_.WaitUntilElapsed(30))
            return E_FAIL;
        // Taken before returning, because the posted task does run later, in the loop's next turn,
        // and would then set the flag.
        postedRanDuringCall_ = postedRan_.load();
        *result = 1;
        return S_OK;
    }

    LONG calledBackOn_ = 0;
    // Starts as true, so the test's check for false also proves that Ping got as far as recording
    // it.
    bool postedRanDuringCall_ = true;

private:
    TestEventLoop& loop_;
    RepaintOnlyHook& hook_;
    std::vector<std::string>& log_;
    // Atomic because the window thread writes it while the thread running Ping reads it.
    std::atomic<bool> postedRan_{false};
};

TEST_F(ApartmentTest, WaitHookRunsOnlyTheEventsItChoosesAndGetsTheElapsedTime)
{
    TestEventLoop loop;
    RepaintOnlyHook hook(loop);
    std::vector<std::string> log; // written only on the window thread
    auto gate = GateSink::Create(loop, hook, log);
    IStream* stream = nullptr;
    // The gate is marshalled from the test's own thread, so the window thread gets a proxy and its
    // call to Ping has to wait.
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestSink, static_cast<ITestSink*>(gate.Get()), &stream),
              S_OK);
    std::atomic<long> windowThread{0};
    std::chrono::steady_clock::duration callTime{};
    std::thread window([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        windowThread = CurrentThreadId();
        {
            com::ComPtr<ITestSink> proxy;
            ASSERT_EQ(CoGetInterfaceAndReleaseStream(stream, IID_ITestSink, proxy.ReleaseAndGetVoidAddress()), S_OK);
            auto own = TestService::Create(testModule);
            // Set after the proxy is unmarshalled and removed right after the call, so the
            // recorded times belong to this one wait. Those of a second call would start again
            // near zero and break the sorted check.
            com::SetCallWaitHook(&hook);
            LONG result = 0;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(proxy->Ping(static_cast<ITestService*>(own.Get()), 0, &result), S_OK);
            callTime = std::chrono::steady_clock::now() - start;
            com::SetCallWaitHook(nullptr);
            log.push_back("call returned");
            // An empty kind lets everything run, so the posted task that was held back during the
            // call appears last in the log.
            loop.Run(std::nullopt); // the loop's next turn
        }
        CoUninitialize();
    });
    // The log and callTime are plain variables written by the window thread; the join makes them
    // readable here.
    window.join();
    EXPECT_EQ(log, (std::vector<std::string>{"repaint", "call returned", "posted"}));
    EXPECT_EQ(gate->calledBackOn_, windowThread.load()) << "the incoming call ran on the waiting thread";
    EXPECT_FALSE(gate->postedRanDuringCall_);
    const std::vector<DWORD> elapsed = hook.Elapsed();
    ASSERT_FALSE(elapsed.empty());
    EXPECT_TRUE(std::is_sorted(elapsed.begin(), elapsed.end()));
    EXPECT_GE(elapsed.back(), 30u);
    // Rounded up to whole milliseconds: a call measured at 31.4 ms allows a reported 32, so
    // rounding alone does not fail the test.
    EXPECT_LE(elapsed.back(), std::chrono::ceil<std::chrono::milliseconds>(callTime).count())
        << "the hook is told the time waited so far";
}

TEST_F(ApartmentTest, NotRespondingNoticeAtMostOncePerMinute)
{
    // A first value of 59999 is one short of a minute and gives no notice; 60000 gives one, with
    // the second value at 2000. At 32000 only 30000 have passed since that notice, so it is
    // refused, and at 62000 a full 60000 have passed, so it is due again.
    com::NotRespondingGate gate;
    EXPECT_FALSE(gate.Due(59999, 1000));
    EXPECT_TRUE(gate.Due(60000, 2000));
    EXPECT_FALSE(gate.Due(90000, 32000));
    EXPECT_TRUE(gate.Due(120000, 62000));
}

TEST_F(ApartmentTest, PumpingWaitOnAPlainStaThreadServesCalls)
{
    std::promise<IStream*> made;
    // Set by the test's thread only when it has finished with the proxy, which ends the wait in
    // the STA.
    base::Event done(base::Event::ResetMode::Manual);
    std::atomic<long> staThread{0};
    std::thread sta([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        staThread = CurrentThreadId();
        {
            auto service = TestService::Create(testModule);
            IStream* stream = nullptr;
            CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
            made.set_value(stream);
            base::Event* handles[] = {&done};
            // Starts at 99, so the 0 expected below must have been written by the wait.
            DWORD index = 99;
            // This thread has no loop; the call from the test can be served only from inside this
            // wait. The 20 seconds are a limit for a failing run, not an expected delay.
            EXPECT_EQ(CoWaitForMultipleHandles(0, 20000, 1, handles, &index), S_OK);
            EXPECT_EQ(index, 0u);
        }
        CoUninitialize();
    });
    com::ComPtr<ITestService> service;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_ITestService, service.ReleaseAndGetVoidAddress()),
              S_OK);
    LONG tid = 0;
    ASSERT_EQ(service->ThreadId(&tid), S_OK);
    EXPECT_EQ(tid, staThread.load());
    // Released before `done` is set, so the STA is still serving when the proxy lets go of its
    // object.
    service.Reset();
    done.Set();
    sta.join();
}

TEST_F(ApartmentTest, HandMadeLoopIsToldThatACallWaits)
{
    std::promise<IStream*> made;
    std::atomic<bool> stop{false};
    std::atomic<int> toldOfCalls{0};
    std::thread sta([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            auto service = TestService::Create(testModule);
            IStream* stream = nullptr;
            CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
            made.set_value(stream);
            // Nothing sets this event, so the wait below can end only by a timeout or by something
            // for the thread's queue.
            base::Event never(base::Event::ResetMode::Manual);
            base::Event* handles[] = {&never};
            while (!stop) {
                // With one handle, WAIT_OBJECT_0 stands for the handle itself and WAIT_OBJECT_0 +
                // 1 for input, which here includes a waiting call. The 50 ms limit lets the loop
                // notice `stop`.
                if (MsgWaitForMultipleObjects(1, handles, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
                    ++toldOfCalls;
                    // The wait only reports the call. It is this line that runs it, and without it
                    // ProcessId would not return.
                    com::ServeApartmentCalls();
                }
            }
        }
        CoUninitialize();
    });
    com::ComPtr<ITestService> service;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_ITestService, service.ReleaseAndGetVoidAddress()),
              S_OK);
    LONG pid = 0;
    ASSERT_EQ(service->ProcessId(&pid), S_OK);
    // A lower bound, since one call may be announced more than once.
    EXPECT_GE(toldOfCalls.load(), 1);
    service.Reset();
    stop = true;
    sta.join();
}

TEST_F(ApartmentTest, ForeignLoopServesThroughTheDescriptor)
{
    std::promise<IStream*> made;
    std::atomic<bool> stop{false};
    std::thread sta([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            auto service = TestService::Create(testModule);
            IStream* stream = nullptr;
            CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
            made.set_value(stream);
            // Asked for on the STA's own thread: the function takes no argument, so the caller
            // decides whose calls it announces.
            const int descriptor = com::ApartmentCallDescriptor();
            EXPECT_GE(descriptor, 0);
            while (!stop) {
                pollfd watched{descriptor, POLLIN, 0};
                // Any loop that can poll a descriptor can serve the apartment this way. The
                // timeout is there for `stop`, which does not wake the poll.
                if (::poll(&watched, 1, 50) > 0)
                    com::ServeApartmentCalls();
            }
        }
        CoUninitialize();
    });
    com::ComPtr<ITestService> service;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_ITestService, service.ReleaseAndGetVoidAddress()),
              S_OK);
    com::Bstr echoed;
    ASSERT_EQ(service->Echo(com::Bstr(u"x").Get(), echoed.ReleaseAndGetAddressOf()), S_OK);
    // The proxy goes first and `stop` follows, so the loop is still running while the reference is
    // given back.
    service.Reset();
    stop = true;
    sta.join();
}

TEST_F(ApartmentTest, StreamReleasedUnreadReleasesItsReference)
{
    // testModule is shared, so the counts are compared with this value and not with zero.
    const LONG before = testModule.LockCount();
    {
        auto service = TestService::Create(testModule);
        IStream* stream = nullptr;
        ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()),
                                                        &stream),
                  S_OK);
        service.Reset();
        EXPECT_EQ(testModule.LockCount(), before + 1) << "the stream holds the object";
        // The stream was never unmarshalled, so releasing it must also give back the reference it
        // carries. The service has no other by now and is destroyed.
        stream->Release();
    }
    EXPECT_EQ(testModule.LockCount(), before);
}

TEST_F(ApartmentTest, ObjectsHeldFromOutsideAreReleasedOnTheirThreadWhenTheApartmentEnds)
{
    // A module of its own lets the test demand a count of exactly zero at the end.
    com::Module module;
    std::atomic<long> releasedOn{0};
    long staThread = 0;
    IStream* stream = nullptr;
    std::thread sta([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        staThread = CurrentThreadId();
        // The callback notes the thread on which the service is released, which shows where the
        // ending apartment did it.
        auto service = TestService::Create(module, [&] { releasedOn = CurrentThreadId(); });
        CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
        service.Reset();
        // The stream still refers to the service here, so ending the apartment is what has to
        // release it.
        CoUninitialize();
    });
    // Orders the plain writes to staThread and stream before the reads below.
    sta.join();
    EXPECT_EQ(releasedOn.load(), staThread) << "the ending apartment releases what the stream held, on its thread";
    com::ComPtr<ITestService> service;
    // The stream outlives the apartment that its contents point to, and reading it has to report
    // that the object is gone.
    EXPECT_EQ(CoGetInterfaceAndReleaseStream(stream, IID_ITestService, service.ReleaseAndGetVoidAddress()),
              RPC_E_DISCONNECTED);
    EXPECT_EQ(module.LockCount(), 0);
}

TEST_F(ApartmentTest, ProxyHeldPastTheEndOfItsObjectsApartmentFindsTheObjectGone)
{
    com::Module module;
    std::atomic<long> releasedOn{0};
    std::promise<IStream*> made;
    std::promise<void> unmarshalled;
    long staThread = 0;
    std::thread sta([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        staThread = CurrentThreadId();
        auto service = TestService::Create(module, [&] { releasedOn = CurrentThreadId(); });
        IStream* stream = nullptr;
        CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
        service.Reset();
        made.set_value(stream);
        // Keeps the apartment alive until the proxy exists. This wait serves no calls, so the
        // unmarshalling must manage without one to this thread.
        unmarshalled.get_future().wait();
        CoUninitialize();
    });
    com::ComPtr<ITestService> service;
    // Checked with EXPECT so that a failure still reaches set_value and join. Returning early
    // would leave the thread waiting and destroy a joinable std::thread, which ends the process.
    EXPECT_EQ(CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_ITestService,
                                             service.ReleaseAndGetVoidAddress()),
              S_OK);
    unmarshalled.set_value();
    sta.join();
    EXPECT_EQ(releasedOn.load(), staThread) << "the object is destroyed on its own thread as its apartment ends";
    LONG tid = 0;
    // The proxy pointer itself remains valid; only the call through it fails.
    EXPECT_EQ(service->ThreadId(&tid), RPC_E_DISCONNECTED);
    service.Reset();
    EXPECT_EQ(module.LockCount(), 0);
}

TEST_F(ApartmentTest, ProxyAnswersRunTimeTypeChecksAsItsInterface)
{
    std::promise<IStream*> made;
    base::Event done(base::Event::ResetMode::Manual);
    std::thread sta([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            com::ComPtr<IStream> memory;
            // A real memory stream, so that the refusal below concerns the proxy and not the
            // object behind it.
            CreateStreamOnHGlobal(nullptr, TRUE, memory.ReleaseAndGetAddressOf());
            IStream* marshalled = nullptr;
            CoMarshalInterThreadInterfaceInStream(IID_IStream, memory.Get(), &marshalled);
            made.set_value(marshalled);
            base::Event* handles[] = {&done};
            DWORD index = 0;
            CoWaitForMultipleHandles(0, 20000, 1, handles, &index);
        }
        CoUninitialize();
    });
    com::ComPtr<IStream> proxy;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(made.get_future().get(), IID_IStream, proxy.ReleaseAndGetVoidAddress()),
              S_OK);
    ASSERT_TRUE(com::IsProxy(proxy.Get()));
    EXPECT_NE(dynamic_cast<ISequentialStream*>(proxy.Get()), nullptr);
    HGLOBAL block = nullptr;
    // The caller holds no HGLOBAL of its own here, so the function has to recognise the proxy and
    // refuse it instead of treating it as its own stream type.
    EXPECT_EQ(GetHGlobalFromStream(proxy.Get(), &block), E_INVALIDARG) << "a proxy is not a memory stream";
    proxy.Reset();
    done.Set();
    sta.join();
}

TEST_F(ApartmentTest, TypedCallsOfEveryKindCrossApartments)
{
    StaThread sta;
    com::ComPtr<ITestService> service;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(sta.TakeStream(), IID_ITestService, service.ReleaseAndGetVoidAddress()),
              S_OK);
    com::ComPtr<ISampleCalculator> calculator;
    ASSERT_EQ(service->Calculator(calculator.ReleaseAndGetAddressOf()), S_OK);
    // The calculator was never marshalled by hand: an interface pointer returned by a call through
    // a proxy has to arrive as a proxy as well.
    ASSERT_TRUE(com::IsProxy(calculator.Get()));
    LONG sum = 0;
    ASSERT_EQ(calculator->Add(2, 40, &sum), S_OK);
    EXPECT_EQ(sum, 42);
    DOUBLE value = 10.0;
    ASSERT_EQ(calculator->Scale(3, 2, 0.5, 2.0f, 7, &value), S_OK);
    // Works out as (10 * 3 / 2 + 0.5) * 2 + 7 = 38. The arguments have different types and values,
    // so a swapped or narrowed one would change the result.
    EXPECT_DOUBLE_EQ(value, (10.0 * 3 / 2 + 0.5) * 2.0 + 7);
    VARIANT second{};
    second.vt = VT_BSTR;
    com::Bstr b(u"b");
    // Only borrowed: `b` owns the string and frees it, so the VARIANT must not be cleared.
    second.bstrVal = b.Get();
    com::Bstr joined;
    ASSERT_EQ(calculator->Concat(com::Bstr(u"a").Get(), second, com::Bstr(u"+").Get(), joined.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(joined.String(), u"a+b");
    BSTR first = SysAllocString(u"four");
    LONG number = 7;
    // Both arguments travel in and out. "four" comes back as its length, 4, and 7 comes back as
    // the string "#7", which replaces the one allocated above.
    ASSERT_EQ(calculator->Swap(&first, &number), S_OK);
    EXPECT_EQ(std::u16string(first), u"#7");
    EXPECT_EQ(number, 4);
    SysFreeString(first);
    // Three elements with a lower bound of 5, so their indexes run from 5 to 7, and a bound other
    // than zero has to make the crossing too. Their sum is 1 + 2 + 3 = 6.
    SAFEARRAY* values = SafeArrayCreateVector(VT_I4, 5, 3);
    LONG* data = nullptr;
    SafeArrayAccessData(values, reinterpret_cast<void**>(&data));
    data[0] = 1, data[1] = 2, data[2] = 3;
    SafeArrayUnaccessData(values);
    SampleCount total = 0;
    ASSERT_EQ(calculator->Sum(values, &total), S_OK);
    EXPECT_EQ(total, 6);
    SafeArrayDestroy(values);
    SampleColour previous{};
    ASSERT_EQ(calculator->Paint(eSampleColour_Blue, &previous), S_OK);
    EXPECT_EQ(previous, eSampleColour_Red);
    // Starts as true, so the false expected below must have come back from the call.
    VARIANT_BOOL was = VARIANT_TRUE;
    ASSERT_EQ(calculator->Flag(VARIANT_TRUE, &was), S_OK);
    EXPECT_EQ(was, VARIANT_FALSE);
    // A peer set through the proxy comes back as the same object.
    auto local = SampleCalculator::Create();
    // `local` lives in the caller's apartment, so the STA receives a proxy for it. On the way back
    // that has to turn into the original pointer, not into a proxy for a proxy.
    ASSERT_EQ(calculator->putref_Peer(static_cast<ISampleCalculator*>(local.Get())), S_OK);
    com::ComPtr<ISampleBase> peer;
    ASSERT_EQ(calculator->get_Peer(peer.ReleaseAndGetAddressOf()), S_OK);
    // The inner cast chooses the ISampleBase part that belongs to ISampleCalculator, the interface
    // that was passed in, so that the two addresses can be compared.
    EXPECT_EQ(peer.Get(), static_cast<ISampleBase*>(static_cast<ISampleCalculator*>(local.Get())));
}

} // namespace
