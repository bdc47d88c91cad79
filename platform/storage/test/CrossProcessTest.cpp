// A compound file's storage handed to objects in other processes, as clients hand their
// style files to the engine's preference objects: one object saves "CONTENTS" into it
// through IPersistStorage, an object in a further process loads it back; the statistics of
// a compound file opened by another process read the same through proxies as at home.
#include "platform/storage/CompoundFile.h"

#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/storage/test/PersistProbeInterfaces.h"
#include "platform/storage/test/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Starts probe objects in local server processes, gives them storages of compound files and
// compares what comes back with what this process sees itself. SetUp initialises COM and registers
// the two probe classes, which has to happen before Start can create a probe. PersistOf then
// reaches the IPersistStorage side of the same object, so text set through IPersistProbe is what
// Save writes. The statistics test first gathers Statistics in this process, then asks the same
// questions through proxies, and ExpectSame compares the two field by field.
class CrossProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A multithreaded apartment serves incoming calls without a message loop, and this thread
        // runs none.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        // Calls to a probe cross a process boundary, so the descriptions of its interfaces are
        // registered before a probe is started.
        com::RegisterInterfaceDescriptions(PersistProbeLib::Library);
        Register(PersistProbeLib::CLSID_PersistProbe, PROBE_SERVER_PATH);
        Register(PersistProbeLib::CLSID_PersistProbeLoader, PROBE_LOADER_PATH);
    }
    void TearDown() override { CoUninitialize(); }

    static void Register(REFCLSID clsid, const std::string& path)
    {
        const com::ClassRegistration registration{clsid, {}, {}, u"probe", u"LocalServer32", path, {}, {}};
        // ASSERT_EQ returns from the function it stands in, which must therefore return void;
        // Register reports its own failure instead of handing a result to SetUp.
        ASSERT_EQ(com::RegisterClass(registration), S_OK);
    }

    // A probe in the local server of `clsid`, with the id of the process it runs in.
    static com::ComPtr<IPersistProbe> Start(REFCLSID clsid, LONG& pid)
    {
        // CLSCTX_LOCAL_SERVER on its own rules out an object inside this process. The process id
        // is fetched through the new pointer, so a probe that cannot answer calls fails here and
        // not later in a test.
        com::ComPtr<IPersistProbe> probe;
        Check(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IPersistProbe, probe.ReleaseAndGetVoidAddress()),
              "CoCreateInstance");
        Check(probe->ProcessId(&pid), "ProcessId");
        return probe;
    }

    // The result holds its own reference to the object. It can be used as a temporary, as in
    // PersistOf(loader)->Load(...), because it lives until the end of that whole expression.
    static com::ComPtr<IPersistStorage> PersistOf(const com::ComPtr<IPersistProbe>& probe)
    {
        com::ComPtr<IPersistStorage> persist;
        Check(probe.As(&persist), "QueryInterface(IPersistStorage)");
        return persist;
    }

    // Both members are constructed before SetUp registers a class and destroyed after TearDown has
    // run.
    TemporaryRegistry registry_;
    TempFolder files_;
};

