/*
 * Checks that base::File keeps Windows rules on a POSIX system: share modes, dispositions, range
 * locks, file times and error codes. The sharing cases hold one File open and try a second open
 * through OpenError, which turns a thrown FileError into a number to compare. Two handles in one
 * process must conflict just as handles in two processes do, so a single case with fork is enough
 * to cover the latter.
 */
#include "platform/base/File.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

using base::File;
using base::FileAccess;
using base::FileDisposition;
using base::FileError;
using base::FileShare;

namespace {

// The Windows error an open throws, or 0 when it succeeds.
DWORD OpenError(const std::filesystem::path& path, FileAccess access, FileShare share,
                FileDisposition disposition = FileDisposition::OpenExisting)
{
    try {
        // Closed again on return, so a successful probe holds no share mode afterwards, though a
        // file it created or emptied stays that way.
        File file(path, access, share, disposition);
        return 0;
    } catch (const FileError& error) {
        return error.Win32Code();
    }
}

} // namespace

TEST(File, ShareModesDecideWhetherASecondOpenSucceeds)
{
    using enum FileAccess;
    // The check goes both ways: each handle's access must be within what the other one shares. A
    // writer sharing only reading admits a reader that shares reading and writing, but not a
    // reader that shares only reading.
    struct Case {
        FileAccess firstAccess;
        FileShare firstShare;
        FileAccess secondAccess;
        FileShare secondShare;
        bool opens;
    };
    const Case cases[] = {
        {Read, base::FileShareRead, Read, base::FileShareRead, true},
        {Read, base::FileShareRead, Write, base::FileShareReadWrite, false},     // first denies writers
        {Read, base::FileShareReadWrite, Write, base::FileShareReadWrite, true},
        {Write, base::FileShareRead, Read, base::FileShareReadWrite, true},
        {Write, base::FileShareRead, Read, base::FileShareRead, false},          // second would deny the writer
        {ReadWrite, base::FileShareNone, Read, base::FileShareReadWrite, false}, // exclusive
        {Read, base::FileShareReadWrite, Read, base::FileShareNone, false},      // second wants exclusive
        {Write, base::FileShareReadWrite, Write, base::FileShareReadWrite, true},
    };
    TempFolder folder;
    const auto path = folder / "shared.dat";
    WriteWholeFile(path, "data");
    for (const Case& c : cases) {
        // Closed at the end of each round, so no case is affected by the one before.
        File first(path, c.firstAccess, c.firstShare, FileDisposition::OpenExisting);
        EXPECT_EQ(OpenError(path, c.secondAccess, c.secondShare), c.opens ? 0u : ERROR_SHARING_VIOLATION)
            << int(c.firstAccess) << "/" << c.firstShare << " then " << int(c.secondAccess) << "/" << c.secondShare;
    }
}

TEST(File, ClosingReleasesTheShareMode)
{
    TempFolder folder;
    const auto path = folder / "a";
    {
        // The inner block ends this handle's life before the second probe.
        File exclusive(path, FileAccess::ReadWrite, base::FileShareNone, FileDisposition::CreateNew);
        EXPECT_EQ(OpenError(path, FileAccess::Read, base::FileShareReadWrite), ERROR_SHARING_VIOLATION);
    }
    EXPECT_EQ(OpenError(path, FileAccess::Read, base::FileShareReadWrite), 0u);
}

TEST(File, ShareModeHoldsAgainstAnotherProcess)
{
    TempFolder folder;
    const auto path = folder / "a";
    File exclusive(path, FileAccess::ReadWrite, base::FileShareNone, FileDisposition::CreateNew);
    const pid_t child = ::fork();
    // The child reports the error as its exit status, which keeps only eight bits;
    // ERROR_SHARING_VIOLATION is 32 and fits. _exit also keeps the child from destroying its copy
    // of the TempFolder.
    if (child == 0)
        ::_exit(static_cast<int>(OpenError(path, FileAccess::Read, base::FileShareReadWrite)));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(static_cast<DWORD>(WEXITSTATUS(status)), ERROR_SHARING_VIOLATION);
}

