/*
 * Exercises base::WriteFileAtomically on real files in a temporary folder, looking at what the
 * target holds afterwards and at how many entries remain beside it. The crash cases go through
 * HalfWaySave, whose forked child writes part of the text, reports over one pipe and waits on
 * another, so that the test can inspect the folder or save again before it kills the child or lets
 * it finish. The seccomp filter goes on only in that child, because it cannot be taken off again
 * and would change the later saves of the test process.
 */
#include "platform/base/AtomicFileWriter.h"

#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Counts direct entries of any kind without descending. The `{}` becomes a default-constructed
// directory_iterator, which is the end iterator.
std::size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The files beside `target` whose names begin "<target>.new-".
std::size_t NewFilesBeside(const std::filesystem::path& target)
{
    // For "/tmp/x/doc.txt" the prefix is "doc.txt.new-", so the target itself is not counted.
    const std::string prefix = target.filename().string() + ".new-";
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
        count += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
    return count;
}

// Makes every later open with O_TMPFILE in this process fail with EOPNOTSUPP, as on a
// filesystem that cannot make unnamed files.
void RefuseUnnamedFiles()
{
    // Jump offsets count the instructions to skip. A call other than openat skips three and lands
    // on ALLOW; an openat without the tested bit skips one and lands there too; the rest fall
    // through to the errno. O_DIRECTORY is masked out because JSET matches on any common bit, and
    // plain directory opens would otherwise be refused as well.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1), // O_TMPFILE holds O_DIRECTORY
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    // The order matters: without privileges the kernel accepts a filter only after
    // no-new-privileges is set. An exit here closes the child's pipe ends, so the waiting
    // constructor sees end of file and throws.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        ::_exit(3);
}

// Whether the child may make its new file with O_TMPFILE, or has that refused and must give the
// file a name from the beginning.
enum class NewFiles { Unnamed, NamedFromTheStart };

// A save of "new contents" over a file, in another process that stops half-way through
// writing until it is told to go on or is killed.
class HalfWaySave {
public:
    // Returns only once the child has written its first four bytes and is blocked on the pipe, so
    // a caller can act on a half-written save without sleeping or polling.
    HalfWaySave(const std::filesystem::path& target, NewFiles newFiles)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        // The child never comes back from Save, so everything after the if runs in the parent
        // alone. Each side closes the pipe ends that belong to the other.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            Save(target, newFiles, toChild[0], fromChild[1]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        toChild_ = toChild[1];
        fromChild_ = fromChild[0];
        char halfWay = 0;
        // One byte means the child is half-way. If the child ends early, read returns 0, but only
        // because the parent has closed its own copy of the write end; with that copy open the
        // read would block forever.
        if (::read(fromChild_, &halfWay, 1) != 1) {
            // A constructor that throws gets no destructor call, so the child has to be reaped
            // here.
            Kill();
            throw std::runtime_error("the saving process ended before it was half-way");
        }
    }
    ~HalfWaySave()
    {
        // Finish and Kill leave pid_ at -1. The check matters because kill with -1 would signal
        // every process this user may signal.
        if (pid_ > 0)
            Kill();
        ::close(toChild_);
        ::close(fromChild_);
    }
    // A copy would kill the same child and close the same descriptors a second time.
    HalfWaySave(const HalfWaySave&) = delete;
    HalfWaySave& operator=(const HalfWaySave&) = delete;

    // Lets the save finish; the process's exit code: 0 when the save succeeded.
    int Finish()
    {
        // The value of the byte carries no meaning; the child checks only that one arrived.
        const char go = 'g';
        if (::write(toChild_, &go, 1) != 1)
            throw std::runtime_error("cannot tell the saving process to go on");
        return Reap();
    }

    void Kill()
    {
        ::kill(pid_, SIGKILL);
        // Waiting for the end, and not just sending the signal, ensures that the child's
        // descriptors are closed when Kill returns. The next save can then tell that nobody holds
        // the new file.
        Reap();
    }

