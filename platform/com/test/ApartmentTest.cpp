// Apartments within one process: STA objects called only on their own thread, callbacks
// served while a thread waits, the wait hook, pumping waits and marshalling between threads.
#include "platform/com/Apartment.h"
#include "platform/com/Marshal.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleCalculator.h"
#include "platform/com/test/TestService.h"

#include <poll.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

com::Module testModule;

class ApartmentTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
        com::RegisterInterfaceDescription(ITestSink::Description);
    }
};

// A thread with an STA that owns a service and serves it until told to stop.
class StaThread {
public:
    StaThread()
    {
        std::promise<IStream*> made;
        auto future = made.get_future();
        thread_ = std::thread([this, &made] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            thread_id_ = CurrentThreadId();
            auto service = TestService::Create(testModule);
            IStream* stream = nullptr;
            CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()), &stream);
            service.Reset();
            made.set_value(stream);
            com::RunMainLoop();
            CoUninitialize();
        });
        stream_ = future.get();
    }
    ~StaThread()
    {
        com::PostQuitMainLoop();
        thread_.join();
    }
    IStream* TakeStream() { return std::exchange(stream_, nullptr); }
    long ThreadId() const { return thread_id_; }

private:
    std::thread thread_;
    IStream* stream_ = nullptr;
    std::atomic<long> thread_id_{0};
};

TEST_F(ApartmentTest, StaObjectCalledFromAnotherThreadRunsOnItsOwnThread)
{
    StaThread sta;
    com::ComPtr<ITestService> service;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(sta.TakeStream(), IID_ITestService, service.ReleaseAndGetVoidAddress()),
              S_OK);
    EXPECT_TRUE(com::IsProxy(service.Get()));
    LONG tid = 0;
    ASSERT_EQ(service->ThreadId(&tid), S_OK);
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
    EXPECT_EQ(back.Get(), static_cast<ITestService*>(service.Get())) << "an MTA object in the MTA is itself";
}

TEST_F(ApartmentTest, StaThreadWaitingInACallServesACallback)
{
    StaThread server;
    std::thread client([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            com::ComPtr<ITestService> service;
            ASSERT_EQ(CoGetInterfaceAndReleaseStream(server.TakeStream(), IID_ITestService,
                                                     service.ReleaseAndGetVoidAddress()),
                      S_OK);
            auto sink = TestSink::Create();
            LONG result = 0;
            ASSERT_EQ(service->CallSink(static_cast<ITestSink*>(sink.Get()), 4, &result), S_OK);
            EXPECT_EQ(result, 4);
            EXPECT_EQ(sink->Calls(), 4) << "the sink is pinged at every depth";
            EXPECT_EQ(sink->Thread(), CurrentThreadId()) << "the callback ran on the waiting STA thread";
        }
        CoUninitialize();
    });
    client.join();
}

// A hook that records what it saw; the thread's own "events" are a counter that only a
// plain loop would advance.
class RecordingHook : public com::CallWaitHook {
public:
    DWORD IntervalMs() override { return 20; }
    void OnWait(DWORD elapsedMs) override { elapsed.push_back(elapsedMs); }
    std::vector<DWORD> elapsed;
};

TEST_F(ApartmentTest, WaitHookGetsTheElapsedTimeAndNothingElseRuns)
{
    StaThread server;
    std::thread client([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            com::ComPtr<ITestService> service;
            ASSERT_EQ(CoGetInterfaceAndReleaseStream(server.TakeStream(), IID_ITestService,
                                                     service.ReleaseAndGetVoidAddress()),
                      S_OK);
            // The plain loop's own events: none of them may run during the call.
            std::vector<std::function<void()>> ownEvents;
            int ran = 0;
            ownEvents.push_back([&] { ++ran; });
            RecordingHook hook;
            com::SetCallWaitHook(&hook);
            ASSERT_EQ(service->Pause(200), S_OK);
            com::SetCallWaitHook(nullptr);
            EXPECT_EQ(ran, 0);
            ASSERT_GE(hook.elapsed.size(), 3u);
            for (std::size_t i = 1; i < hook.elapsed.size(); ++i)
                EXPECT_GE(hook.elapsed[i], hook.elapsed[i - 1]);
            EXPECT_GE(hook.elapsed.back(), 100u);
            for (auto& event : ownEvents)
                event();
            EXPECT_EQ(ran, 1);
        }
        CoUninitialize();
    });
    client.join();
}

