// The mark a server program holds while it runs, in place of a named mutex: an exclusive lock
// on a file of that name in the object layer's per-user runtime folder. Nothing reads it to
// decide anything; it only shows that a program of that name is running, and the system
// drops it when the process ends, however it ends.
#pragma once

#include <string_view>

namespace server {

class PresenceLock {
public:
    // Takes the lock on "<runtime folder>/<name>.lock"; a mark that cannot be had (no runtime
    // folder, a lock already held) leaves the object without one, and the program runs on.
    explicit PresenceLock(std::string_view name);
    ~PresenceLock();
    PresenceLock(const PresenceLock&) = delete;
    PresenceLock& operator=(const PresenceLock&) = delete;

    bool Held() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

} // namespace server
