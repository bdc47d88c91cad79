// The failure of a store that another process holds locked: a learning store, or a
// translation-memory archive while its lock protocol refuses the lock. The request that
// met it ends; the store is left as it was.
#pragma once

#include <stdexcept>

namespace enja {

class SimpleFileLock_;

class LockAttemptFailed : public std::runtime_error {
public:
    // An archive's refused lock names itself; a learning store gives none.
    explicit LockAttemptFailed(const SimpleFileLock_* lock = nullptr)
        : std::runtime_error("the store is locked by another user"), lock_(lock)
    {
    }
    const SimpleFileLock_* Lock() const noexcept { return lock_; }

private:
    const SimpleFileLock_* lock_;
};

} // namespace enja