// Low byte first, with neither length nor terminator: u'ユ', U+30E6, becomes E6 30. Comparing with
// this therefore demands that the stream hold the text's units and nothing more.
Bytes Utf16Bytes(std::u16string_view text)
{
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

TEST_F(CrossProcessTest, AnotherProcessSavesContentsIntoTheStorageAndAFurtherOneLoadsIt)
{
    const std::filesystem::path path = files_ / "Style.WQPEJ";
    const std::u16string text = u"Dictionary_0=ユーザー辞書\tStyle UI Name=標準設定";
    LONG saverPid = 0;
    com::ComPtr<IPersistProbe> saver = Start(PersistProbeLib::CLSID_PersistProbe, saverPid);
    EXPECT_NE(saverPid, static_cast<LONG>(::getpid()));
    Check(saver->SetText(com::Bstr(text).Get()), "SetText");
    {
        // The block releases the storage and the saver's IPersistStorage pointer before the file
        // is opened again for reading.
        com::ComPtr<IStorage> storage = CreateFile(path, kCreateMode);
        com::ComPtr<IPersistStorage> persist = PersistOf(saver);
        // FALSE says that this is not the storage the object was loaded from. SaveCompleted has to
        // follow Save, since an object may not write to its storage between the two.
        ASSERT_EQ(persist->Save(storage.Get(), FALSE), S_OK);
        ASSERT_EQ(persist->SaveCompleted(storage.Get()), S_OK);
        // STGC_ONLYIFCURRENT refuses to commit over changes that somebody else has committed in
        // the meantime, so S_OK also shows that there were none.
        ASSERT_EQ(storage->Commit(STGC_ONLYIFCURRENT), S_OK);
    }
    saver.Reset();
    // Reading the bytes here, before a loader exists, tells a wrong save from a wrong load.
    EXPECT_EQ(StreamBytes(OpenFile(path, kReadMode).Get(), u"CONTENTS"), Utf16Bytes(text));

    LONG loaderPid = 0;
    com::ComPtr<IPersistProbe> loader = Start(PersistProbeLib::CLSID_PersistProbeLoader, loaderPid);
    EXPECT_NE(loaderPid, static_cast<LONG>(::getpid()));
    EXPECT_NE(loaderPid, saverPid);
    ASSERT_EQ(PersistOf(loader)->Load(OpenFile(path, kReadMode).Get()), S_OK);
    com::Bstr loaded;
    Check(loader->GetText(loaded.ReleaseAndGetAddressOf()), "GetText");
    // SetText was never called on the loader, so the text can only have come out of the storage.
    EXPECT_EQ(loaded.String(), text);
}

TEST_F(CrossProcessTest, AMissingStreamIsReportedToTheOtherProcess)
{
    const std::filesystem::path path = files_ / "empty.cfb";
    // The returned storage is a temporary released at the end of this statement, which leaves a
    // compound file without streams.
    CreateFile(path, kCreateMode);
    LONG pid = 0;
    com::ComPtr<IPersistProbe> loader = Start(PersistProbeLib::CLSID_PersistProbeLoader, pid);
    // The exact code matters: the failure arises in the loader's process and must arrive here
    // unchanged, not as a general remoting error.
    EXPECT_EQ(PersistOf(loader)->Load(OpenFile(path, kReadMode).Get()), STG_E_FILENOTFOUND);
}

// What a Stat gave, with its name copied out of the caller's memory.
struct Statistics {
    std::u16string name;
    bool named = false;
    STATSTG fields{};
};

// Takes over the name string, so it may be called only once for a given STATSTG. `named` keeps a
// null name apart from an empty one, which would look alike in `name`.
Statistics Take(const STATSTG& stat)
{
    Statistics taken{stat.pwcsName != nullptr ? std::u16string(stat.pwcsName) : std::u16string(),
                     stat.pwcsName != nullptr, stat};
    // The string is freed next, and the kept copy of the fields must not go on pointing to it.
    // CoTaskMemFree accepts null, so an unnamed result needs no check.
    taken.fields.pwcsName = nullptr;
    CoTaskMemFree(stat.pwcsName);
    return taken;
}

// IStorage and IStream both have this Stat but share no base interface that declares it, hence the
// template.
template <typename Object>
Statistics StatOf(Object* object, DWORD flag)
{
    STATSTG stat{};
    Check(object->Stat(&stat, flag), "Stat");
    return Take(stat);
}

// FILETIME has no comparison operator; it is two 32-bit halves without padding, so memcmp compares
// just its value.
void ExpectSame(const Statistics& remote, const Statistics& local)
{
    EXPECT_EQ(remote.name, local.name);
    EXPECT_EQ(remote.named, local.named);
    EXPECT_EQ(remote.fields.type, local.fields.type);
    EXPECT_EQ(remote.fields.cbSize.QuadPart, local.fields.cbSize.QuadPart);
    EXPECT_EQ(std::memcmp(&remote.fields.mtime, &local.fields.mtime, sizeof(FILETIME)), 0);
    EXPECT_EQ(std::memcmp(&remote.fields.ctime, &local.fields.ctime, sizeof(FILETIME)), 0);
    EXPECT_EQ(std::memcmp(&remote.fields.atime, &local.fields.atime, sizeof(FILETIME)), 0);
    EXPECT_EQ(remote.fields.grfMode, local.fields.grfMode);
    EXPECT_EQ(remote.fields.grfLocksSupported, local.fields.grfLocksSupported);
    EXPECT_EQ(remote.fields.clsid, local.fields.clsid);
    EXPECT_EQ(remote.fields.grfStateBits, local.fields.grfStateBits);
}

// The elements of `storage` as its enumerator hands them out, asking for more at once
// than there are.
std::vector<Statistics> Enumerate(IStorage* storage)
{
    com::ComPtr<IEnumSTATSTG> elements;
    Check(storage->EnumElements(0, nullptr, 0, elements.ReleaseAndGetAddressOf()), "EnumElements");
    STATSTG batch[4]{};
    ULONG fetched = 0;
    // S_FALSE means that fewer elements came than were asked for: with two elements, fetched is 2.
    // A storage of four or more would give S_OK and fail here, so this suits at most three.
    EXPECT_EQ(elements->Next(4, batch, &fetched), S_FALSE);
    std::vector<Statistics> taken;
    // The second condition keeps the loop inside the batch even if a wrong count came back.
    for (ULONG i = 0; i < fetched && i < 4; ++i)
        taken.push_back(Take(batch[i]));
    return taken;
}

TEST_F(CrossProcessTest, StatThroughAProxyGivesWhatALocalStatGives)
{
    const std::filesystem::path path = files_ / "stat.cfb";
    const Bytes contents = Pattern(3, 5000);
    const CLSID marked = PersistProbeLib::CLSID_PersistProbe;
    {
        com::ComPtr<IStorage> storage = CreateFile(path, kCreateMode);
        PutStream(storage.Get(), u"CONTENTS", contents);
        Check(MakeStorage(storage.Get(), u"Styles")->SetClass(marked), "SetClass");
        Check(storage->Commit(STGC_DEFAULT), "Commit");
    }
    // Statistics of the root, of a stream and of the elements, asked for in this process.
    Statistics root, rootUnnamed, stream;
    std::vector<Statistics> listing;
    {
        // The local storage and stream are released at the end of the block, before another
        // process opens the file.
        com::ComPtr<IStorage> local = OpenFile(path, kReadMode);
        root = StatOf(local.Get(), STATFLAG_DEFAULT);
        rootUnnamed = StatOf(local.Get(), STATFLAG_NONAME);
        com::ComPtr<IStream> contentsStream;
        Check(local->OpenStream(u"CONTENTS", nullptr, kReadMode, 0, contentsStream.ReleaseAndGetAddressOf()),
              "OpenStream");
        stream = StatOf(contentsStream.Get(), STATFLAG_DEFAULT);
        listing = Enumerate(local.Get());
    }
    // The local results are checked first, as two equally wrong or empty results would pass the
    // comparison below.
    ASSERT_EQ(stream.name, u"CONTENTS");
    ASSERT_EQ(stream.fields.type, STGTY_STREAM);
    ASSERT_EQ(stream.fields.cbSize.QuadPart, contents.size());
    ASSERT_EQ(listing.size(), 2u);

    // The same file opened by another process, asked through proxies.
    LONG pid = 0;
    com::ComPtr<IPersistProbe> probe = Start(PersistProbeLib::CLSID_PersistProbe, pid);
    com::ComPtr<IStorage> remote;
    Check(probe->OpenStorage(com::Bstr(Wide(path)).Get(), remote.ReleaseAndGetAddressOf()), "OpenStorage");
    // Without a proxy the comparison would only set local results against local ones.
    ASSERT_TRUE(com::IsProxy(remote.Get()));
    ExpectSame(StatOf(remote.Get(), STATFLAG_DEFAULT), root);
    ExpectSame(StatOf(remote.Get(), STATFLAG_NONAME), rootUnnamed);
    com::ComPtr<IStream> remoteStream;
    Check(remote->OpenStream(u"CONTENTS", nullptr, kReadMode, 0, remoteStream.ReleaseAndGetAddressOf()),
          "OpenStream");
    ASSERT_TRUE(com::IsProxy(remoteStream.Get()));
    ExpectSame(StatOf(remoteStream.Get(), STATFLAG_DEFAULT), stream);
    const std::vector<Statistics> remoteListing = Enumerate(remote.Get());
    ASSERT_EQ(remoteListing.size(), listing.size());
    // Comparing by index also requires both enumerations to give the same order.
    for (std::size_t i = 0; i < listing.size(); ++i)
        ExpectSame(remoteListing[i], listing[i]);
    const auto styles = std::find_if(remoteListing.begin(), remoteListing.end(),
                                     [](const Statistics& element) { return element.name == u"Styles"; });
    ASSERT_NE(styles, remoteListing.end());
    // Equal listings could both lack the class, so it is checked against the value that was set.
    EXPECT_EQ(styles->fields.clsid, marked) << "the class set on the sub-storage";
}

} // namespace
