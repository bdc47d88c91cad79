/*
 * Runs posted functions and readiness callbacks on detached threads that share one epoll set. Post
 * queues a function and raises an eventfd, Watch ties a descriptor to an object by key, and Run
 * waits for one event at a time and passes it to Handle, which picks the queue or the object by
 * that key. One mutex guards the queue, the map of watched objects and the number of waiting
 * threads, and is never held while work or a Readable call runs.
 */
#include "platform/com/WorkerPool.h"

#include "platform/com/Activation.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace com::detail {

namespace {

// The key of the posted-work descriptor; connection keys start at 1.
constexpr std::uint64_t kPostKey = 0;
// A thread that has waited this long with others waiting too ends.
constexpr int kIdleEndMs = 30000;

class Pool {
public:
    Pool()
    {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        // A semaphore: each post adds one, each thread that takes a post removes one.
        posts_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK | EFD_SEMAPHORE);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = kPostKey;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, posts_, &event);
        // The new thread takes lock_ after its first wait, and StartLocked expects it to be held.
        std::lock_guard hold(lock_);
        StartLocked();
    }

    void Post(std::function<void()> work)
    {
        {
            std::lock_guard hold(lock_);
            queue_.push_back(std::move(work));
        }
        // Raised only after the push, so a thread that has taken one count finds an entry at the
        // front of the queue.
        const std::uint64_t one = 1;
        (void)!::write(posts_, &one, sizeof one);
    }

    void Watch(std::uint64_t key, int fd, std::shared_ptr<Watched> watched)
    {
        {
            std::lock_guard hold(lock_);
            // Entered before the descriptor joins the epoll set. In the other order an event could
            // find no object, and the one-shot watch would stay silent after it.
            watched_[key] = std::move(watched);
        }
        Control(EPOLL_CTL_ADD, key, fd, true);
    }

    void Arm(std::uint64_t key, int fd, bool armed) { Control(EPOLL_CTL_MOD, key, fd, armed); }

    void Forget(std::uint64_t key, int fd)
    {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        // Declared before the guard and so destroyed after it: if this was the last reference, the
        // object's destructor runs with lock_ free.
        std::shared_ptr<Watched> released;
        std::lock_guard hold(lock_);
        auto found = watched_.find(key);
        if (found != watched_.end()) {
            released = std::move(found->second);
            watched_.erase(found);
        }
    }

private:
    void Control(int operation, std::uint64_t key, int fd, bool armed)
    {
        epoll_event event{};
        // EPOLLONESHOT disarms the watch after one event, so two threads are not sent to the same
        // descriptor until Arm is called again.
        event.events = (armed ? EPOLLIN | EPOLLRDHUP : 0) | EPOLLONESHOT;
        event.data.u64 = key;
        ::epoll_ctl(epoll_, operation, fd, &event);
    }

    // Counts the new thread as waiting at once, so no more start than are needed.
    void StartLocked()
    {
        ++waiting_;
        std::thread([this] { Run(); }).detach();
    }

    void Run()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        while (true) {
            epoll_event event{};
            const int ready = ::epoll_wait(epoll_, &event, 1, kIdleEndMs);
            {
                std::lock_guard hold(lock_);
                // A timeout ends the thread only while another one waits. Three idle threads
                // shrink to one, and that one keeps waiting.
                if (ready == 0 && waiting_ > 1) {
                    --waiting_;
                    break;
                }
                if (ready <= 0)
                    continue;
                // The replacement starts before the event is handled, because the handling may
                // block for as long as it likes.
                if (--waiting_ == 0)
                    StartLocked();
            }
            Handle(event);
            std::lock_guard hold(lock_);
            ++waiting_;
        }
        CoUninitialize();
    }

    void Handle(const epoll_event& event)
    {
        if (event.data.u64 == kPostKey) {
            std::uint64_t taken = 0;
            // One post can wake several threads. The semaphore gives its single count to one of
            // them, and the non-blocking read fails for the others.
            if (::read(posts_, &taken, sizeof taken) != static_cast<ssize_t>(sizeof taken))
                return; // another thread took it
            std::function<void()> work;
            {
                std::lock_guard hold(lock_);
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
            return;
        }
        // This copy keeps the object alive through Readable even if Forget drops the map's
        // reference meanwhile. An event whose key is already forgotten finds nothing and is
        // dropped.
        std::shared_ptr<Watched> watched;
        {
            std::lock_guard hold(lock_);
            auto found = watched_.find(event.data.u64);
            if (found != watched_.end())
                watched = found->second;
        }
        if (watched)
            watched->Readable();
    }

    int epoll_ = -1;
    int posts_ = -1;
    std::mutex lock_;
    std::deque<std::function<void()>> queue_;
    std::map<std::uint64_t, std::shared_ptr<Watched>> watched_;
    std::size_t waiting_ = 0;
};

Pool& ThePool()
{
    // Never deleted, since the detached threads go on using the lock and the queue until the
    // process ends.
    static auto* pool = new Pool;
    return *pool;
}

} // namespace

void PoolPost(std::function<void()> work) { ThePool().Post(std::move(work)); }
void PoolWatch(std::uint64_t key, int fd, std::shared_ptr<Watched> watched)
{
    ThePool().Watch(key, fd, std::move(watched));
}
void PoolArm(std::uint64_t key, int fd, bool armed) { ThePool().Arm(key, fd, armed); }
void PoolForget(std::uint64_t key, int fd) { ThePool().Forget(key, fd); }

} // namespace com::detail
