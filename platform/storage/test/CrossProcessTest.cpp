// A compound file's storage handed to objects in other processes, as clients hand their
// style files to the engine's preference objects: one object saves "CONTENTS" into it
// through IPersistStorage, an object in a further process loads it back.
#include "platform/storage/CompoundFile.h"

#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/ServerRegistration.h"
#include "platform/storage/test/PersistProbeInterfaces.h"
#include "platform/storage/test/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

namespace {

class CrossProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SUITE_REGISTRY_DIR", registry_.Path().c_str(), 1);
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        com::RegisterInterfaceDescriptions(PersistProbeLib::Library);
        Register(PersistProbeLib::CLSID_PersistProbe, PROBE_SERVER_PATH);
        Register(PersistProbeLib::CLSID_PersistProbeLoader, PROBE_LOADER_PATH);
    }
    void TearDown() override
    {
        CoUninitialize();
        ::unsetenv("SUITE_REGISTRY_DIR");
    }

    static void Register(REFCLSID clsid, const std::string& path)
    {
        const com::ClassRegistration registration{clsid, {}, {}, u"probe", u"LocalServer32", path, {}, {}};
        ASSERT_EQ(com::RegisterClass(registration), S_OK);
    }

    // A probe in the local server of `clsid`, with the id of the process it runs in.
    static com::ComPtr<IPersistProbe> Start(REFCLSID clsid, LONG& pid)
    {
        com::ComPtr<IPersistProbe> probe;
        Check(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IPersistProbe, probe.ReleaseAndGetVoidAddress()),
              "CoCreateInstance");
        Check(probe->ProcessId(&pid), "ProcessId");
        return probe;
    }

    static com::ComPtr<IPersistStorage> PersistOf(const com::ComPtr<IPersistProbe>& probe)
    {
        com::ComPtr<IPersistStorage> persist;
        Check(probe.As(&persist), "QueryInterface(IPersistStorage)");
        return persist;
    }

    TempFolder registry_;
    TempFolder files_;
};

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
        com::ComPtr<IStorage> storage = CreateFile(path, kCreateMode);
        com::ComPtr<IPersistStorage> persist = PersistOf(saver);
        ASSERT_EQ(persist->Save(storage.Get(), FALSE), S_OK);
        ASSERT_EQ(persist->SaveCompleted(storage.Get()), S_OK);
        ASSERT_EQ(storage->Commit(STGC_ONLYIFCURRENT), S_OK);
    }
    saver.Reset();
    EXPECT_EQ(StreamBytes(OpenFile(path, kReadMode).Get(), u"CONTENTS"), Utf16Bytes(text));

    LONG loaderPid = 0;
    com::ComPtr<IPersistProbe> loader = Start(PersistProbeLib::CLSID_PersistProbeLoader, loaderPid);
    EXPECT_NE(loaderPid, static_cast<LONG>(::getpid()));
    EXPECT_NE(loaderPid, saverPid);
    ASSERT_EQ(PersistOf(loader)->Load(OpenFile(path, kReadMode).Get()), S_OK);
    com::Bstr loaded;
    Check(loader->GetText(loaded.ReleaseAndGetAddressOf()), "GetText");
    EXPECT_EQ(loaded.String(), text);
}

TEST_F(CrossProcessTest, AMissingStreamIsReportedToTheOtherProcess)
{
    const std::filesystem::path path = files_ / "empty.cfb";
    CreateFile(path, kCreateMode);
    LONG pid = 0;
    com::ComPtr<IPersistProbe> loader = Start(PersistProbeLib::CLSID_PersistProbeLoader, pid);
    EXPECT_EQ(PersistOf(loader)->Load(OpenFile(path, kReadMode).Get()), STG_E_FILENOTFOUND);
}

} // namespace
