/*
 * Locks byte ranges through the file handle and counts nested holders, so that only the first
 * acquisition and the last release touch the file. A shared holder owns the one region in slot_;
 * going exclusive adds the remaining regions, so any other holder's region blocks it. The shared
 * lock must be taken first and released last, because the exclusive steps use slot_ to skip the
 * region already owned. The hooks run with both the regions and the recursive guard_ held, so they
 * may call back into the lock on the same thread.
 */
#include "engine/enja/tma/SimpleFileLock_.h"

#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/tma/ArchiveFormat.h"

namespace enja {

namespace {

std::uint64_t Region(int slot) { return kLockRegionBase + static_cast<std::uint64_t>(slot); }

} // namespace

void SimpleFileLock_::SetLockHandle(client::FileStream* handle)
{
    std::lock_guard hold(guard_);
    // Only the pointer changes; the counts and slot_ stay, so a region locked through the earlier
    // handle is not carried over.
    handle_ = handle;
}

void SimpleFileLock_::LockSharedRegion()
{
    if (handle_ == nullptr)
        return;
    for (int slot = 0; slot < kLockRegionCount; ++slot) {
        if (handle_->LockRange(Region(slot), 1)) {
            slot_ = slot;
            return;
        }
    }
    throw LockAttemptFailed(this);
}

void SimpleFileLock_::LockOtherRegions()
{
    if (handle_ == nullptr)
        return;
    for (int slot = 0; slot < kLockRegionCount; ++slot) {
        if (slot == slot_)
            continue;
        if (!handle_->LockRange(Region(slot), 1)) {
            // Undoes this attempt only: with slot_ 2 and a failure at 5, regions 0, 1, 3 and 4 are
            // released and 2 stays with the shared lock.
            for (int taken = 0; taken < slot; ++taken)
                if (taken != slot_)
                    handle_->UnlockRange(Region(taken), 1);
            throw LockAttemptFailed(this);
        }
    }
}

void SimpleFileLock_::UnlockOtherRegions()
{
    if (handle_ == nullptr)
        return;
    for (int slot = 0; slot < kLockRegionCount; ++slot)
        if (slot != slot_)
            handle_->UnlockRange(Region(slot), 1);
}

void SimpleFileLock_::AcquireShared()
{
    std::lock_guard hold(guard_);
    // Counted before locking, so a nested AcquireShared from the hook sees a held lock and only
    // counts.
    if (sharedCount_++ != 0)
        return;
    try {
        LockSharedRegion();
    } catch (...) {
        --sharedCount_;
        throw;
    }
    try {
        AfterSharedAcquired();
    } catch (...) {
        --sharedCount_;
        UnlockSharedRegion();
        throw;
    }
}

void SimpleFileLock_::ReleaseShared()
{
    std::lock_guard hold(guard_);
    // A release without a matching acquisition is ignored instead of driving the count negative.
    if (sharedCount_ == 0 || --sharedCount_ != 0)
        return;
    BeforeSharedReleased();
    UnlockSharedRegion();
}

void SimpleFileLock_::UnlockSharedRegion()
{
    // slot_ is still -1 when the lock was acquired without a handle, and then there is nothing to
    // unlock.
    if (handle_ != nullptr && slot_ >= 0)
        handle_->UnlockRange(Region(slot_), 1);
    slot_ = -1;
}

void SimpleFileLock_::AcquireExclusive()
{
    std::lock_guard hold(guard_);
    if (exclusiveCount_ == 0) {
        LockOtherRegions();
        AfterExclusiveAcquired();
    }
    ++exclusiveCount_;
}

void SimpleFileLock_::ReleaseExclusive()
{
    std::lock_guard hold(guard_);
    if (exclusiveCount_ == 0 || --exclusiveCount_ != 0)
        return;
    BeforeExclusiveReleased();
    UnlockOtherRegions();
}

ArchiveLockScope::ArchiveLockScope(SimpleFileLock_& lock, bool exclusive) : lock_(lock), exclusive_(exclusive)
{
    lock_.AcquireShared();
    if (!exclusive_)
        return;
    try {
        lock_.AcquireExclusive();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the shared lock has to be
        // given back here.
        lock_.ReleaseShared();
        throw;
    }
}

ArchiveLockScope::~ArchiveLockScope()
{
    try {
        // Exclusive goes first: releasing the last shared hold resets slot_, which
        // UnlockOtherRegions needs.
        if (exclusive_)
            lock_.ReleaseExclusive();
        lock_.ReleaseShared();
    } catch (...) {
        // A region that cannot be unlocked goes with the file when it is closed.
    }
}

} // namespace enja