TEST(File, TruncatingOpenThatIsRefusedLeavesTheContents)
{
    TempFolder folder;
    const auto path = folder / "kept";
    WriteWholeFile(path, "precious");
    File reader(path, FileAccess::Read, base::FileShareRead, FileDisposition::OpenExisting);
    // CreateAlways empties an existing file, so the share check has to come before the truncation;
    // in the other order a refused open would already have destroyed the contents.
    EXPECT_EQ(OpenError(path, FileAccess::Write, base::FileShareReadWrite, FileDisposition::CreateAlways),
              ERROR_SHARING_VIOLATION);
    EXPECT_EQ(ReadWholeFile(path), "precious");
}

TEST(File, DispositionsAndTheirErrors)
{
    TempFolder folder;
    const auto path = folder / "new";
    EXPECT_EQ(OpenError(path, FileAccess::Read, base::FileShareRead), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenError(path, FileAccess::Write, base::FileShareRead, FileDisposition::TruncateExisting),
              ERROR_FILE_NOT_FOUND);
    // The probe closes its handle but the new file stays, which is why the same call fails on the
    // next line.
    EXPECT_EQ(OpenError(path, FileAccess::Write, base::FileShareRead, FileDisposition::CreateNew), 0u);
    EXPECT_EQ(OpenError(path, FileAccess::Write, base::FileShareRead, FileDisposition::CreateNew), ERROR_FILE_EXISTS);

    WriteWholeFile(path, "0123456789");
    // OpenAlways keeps the ten bytes of an existing file, whereas CreateAlways on the next line
    // empties it.
    EXPECT_EQ(File(path, FileAccess::ReadWrite, base::FileShareRead, FileDisposition::OpenAlways).Size(), 10u);
    EXPECT_EQ(File(path, FileAccess::ReadWrite, base::FileShareRead, FileDisposition::CreateAlways).Size(), 0u);
}

TEST(File, ReadWriteSeekTruncateAndCommit)
{
    TempFolder folder;
    File file(folder / "rw", FileAccess::ReadWrite, base::FileShareRead, FileDisposition::CreateNew);
    file.Write("hello world", 11);
    EXPECT_EQ(file.Position(), 11u);
    file.WriteAt(0, "J", 1);
    char buffer[16] = {};
    // Asks for 16 bytes and gets the 11 there are; a short count at the end of the file is not an
    // error.
    EXPECT_EQ(file.ReadAt(0, buffer, sizeof buffer), 11u);
    EXPECT_EQ(std::string(buffer, 11), "Jello world");

    file.Truncate(5);
    file.Commit();
    EXPECT_EQ(file.Size(), 5u);
    // Truncation left "Jello", so the end is at 5 and a read there returns 0. From offset 1, two
    // bytes give "el".
    EXPECT_EQ(file.Seek(0, File::Origin::End), 5u);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    file.Seek(1);
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "el");
    EXPECT_EQ(ReadWholeFile(folder / "rw"), "Jello");
}

