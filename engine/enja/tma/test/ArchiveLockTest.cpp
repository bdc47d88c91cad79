/*
 * Checks the lock that an open archive keeps on its file: a shared holder takes one region, an
 * exclusive holder takes all ten, and a refused request changes nothing. Rival holders are mostly
 * real child processes, which can also be killed. The tests acquire and release through a TBE_File
 * of their own and then probe the regions through a further open of the file, which also sees
 * locks held by this process.
 */
#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/tma/ArchiveFormat.h"
#include "engine/enja/tma/TBE_File.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace enja;
using namespace enja::test;

namespace {

// A child process that opens the archive and takes its shared lock, reports whether it
// got it, and holds it until it is released or killed.
class SharedHolder {
public:
    // The parent waits here for the child's one-byte answer, so the lock is taken or refused
    // before the constructor returns. The child then blocks on the hold pipe until the parent
    // closes its write end, and that end of file tells it to let go.
    explicit SharedHolder(const std::filesystem::path& path)
    {
        int report[2];
        int hold[2];
        if (::pipe(report) != 0 || ::pipe(hold) != 0)
            throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only this holder's pipe ends stay open, so that each holder sees its own
            // release and no other.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != report[1] && fd != hold[0])
                    ::close(fd);
            char answer = '0';
            try {
                TBE_File file;
                file.Open(path, false, 0);
                file.AcquireShared();
                answer = '1';
                (void)!::write(report[1], &answer, 1);
                char ignored;
                (void)!::read(hold[0], &ignored, 1);
            } catch (...) {
                (void)!::write(report[1], &answer, 1);
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(hold[0]);
        release_ = hold[1];
        char answer = '0';
        // A child that dies without answering gives end of file here, so read returns 0 and the
        // holder counts as not holding. This works because the parent has closed its own copy of
        // the write end.
        held_ = ::read(report[0], &answer, 1) == 1 && answer == '1';
        ::close(report[0]);
    }
    // Waiting for the child's exit means that its region is free once the destructor is done; the
    // pop_back in the ten-holder test relies on this.
    ~SharedHolder()
    {
        ::close(release_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    bool Held() const { return held_; }
    void Kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Keeps the destructor from waiting again: waitpid with -1 would wait for whichever child
        // is left.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// Which of the ten regions another open of the file finds locked.
std::vector<bool> LockedRegions(const std::filesystem::path& path)
{
    client::FileStream probe(path, "rb");
    std::vector<bool> locked;
    for (int slot = 0; slot < kLockRegionCount; ++slot) {
        const bool free = probe.LockRange(kLockRegionBase + slot, 1);
        if (free)
            probe.UnlockRange(kLockRegionBase + slot, 1);
        locked.push_back(!free);
    }
    return locked;
}

std::vector<bool> Only(std::initializer_list<int> slots)
{
    std::vector<bool> locked(kLockRegionCount, false);
    for (int slot : slots)
        locked[slot] = true;
    return locked;
}

class ArchiveLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        TBE_File file;
        OpenArchive(file, path);
    }
    TempFolder folder;
    std::filesystem::path path = folder / "locked.tma";
};

} // namespace

TEST_F(ArchiveLocks, TenProcessesShareTheArchiveAndAnEleventhIsRefused)
{
    std::vector<std::unique_ptr<SharedHolder>> holders;
    for (int i = 0; i < kLockRegionCount; ++i) {
        holders.push_back(std::make_unique<SharedHolder>(path));
        EXPECT_TRUE(holders.back()->Held()) << i;
    }
    EXPECT_FALSE(SharedHolder(path).Held());
    TBE_File file;
    file.Open(path, false, 0);
    try {
        file.AcquireShared();
        ADD_FAILURE() << "an eleventh holder was let in";
    } catch (const LockAttemptFailed& failure) {
        EXPECT_EQ(failure.Lock(), &file);
    }
    // A refused request must leave no count behind, or the next AcquireShared could pass for a
    // nested one that needs no region.
    EXPECT_EQ(file.SharedCount(), 0);
    holders.pop_back();
    file.AcquireShared();
    EXPECT_EQ(file.SharedCount(), 1);
}

TEST_F(ArchiveLocks, AnExclusiveRequestFailsWhileAnotherProcessReadsAndTakesNoRegion)
{
    SharedHolder reader(path);
    ASSERT_TRUE(reader.Held());
    TBE_File file;
    file.Open(path, true, 0);
    file.AcquireShared();
    EXPECT_THROW(file.AcquireExclusive(), LockAttemptFailed);
    EXPECT_EQ(file.ExclusiveCount(), 0);
    // The reader holds region 0 and this file holds region 1, so the failed attempt has kept none
    // of the other eight.
    EXPECT_EQ(LockedRegions(path), Only({0, 1}));
    TBEEntry entry = MakeEntry("Refused while read.", "x");
    EXPECT_THROW(file.AddEntry(entry.source, entry), LockAttemptFailed);
    EXPECT_EQ(LockedRegions(path), Only({0, 1}));
    reader.Kill();
    file.AcquireExclusive();
    EXPECT_EQ(LockedRegions(path), Only({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    file.ReleaseExclusive();
    file.ReleaseShared();
    EXPECT_EQ(LockedRegions(path), Only({}));
}

// SIGKILL lets the child run no cleanup, so it is the system that frees the region.
TEST_F(ArchiveLocks, AKilledHolderFreesItsRegion)
{
    SharedHolder holder(path);
    ASSERT_TRUE(holder.Held());
    EXPECT_EQ(LockedRegions(path), Only({0}));
    holder.Kill();
    EXPECT_EQ(LockedRegions(path), Only({}));
}

// Classic POSIX record locks belong to the process, and closing one descriptor drops the process's
// locks on that file. With such locks, closing second or third would cost first its region 0.
TEST_F(ArchiveLocks, TwoOpensInOneProcessAreIndependentAndClosingOneKeepsTheOther)
{
    TBE_File first;
    first.Open(path, true, 0);
    TBE_File second;
    second.Open(path, true, 0);
    first.AcquireShared();
    second.AcquireShared();
    EXPECT_EQ(LockedRegions(path), Only({0, 1}));
    EXPECT_THROW(second.AcquireExclusive(), LockAttemptFailed);
    second.ReleaseShared();
    second.Close();
    {
        TBE_File third;
        third.Open(path, false, 0);
    }
    EXPECT_EQ(LockedRegions(path), Only({0}));
    first.ReleaseShared();
}

TEST_F(ArchiveLocks, NestedAcquisitionsTakeOneRegion)
{
    TBE_File file;
    file.Open(path, true, 0);
    file.AcquireShared();
    file.AcquireShared();
    file.AcquireExclusive();
    file.AcquireExclusive();
    EXPECT_EQ(LockedRegions(path), Only({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    file.ReleaseExclusive();
    // The first release only undoes the nesting: the exclusive count goes from 2 to 1 and the ten
    // regions stay. The second brings it to 0 and leaves the one shared region.
    EXPECT_EQ(LockedRegions(path), Only({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    file.ReleaseExclusive();
    EXPECT_EQ(LockedRegions(path), Only({0}));
    file.ReleaseShared();
    EXPECT_EQ(LockedRegions(path), Only({0}));
    file.ReleaseShared();
    EXPECT_EQ(LockedRegions(path), Only({}));
}
