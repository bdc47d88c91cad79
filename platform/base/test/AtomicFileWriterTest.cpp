#include "platform/base/AtomicFileWriter.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

namespace {

std::size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

TEST(WriteFileAtomically, CreatesAndReplacesTheFile)
{
    TempFolder folder;
    const auto path = folder / "doc.txt";
    base::WriteFileAtomically(path, "first");
    EXPECT_EQ(ReadWholeFile(path), "first");
    base::WriteFileAtomically(path, "second, longer");
    EXPECT_EQ(ReadWholeFile(path), "second, longer");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file is left behind";
}

TEST(WriteFileAtomically, FailureHalfWayLeavesTheEarlierContents)
{
    TempFolder folder;
    const auto path = folder / "doc.txt";
    base::WriteFileAtomically(path, "saved before");
    EXPECT_THROW(base::WriteFileAtomically(path,
                                           [](base::File& file) {
                                               file.Write("half of the new", 15);
                                               throw std::runtime_error("disk full");
                                           }),
                 std::runtime_error);
    EXPECT_EQ(ReadWholeFile(path), "saved before");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheFileItReplaces)
{
    TempFolder folder;
    const auto path = folder / "private";
    base::WriteFileAtomically(path, "a");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    base::WriteFileAtomically(path, "b");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteFileAtomically, MissingFolderIsReported)
{
    TempFolder folder;
    EXPECT_THROW(base::WriteFileAtomically(folder / "no" / "such" / "file", "x"), base::FileError);
}
