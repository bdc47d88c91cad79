/*
 * Checks the table that gives all users of one dictionary file the same object. OpenSharedUDFile
 * looks a path up and opens or creates the file if nobody has it open; the last release closes it
 * and ends its entry. Most checks compare object pointers to see whether an entry is still there,
 * so how long each ComPtr lives is part of the test.
 */
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/PersistInterfaces.h"

#include <gtest/gtest.h>

#include <thread>

namespace enja {
namespace {

using test::Noun;

// The mode matters just when the file isn't open yet: kCreate then needs the file to be absent and
// kOpen needs it to exist.
constexpr LONG kCreate = 0;
constexpr LONG kOpen = 1;

HRESULT OpenResult(const std::filesystem::path& path, LONG mode)
{
    try {
        // Failures arrive as a thrown HRESULT. On success the returned object is released at once,
        // so this call leaves no file open by itself.
        OpenSharedUDFile(path, mode);
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    }
}

LONG EntryCount(const com::ComPtr<IDispatch>& file)
{
    com::ComPtr<IUDFile> entries;
    EXPECT_EQ(file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress()), S_OK);
    // The start value -1 tells a count that was never written from the 0 of an empty file.
    LONG count = -1;
    entries->get_NumberOfEntries(&count);
    return count;
}

class OpenFileTableTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, and path_ is built from folder_, so
    // folder_ must come first.
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "user.WQUEJ";
};

TEST_F(OpenFileTableTest, ModesCreateAndOpen)
{
    EXPECT_EQ(OpenResult(path_, kOpen), STG_E_FILENOTFOUND);
    EXPECT_FALSE(std::filesystem::exists(path_));
    com::ComPtr<IDispatch> created = OpenSharedUDFile(path_, kCreate);
    ASSERT_TRUE(created);
    EXPECT_EQ(OpenSharedUDFile(path_, kOpen), created) << "an open file is handed out whatever the mode";
    EXPECT_EQ(OpenSharedUDFile(path_, kCreate), created);
    // The comparisons above released their temporary references, so this is the last one. The file
    // is now closed but still on disk, which is why creating it fails.
    created.Reset();
    EXPECT_EQ(OpenResult(path_, kCreate), STG_E_FILEALREADYEXISTS) << "the last release closed the file";
    EXPECT_EQ(EntryCount(OpenSharedUDFile(path_, kOpen)), 0);
}

TEST_F(OpenFileTableTest, TwoSpellingsOfOneFileGiveOneObject)
{
    std::filesystem::create_directory(folder_ / "sub");
    // The link is made before its target exists; creating the file through path_ below gives it
    // one.
    std::filesystem::create_symlink(path_, folder_ / "link.WQUEJ");
    com::ComPtr<IDispatch> file = OpenSharedUDFile(path_, kCreate);
    EXPECT_EQ(OpenSharedUDFile(folder_ / "link.WQUEJ", kOpen), file);
    EXPECT_EQ(OpenSharedUDFile(folder_ / "." / "user.WQUEJ", kOpen), file);
    EXPECT_EQ(OpenSharedUDFile(folder_ / "sub" / ".." / "user.WQUEJ", kOpen), file);
    // The object for user.WQUEJ is still open here, so a table that folded case would wrongly hand
    // it out.
    EXPECT_EQ(OpenResult(folder_ / "USER.WQUEJ", kOpen), STG_E_FILENOTFOUND) << "letter case counts";
}

TEST_F(OpenFileTableTest, AFileClosesWhenItsLastUserLetsGo)
{
    {
        com::ComPtr<IDispatch> file = OpenSharedUDFile(path_, kCreate);
        com::ComPtr<IUDFile> entries;
        // This second interface also holds a reference; both pointers go at the end of the block,
        // and the count afterwards comes from the reopened file.
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        ASSERT_EQ(entries->AddEntry(test::Group(Noun(u"book")).Get(), nullptr), S_OK);
    }
    EXPECT_EQ(EntryCount(OpenSharedUDFile(path_, kOpen)), 1);
}

TEST_F(OpenFileTableTest, AnInterfaceTheObjectLacksLeavesTheEntry)
{
    com::ComPtr<IDispatch> file = OpenSharedUDFile(path_, kCreate);
    void* object = nullptr;
    // The file is open and its entry is found, but the object can't supply this interface; the
    // failed request must neither set the result nor drop the entry.
    EXPECT_EQ(UDFileEJROT::Table().GetOrOpen(path_.u16string(), 0, IID_ITranslationError, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(OpenSharedUDFile(path_, kOpen), file);
}

TEST_F(OpenFileTableTest, AnObjectLoadedBesideTheSharedOneLeavesItsEntry)
{
    com::ComPtr<IDispatch> shared = OpenSharedUDFile(path_, kCreate);
    {
        com::ComPtr<IUnknown> object;
        ASSERT_EQ(UDFileEJROT::Table().CreateObject(GUID{}, 23, object.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IPersistFile> beside;
        ASSERT_EQ(object->QueryInterface(IID_IPersistFile, beside.ReleaseAndGetVoidAddress()), S_OK);
        // This object loads the same path without going through the shared entry. Its release at
        // the end of the block must not remove the entry that belongs to the other object.
        ASSERT_EQ(beside->Load(path_.u16string().c_str(), 0), S_OK);
    }
    EXPECT_EQ(OpenSharedUDFile(path_, kOpen), shared);
}

TEST_F(OpenFileTableTest, TheTableObjectIsInternal)
{
    com::ComPtr<IFileROT> table = UDFileEJROT::Create();
    com::ComPtr<IUnknown> file;
    ASSERT_EQ(table->OpenFile(com::Bstr(path_.u16string()).Get(), 0x1000, file.ReleaseAndGetAddressOf()), S_OK);
    // Starting from 1 makes sure that the 0 was written by the call.
    UINT count = 1;
    table->GetTypeInfoCount(&count);
    EXPECT_EQ(count, 0u);
}

// Two threads open and let go of one file again and again: an opening never reaches an
// object that its last release is destroying (the sanitizers would see it used after it
// was freed), and every object handed out answers.
TEST_F(OpenFileTableTest, OpeningWhileTheLastUserLetsGo)
{
    // Both threads open with kOpen, which throws when the file is missing, so it is created first
    // and let go again.
    OpenSharedUDFile(path_, kCreate);
    auto openAndRelease = [&] {
        // The temporary object lives until the end of this statement, so each round can be both an
        // opening and a last release, racing with the other thread's.
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(EntryCount(OpenSharedUDFile(path_, kOpen)), 0);
    };
    std::thread other(openAndRelease);
    openAndRelease();
    other.join();
}

} // namespace
} // namespace enja
