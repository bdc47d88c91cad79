// The running-object table within a process and across processes: registration and its
// reference, look-up by equal monikers, active objects, keep-alive and weak registrations,
// and entries of processes that died.
#include "platform/com/RunningObjectTable.h"
#include "platform/com/RuntimeFolder.h"
#include "platform/com/test/RemoteTestSupport.h"

#include <signal.h>

#include <fstream>

namespace {

// Counts the objects this process makes on it, so a test can tell from LockCount whether something
// still holds one.
com::Module tableModule;

// Each test gets the table afresh through table_. Entries are compared by moniker, objects by
// their IUnknown pointer, and processes by the pid a service reports.
class RunningObjectTableTest : public RemoteTest {
protected:
    void SetUp() override
    {
        // The base class prepares its environment before the table is first asked for.
        RemoteTest::SetUp();
        ASSERT_EQ(GetRunningObjectTable(0, table_.ReleaseAndGetAddressOf()), S_OK);
    }

    // The registered monikers equal to `name`.
    int CountRunning(IMoniker* name)
    {
        // Walks a fresh enumerator over the whole table, so entries of other processes are counted
        // as well as those made here.
        com::ComPtr<IEnumMoniker> running;
        EXPECT_EQ(table_->EnumRunning(running.ReleaseAndGetAddressOf()), S_OK);
        int count = 0;
        com::ComPtr<IMoniker> registered;
        // With one moniker asked for at a time, the fetched count may be null. Next answers
        // S_FALSE at the end, which stops the loop, and each pass releases the moniker of the pass
        // before.
        while (running->Next(1, registered.ReleaseAndGetAddressOf(), nullptr) == S_OK)
            count += name->IsEqual(registered.Get()) == S_OK ? 1 : 0;
        return count;
    }

    // COM promises one pointer per object only for IID_IUnknown. Pointers to other interfaces of
    // the same object may differ, so every comparison of objects goes through this.
    static com::ComPtr<IUnknown> Identity(IUnknown* object)
    {
        com::ComPtr<IUnknown> identity;
        EXPECT_EQ(object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress()), S_OK);
        return identity;
    }

    // Replaced in each SetUp. Cookies returned by its Register are given back to its Revoke.
    com::ComPtr<IRunningObjectTable> table_;
};

// The path half of the monikers. A server given the same text registers under a moniker equal to
// the one built here, though the two are separate objects.
const std::u16string kPath = u"file:///home/user/dictionaries/User.dic";

