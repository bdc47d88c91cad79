/*
 * Exercises class lookup, object creation and server registration against a sample server library
 * loaded from disk. The fixture opens the library and calls its registration export before each
 * test, so a test can go through the COM functions or fetch an export and call it directly.
 * Failure paths are checked for their exact HRESULT, for cleared output pointers and, where a
 * library cannot be used, for an error description that names the culprit.
 */
#include "platform/com/ErrorInfo.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleInterfaces.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

class ActivationTest : public ComTest {
protected:
    void SetUp() override
    {
        ComTest::SetUp();
        // RTLD_NOW makes a missing symbol fail here and not in the middle of a test; RTLD_LOCAL
        // keeps the library's symbols out of other libraries' lookups, so the tests reach them
        // through dlsym.
        server_ = ::dlopen(SAMPLE_SERVER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(server_, nullptr) << ::dlerror();
        auto registerServer = reinterpret_cast<DllRegisterServerFunction>(::dlsym(server_, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        // Registration has to precede the test body, because the lookups by ProgID and CLSID
        // depend on the entries it writes.
        ASSERT_EQ(registerServer(), S_OK);
    }
    void TearDown() override
    {
        ::dlclose(server_);
        ComTest::TearDown();
    }
    // The caller's T must match the export's real signature, as the cast checks nothing. An absent
    // export gives null.
    template <class T>
    T Export(const char* name)
    {
        return reinterpret_cast<T>(::dlsym(server_, name));
    }

    void* server_ = nullptr;
};

TEST_F(ActivationTest, ProgIdLeadsToTheClassAndBack)
{
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"Sample.Calculator", &clsid), S_OK);
    EXPECT_EQ(clsid, SampleLib::CLSID_SampleCalculator);
    ASSERT_EQ(CLSIDFromProgID(u"sample.calculator.1", &clsid), S_OK) << "ProgIDs ignore letter case";
    LPOLESTR progId = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(SampleLib::CLSID_SampleSolitary, &progId), S_OK);
    EXPECT_EQ(std::u16string(progId), u"Sample.Solitary.1");
    // The string was allocated for the caller, who has to free it with the task allocator.
    CoTaskMemFree(progId);
}

