// Saving writes a new file and renames it into place: a save that fails half-way leaves
// the old file whole and no stray file beside it.
#include "platform/storage/CompoundFile.h"

#include "platform/base/test/FileSizeLimit.h"
#include "platform/base/test/TempFolder.h"
#include "platform/storage/test/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(AtomicSaveTest, ASaveThatFailsHalfWayKeepsTheOldFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder / "document.tad";
    {
        com::ComPtr<IStorage> storage = CreateFile(path, kCreateMode);
        PutStream(storage.Get(), u"SrcText", Pattern(1, 20000));
    }
    const std::string before = ReadWholeFile(path);
    {
        com::ComPtr<IStorage> storage = OpenFile(path, kUpdateMode);
        PutStream(storage.Get(), u"SrcText", Pattern(2, 2000000));
        PutStream(storage.Get(), u"TrgText", Pattern(3, 2000000));
        FileSizeLimit limit(256 * 1024);
        const HRESULT committed = storage->Commit(STGC_ONLYIFCURRENT);
        EXPECT_TRUE(FAILED(committed)) << committed;
        EXPECT_EQ(ReadWholeFile(path), before);
        // The release tries again, and fails the same way.
        storage.Reset();
    }
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(StreamBytes(OpenFile(path, kReadMode).Get(), u"SrcText"), Pattern(1, 20000));
}

} // namespace
