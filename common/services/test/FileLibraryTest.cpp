/*
 * Exercises opening, creating, reading, locking and removing files, and the exceptions those calls
 * raise. A test that touches the disk makes its own TempFolder, so it does not depend on files
 * left by another. Content is read back through ReadAll on an open stream or ReadWholeFile on a
 * path. Expected failures mostly go through FailureOf, which turns a FileException into its errno
 * value for comparison with one constant.
 */
#include "common/services/FileException.h"
#include "common/services/FileFunctions.h"

#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace client;

namespace {

// Rewinds first, so the result is the whole content wherever earlier writes left the position. The
// second resize cuts the buffer to the count Read returns, so a short read leaves no trailing
// zeros.
std::string ReadAll(FileStream& stream)
{
    stream.Seek(0);
    std::string text(static_cast<std::size_t>(stream.Size()), '\0');
    text.resize(stream.Read(text.data(), text.size()));
    return text;
}

// The C-runtime error a call fails with, or 0 when it succeeds.
template <class Call>
int FailureOf(Call call)
{
    // An exception of another type escapes and fails the test. A FileException may itself carry 0,
    // so the tests compare the result with nonzero errno values.
    try {
        call();
        return 0;
    } catch (const FileException& error) {
        return error.RuntimeError();
    }
}

} // namespace

TEST(RaiseFileError, ChoosesTheExceptionByErrorNumber)
{
    struct Case {
        int error;
        bool accessDenied, tooMany, noSpace;
    };
    // The last three rows expect none of the derived kinds, and an error number of 0 must still
    // throw.
    const Case cases[] = {
        {EACCES, true, false, false}, {EMFILE, false, true, false}, {ENOSPC, false, false, true},
        {ENOENT, false, false, false}, {EIO, false, false, false}, {0, false, false, false},
    };
    for (const Case& c : cases) {
        try {
            RaiseFileError("some/file.dat", c.error);
            // Reached when the call returns normally. ADD_FAILURE does not leave the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "no exception for " << c.error;
        } catch (const FileException& error) {
            EXPECT_EQ(error.RuntimeError(), c.error);
            EXPECT_EQ(error.Path(), "some/file.dat");
            // Casting a pointer gives null for a wrong type instead of throwing, so each row
            // checks the kind it expects and the absence of the other two.
            EXPECT_EQ(dynamic_cast<const FileAccessDenied*>(&error) != nullptr, c.accessDenied) << c.error;
            EXPECT_EQ(dynamic_cast<const TooManyFilesOpened*>(&error) != nullptr, c.tooMany) << c.error;
            EXPECT_EQ(dynamic_cast<const FileNoSpaceError*>(&error) != nullptr, c.noSpace) << c.error;
        }
    }
}

TEST(RaiseFileError, CarriesTheSystemErrorCode)
{
    try {
        // The handler names the derived kind, so any other exception type escapes and fails the
        // test.
        RaiseFileError("x", ENOSPC);
    } catch (const FileNoSpaceError& error) {
        EXPECT_EQ(error.SystemError(), ERROR_DISK_FULL);
    }
}

TEST(FileException, KeepsTheWholePathAndShowsAtMost260Characters)
{
    const std::string longName(300, 'a');
    const FileException error(longName, EIO);
    EXPECT_EQ(error.Path().string().size(), 300u);
    const std::u16string shown = error.DisplayPath();
    EXPECT_EQ(shown.size(), 260u);
    // 257 characters of the name plus three dots make the 260 shown; Path() still holds all 300.
    EXPECT_EQ(shown.substr(257), u"...");
    EXPECT_EQ(FileException(std::string(260, 'b')).DisplayPath().size(), 260u);
}

TEST(FileException, KindsWithoutAnErrorNumber)
{
    EXPECT_EQ(CorruptFile("c").RuntimeError(), 0);
    EXPECT_EQ(FileFlushError("f").RuntimeError(), 0);
    // Compiles because a flush error is a kind of write error. Binding to a const reference keeps
    // the temporary alive until the test ends.
    const FileWriteError& asWrite = FileFlushError("f");
    EXPECT_EQ(asWrite.Path(), "f");
}

