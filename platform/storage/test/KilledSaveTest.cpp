// A process killed at any point while it saves a compound file leaves the file of a
// committed save whole, with every stream that was committed, and the next save leaves no
// other file beside it.
#include "platform/storage/CompoundFile.h"

#include "platform/base/test/SaveLoopProcess.h"
#include "platform/base/test/TempFolder.h"
#include "platform/storage/test/SaveLoop.h"
#include "platform/storage/test/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The number of the last save in the file, checking that the file holds just what saves
// 0 to that one put there.
int LastSaveIn(const std::filesystem::path& path)
{
    const com::ComPtr<IStorage> storage = OpenFile(path, kReadMode);
    std::vector<std::u16string> names;
    for (const Listed& listed : List(storage.Get()))
        names.push_back(listed.name);
    const int last = static_cast<int>(names.size()) - 2;
    std::vector<std::u16string> expected{std::u16string(kBulkName)};
    for (int n = 0; n <= last; ++n)
        expected.push_back(ItemName(n));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(names == expected) << names.size() << " elements";
    for (int n = 0; n <= last; ++n)
        EXPECT_TRUE(StreamBytes(storage.Get(), ItemName(n)) == Pattern(n, kItemSize)) << "Item" << n;
    EXPECT_TRUE(StreamBytes(storage.Get(), kBulkName) == Pattern(last, kBulkSize)) << "Bulk of save " << last;
    return last;
}

TEST(KilledSaveTest, AProcessKilledAnywhereInASaveLeavesTheFileWholeAndNothingBeside)
{
    TempFolder folder;
    const auto path = folder / "document.tad";
    const int next = KillSaveLoopRepeatedly(SAVE_LOOP_PATH, path, 10, LastSaveIn);
    {
        const com::ComPtr<IStorage> storage = OpenFile(path, kUpdateMode);
        PutStream(storage.Get(), ItemName(next), Pattern(next, kItemSize));
        PutStream(storage.Get(), kBulkName, Pattern(next, kBulkSize));
        Check(storage->Commit(STGC_DEFAULT), "Commit");
    }
    EXPECT_EQ(LastSaveIn(path), next);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "files left beside the saved one";
}

} // namespace
