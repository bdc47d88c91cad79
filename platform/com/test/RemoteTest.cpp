// The object layer across processes: local-server activation, calls of every kind,
// callbacks, references handed on, and peers that die.
#include "platform/base/Event.h"
#include "platform/com/Apartment.h"
#include "platform/com/Channel.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/RuntimeFolder.h"
#include "platform/com/Wire.h"
#include "platform/com/test/RemoteTestSupport.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <cstring>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

TEST_F(RemoteTest, StartsALocalServerAndReusesIt)
{
    // The pid reported by the object is compared with getpid(), because an object created inside
    // this process would pass the later checks too and prove nothing about activation across
    // processes.
    auto first = Start();
    ASSERT_TRUE(first);
    const LONG pid = Pid(first.Get());
    EXPECT_NE(pid, static_cast<LONG>(::getpid()));
    auto second = Start();
    ASSERT_TRUE(second);
    EXPECT_EQ(Pid(second.Get()), pid) << "a request while the server runs connects to it";
    // Both references have to go: while one of them is left the server still has a live object and
    // stays. ProcessGone is asked only after the second Reset.
    first.Reset();
    second.Reset();
    EXPECT_TRUE(ProcessGone(pid)) << "the server quits when its last object goes";
}

TEST_F(RemoteTest, ActivationFollowsTheRegistryWhenItMoves)
{
    auto first = Start();
    ASSERT_TRUE(first);
    const LONG firstPid = Pid(first.Get());
    // The process moves to another registry: a server started there is found there.
    TemporaryRegistry moved;
    // The new registry starts without the classes that SetUp registered, so the service has to be
    // registered again before Start can find it. Only the service is needed here, not the peer.
    Register(RemoteTestLib::CLSID_TestService, TEST_SERVER_PATH);
    auto second = Start();
    ASSERT_TRUE(second);
    EXPECT_NE(Pid(second.Get()), firstPid) << "the other registry has a server of its own";
    // The reference from the first registry is used after the second server runs, which shows that
    // an existing connection does not depend on the registry that led to it.
    EXPECT_EQ(Pid(first.Get()), firstPid) << "the object from the registry before still answers";
}

TEST_F(RemoteTest, ServerThatQuitsAfterItsRuntimeFolderWentMakesNoneAgain)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const LONG pid = Pid(service.Get());
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeFolderPath(folder), S_OK);
    // remove_all gives the number of entries it deleted, so a count above zero proves that the
    // folder was there. Without this check the last expectation would also pass if the path had
    // never existed.
    ASSERT_GT(std::filesystem::remove_all(folder), 0u);
    service.Reset(); // the server stops offering its class and quits
    ASSERT_TRUE(ProcessGone(pid));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(RemoteTest, AggregationIsRefused)
{
    auto outer = TestSink::Create();
    IUnknown* object = nullptr;
    // A non-null outer object is what asks for aggregation. The outer object here is a real sink,
    // so the refusal comes from the request itself and not from a bad pointer.
    EXPECT_EQ(CoCreateInstance(RemoteTestLib::CLSID_TestService, static_cast<ITestSink*>(outer.Get()),
                               CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)),
              CLASS_E_NOAGGREGATION);
}

TEST_F(RemoteTest, TwoProcessesActivatingAtOnceShareOneServer)
{
    // Another process activates at the same moment and reports the server's pid.
    TestClient other;
    // The TestClient constructor returns as soon as its process is spawned and does not wait for
    // its activation, so this Start runs against the client's own. ServerPid below then blocks on
    // the pipe until the client reports.
    auto service = Start();
    ASSERT_TRUE(service);
    EXPECT_EQ(other.ServerPid(), Pid(service.Get()));
}

TEST_F(RemoteTest, SuspendedServerIsNotConnectedToAgain)
{
    auto first = Start();
    ASSERT_TRUE(first);
    const LONG pid = Pid(first.Get());
    // Dropping the only object suspends the class objects (the server then quits).
    com::ComPtr<ITestService> keepAlive = first;
    // The server's object is held by two references in this process, first and keepAlive. The
    // object is let go when the second of them is reset, not the first.
    com::ComPtr<IUnknown> calculatorHolder;
    first.Reset();
    keepAlive.Reset();
    // The new request follows the last release at once, with no wait for the old process to end.
    // It may therefore meet a server that is still running but stopping, and must not be handed to
    // it.
    auto second = Start();
    ASSERT_TRUE(second);
    EXPECT_NE(Pid(second.Get()), pid);
}

