// The inter-process lock of a shared file with in-process counting: ten one-byte regions
// far past the file's content, one held by each shared holder and all ten by an exclusive
// one. Only the first shared acquisition in a process takes a region; nested ones count.
// The regions are locked per open of the file, so a second open in the same process
// competes like another process.
#pragma once

#include "common/services/FileStream.h"

#include <mutex>

namespace enja {

class SimpleFileLock_ {
public:
    SimpleFileLock_() = default;
    virtual ~SimpleFileLock_() = default;
    SimpleFileLock_(const SimpleFileLock_&) = delete;
    SimpleFileLock_& operator=(const SimpleFileLock_&) = delete;

    // Throw LockAttemptFailed when another holder blocks the lock; the counts stay as
    // they were and no region stays locked by the attempt. The exclusive lock is asked
    // for only by a holder of the shared one.
    void AcquireShared();
    void ReleaseShared();
    void AcquireExclusive();
    void ReleaseExclusive();

    // The open file whose regions are locked; null when none. Without one, acquisitions
    // only count.
    void SetLockHandle(client::FileStream* handle);
    int SharedCount() const { return sharedCount_; }
    int ExclusiveCount() const { return exclusiveCount_; }

protected:
    virtual void AfterSharedAcquired() {}
    virtual void AfterExclusiveAcquired() {}
    virtual void BeforeSharedReleased() {}
    virtual void BeforeExclusiveReleased() {}

private:
    void LockSharedRegion();
    void UnlockSharedRegion();
    void LockOtherRegions();
    void UnlockOtherRegions();

    int sharedCount_ = 0;
    int exclusiveCount_ = 0;
    client::FileStream* handle_ = nullptr;
    int slot_ = -1;
    std::recursive_mutex guard_;
};

// Holds the shared lock, and the exclusive one on top when asked, for a scope.
class ArchiveLockScope {
public:
    ArchiveLockScope(SimpleFileLock_& lock, bool exclusive);
    ~ArchiveLockScope();
    ArchiveLockScope(const ArchiveLockScope&) = delete;
    ArchiveLockScope& operator=(const ArchiveLockScope&) = delete;

private:
    SimpleFileLock_& lock_;
    bool exclusive_;
};

} // namespace enja