TEST(OpenOrCreateFile, CreatesAMissingFileEmptyAndOpensItInTheMode)
{
    TempFolder folder;
    const auto path = folder / "new.dat";
    // In the C runtime "r+b" fails on a missing file, so the function has to create the file
    // before opening it in this mode.
    FileStream stream = OpenOrCreateFile(path, "r+b", kShareDenyNone);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(stream.Size(), 0u);
    stream.Write("abc", 3);
    EXPECT_EQ(ReadAll(stream), "abc");
}

TEST(OpenOrCreateFile, OpensAnExistingFileWithoutTruncating)
{
    TempFolder folder;
    const auto path = folder / "old.dat";
    WriteWholeFile(path, "kept");
    FileStream stream = OpenOrCreateFile(path, "r+b", kShareDenyNone);
    EXPECT_EQ(ReadAll(stream), "kept");
}

TEST(OpenOrCreateFile, AFileThatCannotBeSharedKeepsItsContent)
{
    TempFolder folder;
    const auto path = folder / "busy.dat";
    WriteWholeFile(path, "precious");
    // The holder stays open and denies reading, so the second open fails with EACCES. Its content
    // is then read back to show that the failed open did not go on to create the file anew.
    FileStream holder(path, "r+b", kShareDenyRead);
    EXPECT_EQ(FailureOf([&] { OpenOrCreateFile(path, "r+b", kShareDenyNone); }), EACCES);
    EXPECT_EQ(ReadAll(holder), "precious");
}

TEST(OpenOrCreateFile, AFolderThatDoesNotExistFailsWithItsError)
{
    TempFolder folder;
    // The parent folder is missing too, so creating the file cannot succeed either.
    EXPECT_EQ(FailureOf([&] { OpenOrCreateFile(folder / "none" / "x.dat", "r+b", kShareDenyNone); }), ENOENT);
}

TEST(CreateFileExclusive, GivesNothingOverAnExistingFileAndLeavesItAlone)
{
    TempFolder folder;
    const auto path = folder / "exists.dat";
    WriteWholeFile(path, "original");
    // "w+b" would truncate an existing file, hence the check of the content after the empty
    // result.
    EXPECT_FALSE(CreateFileExclusive(path, "w+b").has_value());
    EXPECT_EQ(ReadWholeFile(path), "original");
}

TEST(CreateFileExclusive, CreatesANewFileForReadingAndWriting)
{
    TempFolder folder;
    const auto path = folder / "fresh.dat";
    // "wb" is write-only in C terms, yet the stream must be readable as well. The ASSERT stops the
    // test before an empty optional is dereferenced.
    auto stream = CreateFileExclusive(path, "wb");
    ASSERT_TRUE(stream.has_value());
    EXPECT_TRUE(stream->CanRead());
    stream->Write("xy", 2);
    EXPECT_EQ(ReadAll(*stream), "xy");
    EXPECT_EQ(FlushAndCommit(*stream), 0);
}

TEST(CreateFileExclusive, OtherFailuresThrow)
{
    TempFolder folder;
    // An existing file gives an empty optional, but a missing parent folder throws.
    EXPECT_EQ(FailureOf([&] { CreateFileExclusive(folder / "none" / "x.dat", "w+b"); }), ENOENT);
}

TEST(OpenFileWithFullPath, OpensAQuotedPath)
{
    TempFolder folder;
    const auto path = folder / "quoted name.txt";
    WriteWholeFile(path, "inside");
    FileStream stream = OpenFileWithFullPath("\"" + path.string() + "\"", "rb");
    EXPECT_EQ(stream.Path(), path);
    EXPECT_EQ(ReadAll(stream), "inside");
}

TEST(OpenFileWithFullPath, FollowsALinkAndFallsBackToALinkNamedWithLnk)
{
    TempFolder folder;
    const auto target = folder / "target.txt";
    WriteWholeFile(target, "linked");
    // "direct" is asked for by its own name and resolves to the target's path. "shortcut" does not
    // exist under that name, so the open must try it again with ".lnk" added.
    std::filesystem::create_symlink(target, folder / "direct");
    std::filesystem::create_symlink(target, folder / "shortcut.lnk");
    EXPECT_EQ(OpenFileWithFullPath(folder / "direct", "rb").Path(), target);
    FileStream viaShortcut = OpenFileWithFullPath(folder / "shortcut", "rb");
    EXPECT_EQ(ReadAll(viaShortcut), "linked");
}

