// What crosses to another process and what is answered here: a reference names the
// interfaces its object serves, and an object's first answer about its other interfaces
// covers every interface this process marshals, so no interface is asked for twice nor one
// by one, and a proxy handed to another thread of this process is the same proxy, handed
// over without a request to the object's process.
#include "platform/com/test/RemoteTestSupport.h"

#include <thread>

namespace {

// The count runs on for the whole process, so the tests take it before the steps they measure and
// compare differences.
std::uint64_t RequestsSent() { return com::CountCrossProcessRequests().sent; }

TEST_F(RemoteTest, AnInterfaceTheObjectRefusedIsAskedForOnce)
{
    auto service = Start();
    ASSERT_TRUE(service);
    // Taken after Start, so that the requests which started the service are not counted.
    const std::uint64_t before = RequestsSent();
    for (int attempt = 0; attempt < 3; ++attempt) {
        com::ComPtr<ITestSink> sink;
        // The second and third refusals must come from what the proxy remembers, and each still
        // has to leave the pointer null.
        EXPECT_EQ(service->QueryInterface(IID_ITestSink, sink.ReleaseAndGetVoidAddress()), E_NOINTERFACE);
        EXPECT_EQ(sink.Get(), nullptr);
    }
    EXPECT_EQ(RequestsSent() - before, 1u) << "the first refusal is remembered";
    com::ComPtr<IPersistStream> persist;
    EXPECT_EQ(service->QueryInterface(IID_IPersistStream, persist.ReleaseAndGetVoidAddress()), S_OK)
        << "an interface it serves is still asked for and found";
    EXPECT_NE(persist.Get(), nullptr);
}

TEST_F(RemoteTest, TheFirstQuestionAboutAnInterfaceAnswersForTheOthers)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const std::uint64_t before = RequestsSent();
    com::ComPtr<ITestSink> sink;
    // The reference did not name this interface, so the question goes to the object. Its answer
    // covers the two interfaces asked for below, which is why the total stays at 1.
    EXPECT_EQ(service->QueryInterface(IID_ITestSink, sink.ReleaseAndGetVoidAddress()), E_NOINTERFACE);
    com::ComPtr<IPersistStream> persist;
    ASSERT_EQ(service->QueryInterface(IID_IPersistStream, persist.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(service->QueryInterface(IID_ISupportErrorInfo, errors.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(RequestsSent() - before, 1u) << "one question answered for all three";
    CLSID persisted{};
    // Calls on the new pointers come after the count is checked, because each would add a request
    // of its own.
    EXPECT_EQ(persist->GetClassID(&persisted), S_OK) << "a face known from the first answer calls the object";
    EXPECT_EQ(persisted, RemoteTestLib::CLSID_TestService);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_ITestService), S_OK);
}

// The other direction: requests that other processes sent to this one, as when a server calls a
// sink that lives here.
std::uint64_t RequestsReceived() { return com::CountCrossProcessRequests().received; }

TEST_F(RemoteTest, TheInterfacesAReferenceNamesAreFoundWithoutARequest)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const std::uint64_t before = RequestsSent();
    com::ComPtr<IPersistStream> persist;
    // Unlike the test before, nothing was asked first, so this answer can only come from the
    // reference that Start received.
    ASSERT_EQ(service->QueryInterface(IID_IPersistStream, persist.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(service->QueryInterface(IID_ISupportErrorInfo, errors.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(RequestsSent() - before, 0u);
    CLSID persisted{};
    EXPECT_EQ(persist->GetClassID(&persisted), S_OK) << "a face the reference named calls the object";
    EXPECT_EQ(persisted, RemoteTestLib::CLSID_TestService);
    // The one request is GetClassID itself; finding the two interfaces added none.
    EXPECT_EQ(RequestsSent() - before, 1u);
}

TEST_F(RemoteTest, AnObjectPassedToAnotherProcessIsNotAskedForItsInterfaces)
{
    auto service = Start();
    ASSERT_TRUE(service);
    // The sink lives in this process, so the service has to send its requests here to use it.
    const auto sink = TestSink::Create();
    const std::uint64_t before = RequestsReceived();
    LONG result = 0;
    ASSERT_EQ(service->CallSink(static_cast<ITestSink*>(sink.Get()), 1, &result), S_OK);
    EXPECT_EQ(result, 1);
    // A question about the sink's interfaces would be a fourth request. The count is read as soon
    // as CallSink returns, so the release has to arrive before that.
    EXPECT_EQ(RequestsReceived() - before, 3u) << "the claim of the sink, its call and its release only";
}

TEST_F(RemoteTest, AnInterfaceAReferenceNamedIsNotFoundOnceItsProcessHasGone)
{
    auto service = Start();
    ASSERT_TRUE(service);
    // The process id is asked for while the service can still answer.
    const LONG pid = Pid(service.Get());
    ::kill(pid, SIGKILL);
    // SIGKILL is only sent by kill, not waited for. Without this wait the query below could run
    // while the process is still there.
    ASSERT_TRUE(ProcessGone(pid));
    com::ComPtr<IPersistStream> persist;
    // The name is still known from the reference, so a lookup in memory alone would succeed. The
    // proxy has to report the lost connection, and not E_NOINTERFACE, which would say that the
    // object had refused.
    EXPECT_EQ(service->QueryInterface(IID_IPersistStream, persist.ReleaseAndGetVoidAddress()), RPC_E_DISCONNECTED);
    EXPECT_EQ(persist.Get(), nullptr);
}

// AddRef returns the count with the new reference included, so one is subtracted: an object held
// once goes to 2 and the function gives 1. The result is exact only while no other thread changes
// the count.
ULONG References(ITestSink* object)
{
    const ULONG refs = object->AddRef();
    object->Release();
    return refs - 1;
}

TEST_F(RemoteTest, TheReferencesOfOneCallAreClaimedInOneRequest)
{
    auto service = Start();
    ASSERT_TRUE(service);
    struct Case {
        const char* name;
        bool sameObject;
    };
    for (const Case& each : {Case{"one object twice", true}, Case{"two objects", false}}) {
        SCOPED_TRACE(each.name);
        const auto first = TestSink::Create();
        // For one object, second is another reference to the first, which makes two held by the
        // test; otherwise each object is held once.
        const auto second = each.sameObject ? first : TestSink::Create();
        ITestSink* const a = static_cast<ITestSink*>(first.Get());
        ITestSink* const b = static_cast<ITestSink*>(second.Get());
        const std::uint64_t before = RequestsReceived();
        VARIANT_BOOL same = VARIANT_FALSE;
        ASSERT_EQ(service->Same(a, b, &same), S_OK);
        EXPECT_EQ(same, each.sameObject ? VARIANT_TRUE : VARIANT_FALSE);
        // Releases go by object and not by reference: the same object passed twice costs one claim
        // and one release, 2 requests in all, and two objects cost one claim and two releases, 3
        // in all.
        const std::uint64_t releases = each.sameObject ? 1 : 2;
        EXPECT_EQ(RequestsReceived() - before, 1 + releases) << "one claim for both references, then the releases";
        const ULONG held = each.sameObject ? 2 : 1; // the test's own
        EXPECT_EQ(References(a), held) << "every claimed reference was given back";
        EXPECT_EQ(References(b), held);
    }
}

// The sink's call from the server's own thread, awaited by a thread that serves the
// service's connection meanwhile: the call is made by another thread of this test once the
// waiting thread reads the connection (from the second question on), so the server's
// callback can only reach the waiting thread.
TEST_F(RemoteTest, ACallbackAwaitedWhileServingRunsOnTheWaitingThread)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const auto sink = TestSink::Create();
    // Not joinable until the second question starts it.
    std::thread caller;
    HRESULT started = E_FAIL;
    int questions = 0;
    const auto called = [&] {
        if (++questions == 2) {
            // The thread uses the test's locals by reference, and started is read only after the
            // join.
            caller = std::thread([&] {
                // A new thread has to enter an apartment itself before it calls through the proxy.
                CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                started = service->PingLater(static_cast<ITestSink*>(sink.Get()));
                CoUninitialize();
            });
        }
        return sink->Calls() > 0;
    };
    const bool served = com::ServeCallsFrom(service.Get(), called, std::chrono::seconds(60), std::chrono::milliseconds(1));
    // Had the wait ended before a second question, there would be no thread, and join would throw;
    // the assertion stops the test first.
    ASSERT_TRUE(caller.joinable());
    caller.join();
    EXPECT_EQ(started, S_OK);
    EXPECT_TRUE(served);
    EXPECT_EQ(sink->Calls(), 1);
    EXPECT_EQ(sink->Thread(), CurrentThreadId()) << "the callback ran where it was awaited";
    LONG pid = 0;
    EXPECT_EQ(service->ProcessId(&pid), S_OK) << "the connection serves other calls afterwards";
}

TEST_F(RemoteTest, ServingWhileWaitingNeedsAProxyOfAnotherProcessAndTheMultithreadedApartment)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const auto local = TestSink::Create();
    // Counts the questions, to show that the refused waits below end without asking even once.
    int asked = 0;
    const auto never = [&] {
        ++asked;
        return false;
    };
    EXPECT_FALSE(com::ServeCallsFrom(static_cast<ITestSink*>(local.Get()), never, std::chrono::seconds(60),
                                     std::chrono::milliseconds(1)))
        << "an object of this process";
    EXPECT_FALSE(com::ServeCallsFrom(nullptr, never, std::chrono::seconds(60), std::chrono::milliseconds(1)));
    // Starts as true, so that the false expected below must come from the call.
    bool servedInSta = true;
    // The apartment belongs to the thread, so the single-threaded case needs a new one.
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        servedInSta = com::ServeCallsFrom(service.Get(), never, std::chrono::seconds(60), std::chrono::milliseconds(1));
        CoUninitialize();
    }).join();
    EXPECT_FALSE(servedInSta) << "a single-threaded apartment";
    // Checked before the last two waits, which pass the conditions tested above and may ask.
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(com::ServeCallsFrom(service.Get(), never, std::chrono::milliseconds(0), std::chrono::milliseconds(1)))
        << "a bound already passed";
    // Even with no time left, a condition that already holds gives true, so it has to be asked
    // before the bound ends the wait.
    EXPECT_TRUE(com::ServeCallsFrom(service.Get(), [] { return true; }, std::chrono::milliseconds(0),
                                    std::chrono::milliseconds(1)))
        << "what is ready already";
}

TEST_F(RemoteTest, AProxyHandedToAnotherThreadIsTheSameProxyAndCrossesNothing)
{
    auto service = Start();
    ASSERT_TRUE(service);
    // COM defines identity by the IUnknown pointer, so this is what the two threads' proxies are
    // compared by.
    com::ComPtr<IUnknown> identity;
    ASSERT_EQ(service.As(&identity), S_OK);
    // Counted from before the marshalling, so that writing the stream and reading it are both
    // covered.
    const std::uint64_t before = RequestsSent();
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, service.Get(), &stream), S_OK);
    // Declared outside the thread to keep the received proxy alive until the comparison; a pointer
    // to a proxy already freed could match by chance.
    com::ComPtr<IUnknown> received;
    std::u16string echoed;
    HRESULT unmarshalled = E_FAIL;
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        com::ComPtr<ITestService> there;
        unmarshalled = CoGetInterfaceAndReleaseStream(stream, IID_ITestService, there.ReleaseAndGetVoidAddress());
        if (SUCCEEDED(unmarshalled)) {
            there.As(&received);
            com::Bstr result;
            if (SUCCEEDED(there->Echo(com::Bstr(u"there").Get(), result.ReleaseAndGetAddressOf())))
                echoed = result.String();
        }
        CoUninitialize();
    }).join();
    // The results are checked here, after the join, and the other thread only fills them in.
    ASSERT_EQ(unmarshalled, S_OK);
    EXPECT_EQ(received.Get(), identity.Get());
    EXPECT_EQ(echoed, u"there");
    EXPECT_EQ(RequestsSent() - before, 1u) << "only the call made on the other thread crossed";
}

TEST_F(RemoteTest, AProxyInAStreamHoldsItsObjectUntilReadOrReleased)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const LONG pid = Pid(service.Get());
    IStream* read = nullptr;
    IStream* unread = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, service.Get(), &read), S_OK);
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, service.Get(), &unread), S_OK);
    // From here the two streams hold the test's only references to the service, so the server
    // stays up only if a marshalled proxy counts as one.
    service.Reset();
    com::ComPtr<ITestService> taken;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(read, IID_ITestService, taken.ReleaseAndGetVoidAddress()), S_OK);
    // The same process id shows that the original server answered.
    EXPECT_EQ(Pid(taken.Get()), pid) << "the stream kept the object";
    // The two references end in different ways, one by reading the stream and resetting the
    // pointer, the other by releasing a stream that was never read. The server's end shows that
    // both were given back.
    taken.Reset();
    unread->Release();
    EXPECT_TRUE(ProcessGone(pid)) << "the server quits once the streams' references are gone";
}

} // namespace
