// The failure of a store that another process holds locked: a learning store, or a
// translation-memory archive while its lock protocol refuses the lock. The request that
// met it ends; the store is left as it was.
#pragma once

#include <stdexcept>

namespace enja {

class LockAttemptFailed : public std::runtime_error {
public:
    LockAttemptFailed() : std::runtime_error("the store is locked by another user") {}
};

} // namespace enja