TEST_F(RunningObjectTableTest, RegistrationHoldsTheObjectUntilRevoked)
{
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    const LONG before = tableModule.LockCount();
    auto service = TestService::Create(tableModule);
    // Registered in this form, so that the pointer GetObject returns can be compared directly.
    auto identity = Identity(static_cast<ITestService*>(service.Get()));
    DWORD cookie = 0;
    ASSERT_EQ(table_->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, identity.Get(), name.Get(), &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    service.Reset();
    EXPECT_EQ(tableModule.LockCount(), before + 1) << "the table holds the object";

    com::ComPtr<IUnknown> found;
    ASSERT_EQ(table_->GetObject(name.Get(), found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(found.Get(), identity.Get());
    EXPECT_EQ(table_->IsRunning(name.Get()), S_OK);
    EXPECT_EQ(CountRunning(name.Get()), 1);
    // The class is the same but the path differs, so the monikers are not equal and nothing is
    // found.
    EXPECT_FALSE(WalkRunningObjectTable(ClassFileMoniker(RemoteTestLib::CLSID_TestService, u"other.dic").Get()));
    // This reference would otherwise keep the object alive past the revocation and spoil the final
    // lock count.
    found.Reset();

    EXPECT_EQ(table_->Revoke(cookie), S_OK);
    EXPECT_EQ(table_->GetObject(name.Get(), found.ReleaseAndGetAddressOf()), MK_E_UNAVAILABLE);
    EXPECT_FALSE(found);
    EXPECT_EQ(table_->IsRunning(name.Get()), S_FALSE);
    EXPECT_EQ(CountRunning(name.Get()), 0);
    // A cookie is good for one revocation; a repeated one is an error, not a silent success.
    EXPECT_EQ(table_->Revoke(cookie), E_INVALIDARG);
    // The last reference held by the test. Only once it is gone does the lock count show whether
    // the table kept one of its own.
    identity.Reset();
    EXPECT_EQ(tableModule.LockCount(), before) << "revoking released the table's reference";
}

TEST_F(RunningObjectTableTest, SecondRegistrationOfAMonikerIsReported)
{
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    auto first = TestSink::Create();
    auto second = TestSink::Create();
    DWORD firstCookie = 0, secondCookie = 0;
    ASSERT_EQ(table_->Register(0, static_cast<ITestSink*>(first.Get()), name.Get(), &firstCookie), S_OK);
    // This is a success code: the second entry is made too, with its own cookie, and both must be
    // revoked. Code that compares with S_OK alone would take it for a failure.
    ASSERT_EQ(table_->Register(0, static_cast<ITestSink*>(second.Get()), name.Get(), &secondCookie),
              MK_S_MONIKERALREADYREGISTERED);
    EXPECT_NE(firstCookie, secondCookie);
    EXPECT_EQ(CountRunning(name.Get()), 2);
    // With the first entry gone, the look-up has to fall through to the second one under the same
    // moniker. The local pointers keep both sinks alive, since flags of 0 make the registrations
    // weak.
    ASSERT_EQ(table_->Revoke(firstCookie), S_OK);
    com::ComPtr<IUnknown> found;
    ASSERT_EQ(table_->GetObject(name.Get(), found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(found.Get(), Identity(static_cast<ITestSink*>(second.Get())).Get());
    EXPECT_EQ(table_->Revoke(secondCookie), S_OK);
}

TEST_F(RunningObjectTableTest, BadArgumentsAreRefused)
{
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    auto sink = TestSink::Create();
    IUnknown* object = static_cast<ITestSink*>(sink.Get());
    DWORD cookie = 0;
    // Each call spoils one argument and leaves the others good, so the code returned belongs to
    // that argument. A missing input gives E_INVALIDARG, a missing place for the result E_POINTER.
    EXPECT_EQ(table_->Register(0, nullptr, name.Get(), &cookie), E_INVALIDARG);
    EXPECT_EQ(table_->Register(0, object, nullptr, &cookie), E_INVALIDARG);
    // A flag bit the table does not know is refused, not ignored.
    EXPECT_EQ(table_->Register(0x100, object, name.Get(), &cookie), E_INVALIDARG);
    EXPECT_EQ(table_->Register(0, object, name.Get(), nullptr), E_POINTER);
    EXPECT_EQ(table_->GetObject(name.Get(), nullptr), E_POINTER);
    EXPECT_EQ(table_->IsRunning(nullptr), E_INVALIDARG);
    IRunningObjectTable* another = nullptr;
    // The first parameter is reserved and must be 0.
    EXPECT_EQ(GetRunningObjectTable(1, &another), E_INVALIDARG);
    // 7 is neither ACTIVEOBJECT_STRONG nor ACTIVEOBJECT_WEAK.
    EXPECT_EQ(RegisterActiveObject(object, RemoteTestLib::CLSID_TestService, 7, &cookie), E_INVALIDARG);
}

TEST_F(RunningObjectTableTest, ActiveObjectOfAClass)
{
    com::ComPtr<IUnknown> active;
    // Asked before anything is registered, to show that the later success comes from the
    // registration below.
    EXPECT_EQ(GetActiveObject(RemoteTestLib::CLSID_TestService, nullptr, active.ReleaseAndGetAddressOf()),
              MK_E_UNAVAILABLE);
    auto sink = TestSink::Create();
    DWORD cookie = 0;
    ASSERT_EQ(RegisterActiveObject(static_cast<ITestSink*>(sink.Get()), RemoteTestLib::CLSID_TestService,
                                   ACTIVEOBJECT_STRONG, &cookie),
              S_OK);
    ASSERT_EQ(GetActiveObject(RemoteTestLib::CLSID_TestService, nullptr, active.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(active.Get(), Identity(static_cast<ITestSink*>(sink.Get())).Get());
    // Another class stays unavailable while the first is active: entries are told apart by class.
    // The call also drops the reference that the look-up before it returned.
    EXPECT_EQ(GetActiveObject(RemoteTestLib::CLSID_TestPeerService, nullptr, active.ReleaseAndGetAddressOf()),
              MK_E_UNAVAILABLE);
    ASSERT_EQ(RevokeActiveObject(cookie, nullptr), S_OK);
    EXPECT_EQ(GetActiveObject(RemoteTestLib::CLSID_TestService, nullptr, active.ReleaseAndGetAddressOf()),
              MK_E_UNAVAILABLE);
}

TEST_F(RunningObjectTableTest, DamagedEntryFilesAreSkipped)
{
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeSubfolder("running", folder), S_OK);
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before the table is used.
    std::ofstream(folder / "garbage") << "not an entry";
    std::ofstream(folder / "empty");
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    auto sink = TestSink::Create();
    DWORD cookie = 0;
    ASSERT_EQ(table_->Register(0, static_cast<ITestSink*>(sink.Get()), name.Get(), &cookie), S_OK);
    // A copy of a good entry cut short.
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (std::filesystem::file_size(item.path()) > 8) {
            std::filesystem::copy_file(item.path(), folder / "cut");
            std::filesystem::resize_file(folder / "cut", std::filesystem::file_size(item.path()) - 1);
            // The copy adds a file to the very folder being walked, and a second copy to the same
            // name would throw, so the walk ends after one.
            break;
        }
    }
    // Guards against a loop that found nothing to copy, which would let the checks below pass
    // without testing a shortened file.
    ASSERT_TRUE(std::filesystem::exists(folder / "cut"));
    // Three stray files now lie beside the entry: garbage, empty and cut. None of them may add to
    // the count or stop the look-up.
    EXPECT_EQ(CountRunning(name.Get()), 1);
    com::ComPtr<IUnknown> found;
    EXPECT_EQ(table_->GetObject(name.Get(), found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(table_->Revoke(cookie), S_OK);
}

TEST_F(RunningObjectTableTest, ServersRegistrationFoundFromAnotherProcess)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const LONG pid = Pid(service.Get());
    LONG cookie = 0;
    // The server makes this registration in its own process, so the cookie means something only
    // there and goes back through RevokeRunning, not through table_.
    ASSERT_EQ(service->RegisterRunning(com::Bstr(kPath).Get(), ROTFLAGS_REGISTRATIONKEEPSALIVE, &cookie), S_OK);
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    const auto found = WalkRunningObjectTable(name.Get());
    ASSERT_TRUE(found);
    // Both sides are reduced to IUnknown first, as service is an ITestService pointer.
    EXPECT_EQ(found.Get(), Identity(service.Get()).Get()) << "the object received again is the same proxy";
    EXPECT_EQ(table_->IsRunning(name.Get()), S_OK);
    // One half of the moniker is changed at a time, first the path and then the class; either
    // difference is enough to miss.
    EXPECT_FALSE(WalkRunningObjectTable(ClassFileMoniker(RemoteTestLib::CLSID_TestService, u"/other.dic").Get()));
    EXPECT_FALSE(WalkRunningObjectTable(ClassFileMoniker(RemoteTestLib::CLSID_TestPeerService, kPath).Get()));
    com::ComPtr<ITestService> typed;
    ASSERT_EQ(found.As(&typed), S_OK);
    // A call through the found pointer reaches the process that registered it, not a newly started
    // server.
    EXPECT_EQ(Pid(typed.Get()), pid);

    ASSERT_EQ(service->RevokeRunning(cookie), S_OK);
    com::ComPtr<IUnknown> gone;
    EXPECT_EQ(table_->GetObject(name.Get(), gone.ReleaseAndGetAddressOf()), MK_E_UNAVAILABLE);
    EXPECT_EQ(table_->IsRunning(name.Get()), S_FALSE);
}

TEST_F(RunningObjectTableTest, RegistrationHereFoundFromAServer)
{
    auto service = Start();
    ASSERT_TRUE(service);
    auto sink = TestSink::Create();
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    DWORD cookie = 0;
    ASSERT_EQ(table_->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, static_cast<ITestSink*>(sink.Get()), name.Get(),
                               &cookie),
              S_OK);
    com::ComPtr<IUnknown> found;
    // The server looks in the table and passes the result back. The pointer thus crosses the
    // process boundary twice and must arrive as the sink itself, not as a proxy for it.
    ASSERT_EQ(service->FindRunning(com::Bstr(kPath).Get(), found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(found.Get(), Identity(static_cast<ITestSink*>(sink.Get())).Get()) << "it comes home as the object";
    found.Reset();
    ASSERT_EQ(table_->Revoke(cookie), S_OK);
    // The server reports a missing entry as S_FALSE with an empty pointer, where GetObject here
    // says MK_E_UNAVAILABLE.
    EXPECT_EQ(service->FindRunning(com::Bstr(kPath).Get(), found.ReleaseAndGetAddressOf()), S_FALSE);
    EXPECT_FALSE(found);
}

TEST_F(RunningObjectTableTest, KeepAliveRegistrationKeepsTheServerRunning)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const LONG pid = Pid(service.Get());
    LONG cookie = 0;
    ASSERT_EQ(service->RegisterRunning(com::Bstr(kPath).Get(), ROTFLAGS_REGISTRATIONKEEPSALIVE, &cookie), S_OK);
    service.Reset(); // the client's last reference
    // Looked up only after the client let go, so whatever kept the server running must be the
    // registration.
    auto found = WalkRunningObjectTable(ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath).Get());
    ASSERT_TRUE(found) << "the registration kept the object and its server";
    com::ComPtr<ITestService> again;
    ASSERT_EQ(found.As(&again), S_OK);
    EXPECT_EQ(Pid(again.Get()), pid);
    // Has to come before the releases below, as the call needs a live proxy. Afterwards found and
    // again are the last references, and both must go before the server can quit.
    ASSERT_EQ(again->RevokeRunning(cookie), S_OK);
    found.Reset();
    again.Reset();
    EXPECT_TRUE(ProcessGone(pid)) << "once revoked and released, the server quits";
}

TEST_F(RunningObjectTableTest, WeakRegistrationEndsWithTheLastClient)
{
    auto service = Start();
    ASSERT_TRUE(service);
    const LONG pid = Pid(service.Get());
    LONG cookie = 0;
    // Flags of 0 leave out ROTFLAGS_REGISTRATIONKEEPSALIVE, the one difference from the test
    // before.
    ASSERT_EQ(service->RegisterRunning(com::Bstr(kPath).Get(), 0, &cookie), S_OK);
    service.Reset();
    // Waiting for the process to end also makes the look-up below certain to meet a server that is
    // gone, not one still quitting.
    EXPECT_TRUE(ProcessGone(pid)) << "a weak registration does not keep the server";
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    com::ComPtr<IUnknown> gone;
    EXPECT_EQ(table_->GetObject(name.Get(), gone.ReleaseAndGetAddressOf()), MK_E_UNAVAILABLE);
}

TEST_F(RunningObjectTableTest, EntriesOfAKilledProcessAreSkipped)
{
    // Two classes are used to get two server processes, so that one can be killed while the other
    // goes on.
    auto first = Start(RemoteTestLib::CLSID_TestService);
    auto second = Start(RemoteTestLib::CLSID_TestPeerService);
    ASSERT_TRUE(first && second);
    const LONG firstPid = Pid(first.Get());
    const LONG secondPid = Pid(second.Get());
    LONG cookie = 0;
    ASSERT_EQ(first->RegisterRunning(com::Bstr(kPath).Get(), ROTFLAGS_REGISTRATIONKEEPSALIVE, &cookie), S_OK);
    // Overwriting the first cookie does no harm: neither registration is revoked, as both
    // processes are killed.
    ASSERT_EQ(second->RegisterRunning(com::Bstr(kPath).Get(), ROTFLAGS_REGISTRATIONKEEPSALIVE, &cookie),
              MK_S_MONIKERALREADYREGISTERED);
    const auto name = ClassFileMoniker(RemoteTestLib::CLSID_TestService, kPath);
    EXPECT_EQ(CountRunning(name.Get()), 2);

    ::kill(firstPid, SIGKILL);
    // SIGKILL cannot be caught, so the server had no chance to remove its entry. The count is
    // taken only once the process has really ended.
    ASSERT_TRUE(ProcessGone(firstPid));
    EXPECT_EQ(CountRunning(name.Get()), 1);
    // The dead server registered first, yet the look-up must pass over its entry and reach the
    // living one, as the pid below proves.
    const auto found = WalkRunningObjectTable(name.Get());
    ASSERT_TRUE(found);
    com::ComPtr<ITestService> typed;
    ASSERT_EQ(found.As(&typed), S_OK);
    EXPECT_EQ(Pid(typed.Get()), secondPid);

    ::kill(secondPid, SIGKILL);
    ASSERT_TRUE(ProcessGone(secondPid));
    com::ComPtr<IUnknown> gone;
    EXPECT_EQ(table_->GetObject(name.Get(), gone.ReleaseAndGetAddressOf()), MK_E_UNAVAILABLE);
    EXPECT_EQ(table_->IsRunning(name.Get()), S_FALSE);
    EXPECT_EQ(CountRunning(name.Get()), 0);
    std::filesystem::path folder;
    ASSERT_EQ(com::RuntimeSubfolder("running", folder), S_OK);
    // Nobody called Revoke for these entries, so it was the look-ups and counts from this process
    // that cleaned up.
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the dead processes' entries were removed";
}

} // namespace