private:
    // Leaves only through _exit, so the child neither runs the remaining tests nor destroys its
    // copy of the test's TempFolder, which would act on the parent's folder. Exit codes: 0 saved,
    // 1 an exception, 3 no filter, 4 a broken pipe.
    [[noreturn]] static void Save(const std::filesystem::path& target, NewFiles newFiles, int in, int out)
    {
        if (newFiles == NewFiles::NamedFromTheStart)
            RefuseUnnamedFiles();
        try {
            base::WriteFileAtomically(target, [&](base::File& file) {
                file.Write("new ", 4);
                char signal = 'h';
                // Reports "half-way" after 4 of the 12 bytes, then blocks. If the parent goes
                // away, the read returns 0 and the child exits instead of waiting forever.
                if (::write(out, &signal, 1) != 1 || ::read(in, &signal, 1) != 1)
                    ::_exit(4);
                file.Write("contents", 8);
            });
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }

    int Reap()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Marks the child as gone, so that the destructor does not signal a process number the
        // system may have given to another process.
        pid_ = -1;
        // An exit code is passed on as it is, and a signal is added to 128 as shells do: _exit(4)
        // gives 4, SIGKILL gives 128 + 9 = 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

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
    // The callback's own exception must come out of the save, after the new file with its 15 bytes
    // has been discarded.
    EXPECT_THROW(base::WriteFileAtomically(path,
                                           [](base::File& file) {
                                               file.Write("half of the new", 15);
                                               throw std::runtime_error("disk full");
                                           }),
                 std::runtime_error);
    EXPECT_EQ(ReadWholeFile(path), "saved before");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(WriteFileAtomically, ErrorsOfTheNewFileNameTheTarget)
{
    TempFolder folder;
    const auto path = folder / "doc.txt";
    try {
        // Seeking to -1 fails on the new file, whose own name would mean nothing to a caller. The
        // error must therefore carry the target's path, with "the new " before it in the text.
        base::WriteFileAtomically(path, [](base::File& file) { file.Seek(-1); });
        FAIL() << "no error";
    } catch (const base::FileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("the new " + path.string()));
        EXPECT_EQ(error.Win32Code(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // No earlier file existed, so a failed save must leave the folder empty.
    EXPECT_EQ(EntriesIn(folder.Path()), 0u);
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheFileItReplaces)
{
    TempFolder folder;
    const auto path = folder / "private";
    base::WriteFileAtomically(path, "a");
    // Sets a mode narrower than new files usually get, so the second save can pass only by copying
    // it from the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    base::WriteFileAtomically(path, "b");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type; the mask leaves the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteFileAtomically, MissingFolderIsReported)
{
    TempFolder folder;
    // Missing parent folders are an error and are not created on the way.
    EXPECT_THROW(base::WriteFileAtomically(folder / "no" / "such" / "file", "x"), base::FileError);
}

// A writer killed while it writes leaves no file where new files can be unnamed; where
// they are named from the start, it leaves one, which the next save of the file removes.
TEST(WriteFileAtomically, AWriterKilledHalfWayLeavesNoFileBehindAfterTheNextSave)
{
    const struct {
        NewFiles newFiles;
        std::size_t leftByTheKill;
    } cases[] = {{NewFiles::Unnamed, 0}, {NewFiles::NamedFromTheStart, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.newFiles));
        TempFolder folder;
        const auto path = folder / "doc.txt";
        base::WriteFileAtomically(path, "old contents");
        // The temporary is half-way when its constructor returns. Its destructor, at the end of
        // the statement, finds the child already reaped.
        HalfWaySave(path, c.newFiles).Kill();
        EXPECT_EQ(NewFilesBeside(path), c.leftByTheKill);
        EXPECT_EQ(ReadWholeFile(path), "old contents");
        base::WriteFileAtomically(path, "next contents");
        EXPECT_EQ(ReadWholeFile(path), "next contents");
        EXPECT_EQ(EntriesIn(folder.Path()), 1u);
    }
}

// The named new file of a writer still at work is not taken for a killed writer's.
TEST(WriteFileAtomically, ASaveLeavesTheNewFileOfAnotherLiveWriterAlone)
{
    TempFolder folder;
    const auto path = folder / "doc.txt";
    base::WriteFileAtomically(path, "old contents");
    HalfWaySave other(path, NewFiles::NamedFromTheStart);
    base::WriteFileAtomically(path, "saved meanwhile");
    // The one file counted is the live writer's; this save's own new file has already become the
    // target.
    EXPECT_EQ(NewFilesBeside(path), 1u);
    EXPECT_EQ(other.Finish(), 0);
    // The writer that finishes last wins: "saved meanwhile" is replaced as a whole, not mixed with
    // the other text.
    EXPECT_EQ(ReadWholeFile(path), "new contents");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// A save removes only files named exactly as its own new files are, and only those that
// no open handle holds with sharing denied.
TEST(WriteFileAtomically, RemovesOnlyAbandonedNewFilesOfTheSameTarget)
{
    // The suffix that counts is exactly twelve characters in lower case, such as 0123456789ab. A
    // thirteenth character, capitals, another word, another target or a letter before the name
    // each keep the file from being removed.
    const struct {
        const char* name;
        bool held;
        bool removed;
    } cases[] = {
        {"doc.txt.new-0123456789ab", false, true},
        {"doc.txt.new-0123456789ab", true, false},
        {"other.txt.new-0123456789ab", false, false},
        {"doc.txt.new-notes", false, false},
        {"doc.txt.new-0123456789abc", false, false},
        {"doc.txt.new-0123456789AB", false, false},
        {"xdoc.txt.new-0123456789ab", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.held ? ", held" : ""));
        TempFolder folder;
        const auto planted = folder / c.name;
        WriteWholeFile(planted, "left by a writer");
        // Declared outside the if so that the handle stays open during the save below.
        std::optional<base::File> holder;
        if (c.held)
            holder.emplace(planted, base::FileAccess::ReadWrite, base::FileShareNone,
                           base::FileDisposition::OpenExisting);
        base::WriteFileAtomically(folder / "doc.txt", "saved");
        EXPECT_EQ(std::filesystem::exists(planted), !c.removed);
        EXPECT_EQ(ReadWholeFile(folder / "doc.txt"), "saved");
    }
}
