/*
 * Exercises the storage calls on real files in a temporary folder. Many tests build a file in an
 * inner scope, let the release of the last object save it, then reopen the file and compare names,
 * sizes and bytes. Longer scenarios are tests of their own; the shorter ones are rows of
 * kStorageCases, which StorageCaseTest runs one by one, each in a fresh folder. Error cases check
 * the exact code and often also that the out-pointer or the file is unchanged.
 */
#include "platform/storage/CompoundFile.h"

#include "platform/base/test/TempFolder.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/TaskMemory.h"
#include "platform/storage/test/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Twelve streams from empty to several megabytes: the mini stream and its boundary, and
// streams large enough that the allocation table needs extension sectors.
TEST(CompoundFileTest, TwelveStreamsOfAllSizesRoundTrip)
{
    TempFolder folder;
    // The Japanese folder name sends a path outside ASCII through both create and open.
    const std::filesystem::path path = folder / "文書" / "twelve.tad";
    std::filesystem::create_directory(path.parent_path());
    // The values 63 and 64 lie at the edge of a 64-byte mini sector, and 4095 and 4096 on either
    // side of the size at which a stream leaves the mini stream. With 512-byte sectors the three
    // largest need 15625, 5860 and 1954 sectors; these 23439 take 184 table sectors of 128
    // entries, more than the 109 the header can list.
    const std::vector<std::size_t> sizes = {0, 1, 63, 64, 100, 4095, 4096, 4097, 65536, 1000000, 3000000, 8000000};
    // Gives "StreamA" for 0 and "流れB" for 1; the final letter keeps the twelve names distinct.
    auto nameOf = [](std::size_t i) { return (i % 2 == 0 ? u"Stream" : u"流れ") + std::u16string(1, u'A' + i); };
    {
        com::ComPtr<IStorage> storage = CreateFile(path, kCreateMode);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            PutStream(storage.Get(), nameOf(i), Pattern(static_cast<int>(i), sizes[i]));
        Check(storage->Commit(STGC_ONLYIFCURRENT), "Commit");
    }
    com::ComPtr<IStorage> storage = OpenFile(path, kReadMode);
    const std::vector<Listed> listed = List(storage.Get());
    // The names are distinct, so an equal count together with finding each one below rules out
    // extra elements. The assertion stops the test early if the count is off.
    ASSERT_EQ(listed.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(i);
        // Searched for rather than compared by index, since the listing follows name order and not
        // the order of creation.
        EXPECT_NE(std::find(listed.begin(), listed.end(), Listed{nameOf(i), STGTY_STREAM, sizes[i]}), listed.end());
        EXPECT_EQ(StreamBytes(storage.Get(), nameOf(i)), Pattern(static_cast<int>(i), sizes[i]));
    }
}

TEST(CompoundFileTest, ElementsAreListedInNameOrderWithTheirSizes)
{
    // The names have 2, 3, 4 and 5 characters, so length alone settles the order here. A plain
    // alphabetical listing would put "alpha" second, not last.
    TempFolder folder;
    com::ComPtr<IStorage> storage = CreateFile(folder / "order.cfb", kCreateMode);
    PutStream(storage.Get(), u"Beta", Pattern(1, 10));
    PutStream(storage.Get(), u"ab", Pattern(2, 5000));
    MakeStorage(storage.Get(), u"Zed");
    PutStream(storage.Get(), u"alpha", {});
    // Shorter names first, then by upper-case form.
    EXPECT_EQ(List(storage.Get()), (std::vector<Listed>{{u"ab", STGTY_STREAM, 5000},
                                                        {u"Zed", STGTY_STORAGE, 0},
                                                        {u"Beta", STGTY_STREAM, 10},
                                                        {u"alpha", STGTY_STREAM, 0}}));
}