TEST_F(ApartmentTest, NotRespondingNoticeAtMostOncePerMinute)
{
    com::NotRespondingGate gate;
    EXPECT_FALSE(gate.Due(59999, 1000));
    EXPECT_TRUE(gate.Due(60000, 2000));
    EXPECT_FALSE(gate.Due(90000, 32000));
    EXPECT_TRUE(gate.Due(120000, 62000));
}

TEST_F(ApartmentTest, PumpingWaitOnAPlainStaThreadServesCalls)
{
    std::promise<IStream*> made;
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
            DWORD index = 99;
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
            base::Event never(base::Event::ResetMode::Manual);
            base::Event* handles[] = {&never};
            while (!stop) {
                if (MsgWaitForMultipleObjects(1, handles, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
                    ++toldOfCalls;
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
            const int descriptor = com::ApartmentCallDescriptor();
            EXPECT_GE(descriptor, 0);
            while (!stop) {
                pollfd watched{descriptor, POLLIN, 0};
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
    service.Reset();
    stop = true;
    sta.join();
}

TEST_F(ApartmentTest, StreamReleasedUnreadReleasesItsReference)
{
    const LONG before = testModule.LockCount();
    {
        auto service = TestService::Create(testModule);
        IStream* stream = nullptr;
        ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, static_cast<ITestService*>(service.Get()),
                                                        &stream),
                  S_OK);
        service.Reset();
        EXPECT_EQ(testModule.LockCount(), before + 1) << "the stream holds the object";
        stream->Release();
    }
    EXPECT_EQ(testModule.LockCount(), before);
}

TEST_F(ApartmentTest, TypedCallsOfEveryKindCrossApartments)
{
    StaThread sta;
    com::ComPtr<ITestService> service;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(sta.TakeStream(), IID_ITestService, service.ReleaseAndGetVoidAddress()),
              S_OK);
    com::ComPtr<ISampleCalculator> calculator;
    ASSERT_EQ(service->Calculator(calculator.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(com::IsProxy(calculator.Get()));
    LONG sum = 0;
    ASSERT_EQ(calculator->Add(2, 40, &sum), S_OK);
    EXPECT_EQ(sum, 42);
    DOUBLE value = 10.0;
    ASSERT_EQ(calculator->Scale(3, 2, 0.5, 2.0f, 7, &value), S_OK);
    EXPECT_DOUBLE_EQ(value, (10.0 * 3 / 2 + 0.5) * 2.0 + 7);
    VARIANT second{};
    second.vt = VT_BSTR;
    com::Bstr b(u"b");
    second.bstrVal = b.Get();
    com::Bstr joined;
    ASSERT_EQ(calculator->Concat(com::Bstr(u"a").Get(), second, com::Bstr(u"+").Get(), joined.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(joined.String(), u"a+b");
    BSTR first = SysAllocString(u"four");
    LONG number = 7;
    ASSERT_EQ(calculator->Swap(&first, &number), S_OK);
    EXPECT_EQ(std::u16string(first), u"#7");
    EXPECT_EQ(number, 4);
    SysFreeString(first);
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
    VARIANT_BOOL was = VARIANT_TRUE;
    ASSERT_EQ(calculator->Flag(VARIANT_TRUE, &was), S_OK);
    EXPECT_EQ(was, VARIANT_FALSE);
    // A peer set through the proxy comes back as the same object.
    auto local = SampleCalculator::Create();
    ASSERT_EQ(calculator->putref_Peer(static_cast<ISampleCalculator*>(local.Get())), S_OK);
    com::ComPtr<ISampleBase> peer;
    ASSERT_EQ(calculator->get_Peer(peer.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(peer.Get(), static_cast<ISampleBase*>(static_cast<ISampleCalculator*>(local.Get())));
}

} // namespace
