/*
 * Tests UDFile, a user dictionary kept on disk, through its COM interfaces: loading and saving,
 * changes to entries, searches, and the iterators that searches return. The fixture creates a new
 * file in a temporary folder and adds three nouns, and each test starts from that state. Entries
 * are kept in headword order, and most searches give an iterator placed somewhere in that order
 * which runs on to the end. An object has no file until Load succeeds, and it keeps that one file
 * from then on.
 */
#include "engine/enja/dictservice/UDFile.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/TaskMemory.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Noun;

class SharedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = UDFile::Create();
        // 0x1000 is STGM_CREATE: Load then makes a new file. With 0 it opens an existing one and
        // fails if there is none.
        ASSERT_EQ(file_->Load(path_.u16string().c_str(), 0x1000), S_OK);
        // The words are added out of order on purpose, so that the sorted walks in the tests
        // cannot be mistaken for the order of adding.
        for (const char16_t* word : {u"pear", u"apple", u"fig"})
            ASSERT_EQ(file_->AddEntry(test::Group(Noun(word)).Get(), nullptr), S_OK);
    }

    com::ComPtr<IUDEntryBidirectionalIterator> All()
    {
        com::ComPtr<IUDEntryBidirectionalIterator> all;
        EXPECT_EQ(file_->AllEntries(all.ReleaseAndGetAddressOf()), S_OK);
        return all;
    }

    // The order of these members matters: path_ is built from folder_, and members are destroyed
    // in reverse, so file_ lets go of its file before the folder goes.
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "user.WQUEJ";
    com::ComPtr<UDFile> file_;
};