TEST(CompoundFileTest, SubStoragesAndClassesRoundTrip)
{
    TempFolder folder;
    const CLSID rootClass = {0x4811DDC2, 0xC8DA, 0x4F45, {0xAB, 0x39, 0xA2, 0x1B, 0x8F, 0x95, 0x44, 0xD5}};
    // The sixteen byte values all differ, so a field stored in the wrong byte order or place would
    // not compare equal.
    const CLSID subClass = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    {
        com::ComPtr<IStorage> storage = CreateFile(folder / "tree.cfb", kCreateMode);
        Check(storage->SetClass(rootClass), "SetClass");
        com::ComPtr<IStorage> sub = MakeStorage(storage.Get(), u"設定");
        Check(sub->SetClass(subClass), "SetClass");
        PutStream(sub.Get(), u"CONTENTS", Pattern(3, 300));
        // The temporary Inner storage lives until the end of this statement, long enough for the
        // stream to be written into it.
        PutStream(MakeStorage(sub.Get(), u"Inner").Get(), u"Leaf", Pattern(4, 9000));
        MakeStorage(storage.Get(), u"Empty");
    }
    com::ComPtr<IStorage> storage = OpenFile(folder / "tree.cfb", kReadMode);
    STATSTG statistics{};
    Check(storage->Stat(&statistics, STATFLAG_NONAME), "Stat");
    EXPECT_EQ(statistics.clsid, rootClass);
    // With STATFLAG_NONAME no name is allocated, so there is nothing to free after this first
    // Stat.
    EXPECT_EQ(statistics.pwcsName, nullptr);
    com::ComPtr<IStorage> sub = OpenSubStorage(storage.Get(), u"設定", kReadMode);
    Check(sub->Stat(&statistics, STATFLAG_DEFAULT), "Stat");
    EXPECT_EQ(statistics.clsid, subClass);
    EXPECT_EQ(std::u16string(statistics.pwcsName), u"設定");
    EXPECT_EQ(statistics.type, STGTY_STORAGE);
    // The name returned by Stat belongs to the caller and has to be freed with CoTaskMemFree.
    CoTaskMemFree(statistics.pwcsName);
    // Stored as "CONTENTS" and asked for in lower case, so the match without regard to case is
    // shown to hold after a reload too.
    EXPECT_EQ(StreamBytes(sub.Get(), u"contents"), Pattern(3, 300));
    EXPECT_EQ(StreamBytes(OpenSubStorage(sub.Get(), u"Inner", kReadMode).Get(), u"Leaf"), Pattern(4, 9000));
    // A storage without children must come back as a storage that can be opened, not vanish from
    // the file.
    EXPECT_TRUE(List(OpenSubStorage(storage.Get(), u"Empty", kReadMode).Get()).empty());
}

TEST(CompoundFileTest, StreamStatCloneAndSize)
{
    TempFolder folder;
    com::ComPtr<IStorage> storage = CreateFile(folder / "stat.cfb", kCreateMode);
    com::ComPtr<IStream> stream;
    Check(storage->CreateStream(u"CONTENTS", kCreateMode, 0, 0, stream.ReleaseAndGetAddressOf()), "CreateStream");
    const Bytes bytes = Pattern(1, 1000);
    Check(stream->Write(bytes.data(), 1000, nullptr), "Write");
    LARGE_INTEGER move{};
    move.QuadPart = 400;
    Check(stream->Seek(move, STREAM_SEEK_SET, nullptr), "Seek");
    com::ComPtr<IStream> clone;
    Check(stream->Clone(clone.ReleaseAndGetAddressOf()), "Clone");
    // The clone was made at position 400, so the rest it reads is the last 600 of the 1000 bytes.
    EXPECT_EQ(ReadRest(clone.Get()), Bytes(bytes.begin() + 400, bytes.end()));

    ULARGE_INTEGER size{};
    size.QuadPart = 10;
    // Cuts the stream from 1000 bytes to 10 while the object's own position stays at 400, past the
    // new end.
    Check(stream->SetSize(size), "SetSize");
    STATSTG statistics{};
    Check(stream->Stat(&statistics, STATFLAG_DEFAULT), "Stat");
    EXPECT_EQ(std::u16string(statistics.pwcsName), u"CONTENTS");
    EXPECT_EQ(statistics.cbSize.QuadPart, 10u);
    EXPECT_EQ(statistics.type, STGTY_STREAM);
    // The mode reported is the one this object was created with.
    EXPECT_EQ(statistics.grfMode, kCreateMode);
    CoTaskMemFree(statistics.pwcsName);

    // Writing past the end fills the gap with zeros.
    move.QuadPart = 20;
    Check(stream->Seek(move, STREAM_SEEK_SET, nullptr), "Seek");
    Check(stream->Write(bytes.data(), 2, nullptr), "Write");
    // The expected 22 bytes are the 10 that survived SetSize, 10 zeros for the gap from 10 to 19,
    // and the 2 just written at 20.
    Bytes expected(bytes.begin(), bytes.begin() + 10);
    expected.resize(20);
    expected.insert(expected.end(), bytes.begin(), bytes.begin() + 2);
    // Opens the stream a second time by name while the first object is still held; both work on
    // the same element, so the write is visible before any Commit.
    EXPECT_EQ(StreamBytes(storage.Get(), u"CONTENTS"), expected);
}

