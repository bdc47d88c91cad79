// Shared and exclusive access to one open user-dictionary file: searches and iterator
// moves share it; adding, deleting, replacing, loading and saving wait until no search or
// move is in progress and keep new ones out while they run.
#pragma once

#include <condition_variable>
#include <mutex>

namespace enja {

class AccessGate {
public:
    void BeginShared()
    {
        std::lock_guard lock(mutex_);
        ++users_;
    }
    void EndShared()
    {
        std::lock_guard lock(mutex_);
        if (--users_ == 0)
            idle_.notify_all();
    }
    // Waits until no shared access is in progress and holds the gate until it is released.
    std::unique_lock<std::mutex> Exclusive()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return users_ == 0; });
        return lock;
    }
    // The number of shared accesses in progress; the gate is idle at 0.
    int Users()
    {
        std::lock_guard lock(mutex_);
        return users_;
    }

    class Shared {
    public:
        explicit Shared(AccessGate& gate) : gate_(gate) { gate_.BeginShared(); }
        ~Shared() { gate_.EndShared(); }
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;

    private:
        AccessGate& gate_;
    };

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int users_ = 0;
};

} // namespace enja
