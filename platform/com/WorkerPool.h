// The multithreaded apartment's threads. Each waits, in one epoll set, for posted work
// and for frames on the process's connections, runs what it took, and waits again; a
// thread that takes something starts another when none is left waiting, so blocked calls
// never starve the others and a call that arrives is run by the thread that read it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace com::detail {

// Something the pool's threads watch: a descriptor whose readability they report, once
// per arming.
class Watched {
public:
    virtual ~Watched() = default;
    // On a pool thread, when the descriptor became readable; the watch is disarmed then.
    virtual void Readable() = 0;
};

// Runs `work` on a pool thread.
void PoolPost(std::function<void()> work);

// Watches `fd` for `watched` (kept alive until PoolForget), armed. `key` names the watch.
void PoolWatch(std::uint64_t key, int fd, std::shared_ptr<Watched> watched);
// Reports the next readability of the watch (again), or stops reporting it for now.
void PoolArm(std::uint64_t key, int fd, bool armed);
// Stops watching and lets go of the watched object.
void PoolForget(std::uint64_t key, int fd);

} // namespace com::detail