TEST(CompoundFileTest, OpeningAMissingFileFails)
{
    TempFolder folder;
    com::ComPtr<IStorage> storage;
    // A missing file in an existing folder and a missing folder are told apart: the first gives
    // STG_E_FILENOTFOUND, the second, in the create call below, STG_E_PATHNOTFOUND.
    EXPECT_EQ(StgOpenStorage(Wide(folder / "none.cfb").c_str(), nullptr, kReadMode, nullptr, 0,
                             storage.ReleaseAndGetAddressOf()),
              STG_E_FILENOTFOUND);
    EXPECT_EQ(storage, nullptr);
    EXPECT_EQ(StgCreateDocfile(Wide(folder / "no folder" / "new.cfb").c_str(), kCreateMode, 0,
                               storage.ReleaseAndGetAddressOf()),
              STG_E_PATHNOTFOUND);
}

// One scenario of the table below: it gets a fresh folder.
struct StorageCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // Gets nothing but the folder, so a case cannot lean on what another one left behind.
    std::function<void(const TempFolder&)> run;
};

// Replaces a file that already exists, as kCreateMode includes the create flag. There is no
// Commit: the file is saved when storage is released on return, so callers can reopen it at once.
void WriteFileWith(const std::filesystem::path& path, const std::vector<std::pair<std::u16string, Bytes>>& streams)
{
    com::ComPtr<IStorage> storage = CreateFile(path, kCreateMode);
    for (const auto& [name, bytes] : streams)
        PutStream(storage.Get(), name, bytes);
}