TEST(File, ReadFullyAtReadsToTheEndOfTheFileAndReportsAFailedRead)
{
    TempFolder folder;
    WriteWholeFile(folder / "data", "0123456789");
    File file(folder / "data", FileAccess::Read, base::FileShareRead, FileDisposition::OpenExisting);
    char buffer[16] = {};
    EXPECT_EQ(base::ReadFullyAt(file.Descriptor(), 0, buffer, 4), 4u);
    // Of the 16 bytes asked for, only offsets 4 to 9 exist, hence 6.
    EXPECT_EQ(base::ReadFullyAt(file.Descriptor(), 4, buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // At the end of the file the answer is 0, which callers can tell from the nullopt of a failed
    // read.
    EXPECT_EQ(base::ReadFullyAt(file.Descriptor(), 10, buffer, sizeof buffer), 0u);

    int pipeEnds[2] = {};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_EQ(base::ReadFullyAt(pipeEnds[0], 0, buffer, sizeof buffer), std::nullopt); // a pipe has no offsets
    EXPECT_EQ(errno, ESPIPE);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

// Both handles are in one process. Classic POSIX record locks belong to the process and would not
// conflict here, so the refusals show that each handle owns its locks.
TEST(File, RangeLocksBelongToTheHandle)
{
    TempFolder folder;
    const auto path = folder / "locks";
    WriteWholeFile(path, std::string(64, 'x'));
    File a(path, FileAccess::ReadWrite, base::FileShareReadWrite, FileDisposition::OpenExisting);
    File b(path, FileAccess::ReadWrite, base::FileShareReadWrite, FileDisposition::OpenExisting);

    // The arguments are offset and length: this covers bytes 0 to 9, so the other handle is
    // refused 5 to 14 but gets 10 to 14.
    ASSERT_TRUE(a.LockRange(0, 10));
    EXPECT_TRUE(a.LockRange(0, 10)) << "a handle does not conflict with itself";
    EXPECT_FALSE(b.LockRange(5, 10));
    EXPECT_TRUE(b.LockRange(10, 5)) << "adjacent ranges do not overlap";

    EXPECT_TRUE(a.LockRange(20, 4, false));
    EXPECT_TRUE(b.LockRange(20, 4, false)) << "shared locks admit each other";
    // The other handle's shared lock on these bytes is what refuses the exclusive one.
    EXPECT_FALSE(b.LockRange(20, 4, true));

    // One unlock is enough although the range was locked twice, so locks are not counted; bytes 5
    // to 9 are then free for the other handle.
    a.UnlockRange(0, 10);
    EXPECT_TRUE(b.LockRange(5, 5));
}

TEST(File, ClosingAHandleReleasesItsRangeLocks)
{
    TempFolder folder;
    const auto path = folder / "locks";
    WriteWholeFile(path, "data");
    File b(path, FileAccess::ReadWrite, base::FileShareReadWrite, FileDisposition::OpenExisting);
    {
        File a(path, FileAccess::ReadWrite, base::FileShareReadWrite, FileDisposition::OpenExisting);
        ASSERT_TRUE(a.LockRange(0, 4));
        EXPECT_FALSE(b.LockRange(0, 1));
    }
    EXPECT_TRUE(b.LockRange(0, 1));
}

TEST(File, ModificationTimeCanBeSetAndRead)
{
    TempFolder folder;
    File file(folder / "t", FileAccess::ReadWrite, base::FileShareRead, FileDisposition::CreateNew);
    // The stamp is a whole number of seconds, so the comparison does not depend on how finely the
    // filesystem stores times.
    const auto when = base::FromFileTime(132'000'000'000'000'000ull); // 2019-04-14
    file.SetModificationTime(when);
    EXPECT_EQ(file.ModificationTime(), when);
    EXPECT_EQ(base::FileModificationTime(folder / "t"), when);
    EXPECT_THROW(base::FileModificationTime(folder / "missing"), FileError);
}

TEST(File, FileTimeCountsFrom1601InTenthsOfMicroseconds)
{
    // The system clock's epoch, 1970, lies 11,644,473,600 seconds after 1601. At 10,000,000 units
    // a second that gives this number, and one second more adds 10,000,000.
    EXPECT_EQ(base::ToFileTime(std::chrono::system_clock::time_point{}), 116444736000000000ull);
    EXPECT_EQ(base::ToFileTime(std::chrono::system_clock::time_point{} + std::chrono::seconds(1)),
              116444736010000000ull);
    // The last seven digits, 3,456,700, are a fraction of 0.34567 seconds, which would be lost if
    // either conversion rounded to whole seconds or milliseconds.
    const std::uint64_t stamp = 133'500'000'123'456'700ull;
    EXPECT_EQ(base::ToFileTime(base::FromFileTime(stamp)), stamp);
}

TEST(File, ErrorsCarryTheWindowsCodeAndPath)
{
    TempFolder folder;
    try {
        File missing(folder / "nope", FileAccess::Read, base::FileShareRead, FileDisposition::OpenExisting);
        FAIL() << "opened a missing file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Win32Code(), ERROR_FILE_NOT_FOUND);
        // The Windows code 2 becomes the HRESULT 0x80070002.
        EXPECT_EQ(error.ToHResult(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(error.Path(), folder / "nope");
    }
}