TEST(OpenFileWithFullPath, WritersDenyOthersReading)
{
    TempFolder folder;
    const auto path = folder / "written.txt";
    // No share flag is passed, so the denial follows from the write mode. The writer must stay
    // open while the second open is tried.
    FileStream writer = OpenFileWithFullPath(path, "w");
    EXPECT_EQ(FailureOf([&] { FileStream(path, "rb"); }), EACCES);
}

TEST(OpenFileWithFullPath, AMissingFileFailsNamingThePathAsGiven)
{
    TempFolder folder;
    // The quotes are part of the path here, and the exception must report them too, not the
    // unquoted path.
    const std::filesystem::path given = "\"" + (folder / "missing.txt").string() + "\"";
    try {
        OpenFileWithFullPath(given, "rb");
        ADD_FAILURE() << "opened a missing file";
    } catch (const FileException& error) {
        EXPECT_EQ(error.RuntimeError(), ENOENT);
        EXPECT_EQ(error.Path(), given);
    }
}

TEST(FileStream, AppendModeWritesAtTheEnd)
{
    TempFolder folder;
    const auto path = folder / "log.txt";
    WriteWholeFile(path, "one");
    {
        // The inner scope closes the stream before the file is read back. Seek(0) must have no
        // effect on where the write lands: the result is "onetwo", not "two".
        FileStream stream(path, "a");
        stream.Seek(0);
        stream.Write("two", 3);
    }
    EXPECT_EQ(ReadWholeFile(path), "onetwo");
}

TEST(FileStream, RefusesUnknownModes)
{
    TempFolder folder;
    // The three calls have a bad first letter, a bad later letter and a bad share value. Each is a
    // caller's mistake, so it is reported as invalid_argument and not as a FileException.
    EXPECT_THROW(FileStream(folder / "x", "q"), std::invalid_argument);
    EXPECT_THROW(FileStream(folder / "x", "r+z"), std::invalid_argument);
    EXPECT_THROW(FileStream(folder / "x", "w", 0x99), std::invalid_argument);
}

TEST(FileStream, APathTheSystemRefusesFailsWithAFileException)
{
    TempFolder folder;
    const auto tooLong = folder / std::string(300, 'n');
    EXPECT_EQ(FailureOf([&] { FileStream(tooLong, "w"); }), ENAMETOOLONG);
}

TEST(RemoveFile, DeletesAFileAndReportsAMissingOne)
{
    TempFolder folder;
    const auto path = folder / "gone.txt";
    WriteWholeFile(path, "x");
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(RemoveFile(path));
}

TEST(FileStream, RangeLocksBelongToEachOpenOfTheFile)
{
    TempFolder folder;
    const auto path = folder / "locked.bin";
    WriteWholeFile(path, "x");
    FileStream first(path, "r+b");
    FileStream second(path, "rb");
    // Offset 4294967286 lies far beyond the file's single byte: a locked range need not contain
    // data.
    constexpr std::uint64_t far = 0xFFFFFFF6u;
    EXPECT_TRUE(first.LockRange(far, 1));
    EXPECT_FALSE(second.LockRange(far, 1));
    EXPECT_FALSE(second.LockRange(far, 1, false));
    // The next byte is free, so the lock of length 1 covers exactly one byte.
    EXPECT_TRUE(second.LockRange(far + 1, 1));
    {
        // Another open of the file closing drops none of the first open's locks.
        FileStream third(path, "rb");
    }
    EXPECT_FALSE(second.LockRange(far, 1, false));
    first.UnlockRange(far, 1);
    // With false as the third argument both streams can hold the same byte at once, unlike the
    // first lock taken above, which shut the second stream out.
    EXPECT_TRUE(second.LockRange(far, 1, false));
    EXPECT_TRUE(first.LockRange(far, 1, false));
}