TEST_F(SharedFileTest, FreshObjectIsIdleAndHoldsNoFile)
{
    com::ComPtr<UDFile> fresh = UDFile::Create();
    EXPECT_EQ(fresh->Users(), 0);
    LONG count = -1;
    // Counting the entries works without a file and gives 0, while the calls below, which need a
    // file, return E_FAIL.
    EXPECT_EQ(fresh->get_NumberOfEntries(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fresh->IsDirty(), E_FAIL);
    com::ComPtr<IUDEntryBidirectionalIterator> none;
    EXPECT_EQ(fresh->AllEntries(none.ReleaseAndGetAddressOf()), E_FAIL);
    EXPECT_EQ(fresh->ReplaceEntry(test::Group(Noun(u"a")).Get(), test::Group(Noun(u"b")).Get(), nullptr), E_FAIL);
}

TEST_F(SharedFileTest, AllEntriesAndFindEntriesWalkInHeadwordOrder)
{
    com::ComPtr<IUDEntryBidirectionalIterator> found, entries;
    // An empty text comes before every headword, so the search starts at the first entry and gives
    // the same walk as AllEntries.
    ASSERT_EQ(file_->FindEntries(com::Bstr(u"").Get(), found.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(file_->get_Entries(entries.ReleaseAndGetAddressOf()), S_OK);
    const std::vector<std::u16string> ordered = {u"apple", u"fig", u"pear"};
    EXPECT_EQ(test::Headwords(All().Get()), ordered);
    EXPECT_EQ(test::Headwords(found.Get()), ordered);
    EXPECT_EQ(test::Headwords(entries.Get()), ordered);
    // No headword starts with "b". The search does not fail but starts at the first headword that
    // sorts after it, so apple is left out and the walk is fig, pear.
    ASSERT_EQ(file_->FindEntries(com::Bstr(u"b").Get(), found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(test::Headwords(found.Get()), (std::vector<std::u16string>{u"fig", u"pear"}));
}

TEST_F(SharedFileTest, ChangesReportTheirResults)
{
    LONG count = 0;
    // A headword that is already there is refused with this code, and the count stays at 3.
    EXPECT_EQ(file_->AddEntry(test::Group(Noun(u"fig")).Get(), nullptr), static_cast<HRESULT>(0x80040201));
    file_->get_NumberOfEntries(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(file_->AddEntry(test::Group(Noun(u"")).Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(file_->AddEntry(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(file_->DeleteEntry(test::Group(Noun(u"kiwi")).Get(), nullptr), E_INVALIDARG);

    com::ComPtr<IUDEntryBidirectionalIterator> at;
    ASSERT_EQ(file_->ReplaceEntry(test::Group(Noun(u"fig")).Get(), test::Group(Noun(u"date")).Get(),
                                  at.ReleaseAndGetAddressOf()),
              S_OK);
    // After a replacement the iterator stands at the new entry and not where the old one was.
    // "date" sorts between apple and pear, so the walk from there is date, pear.
    EXPECT_EQ(test::Headwords(at.Get()), (std::vector<std::u16string>{u"date", u"pear"}));
    ASSERT_EQ(file_->DeleteEntry(test::Group(Noun(u"date")).Get(), at.ReleaseAndGetAddressOf()), S_OK);
    // After a deletion the iterator stands at the entry that followed the deleted one.
    EXPECT_EQ(test::Headwords(at.Get()), (std::vector<std::u16string>{u"pear"}));
    LONG changes = 0;
    file_->get_ChangeCount(&changes);
    // Only changes that succeed are counted: three additions in SetUp, one replacement and one
    // deletion. The refused calls above add nothing.
    EXPECT_EQ(changes, 5);
}

TEST_F(SharedFileTest, IteratorPositionsAndEnds)
{
    com::ComPtr<IUDEntryBidirectionalIterator> all = All();
    LONG count = 0;
    all->get_Count(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(all->Previous(), DISP_E_BADINDEX);
    // With three entries the valid positions are 0 to 3. The last is the end: it can be set, but
    // it has no current entry and no next one.
    EXPECT_EQ(all->put_Position(3), S_OK);
    VARIANT_BOOL atEnd = VARIANT_FALSE;
    all->get_AtEnd(&atEnd);
    EXPECT_EQ(atEnd, VARIANT_TRUE);
    EXPECT_EQ(all->Next(), DISP_E_BADINDEX);
    com::ComPtr<IUDEntryGroup> entry;
    EXPECT_EQ(all->get_Current(entry.ReleaseAndGetAddressOf()), DISP_E_BADINDEX);
    EXPECT_EQ(all->put_Position(4), DISP_E_BADINDEX);
    LONG position = 0;
    all->get_Position(&position);
    // The refused move to 4 must leave the iterator where it was, at the end.
    EXPECT_EQ(position, 3);
    EXPECT_EQ(all->Previous(), S_OK);
    all->get_Current(entry.ReleaseAndGetAddressOf());
    EXPECT_EQ(test::Headword(entry.Get()), u"pear");
}

TEST_F(SharedFileTest, IteratorsCompareByPosition)
{
    com::ComPtr<IUDEntryBidirectionalIterator> first = All(), second = All();
    // The two iterators are separate objects from separate calls, so equality means the same place
    // in the file and not the same object.
    EXPECT_EQ(first->IsEqual(first.Get()), S_OK);
    EXPECT_EQ(first->IsEqual(second.Get()), S_OK);
    second->Next();
    EXPECT_EQ(first->IsEqual(second.Get()), S_FALSE);

    com::ComPtr<IUDEntryIterator> forward, array;
    VARIANT_BOOL longer = VARIANT_FALSE;
    ASSERT_EQ(file_->FindInitialSubstring(com::Bstr(u"fig").Get(), forward.ReleaseAndGetAddressOf(), &longer), S_OK);
    // The search text is in capitals and still finds "fig", so this lookup does not depend on
    // case.
    ASSERT_EQ(file_->LookupForTranslation(com::Bstr(u"FIG").Get(), array.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(forward->IsEqual(forward.Get()), S_OK);
    EXPECT_EQ(array->IsEqual(array.Get()), S_OK);
    // Comparing iterators of different kinds is allowed and gives S_FALSE, not an error.
    EXPECT_EQ(forward->IsEqual(first.Get()), S_FALSE);
    EXPECT_EQ(array->IsEqual(forward.Get()), S_FALSE);
    LONG count = 0;
    // This kind of iterator cannot say how many entries it has, so callers must walk it to the
    // end.
    EXPECT_EQ(forward->get_Count(&count), E_NOTIMPL);
    EXPECT_EQ(test::Headwords(forward.Get()), (std::vector<std::u16string>{u"fig"}));
    EXPECT_EQ(test::Headwords(array.Get()), (std::vector<std::u16string>{u"fig"}));
    LONG position = 0;
    EXPECT_EQ(array->get_Position(&position), DISP_E_BADINDEX);
}

TEST_F(SharedFileTest, InflectedFormsFromTheText)
{
    com::ComPtr<IUDEntryBidirectionalIterator> forms;
    VARIANT_BOOL longer = VARIANT_TRUE;
    ASSERT_EQ(file_->FindInflectedForm(com::Bstr(u"fi").Get(), forms.ReleaseAndGetAddressOf(), &longer), S_OK);
    EXPECT_EQ(longer, VARIANT_TRUE);
    // "fi" is no headword itself, so the walk starts at fig, the first one from there on. It is
    // not limited to words that begin with the text, as pear shows.
    EXPECT_EQ(test::Headwords(forms.Get()), (std::vector<std::u16string>{u"fig", u"pear"}));
}

TEST_F(SharedFileTest, PersistFile)
{
    // An object is tied to one file for life: a second Load is refused even for the same path.
    EXPECT_EQ(file_->Load(path_.u16string().c_str(), 0), CO_E_ALREADYINITIALIZED);
    // Saving under another name is not supported. A null name means the current file.
    EXPECT_EQ(file_->Save(u"other", TRUE), E_NOTIMPL);
    EXPECT_EQ(file_->Save(nullptr, TRUE), S_OK);
    EXPECT_EQ(file_->IsDirty(), S_FALSE);
    LPOLESTR name = nullptr;
    ASSERT_EQ(file_->GetCurFile(&name), S_OK);
    EXPECT_EQ(std::u16string(name), path_.u16string());
    // GetCurFile allocates the name with the COM task allocator and leaves it to the caller to
    // free.
    CoTaskMemFree(name);
    CLSID classId{};
    file_->GetClassID(&classId);
    EXPECT_EQ(classId, CLSID_UDFile);

    com::ComPtr<UDFile> missing = UDFile::Create();
    EXPECT_EQ(missing->Load((folder_ / "none.WQUEJ").u16string().c_str(), 0), STG_E_FILENOTFOUND);
    // A path that names a folder gives the same error as a file that does not exist.
    EXPECT_EQ(missing->Load(folder_.Path().u16string().c_str(), 0), STG_E_FILENOTFOUND);
    // Creating never overwrites: with STGM_CREATE an existing file is an error and keeps its
    // contents.
    EXPECT_EQ(missing->Load(path_.u16string().c_str(), 0x1000), STG_E_FILEALREADYEXISTS);
    // After three failed loads the object still has no file, so there is no name to give.
    EXPECT_EQ(missing->GetCurFile(&name), E_FAIL);
}

TEST_F(SharedFileTest, LateBoundCallsFail)
{
    UINT count = 1;
    EXPECT_EQ(file_->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"AddEntry")};
    DISPID id = 0;
    // AddEntry is a real method, but its name is not known to late-bound callers. They must use
    // the interface directly, as the absence of type information above also tells them.
    EXPECT_EQ(static_cast<IUDFile*>(file_.Get())->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(static_cast<IUDFile*>(file_.Get())->Invoke(1, IID_NULL, 0, 0, nullptr, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(SharedFileTest, ReadOnlyFileRefusesEveryChange)
{
    // The writable object has to let go of the file before it is made read-only. Save is not
    // called here, yet the count of 3 at the end shows that the added entries had reached the
    // disk.
    file_.Reset();
    test::ReadOnlyFile readOnlyFile(path_);
    // Some accounts, such as root on Unix, can write to a file whatever its permission bits say.
    // The test would then prove nothing, so it is skipped.
    if (!readOnlyFile.Effective())
        GTEST_SKIP() << "the file cannot be made read-only here";
    com::ComPtr<UDFile> readOnly = UDFile::Create();
    // Loading a read-only file succeeds, and only changes are refused. Callers can learn this
    // beforehand from get_Modifiable.
    ASSERT_EQ(readOnly->Load(path_.u16string().c_str(), 0), S_OK);
    LONG modifiable = 1;
    readOnly->get_Modifiable(&modifiable);
    EXPECT_EQ(modifiable, 0);
    auto fig = test::Group(Noun(u"fig"));
    EXPECT_EQ(readOnly->AddEntry(test::Group(Noun(u"kiwi")).Get(), nullptr), E_ACCESSDENIED);
    // "fig" is in the file, so the refusal comes from the missing write access and not from an
    // entry that cannot be found.
    EXPECT_EQ(readOnly->DeleteEntry(fig.Get(), nullptr), E_ACCESSDENIED);
    EXPECT_EQ(readOnly->ReplaceEntry(fig.Get(), test::Group(Noun(u"kiwi")).Get(), nullptr), E_ACCESSDENIED);
    LONG count = 0;
    readOnly->get_NumberOfEntries(&count);
    EXPECT_EQ(count, 3);
}

} // namespace
} // namespace enja