// A client may hold a class object from before its server suspended it: the stopping server
// makes nothing more with it, so nothing is left in a process about to end, and activation
// starts another server.
TEST_F(RemoteTest, AClassObjectTakenBeforeItsServerSuspendedItCreatesNothing)
{
    ::setenv("COM_TEST_SERVER_MODE", "suspend-after-first", 1);
    // The class object is taken directly instead of through CoCreateInstance, so that the test can
    // hold it across the moment of suspension and call it again afterwards.
    com::ComPtr<IClassFactory> factory;
    const HRESULT got = CoGetClassObject(RemoteTestLib::CLSID_TestService, CLSCTX_LOCAL_SERVER, nullptr,
                                         IID_IClassFactory, factory.ReleaseAndGetVoidAddress());
    ::unsetenv("COM_TEST_SERVER_MODE");
    // The result is checked only after the mode variable is removed: a failing ASSERT leaves the
    // test at once, and the later Start must launch a server without that mode.
    ASSERT_EQ(got, S_OK);
    com::ComPtr<ITestService> first;
    // This first object is kept to the end of the test. It keeps the stopping server's process
    // alive, so the refusal below is an answer from a living server, and its pid can still be
    // asked for comparison.
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_ITestService, first.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IUnknown> late;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, late.ReleaseAndGetVoidAddress()), CO_E_SERVER_STOPPING);
    EXPECT_FALSE(late);
    auto second = Start();
    ASSERT_TRUE(second);
    EXPECT_NE(Pid(second.Get()), Pid(first.Get()));
}

