/*
 * Checks that base::MappedFile shows a file's bytes unchanged, hands its view over when moved, and
 * reports a missing file with the Windows code.
 */
#include "platform/base/MappedFile.h"

#include "platform/base/FileError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(MappedFile, MapsTheWholeFile)
{
    TempFolder folder;
    // Not a multiple of the usual 4096-byte page, so a size rounded to whole pages would be
    // noticed.
    std::string contents(10000, '\0');
    for (std::size_t i = 0; i < contents.size(); ++i)
        contents[i] = static_cast<char>(i * 7);
    WriteWholeFile(folder / "data", contents);

    base::MappedFile mapped(folder / "data");
    EXPECT_EQ(mapped.Size(), contents.size());
    EXPECT_EQ(mapped.Chars(), contents);

    base::MappedFile moved(std::move(mapped));
    EXPECT_EQ(moved.Chars(), contents);
    EXPECT_EQ(mapped.Size(), 0u);
}

TEST(MappedFile, EmptyFileMapsToAnEmptyView)
{
    TempFolder folder;
    WriteWholeFile(folder / "empty", "");
    // mmap refuses a length of zero, so an empty file cannot be mapped like the others.
    base::MappedFile mapped(folder / "empty");
    EXPECT_EQ(mapped.Size(), 0u);
    EXPECT_TRUE(mapped.Bytes().empty());
}

TEST(MappedFile, MissingFileThrowsFileNotFound)
{
    TempFolder folder;
    try {
        base::MappedFile mapped(folder / "missing");
        FAIL();
    } catch (const base::FileError& error) {
        EXPECT_EQ(error.Win32Code(), ERROR_FILE_NOT_FOUND);
    }
}