TEST_F(ActivationTest, UnknownNamesAndClasses)
{
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Sample.Nothing", &clsid), CO_E_CLASSSTRING);
    LPOLESTR progId = nullptr;
    // An interface identifier serves as a well-formed GUID that no class is registered under.
    EXPECT_EQ(ProgIDFromCLSID(IID_ISampleBase, &progId), REGDB_E_CLASSNOTREG);
    // Starts as its own address, which is not null, so the null check below proves that the
    // failing call cleared it.
    void* object = &object;
    EXPECT_EQ(CoCreateInstance(IID_ISampleBase, nullptr, CLSCTX_ALL, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ActivationTest, CreatesAnObjectOfTheInProcessServer)
{
    com::ComPtr<ISampleCalculator> calculator;
    ASSERT_EQ(CoCreateInstance(SampleLib::CLSID_SampleCalculator, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ISampleCalculator, calculator.ReleaseAndGetVoidAddress()),
              S_OK);
    LONG sum = 0;
    EXPECT_EQ(calculator->Add(20, 22, &sum), S_OK);
    EXPECT_EQ(sum, 42);
    auto canUnload = Export<DllCanUnloadNowFunction>("DllCanUnloadNow");
    EXPECT_EQ(canUnload(), S_FALSE) << "a live object holds the server";
    // Drops the only reference to the object, which turns the server's answer from S_FALSE to
    // S_OK.
    calculator.Reset();
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(ActivationTest, ClassObjectLockKeepsTheServer)
{
    com::ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(SampleLib::CLSID_SampleSolitary, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               factory.ReleaseAndGetVoidAddress()),
              S_OK);
    auto canUnload = Export<DllCanUnloadNowFunction>("DllCanUnloadNow");
    factory->LockServer(TRUE);
    EXPECT_EQ(canUnload(), S_FALSE);
    factory->LockServer(FALSE);
    // S_OK is expected while `factory` is still held: a reference to this class object does not
    // keep the server loaded, only the lock does.
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(ActivationTest, RefusingClassRefusesAnOuterObject)
{
    // Any living object will do as the outer one. The inner is asked for as IID_IUnknown, the one
    // interface COM allows when aggregating, so the refusal comes from the class and not from the
    // identifier.
    com::ComPtr<ISampleCalculator> outer;
    ASSERT_EQ(CoCreateInstance(SampleLib::CLSID_SampleCalculator, nullptr, CLSCTX_ALL, IID_ISampleCalculator,
                               outer.ReleaseAndGetVoidAddress()),
              S_OK);
    void* inner = &inner;
    EXPECT_EQ(CoCreateInstance(SampleLib::CLSID_SampleSolitary, outer.Get(), CLSCTX_ALL, IID_IUnknown, &inner),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(inner, nullptr);
}

TEST_F(ActivationTest, ServerAnswersOnlyItsOwnClasses)
{
    // Calls the export directly, without the class store, so the answer is the server's own.
    auto getClassObject = Export<DllGetClassObjectFunction>("DllGetClassObject");
    void* object = &object;
    EXPECT_EQ(getClassObject(IID_ISampleBase, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ActivationTest, ALibraryThatFailsToLoadSaysWhy)
{
    // A made-up class. Each pass overwrites its InprocServer32 value with the next path, so the
    // same CLSID meets both failures.
    const CLSID clsid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
    struct Case {
        const char16_t* path;
        HRESULT expected;
    } cases[] = {
        {u"/nonexistent/server.so", CO_E_DLLNOTFOUND},
        {u"/etc/hostname", CO_E_ERRORINDLL},
    };
    // The first path does not exist and the second is a file that is no shared library, which is
    // why the two codes differ although neither can be loaded.
    for (const Case& c : cases) {
        com::CurrentClassStore().WriteValue(u"CLSID\\" + com::FormatGuid(clsid) + u"\\InprocServer32", u"", c.path);
        void* object = &object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), c.expected);
        EXPECT_EQ(object, nullptr);
        com::ComPtr<IErrorInfo> info;
        ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
        com::Bstr description;
        info->GetDescription(description.ReleaseAndGetAddressOf());
        // The description has to contain the path, so that a reader of the error learns which
        // library was meant.
        EXPECT_NE(description.View().find(c.path), std::u16string_view::npos);
    }
}

TEST_F(ActivationTest, UnregisteringRemovesTheClassKeysOnly)
{
    // Both registration exports have the same signature, so one function type serves for the two.
    auto unregisterServer = Export<DllRegisterServerFunction>("DllUnregisterServer");
    ASSERT_EQ(unregisterServer(), S_OK);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Sample.Calculator", &clsid), CO_E_CLASSSTRING);
    EXPECT_TRUE(com::CurrentClassStore().KeyExists(u"CLSID"));
    // The CLSID key itself stays while everything below it is gone, so the sample server's classes
    // were the only ones in this store.
    EXPECT_TRUE(com::CurrentClassStore().SubKeys(u"CLSID").empty());
}

// Uses plain TEST and not the fixture, because the first S_OK needs a thread that has not been
// initialised yet.
TEST(Activation, InitialisationIsCountedPerThread)
{
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    // Two calls balance the S_OK and the S_FALSE. The refused change of model counted nothing and
    // needs no partner.
    CoUninitialize();
    CoUninitialize();
    void* object = &object;
    EXPECT_EQ(CoCreateInstance(SampleLib::CLSID_SampleCalculator, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK) << "a new model after a full uninitialise";
    CoUninitialize();
}

} // namespace

TEST_F(ActivationTest, RegisteringALibraryCallsItsExports)
{
    // SetUp has already registered the server, so unregistering comes first: the lookup must fail
    // after it and succeed again after the second call.
    ASSERT_EQ(com::RegisterServerLibrary(SAMPLE_SERVER_PATH, false), S_OK);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Sample.Calculator", &clsid), CO_E_CLASSSTRING);
    ASSERT_EQ(com::RegisterServerLibrary(SAMPLE_SERVER_PATH, true), S_OK);
    ASSERT_EQ(CLSIDFromProgID(u"Sample.Calculator", &clsid), S_OK);
    EXPECT_EQ(clsid, SampleLib::CLSID_SampleCalculator);
}

TEST_F(ActivationTest, RegisteringALibraryThatCannotServeSaysWhy)
{
    struct Case {
        const char* path;
        HRESULT expected;
        // For the third library the description has to name the export and not the path, which
        // tells a missing entry point from a file that does not load.
        const char16_t* named; // in the error information
    } cases[] = {
        {"/nonexistent/server.so", CO_E_DLLNOTFOUND, u"/nonexistent/server.so"},
        {"/etc/hostname", CO_E_ERRORINDLL, u"/etc/hostname"},
        {SAMPLE_SIDECAR_PATH, CO_E_ERRORINDLL, u"DllRegisterServer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(com::RegisterServerLibrary(c.path, true), c.expected);
        com::ComPtr<IErrorInfo> info;
        ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
        com::Bstr description;
        info->GetDescription(description.ReleaseAndGetAddressOf());
        EXPECT_NE(description.View().find(c.named), std::u16string_view::npos);
    }
}