// The outcome of activating the test service on a thread of its own, or nothing when it
// has not come within `guardMs` (a guard against a hang, far beyond any bound in play).
std::optional<HRESULT> ActivateWithin(DWORD guardMs)
{
    // The promise is shared with the thread because that thread is detached: after a time-out this
    // function returns while the activation may still be running, and the thread then needs a
    // promise that outlives this stack frame.
    auto outcome = std::make_shared<std::promise<HRESULT>>();
    std::future<HRESULT> result = outcome->get_future();
    std::thread([outcome] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        IUnknown* object = nullptr;
        const HRESULT hr = CoCreateInstance(RemoteTestLib::CLSID_TestService, nullptr, CLSCTX_LOCAL_SERVER,
                                            IID_IUnknown, reinterpret_cast<void**>(&object));
        if (object != nullptr)
            object->Release();
        // The apartment is left before the outcome is published, so a caller that gets a result
        // knows that the thread has already released its object and finished with the object
        // layer.
        CoUninitialize();
        outcome->set_value(hr);
    }).detach();
    // An empty optional never equals an HRESULT, so a hang shows up in the callers' comparisons as
    // a failed expectation instead of blocking the whole test run.
    if (result.wait_for(std::chrono::milliseconds(guardMs)) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

TEST_F(RemoteTest, ProgramThatExitsWithoutRegisteringFailsAtOnce)
{
    // Its end fails the request, not the start bound: the bound here outlasts the guard.
    ::setenv("COM_TEST_SERVER_MODE", "exit", 1);
    // The start bound of 600000 ms is ten times the guard of 60000 ms. If the request waited for
    // its bound, ActivateWithin would give nothing and the comparison would fail, so a pass means
    // that the program's exit was noticed.
    com::SetServerStartTimeout(600000);
    EXPECT_EQ(ActivateWithin(60000), std::optional<HRESULT>(CO_E_SERVER_EXEC_FAILURE));
    // The time-out is a setting of the whole process and outlives the test, so it is put back for
    // the tests that follow. The mode variable needs no such step, since TearDown removes it.
    com::SetServerStartTimeout(30000);
}

TEST_F(RemoteTest, ProgramThatNeverRegistersFailsAtTheBoundAndIsEnded)
{
    // The program runs until it is killed, so only the bound can end the request.
    ::setenv("COM_TEST_SERVER_MODE", "hang", 1);
    // Here the relation is turned round: the bound of 700 ms lies far below the guard of 60000 ms,
    // so the failure has to come from the bound.
    com::SetServerStartTimeout(700);
    EXPECT_EQ(ActivateWithin(60000), std::optional<HRESULT>(CO_E_SERVER_EXEC_FAILURE));
    com::SetServerStartTimeout(30000);
    EXPECT_EQ(ChildrenRunning(), std::vector<pid_t>()) << "the program the request started was ended";
}

TEST_F(RemoteTest, MissingProgramFailsAtOnce)
{
    // This registration replaces the path that SetUp gave the same class. Register puts the path
    // in quotes, so its blanks belong to the program's name and do not start arguments.
    Register(RemoteTestLib::CLSID_TestService, "/nonexistent/server with blanks");
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(RemoteTestLib::CLSID_TestService, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              CO_E_SERVER_EXEC_FAILURE);
}

VARIANT Round(ITestService* service, const VARIANT& value)
{
    // The copy starts as VT_EMPTY, so after a failed call the caller still gets a valid VARIANT.
    // The caller owns what is returned and must clear it when it holds a string, an array or an
    // interface.
    VARIANT copy{};
    EXPECT_EQ(service->Copy(value, &copy), S_OK);
    return copy;
}

TEST_F(RemoteTest, EveryAutomationTypeCrossesUnchanged)
{
    auto service = Start();
    ASSERT_TRUE(service);
    VARIANT v{};
    for (VARTYPE vt : {VT_EMPTY, VT_NULL}) {
        v.vt = vt;
        VARIANT back = Round(service.Get(), v);
        EXPECT_EQ(back.vt, vt);
    }
    // The values are chosen so that a wrong width or sign would show: -70000 does not fit in 16
    // bits, and 0xFFFFFFF0 is above the largest signed 32-bit number. 1.5 and -2.25 are exact in
    // binary, so plain equality is right for them.
    v.vt = VT_I2; v.iVal = -3;
    EXPECT_EQ(Round(service.Get(), v).iVal, -3);
    v.vt = VT_I4; v.lVal = -70000;
    EXPECT_EQ(Round(service.Get(), v).lVal, -70000);
    v.vt = VT_UI4; v.ulVal = 0xFFFFFFF0u;
    EXPECT_EQ(Round(service.Get(), v).ulVal, 0xFFFFFFF0u);
    v.vt = VT_R4; v.fltVal = 1.5f;
    EXPECT_EQ(Round(service.Get(), v).fltVal, 1.5f);
    v.vt = VT_R8; v.dblVal = -2.25;
    EXPECT_EQ(Round(service.Get(), v).dblVal, -2.25);
    v.vt = VT_BOOL; v.boolVal = VARIANT_TRUE;
    EXPECT_EQ(Round(service.Get(), v).boolVal, VARIANT_TRUE);
    v.vt = VT_ERROR; v.scode = DISP_E_PARAMNOTFOUND;
    EXPECT_EQ(Round(service.Get(), v).scode, DISP_E_PARAMNOTFOUND);
    v.vt = VT_INT; v.intVal = 5;
    EXPECT_EQ(Round(service.Get(), v).intVal, 5);
    // Strings: text, empty and null stay apart.
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(u"日本語");
    VARIANT text = Round(service.Get(), v);
    EXPECT_EQ(TextOf(text), u"日本語");
    VariantClear(&text);
    VariantClear(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(u"");
    text = Round(service.Get(), v);
    ASSERT_EQ(text.vt, VT_BSTR);
    // An empty BSTR and a null one both have length 0 by SysStringLen, so the pointer has to be
    // checked as well to tell them apart.
    EXPECT_NE(text.bstrVal, nullptr);
    EXPECT_EQ(SysStringLen(text.bstrVal), 0u);
    VariantClear(&text);
    VariantClear(&v);
    com::Bstr echoed;
    EXPECT_EQ(service->Echo(nullptr, echoed.ReleaseAndGetAddressOf()), S_FALSE);
    EXPECT_EQ(echoed.Get(), nullptr) << "a null BSTR stays null";
    EXPECT_EQ(service->Echo(com::Bstr(u"").Get(), echoed.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(echoed.Get(), nullptr) << "an empty BSTR stays empty";
    // Arrays: a zero-element one, one with a lower bound, two dimensions, of VARIANTs.
    v.vt = VT_ARRAY | VT_I4;
    // The arguments are the lower bound, 3, and the element count, 0. An array without elements
    // still has a type and a bound, and both must survive the trip although there is no data to
    // carry.
    v.parray = SafeArrayCreateVector(VT_I4, 3, 0);
    VARIANT array = Round(service.Get(), v);
    ASSERT_EQ(array.vt, VT_ARRAY | VT_I4);
    LONG bound = 0;
    SafeArrayGetLBound(array.parray, 1, &bound);
    EXPECT_EQ(bound, 3);
    EXPECT_EQ(array.parray->rgsabound[0].cElements, 0u);
    VariantClear(&array);
    VariantClear(&v);
    // Each pair is the element count and then the lower bound: {2, -1} gives the indices -1 to 0,
    // and {3, 4} gives 4 to 6. The index {0, 5} used below lies within both, and it is neither the
    // first nor the default element.
    SAFEARRAYBOUND bounds[2] = {{2, -1}, {3, 4}};
    v.vt = VT_ARRAY | VT_VARIANT;
    v.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
    LONG index[2] = {0, 5};
    VARIANT element{};
    element.vt = VT_BSTR;
    element.bstrVal = SysAllocString(u"cell");
    // SafeArrayPutElement stores a copy of the VARIANT with a string of its own, so the local
    // element is cleared afterwards and can be used again for reading.
    SafeArrayPutElement(v.parray, index, &element);
    VariantClear(&element);
    array = Round(service.Get(), v);
    ASSERT_EQ(array.vt, VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(SafeArrayGetDim(array.parray), 2u);
    // SafeArrayGetLBound counts dimensions from 1, so this asks for the second pair, whose lower
    // bound is 4. Dimensions that came back in reverse order would give -1 here.
    SafeArrayGetLBound(array.parray, 2, &bound);
    EXPECT_EQ(bound, 4);
    ASSERT_EQ(SafeArrayGetElement(array.parray, index, &element), S_OK);
    EXPECT_EQ(TextOf(element), u"cell");
    VariantClear(&element);
    VariantClear(&array);
    VariantClear(&v);
    // An interface inside a VARIANT comes home as the object itself.
    auto sink = TestSink::Create();
    v.vt = VT_DISPATCH;
    // The pointer is lent to the VARIANT without an AddRef, so v must not be cleared after this.
    // The copy that comes back has a reference of its own and is cleared below.
    v.pdispVal = static_cast<ITestSink*>(sink.Get());
    VARIANT object = Round(service.Get(), v);
    ASSERT_EQ(object.vt, VT_DISPATCH);
    // Pointer equality shows that the server's reference was resolved to the local sink and not
    // wrapped in a proxy to this same process.
    EXPECT_EQ(object.pdispVal, static_cast<IDispatch*>(static_cast<ITestSink*>(sink.Get())));
    VariantClear(&object);
}

TEST_F(RemoteTest, LateBoundCallsThroughIDispatch)
{
    auto service = Start();
    ASSERT_TRUE(service);
    com::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(service.As(&dispatch), S_OK);
    com::Bstr text(u"late");
    CallResult result;
    CallByName(dispatch.Get(), u"Echo", DISPATCH_METHOD, {Text(text)}, result);
    EXPECT_EQ(result.hr, S_OK);
    EXPECT_EQ(TextOf(result.value), u"late");
    CallResult failed;
    CallByName(dispatch.Get(), u"Fail", DISPATCH_METHOD, {I4(static_cast<LONG>(E_ACCESSDENIED))}, failed);
    // Through Invoke a failing method is reported as DISP_E_EXCEPTION, and its own code moves to
    // the scode of the exception record. The direct call in ErrorInformationTravelsBack gets the
    // code itself as its result.
    EXPECT_EQ(failed.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(failed.exception.scode, E_ACCESSDENIED);
    EXPECT_EQ(std::u16string(failed.exception.bstrDescription), u"failed as asked");
    UINT count = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
}

TEST_F(RemoteTest, ErrorInformationTravelsBack)
{
    auto service = Start();
    ASSERT_TRUE(service);
    EXPECT_EQ(service->Fail(static_cast<LONG>(E_ACCESSDENIED)), E_ACCESSDENIED);
    com::ComPtr<IErrorInfo> info;
    // Error information belongs to the calling thread, and GetErrorInfo takes it away as it reads
    // it. It is fetched right after the failing call, before another call can replace it.
    ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    com::Bstr description;
    info->GetDescription(description.ReleaseAndGetAddressOf());
    EXPECT_EQ(description.String(), u"failed as asked");
}

TEST_F(RemoteTest, RemoteObjectSavesIntoTheCallersMemoryStream)
{
    auto service = Start();
    ASSERT_TRUE(service);
    com::ComPtr<IPersistStream> persist;
    ASSERT_EQ(service.As(&persist), S_OK);
    com::ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()), S_OK);
    // The stream lives in this process while Save runs in the server, so each write comes back
    // here as a call during the outer one.
    ASSERT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
    HGLOBAL block = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream.Get(), &block), S_OK);
    // GlobalSize counts bytes and a char16_t has two, so the size is halved: the ten characters of
    // the expected text take 20 bytes. The block still belongs to the stream, which frees it on
    // its last release, so it is only unlocked here.
    const std::u16string saved(static_cast<const char16_t*>(GlobalLock(block)), GlobalSize(block) / 2);
    GlobalUnlock(block);
    EXPECT_EQ(saved, u"saved text");
    CLSID clsid{};
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, RemoteTestLib::CLSID_TestService);
}

TEST_F(RemoteTest, CallbackChainClientServerSinkServer)
{
    auto service = Start();
    ASSERT_TRUE(service);
    auto sink = TestSink::Create();
    LONG result = 0;
    // The depth of 5 makes the service and the sink call each other in turn, so each side has to
    // serve an incoming call while its own outgoing call is still pending.
    ASSERT_EQ(service->CallSink(static_cast<ITestSink*>(sink.Get()), 5, &result), S_OK);
    EXPECT_EQ(result, 5);
    EXPECT_EQ(sink->Calls(), 5) << "the sink is pinged at every depth";
}

TEST_F(RemoteTest, EightThreadsCallAtOnce)
{
    auto service = Start();
    ASSERT_TRUE(service);
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < 8; ++t) {
        // The counter t is captured by value because the loop goes on changing it, while service
        // and good are shared by reference. That is sound because the threads are joined before
        // either goes out of scope.
        threads.emplace_back([&, t] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            for (int i = 0; i < 200; ++i) {
                // Each thread sends a text of its own, from "thread 0" to "thread 7". A reply
                // delivered to the wrong thread would still be S_OK but would fail the comparison
                // and leave the total below 1600.
                const std::u16string text = u"thread " + std::u16string(1, static_cast<char16_t>(u'0' + t));
                com::Bstr echoed;
                if (service->Echo(com::Bstr(text).Get(), echoed.ReleaseAndGetAddressOf()) == S_OK &&
                    echoed.String() == text)
                    ++good;
            }
            CoUninitialize();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(good.load(), 8 * 200);
}

TEST_F(RemoteTest, ReferenceCountsBalance)
{
    auto service = Start();
    ASSERT_TRUE(service);
    LONG live = 0;
    ASSERT_EQ(service->LiveObjects(&live), S_OK);
    // The one live object is the service that Start created; the class object is not in this
    // number.
    EXPECT_EQ(live, 1);
    auto sink = TestSink::Create();
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(service->Keep(static_cast<ITestSink*>(sink.Get())), S_OK);
        com::ComPtr<IUnknown> kept;
        ASSERT_EQ(service->Kept(kept.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IUnknown> identity;
        // By the rules of COM, only the pointers got for IID_IUnknown identify an object. The sink
        // is therefore asked for that interface before it is compared with what Kept returned.
        static_cast<ITestSink*>(sink.Get())->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
        EXPECT_EQ(kept.Get(), identity.Get());
    }
    ASSERT_EQ(service->Keep(nullptr), S_OK);
    // Only the test's own reference is left on the sink once the server released its proxy.
    ULONG refs = static_cast<ITestSink*>(sink.Get())->AddRef();
    static_cast<ITestSink*>(sink.Get())->Release();
    EXPECT_EQ(refs, 2u);
    com::ComPtr<ISampleCalculator> calculator;
    ASSERT_EQ(service->Calculator(calculator.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ISampleCalculator> again;
    ASSERT_EQ(calculator.As(&again), S_OK);
    EXPECT_EQ(calculator.Get(), again.Get());
}

TEST_F(RemoteTest, SameObjectReceivedTwiceIsOneProxy)
{
    auto service = Start();
    auto other = Start();
    ASSERT_TRUE(service && other);
    com::ComPtr<IUnknown> a, b;
    // The service is given a second object of its own server to keep, and the two Kept calls send
    // that reference back separately. Both must end at the proxy this process already has for
    // other.
    ASSERT_EQ(service->Keep(other.Get()), S_OK);
    ASSERT_EQ(service->Kept(a.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(service->Kept(b.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(a.Get(), b.Get());
    com::ComPtr<IUnknown> identity;
    other.As(&identity);
    EXPECT_EQ(a.Get(), identity.Get());
    VARIANT_BOOL same = VARIANT_FALSE;
    ASSERT_EQ(service->Same(a.Get(), other.Get(), &same), S_OK);
    EXPECT_EQ(same, VARIANT_TRUE) << "both come home to the server as its own object";
    ASSERT_EQ(service->Keep(nullptr), S_OK);
}

TEST_F(RemoteTest, ProxyHandedOnReachesTheOwnerAfterTheMiddleDies)
{
    auto middle = Start();
    ASSERT_TRUE(middle);
    const LONG middlePid = Pid(middle.Get());
    com::Bstr peerClass(com::FormatGuid(RemoteTestLib::CLSID_TestPeerService));
    com::ComPtr<IUnknown> viaMiddle;
    // The middle server activates the peer class itself and returns what it got, so this process
    // receives a reference to an object that lives in a third process.
    ASSERT_EQ(middle->CreateRemote(peerClass.Get(), viaMiddle.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITestService> owner;
    ASSERT_EQ(viaMiddle.As(&owner), S_OK);
    // This call reaches the owner while the middle server is still alive. The Echo after the kill
    // then shows that the route to the owner does not run through the middle.
    const LONG ownerPid = Pid(owner.Get());
    EXPECT_NE(ownerPid, middlePid);
    ::kill(middlePid, SIGKILL);
    ASSERT_TRUE(ProcessGone(middlePid));
    com::Bstr echoed;
    EXPECT_EQ(owner->Echo(com::Bstr(u"direct").Get(), echoed.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(echoed.String(), u"direct");
    EXPECT_EQ(middle->ProcessId(nullptr), RPC_E_DISCONNECTED);
}

// Reads the reference that MarshalKept gave in `data` (one byte to a character).
HRESULT Unmarshal(const com::Bstr& data, REFIID iid, void** object)
{
    com::ComPtr<IStream> stream;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    const std::u16string text = data.String();
    // Each character holds one byte of the reference, so copying the characters one by one into
    // unsigned char gives the original bytes back.
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    // Writing leaves the position at the end of the stream, so it is moved back to the start;
    // otherwise the unmarshalling would find nothing to read.
    if (SUCCEEDED(hr))
        hr = stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
    return SUCCEEDED(hr) ? CoUnmarshalInterface(stream.Get(), iid, object) : hr;
}

// Has `forwarder` marshal the `owner`'s object it keeps, kills it, and waits until the
// owner has seen its connection end; gives the marshalled reference in `data`.
void ForwardAndEnd(ITestService* owner, ITestService* forwarder, com::Bstr& data)
{
    ASSERT_EQ(forwarder->MarshalKept(data.ReleaseAndGetAddressOf()), S_OK);
    LONG before = 0;
    // The count is taken before the kill. If it were taken afterwards it might already include the
    // forwarder's connection, and the wait for before + 1 would be for an end that does not come.
    ASSERT_EQ(owner->AwaitConnectionsEnded(0, &before), S_OK);
    // The pid has to be fetched while the forwarder still answers, because a call after the kill
    // would fail.
    LONG forwarderPid = 0;
    ASSERT_EQ(forwarder->ProcessId(&forwarderPid), S_OK);
    ::kill(forwarderPid, SIGKILL);
    ASSERT_TRUE(ProcessGone(forwarderPid));
    LONG after = 0;
    ASSERT_EQ(owner->AwaitConnectionsEnded(before + 1, &after), S_OK);
    ASSERT_GT(after, before) << "the owner saw the forwarder's connection end";
}

TEST_F(RemoteTest, AReferenceWhoseForwarderEndedBeforeItsClaimStillReachesItsObject)
{
    auto owner = Start(RemoteTestLib::CLSID_TestPeerService);
    auto forwarder = Start();
    ASSERT_TRUE(owner && forwarder);
    com::ComPtr<ISampleCalculator> calculator;
    ASSERT_EQ(owner->Calculator(calculator.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(forwarder->Keep(calculator.Get()), S_OK);
    // This process gives up its own proxy, so that after the forwarder's death the marshalled
    // reference in data is what leads back to the calculator.
    calculator.Reset();
    com::Bstr data;
    ForwardAndEnd(owner.Get(), forwarder.Get(), data);
    ASSERT_EQ(Unmarshal(data, IID_ISampleCalculator, calculator.ReleaseAndGetVoidAddress()), S_OK);
    LONG sum = 0;
    EXPECT_EQ(calculator->Add(2, 3, &sum), S_OK);
    EXPECT_EQ(sum, 5);
}

TEST_F(RemoteTest, AForwardedReferenceNeverClaimedIsReleasedAfterItsGraceAndItsServerEnds)
{
    ::setenv("COM_TEST_TICKET_GRACE_MS", "50", 1);
    auto owner = Start(RemoteTestLib::CLSID_TestPeerService);
    ::unsetenv("COM_TEST_TICKET_GRACE_MS");
    // The forwarder starts after the variable is removed, so the short grace is inherited by the
    // owner's process alone.
    auto forwarder = Start();
    ASSERT_TRUE(owner && forwarder);
    const LONG ownerPid = Pid(owner.Get());
    ASSERT_EQ(forwarder->Keep(owner.Get()), S_OK);
    com::Bstr data;
    ForwardAndEnd(owner.Get(), forwarder.Get(), data);
    // With the forwarder dead and this reference dropped, the reference in data is the last one.
    // It is never unmarshalled here, so the owner can end only if it gives that reference up by
    // itself.
    owner.Reset();
    EXPECT_TRUE(ProcessGone(ownerPid)) << "only the unclaimed reference held the owner's object";
}

// A sink that tells the test when the service has entered the call it holds.
class EnteredSink final : public com::ComObject<EnteredSink, ITestSink> {
public:
    HRESULT Ping(ITestService*, LONG, LONG* result) override
    {
        *result = 1;
        // The result is written before the event is set, because setting it lets the killer thread
        // end the server at once, possibly before this callback's reply arrives.
        entered_.Set();
        return S_OK;
    }
    bool WaitEntered(DWORD guardMs) { return entered_.Wait(guardMs); }

private:
    // With manual reset the event stays set once Ping has come, so a wait that starts later
    // returns immediately.
    base::Event entered_{base::Event::ResetMode::Manual};
};

TEST_F(RemoteTest, ServerKilledMidCallFailsThePendingCallPromptly)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const LONG pid = Pid(service.Get());
    auto entered = EnteredSink::Create();
    // The killer has to run on a second thread, started before Hold, because Hold blocks this one.
    // It waits for the sink's signal, so the server dies inside the call and not before it.
    std::thread killer([pid, entered] {
        EXPECT_TRUE(entered->WaitEntered(30000)) << "the service never entered the call";
        KillAndAwaitEnd(pid);
    });
    // The service holds the call far longer than any test runs and then succeeds, and the
    // layer has no time-out of its own: only the server's death can fail the call.
    EXPECT_EQ(service->Hold(static_cast<ITestSink*>(entered.Get())), RPC_E_DISCONNECTED);
    killer.join();
    LONG ignored = 0;
    EXPECT_EQ(service->ProcessId(&ignored), RPC_E_DISCONNECTED) << "later calls fail too";
    service.Reset(); // the last Release against a dead peer returns at once
}

// A window thread's hook: bounds its calls and counts its waits.
class BoundingHook final : public com::CallWaitHook {
public:
    DWORD IntervalMs() override { return 5; }
    void OnWait(DWORD) override { ++waits; }
    DWORD CallTimeLimitMs() override { return limitMs; }

    // The test changes this between calls, on the thread that makes them, so each call is meant to
    // run under the value set just before it. It starts unbounded.
    DWORD limitMs = INFINITE;
    int waits = 0;
};

TEST_F(RemoteTest, ABoundedCallToAStoppedServerFailsAtItsBoundAndTheServerServesAgainOnceItAnswers)
{
    // A server in a single-threaded apartment answers its calls in their order.
    ::setenv("COM_TEST_SERVER_APARTMENT", "sta", 1);
    auto service = Start();
    ::unsetenv("COM_TEST_SERVER_APARTMENT");
    ASSERT_TRUE(service);
    const LONG pid = Pid(service.Get());
    IStream* stream = nullptr;
    // An interface pointer may not simply be used in another apartment, so it is marshalled into a
    // stream for the window thread. CoGetInterfaceAndReleaseStream releases that stream, which is
    // why a raw pointer is enough here.
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, service.Get(), &stream), S_OK);
    std::thread window([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        {
            // The inner block makes the proxy go away before CoUninitialize, since an interface
            // must be released while its apartment still exists.
            com::ComPtr<ITestService> proxy;
            EXPECT_EQ(CoGetInterfaceAndReleaseStream(stream, IID_ITestService, proxy.ReleaseAndGetVoidAddress()), S_OK);
            BoundingHook hook;
            com::SetCallWaitHook(&hook);
            EXPECT_EQ(::kill(pid, SIGSTOP), 0);
            hook.limitMs = 100;
            LONG value = 0;
            EXPECT_EQ(proxy->ProcessId(&value), RPC_E_TIMEOUT) << "the call fails at its bound";
            // The number of waits is noted after the first time-out. The next call must fail
            // without adding to it, which proves that it was refused at once and did not wait
            // another 100 ms.
            const int waits = hook.waits;
            EXPECT_GT(waits, 0) << "the thread's events were served while it waited";
            EXPECT_EQ(proxy->ThreadId(&value), RPC_E_TIMEOUT);
            EXPECT_EQ(hook.waits, waits) << "the silent server is not waited for again";

            EXPECT_EQ(::kill(pid, SIGCONT), 0);
            hook.limitMs = INFINITE;
            EXPECT_EQ(proxy->ProcessId(&value), S_OK) << "an unbounded call waits for the server";
            EXPECT_EQ(value, pid);
            // Its reply came after the late one of the first call, which was dropped.
            hook.limitMs = 60000;
            // The value is set back to 0 because it already holds the pid; otherwise the check
            // below would pass even if this reply wrote nothing.
            value = 0;
            EXPECT_EQ(proxy->ProcessId(&value), S_OK) << "the server is heard from again and its connection serves on";
            EXPECT_EQ(value, pid);
            // The hook is a local object, so it is taken off the thread before it goes out of
            // scope.
            com::SetCallWaitHook(nullptr);
        }
        CoUninitialize();
    });
    window.join();
}

TEST_F(RemoteTest, AServerWhoseKilledClientsHeldOnlyItsClassObjectEndsWithinTheBound)
{
    const std::u16string clsid = com::FormatGuid(RemoteTestLib::CLSID_TestService);
    // The text of a GUID is plain ASCII, so copying it character by character into a narrow string
    // loses nothing.
    const std::string service(clsid.begin(), clsid.end());
    for (const char* apartment : {"mta", "sta"}) {
        ::setenv("COM_TEST_SERVER_APARTMENT", apartment, 1);
        EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, service,
                                                      com::kServerEndAfterLastClientMs, true))
            << apartment;
        EXPECT_TRUE(ServerEndsOnceItsKilledHolderDies(CLASS_HOLDING_CLIENT_PATH, service,
                                                      com::kServerEndAfterLastClientMs))
            << apartment;
    }
    ::unsetenv("COM_TEST_SERVER_APARTMENT");
}

TEST_F(RemoteTest, ClientKilledReleasesItsObjectsAndTheServerExits)
{
    TestClient client;
    const LONG serverPid = client.ServerPid();
    ASSERT_NE(serverPid, 0);
    // The client gets no chance to release the service, so the server can learn of its end only
    // from the broken connection. The pid was read before this, since nothing more can be asked of
    // the client.
    client.Kill();
    EXPECT_TRUE(ProcessGone(serverPid));
}

TEST_F(RemoteTest, StaServerServesCallbacks)
{
    ::setenv("COM_TEST_SERVER_APARTMENT", "sta", 1);
    auto service = Start();
    ::unsetenv("COM_TEST_SERVER_APARTMENT");
    ASSERT_TRUE(service);
    auto sink = TestSink::Create();
    LONG result = 0;
    // The object's single thread is waiting in its call to the sink when the sink calls back. The
    // thread must serve that nested call while it waits, or the chain would block at the first
    // level.
    ASSERT_EQ(service->CallSink(static_cast<ITestSink*>(sink.Get()), 6, &result), S_OK);
    EXPECT_EQ(result, 6);
    LONG first = 0, second = 0;
    service->ThreadId(&first);
    service->ThreadId(&second);
    EXPECT_EQ(first, second) << "an STA object runs on one thread";
}

// A raw connection to the endpoint of the server of `clsid`; -1 when there is none.
int ConnectRaw(REFCLSID clsid)
{
    // The class file, named after the CLSID, holds the name of the server's socket on its first
    // line. The socket itself lies in the runtime folder, so the two are joined to get its path.
    std::filesystem::path classes, folder;
    if (FAILED(com::RuntimeSubfolder("classes", classes)) || FAILED(com::RuntimeFolder(folder)))
        return -1;
    const std::u16string name = com::FormatGuid(clsid);
    std::string endpoint;
    std::getline(std::ifstream(classes / std::string(name.begin(), name.end())), endpoint);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / endpoint).string();
    // The address was zeroed and at most one byte less than its size is copied, so the path stays
    // terminated even when it is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval guard{10, 0}; // only against a test that would otherwise hang
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

TEST_F(RemoteTest, MalformedFramesCloseThatConnectionOnly)
{
    auto service = Start();
    ASSERT_TRUE(service);
    com::FrameWriter hello;
    hello.U8(1);
    hello.Narrow("p1-intruder.sock");
    // This request carries its type and one 64-bit number and then ends, so the reader runs out of
    // data inside a frame whose length is itself right.
    com::FrameWriter truncatedRequest;
    truncatedRequest.U8(2);
    truncatedRequest.U64(7);
    com::FrameWriter unknownType;
    unknownType.U8(0xEE);
    com::FrameWriter strayReply;
    strayReply.U8(3);
    strayReply.U64(12345);
    strayReply.U32(0);
    const std::uint8_t oversized[] = {0xFF, 0xFF, 0xFF, 0x7F};
    struct Case {
        const char* what;
        // A case gives either whole frames, which SendFrame wraps, or raw bytes, which go out as
        // they are. Raw bytes are needed where the length in front of the frame is the thing that
        // is wrong.
        std::vector<std::vector<std::uint8_t>> frames;
        std::vector<std::uint8_t> raw;
    };
    const Case cases[] = {
        {"unknown message type", {unknownType.Data()}, {}},
        {"request cut short", {hello.Data(), truncatedRequest.Data()}, {}},
        {"reply nobody waits for", {hello.Data(), strayReply.Data()}, {}},
        {"second hello", {hello.Data(), hello.Data()}, {}},
        {"oversized length", {}, {std::begin(oversized), std::end(oversized)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own connection, because the server is expected to close the one
        // before it.
        const int socket = ConnectRaw(RemoteTestLib::CLSID_TestService);
        ASSERT_GE(socket, 0);
        for (const auto& frame : c.frames)
            ASSERT_TRUE(com::SendFrame(socket, frame));
        if (!c.raw.empty()) {
            ASSERT_EQ(::send(socket, c.raw.data(), c.raw.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.raw.size()));
        }
        char byte = 0;
        // A return of 0 means that the other side closed the connection. If the server kept it
        // open, the receive time-out set in ConnectRaw would give -1 after ten seconds and the
        // expectation would fail.
        EXPECT_EQ(::recv(socket, &byte, 1, 0), 0) << "the server closes the connection";
        ::close(socket);
        com::Bstr echoed;
        // The service proxy has a connection of its own, so this call shows that the bad peer cost
        // the server neither its process nor its other clients.
        ASSERT_EQ(service->Echo(com::Bstr(u"still here").Get(), echoed.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(echoed.String(), u"still here");
    }
}

// Sets the process's umask for its lifetime (programs started meanwhile inherit it).
class Umask {
public:
    // umask sets the new mask and returns the one before, which is what the destructor puts back.
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
};

TEST_F(RemoteTest, SocketsAndFilesInTheRuntimeFolderAreTheUsersAlone)
{
    // Made under a umask that leaves new files readable to all.
    Umask open(022);
    auto service = Start();
    ASSERT_TRUE(service);
    LONG cookie = 0;
    // The registration puts an entry into the running folder, so there is a file whose mode can be
    // checked. The cookie is needed to take it out again.
    ASSERT_EQ(service->RegisterRunning(com::Bstr(u"/modes.dic").Get(), ROTFLAGS_REGISTRATIONKEEPSALIVE, &cookie), S_OK);
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeFolder(folder), S_OK);
    const std::u16string clsid = com::FormatGuid(RemoteTestLib::CLSID_TestService);
    const std::filesystem::path classFile = folder / "classes" / std::string(clsid.begin(), clsid.end());
    std::string own, server;
    ASSERT_EQ(com::detail::OwnEndpoint(own), S_OK);
    std::getline(std::ifstream(classFile), server);
    const std::filesystem::path running = folder / "running";
    // This must be an ASSERT, because the table below dereferences the first directory entry,
    // which is not allowed for an empty folder.
    ASSERT_FALSE(std::filesystem::is_empty(running));
    struct Case {
        const char* what;
        std::filesystem::path path;
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"this process's socket", folder / own, std::filesystem::file_type::socket},
        {"the server's socket", folder / server, std::filesystem::file_type::socket},
        {"the class file", classFile, std::filesystem::file_type::regular},
        {"the running-object entry", std::filesystem::directory_iterator(running)->path(),
         std::filesystem::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // symlink_status looks at the entry itself, so a link that leads to a suitable file would
        // still fail the type check.
        const auto status = std::filesystem::symlink_status(c.path);
        EXPECT_EQ(status.type(), c.type);
        // Under the umask 022 a file made with the usual mode 0666 would end up as 0644 and a
        // socket as 0755. Exactly 0600 therefore shows that the mode was set on purpose and did
        // not come from the umask.
        EXPECT_EQ(static_cast<unsigned>(status.permissions()), 0600u);
    }
    ASSERT_EQ(service->RevokeRunning(cookie), S_OK);
}

TEST_F(RemoteTest, InterfaceWithoutDescriptionIsNotAnswered)
{
    auto service = Start();
    ASSERT_TRUE(service);
    IUnknown* object = nullptr;
    // Two kinds of interface are asked for: one the test library names, and below it one with a
    // made-up IID. Both must give E_NOINTERFACE, not a proxy whose calls could not be carried
    // across.
    EXPECT_EQ(service->QueryInterface(IID_ISampleLocal, reinterpret_cast<void**>(&object)), E_NOINTERFACE);
    const IID unknown = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(service->QueryInterface(unknown, reinterpret_cast<void**>(&object)), E_NOINTERFACE);
}

} // namespace
