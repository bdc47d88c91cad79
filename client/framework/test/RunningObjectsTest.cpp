// The look-up of running objects by class and file, against objects registered here and by
// the object layer's test server in another process.
#include "client/framework/RunningObjects.h"

#include "platform/com/RunningObjectTable.h"
#include "platform/com/test/RemoteTestSupport.h"

#include <signal.h>

namespace client {
namespace {

// The paths used here are only names in the running object table; no file is created for them.
class RunningObjectsTest : public RemoteTest {
protected:
    // A path of this test alone, so that other tests' registrations never match.
    std::u16string PathOfTest(const char16_t* name) const { return u"/running-objects-test/" + std::u16string(name); }
};

TEST_F(RunningObjectsTest, NothingRegisteredGivesNull)
{
    EXPECT_FALSE(FindRunningObjectForFile(RemoteTestLib::CLSID_TestService, PathOfTest(u"none.dic")));
    EXPECT_FALSE(FindRunningObjectDispatchForFile(RemoteTestLib::CLSID_TestService, PathOfTest(u"none.dic")));
}

TEST_F(RunningObjectsTest, AMatchRegisteredByAnotherProcessIsFoundAndOthersAreNot)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const std::u16string path = u"/d/f.txt";
    LONG cookie = 0;
    // The flag makes the table hold a strong reference to the object, and the cookie is needed to
    // revoke the entry later.
    ASSERT_EQ(service->RegisterRunning(com::Bstr(path).Get(), ROTFLAGS_REGISTRATIONKEEPSALIVE, &cookie), S_OK);

    const com::ComPtr<IUnknown> found = FindRunningObjectForFile(RemoteTestLib::CLSID_TestService, path);
    ASSERT_TRUE(found);
    com::ComPtr<ITestService> typed;
    ASSERT_EQ(found.As(&typed), S_OK);
    // Equal process ids show that the object found lives in the server that registered it, not in
    // a newly started one.
    EXPECT_EQ(Pid(typed.Get()), Pid(service.Get()));
    const com::ComPtr<IDispatch> dispatch = FindRunningObjectDispatchForFile(RemoteTestLib::CLSID_TestService, path);
    ASSERT_TRUE(dispatch);
    com::ComPtr<ITestService> again;
    ASSERT_EQ(dispatch.As(&again), S_OK);

    // Paths match by their exact text: a different case, a "./" step or a slash at the end makes
    // another name, and nothing is normalised first.
    for (const std::u16string& other : {std::u16string(u"/d/g.txt"), std::u16string(u"/D/F.TXT"),
                                        std::u16string(u"/d/./f.txt"), std::u16string(u"/d/f.txt/")})
        EXPECT_FALSE(FindRunningObjectForFile(RemoteTestLib::CLSID_TestService, other)) << std::string(other.begin(), other.end());
    EXPECT_FALSE(FindRunningObjectForFile(RemoteTestLib::CLSID_TestPeerService, path)) << "another class";
    ASSERT_EQ(service->RevokeRunning(cookie), S_OK);
    EXPECT_FALSE(FindRunningObjectForFile(RemoteTestLib::CLSID_TestService, path));
}

TEST_F(RunningObjectsTest, AnEntryWhoseServerWasKilledIsPassedOver)
{
    auto dead = Start(RemoteTestLib::CLSID_TestService);
    ASSERT_TRUE(dead);
    const std::u16string path = PathOfTest(u"killed.dic");
    LONG cookie = 0;
    ASSERT_EQ(dead->RegisterRunning(com::Bstr(path).Get(), ROTFLAGS_REGISTRATIONKEEPSALIVE, &cookie), S_OK);
    // The id has to be asked for while the server can still answer.
    const LONG pid = Pid(dead.Get());
    ::kill(pid, SIGKILL);
    // The look-up must not run before the process is really gone, or the server might still
    // answer. Its entry was not revoked, so the look-up has to get past a registration with nobody
    // behind it.
    ASSERT_TRUE(ProcessGone(pid));
    dead.Reset();
    EXPECT_FALSE(FindRunningObjectForFile(RemoteTestLib::CLSID_TestService, path));
}

TEST_F(RunningObjectsTest, AnObjectWithoutIDispatchGivesNullInTheDispatchForm)
{
    // A moniker serves no IDispatch; it stands for any such object.
    com::ComPtr<IMoniker> object;
    ASSERT_EQ(CreateFileMoniker(u"/any", object.ReleaseAndGetAddressOf()), S_OK);
    const std::u16string path = PathOfTest(u"plain.dic");
    // The object is registered under the moniker that stands for class and file, so the look-up
    // can find it. Its own path "/any" plays no part in the match.
    const com::ComPtr<IMoniker> name = MakeClassFileMoniker(RemoteTestLib::CLSID_TestService, path);
    com::ComPtr<IRunningObjectTable> table;
    ASSERT_EQ(GetRunningObjectTable(0, table.ReleaseAndGetAddressOf()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(table->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, object.Get(), name.Get(), &cookie), S_OK);
    // COM guarantees a stable pointer only for IUnknown, so identity is compared through that
    // interface and not through the IMoniker pointer.
    com::ComPtr<IUnknown> identity;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(FindRunningObjectForFile(RemoteTestLib::CLSID_TestService, path).Get(), identity.Get());
    EXPECT_FALSE(FindRunningObjectDispatchForFile(RemoteTestLib::CLSID_TestService, path));
    // The table keeps the object alive until this call, which also removes the name.
    EXPECT_EQ(table->Revoke(cookie), S_OK);
}

} // namespace
} // namespace client
