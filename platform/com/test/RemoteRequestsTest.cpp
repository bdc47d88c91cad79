// What crosses to another process and what is answered here: an object's first answer
// about its interfaces covers every interface this process marshals, so no interface is
// asked for twice nor one by one, and a proxy handed to another thread of this process is
// the same proxy, handed over without a request to the object's process.
#include "platform/com/test/RemoteTestSupport.h"

#include <thread>

namespace {

std::uint64_t RequestsSent() { return com::CountCrossProcessRequests().sent; }

TEST_F(RemoteTest, AnInterfaceTheObjectRefusedIsAskedForOnce)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const std::uint64_t before = RequestsSent();
    for (int attempt = 0; attempt < 3; ++attempt) {
        com::ComPtr<ITestSink> sink;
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
    EXPECT_EQ(service->QueryInterface(IID_ITestSink, sink.ReleaseAndGetVoidAddress()), E_NOINTERFACE);
    com::ComPtr<IPersistStream> persist;
    ASSERT_EQ(service->QueryInterface(IID_IPersistStream, persist.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(service->QueryInterface(IID_ISupportErrorInfo, errors.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(RequestsSent() - before, 1u) << "one question answered for all three";
    CLSID persisted{};
    EXPECT_EQ(persist->GetClassID(&persisted), S_OK) << "a face known from the first answer calls the object";
    EXPECT_EQ(persisted, RemoteTestLib::CLSID_TestService);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_ITestService), S_OK);
}

std::uint64_t RequestsReceived() { return com::CountCrossProcessRequests().received; }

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
        const auto second = each.sameObject ? first : TestSink::Create();
        ITestSink* const a = static_cast<ITestSink*>(first.Get());
        ITestSink* const b = static_cast<ITestSink*>(second.Get());
        const std::uint64_t before = RequestsReceived();
        VARIANT_BOOL same = VARIANT_FALSE;
        ASSERT_EQ(service->Same(a, b, &same), S_OK);
        EXPECT_EQ(same, each.sameObject ? VARIANT_TRUE : VARIANT_FALSE);
        const std::uint64_t releases = each.sameObject ? 1 : 2;
        EXPECT_EQ(RequestsReceived() - before, 1 + releases) << "one claim for both references, then the releases";
        const ULONG held = each.sameObject ? 2 : 1; // the test's own
        EXPECT_EQ(References(a), held) << "every claimed reference was given back";
        EXPECT_EQ(References(b), held);
    }
}

TEST_F(RemoteTest, AProxyHandedToAnotherThreadIsTheSameProxyAndCrossesNothing)
{
    auto service = Start();
    ASSERT_TRUE(service);
    com::ComPtr<IUnknown> identity;
    ASSERT_EQ(service.As(&identity), S_OK);
    const std::uint64_t before = RequestsSent();
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_ITestService, service.Get(), &stream), S_OK);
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
    service.Reset();
    com::ComPtr<ITestService> taken;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(read, IID_ITestService, taken.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(Pid(taken.Get()), pid) << "the stream kept the object";
    taken.Reset();
    unread->Release();
    EXPECT_TRUE(ProcessGone(pid)) << "the server quits once the streams' references are gone";
}

} // namespace