const StorageCase kStorageCases[] = {
    {"CreateWithoutTheCreateFlagOverAnExistingFileFails",
     [](const TempFolder& folder) {
         WriteFileWith(folder / "a.cfb", {{u"Old", Pattern(1, 50)}});
         com::ComPtr<IStorage> storage;
         // Uses kUpdateMode because it lacks the create flag; the checks below show that the
         // refusal hands out no storage and leaves the old stream readable.
         EXPECT_EQ(StgCreateDocfile(Wide(folder / "a.cfb").c_str(), kUpdateMode, 0, storage.ReleaseAndGetAddressOf()),
                   STG_E_FILEALREADYEXISTS);
         EXPECT_EQ(storage, nullptr);
         EXPECT_EQ(StreamBytes(OpenFile(folder / "a.cfb", kReadMode).Get(), u"Old"), Pattern(1, 50));
     }},
    {"CreateWithTheCreateFlagReplacesTheFile",
     [](const TempFolder& folder) {
         WriteFileWith(folder / "a.cfb", {{u"Old", Pattern(1, 50)}});
         WriteFileWith(folder / "a.cfb", {{u"New", Pattern(2, 60)}});
         // The list holds "New" alone: replacing the file starts from an empty tree and does not
         // merge with the old one.
         EXPECT_EQ(List(OpenFile(folder / "a.cfb", kReadMode).Get()), (std::vector<Listed>{{u"New", STGTY_STREAM, 60}}));
     }},
    {"ReadWriteReopenKeepsTheStreamsItDoesNotTouch",
     [](const TempFolder& folder) {
         {
             com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
             PutStream(storage.Get(), u"Small", Pattern(1, 70));
             PutStream(storage.Get(), u"Large", Pattern(2, 70000));
             PutStream(MakeStorage(storage.Get(), u"Sub").Get(), u"Inner", Pattern(3, 5));
         }
         {
             // Only "Small" and "Added" are written in this second session. "Large" and the stream
             // inside "Sub" have to survive the save from what was loaded, one by its size outside
             // the mini stream and one nested.
             com::ComPtr<IStorage> storage = OpenFile(folder / "a.cfb", kUpdateMode);
             PutStream(storage.Get(), u"Small", Pattern(4, 10));
             PutStream(storage.Get(), u"Added", Pattern(5, 20));
         }
         com::ComPtr<IStorage> storage = OpenFile(folder / "a.cfb", kReadMode);
         EXPECT_EQ(StreamBytes(storage.Get(), u"Small"), Pattern(4, 10));
         EXPECT_EQ(StreamBytes(storage.Get(), u"Added"), Pattern(5, 20));
         EXPECT_EQ(StreamBytes(storage.Get(), u"Large"), Pattern(2, 70000));
         EXPECT_EQ(StreamBytes(OpenSubStorage(storage.Get(), u"Sub", kReadMode).Get(), u"Inner"), Pattern(3, 5));
     }},
    {"AStreamCreatedTwiceInOneSessionIsReplaced",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         com::ComPtr<IStream> first;
         Check(storage->CreateStream(u"S", kCreateMode, 0, 0, first.ReleaseAndGetAddressOf()), "CreateStream");
         const Bytes longer = Pattern(1, 5000);
         Check(first->Write(longer.data(), 5000, nullptr), "Write");
         com::ComPtr<IStream> again;
         // Without the create flag MakeRoomFor refuses the taken name, and the out-pointer stays
         // null.
         EXPECT_EQ(storage->CreateStream(u"S", kUpdateMode, 0, 0, again.ReleaseAndGetAddressOf()), STG_E_FILEALREADYEXISTS);
         EXPECT_EQ(again, nullptr);
         PutStream(storage.Get(), u"S", Pattern(2, 3));
         // The object first still holds the element that PutStream has replaced. Its write must
         // fail rather than succeed unseen or reach the new "S".
         EXPECT_EQ(first->Write(longer.data(), 1, nullptr), STG_E_REVERTED);
         // Both objects share the file, so both have to go before the save on release happens and
         // the file can be reopened for the check.
         first.Reset();
         storage.Reset();
         EXPECT_EQ(StreamBytes(OpenFile(folder / "a.cfb", kReadMode).Get(), u"S"), Pattern(2, 3));
     }},
    {"OpeningAMissingStreamIsFileNotFound",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         MakeStorage(storage.Get(), u"Folder");
         com::ComPtr<IStream> stream;
         EXPECT_EQ(storage->OpenStream(u"Missing", nullptr, kReadMode, 0, stream.ReleaseAndGetAddressOf()),
                   STG_E_FILENOTFOUND);
         // "Folder" exists but is a storage, which OpenStream reports just like a missing name.
         EXPECT_EQ(storage->OpenStream(u"Folder", nullptr, kReadMode, 0, stream.ReleaseAndGetAddressOf()),
                   STG_E_FILENOTFOUND);
         EXPECT_EQ(stream, nullptr);
     }},
    {"SeekFromTheEnd",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         PutStream(storage.Get(), u"S", Pattern(1, 100));
         com::ComPtr<IStream> stream;
         Check(storage->OpenStream(u"S", nullptr, kReadMode, 0, stream.ReleaseAndGetAddressOf()), "OpenStream");
         LARGE_INTEGER move{};
         // 100 bytes less 10 gives position 90, leaving the last 10 to read. The later -101 would
         // land at -1 and is refused.
         move.QuadPart = -10;
         ULARGE_INTEGER position{};
         Check(stream->Seek(move, STREAM_SEEK_END, &position), "Seek");
         EXPECT_EQ(position.QuadPart, 90u);
         const Bytes all = Pattern(1, 100);
         EXPECT_EQ(ReadRest(stream.Get()), Bytes(all.begin() + 90, all.end()));
         move.QuadPart = -101;
         EXPECT_EQ(stream->Seek(move, STREAM_SEEK_END, &position), STG_E_INVALIDFUNCTION);
     }},
    {"AShortReadReportsTheBytesItMoved",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         PutStream(storage.Get(), u"S", Pattern(1, 100));
         com::ComPtr<IStream> stream;
         Check(storage->OpenStream(u"S", nullptr, kReadMode, 0, stream.ReleaseAndGetAddressOf()), "OpenStream");
         LARGE_INTEGER move{};
         move.QuadPart = 90;
         Check(stream->Seek(move, STREAM_SEEK_SET, nullptr), "Seek");
         BYTE buffer[50] = {};
         // Preset to a value no read here can give, so the check fails if Read leaves the count
         // untouched.
         ULONG read = 99;
         // From 90 only 10 of the 50 bytes asked for are left. A short read is still S_OK, and so
         // is the next one with 0 bytes; callers must look at the count to notice the end.
         EXPECT_EQ(stream->Read(buffer, 50, &read), S_OK);
         EXPECT_EQ(read, 10u);
         const Bytes all = Pattern(1, 100);
         EXPECT_EQ(Bytes(buffer, buffer + 10), Bytes(all.begin() + 90, all.end()));
         EXPECT_EQ(stream->Read(buffer, 50, &read), S_OK);
         EXPECT_EQ(read, 0u);
     }},
    {"ReleaseWithoutCommitKeepsWhatWasWritten",
     [](const TempFolder& folder) {
         {
             com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
             com::ComPtr<IStream> stream;
             Check(storage->CreateStream(u"S", kCreateMode, 0, 0, stream.ReleaseAndGetAddressOf()), "CreateStream");
             // Drops the only storage object while the stream still holds its share of the file.
             storage.Reset();
             // The stream outlives its storage; the file is saved when it goes too.
             const Bytes bytes = Pattern(1, 7000);
             Check(stream->Write(bytes.data(), 7000, nullptr), "Write");
         }
         EXPECT_EQ(StreamBytes(OpenFile(folder / "a.cfb", kReadMode).Get(), u"S"), Pattern(1, 7000));
     }},
    {"TransactedChangesNeedCommit",
     [](const TempFolder& folder) {
         WriteFileWith(folder / "a.cfb", {{u"Old", Pattern(1, 50)}});
         {
             // This session ends without a Commit, so in transacted mode the release must not save
             // "Dropped".
             com::ComPtr<IStorage> storage = OpenFile(folder / "a.cfb", kUpdateMode | STGM_TRANSACTED);
             PutStream(storage.Get(), u"Dropped", Pattern(2, 10));
         }
         {
             com::ComPtr<IStorage> storage = OpenFile(folder / "a.cfb", kUpdateMode | STGM_TRANSACTED);
             PutStream(storage.Get(), u"Kept", Pattern(3, 10));
             Check(storage->Commit(STGC_DEFAULT), "Commit");
             // Added after the Commit, so Revert has to take it out again while "Kept" stays.
             PutStream(storage.Get(), u"Reverted", Pattern(4, 10));
             com::ComPtr<IStream> open;
             Check(storage->OpenStream(u"Kept", nullptr, kReadMode, 0, open.ReleaseAndGetAddressOf()), "OpenStream");
             Check(storage->Revert(), "Revert");
             BYTE byte = 0;
             // "Kept" is committed and still in the file, yet the stream opened before Revert is
             // cut off; it has to be opened again.
             EXPECT_EQ(open->Read(&byte, 1, nullptr), STG_E_REVERTED);
         }
         EXPECT_EQ(List(OpenFile(folder / "a.cfb", kReadMode).Get()),
                   (std::vector<Listed>{{u"Old", STGTY_STREAM, 50}, {u"Kept", STGTY_STREAM, 10}}));
     }},
    {"CommitOnlyIfCurrentRefusesAFileReplacedMeanwhile",
     [](const TempFolder& folder) {
         WriteFileWith(folder / "a.cfb", {{u"Old", Pattern(1, 50)}});
         com::ComPtr<IStorage> storage = OpenFile(folder / "a.cfb", kUpdateMode);
         PutStream(storage.Get(), u"Mine", Pattern(2, 10));
         // Replaces the file on disk while storage is still open with its own tree in memory.
         WriteFileWith(folder / "a.cfb", {{u"Theirs", Pattern(3, 10)}});
         // STGC_ONLYIFCURRENT notices that the file is no longer the one that was opened, and the
         // next check shows that nothing was overwritten.
         EXPECT_EQ(storage->Commit(STGC_ONLYIFCURRENT), STG_E_NOTCURRENT);
         EXPECT_EQ(List(OpenFile(folder / "a.cfb", kReadMode).Get()), (std::vector<Listed>{{u"Theirs", STGTY_STREAM, 10}}));
         // STGC_DEFAULT skips that comparison and writes this storage's whole tree, so "Theirs" is
         // gone afterwards instead of being merged.
         EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
         EXPECT_EQ(List(OpenFile(folder / "a.cfb", kReadMode).Get()),
                   (std::vector<Listed>{{u"Old", STGTY_STREAM, 50}, {u"Mine", STGTY_STREAM, 10}}));
     }},
    {"CommitSavesWhileTheStorageStaysOpen",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         PutStream(storage.Get(), u"S", Pattern(1, 10));
         // The file exists and can be opened right after creation, but "S" is not in it until
         // Commit.
         EXPECT_TRUE(List(OpenFile(folder / "a.cfb", kReadMode).Get()).empty());
         Check(storage->Commit(STGC_ONLYIFCURRENT), "Commit");
         EXPECT_EQ(StreamBytes(OpenFile(folder / "a.cfb", kReadMode).Get(), u"S"), Pattern(1, 10));
         PutStream(storage.Get(), u"T", Pattern(2, 10));
         // The earlier Commit changed the file on disk itself; the storage must take its own save
         // as current and not answer STG_E_NOTCURRENT.
         EXPECT_EQ(storage->Commit(STGC_ONLYIFCURRENT), S_OK);
     }},
    {"AReadOnlyStorageRefusesChanges",
     [](const TempFolder& folder) {
         WriteFileWith(folder / "a.cfb", {{u"S", Pattern(1, 50)}});
         com::ComPtr<IStorage> storage = OpenFile(folder / "a.cfb", kReadMode);
         com::ComPtr<IStream> stream;
         EXPECT_EQ(storage->CreateStream(u"T", kCreateMode, 0, 0, stream.ReleaseAndGetAddressOf()), STG_E_ACCESSDENIED);
         // The stream exists, but the storage is read-only and cannot pass on a right to write.
         // Opening the same stream for reading works below.
         EXPECT_EQ(storage->OpenStream(u"S", nullptr, kUpdateMode, 0, stream.ReleaseAndGetAddressOf()), STG_E_ACCESSDENIED);
         EXPECT_EQ(storage->DestroyElement(u"S"), STG_E_ACCESSDENIED);
         Check(storage->OpenStream(u"S", nullptr, kReadMode, 0, stream.ReleaseAndGetAddressOf()), "OpenStream");
         // Starts at 7 to show that Write clears the count even when the access check refuses the
         // call.
         ULONG written = 7;
         EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
         EXPECT_EQ(written, 0u);
     }},
    {"AWriteOnlyStreamRefusesReads",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         com::ComPtr<IStream> stream;
         // Spelled out with STGM_WRITE, as this case needs a stream that can be written but not
         // read.
         Check(storage->CreateStream(u"S", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     stream.ReleaseAndGetAddressOf()),
               "CreateStream");
         BYTE byte = 0;
         ULONG read = 7;
         EXPECT_EQ(stream->Read(&byte, 1, &read), STG_E_ACCESSDENIED);
         EXPECT_EQ(read, 0u);
     }},
    {"NamesAreMatchedWithoutRegardToCase",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         PutStream(storage.Get(), u"CONTENTS", Pattern(1, 5));
         EXPECT_EQ(StreamBytes(storage.Get(), u"Contents"), Pattern(1, 5));
         com::ComPtr<IStream> stream;
         // The clash is found although only the case of the letters differs, so one storage cannot
         // hold both spellings.
         EXPECT_EQ(storage->CreateStream(u"contents", kUpdateMode, 0, 0, stream.ReleaseAndGetAddressOf()),
                   STG_E_FILEALREADYEXISTS);
     }},
    {"InvalidNamesAreRefused",
     [](const TempFolder& folder) {
         com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
         com::ComPtr<IStream> stream;
         // Covers the empty name, the four forbidden characters and a name of 32 characters. The
         // create flag is set, so a refusal cannot come from a name already taken.
         for (const char16_t* name : {u"", u"a/b", u"a\\b", u"a:b", u"a!b", u"0123456789012345678901234567890X"})
             EXPECT_EQ(storage->CreateStream(name, kCreateMode, 0, 0, stream.ReleaseAndGetAddressOf()), STG_E_INVALIDNAME);
         // The same digits without the X make 31 characters, the longest name accepted.
         EXPECT_EQ(storage->CreateStream(u"0123456789012345678901234567890", kCreateMode, 0, 0,
                                         stream.ReleaseAndGetAddressOf()),
                   S_OK);
     }},
    {"DestroyAndRenameElements",
     [](const TempFolder& folder) {
         {
             com::ComPtr<IStorage> storage = CreateFile(folder / "a.cfb", kCreateMode);
             PutStream(storage.Get(), u"A", Pattern(1, 5));
             PutStream(storage.Get(), u"B", Pattern(2, 5));
             PutStream(storage.Get(), u"C", Pattern(3, 5));
             EXPECT_EQ(storage->DestroyElement(u"A"), S_OK);
             // The second attempt shows that the first one took effect in memory at once, without
             // a Commit.
             EXPECT_EQ(storage->DestroyElement(u"A"), STG_E_FILENOTFOUND);
             // The refused rename must leave "B" in place, as the next line renames it.
             EXPECT_EQ(storage->RenameElement(u"B", u"C"), STG_E_FILEALREADYEXISTS);
             EXPECT_EQ(storage->RenameElement(u"B", u"Renamed"), S_OK);
         }
         // "C" comes first because shorter names are listed first; the five bytes of "B" are now
         // under "Renamed".
         EXPECT_EQ(List(OpenFile(folder / "a.cfb", kReadMode).Get()),
                   (std::vector<Listed>{{u"C", STGTY_STREAM, 5}, {u"Renamed", STGTY_STREAM, 5}}));
     }},
};

// GoogleTest finds this overload through the namespace of StorageCase and prints the name in
// failure messages instead of the object's raw bytes.
void PrintTo(const StorageCase& storageCase, std::ostream* out)
{
    *out << storageCase.name;
}

// Needs no members of its own; the base class supplies GetParam, and the folder is made in the
// test body.
class StorageCaseTest : public ::testing::TestWithParam<StorageCase> {};

TEST_P(StorageCaseTest, Behaves)
{
    TempFolder folder;
    GetParam().run(folder);
}

// The last argument names each instance after its row, so one case can be picked with a test
// filter instead of by its index.
INSTANTIATE_TEST_SUITE_P(Cases, StorageCaseTest, ::testing::ValuesIn(kStorageCases),
                         [](const ::testing::TestParamInfo<StorageCase>& info) { return info.param.name; });

} // namespace
