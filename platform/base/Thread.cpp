/*
 * Runs bodies on pthreads behind a gate and reports their end through a shared State. The Thread
 * object and the system thread each hold the State; RunBody waits until Resume or Drop opens the
 * gate, and MarkEnded then publishes the exit code and the event. A Fresh thread has a pthread of
 * its own, which Join collects. Parked ones run on detached carriers, which wait in a process-wide
 * list between bodies and are picked by stack size.
 */
#include "platform/base/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <vector>

namespace base {

// Shared by the owner and the thread, so a detached thread keeps it alive.
struct Thread::State {
    // Leaves Waiting once and never returns to it; read and written under gateMutex.
    enum class Start { Waiting, Run, Drop };

    explicit State(Body b) : body(std::move(b)) {}

    Body body;
    std::mutex gateMutex;
    std::condition_variable gate;
    Start start = Start::Waiting;
    // Atomic because the owner may read it while the thread is still running.
    std::atomic<DWORD> exitCode{STILL_ACTIVE};
    // Manual reset keeps it signalled, so Join and HasEnded can be called again after the end.
    Event ended{Event::ResetMode::Manual};
    // Set for Fresh threads only; carriers are detached and never joined.
    pthread_t handle{};
};

namespace {

// Waits for Resume or Drop and runs the body when resumed; its exit code, 0 when dropped.
DWORD RunBody(Thread::State& state)
{
    Thread::State::Start start;
    {
        std::unique_lock lock(state.gateMutex);
        // The predicate also covers a Resume that came before this thread reached the wait.
        state.gate.wait(lock, [&] { return state.start != Thread::State::Start::Waiting; });
        start = state.start;
    }
    DWORD code = 0;
    if (start == Thread::State::Start::Run)
        code = state.body();
    // Destroys the body's captures on this thread before the end is signalled, so they do not live
    // on with the State.
    state.body = nullptr;
    return code;
}

void MarkEnded(Thread::State& state, DWORD code)
{
    // The code goes first, so whoever sees the event set reads the final code and not
    // STILL_ACTIVE.
    state.exitCode = code;
    state.ended.Set();
}

void* RunThread(void* arg)
{
    // Takes over the heap-allocated pointer made by the constructor; this reference keeps the
    // State alive after a detached owner is gone.
    std::shared_ptr<Thread::State> state(std::move(*static_cast<std::shared_ptr<Thread::State>*>(arg)));
    delete static_cast<std::shared_ptr<Thread::State>*>(arg);
    MarkEnded(*state, RunBody(*state));
    return nullptr;
}

// A system thread that runs the bodies of reusing threads one after another, parked between
// them.
struct Carrier {
    // Guarded by ParkedCarriers::lock once the carrier runs; null means no body is waiting.
    std::shared_ptr<Thread::State> next;
    std::condition_variable wake;
    std::size_t stackSize;
};

struct ParkedCarriers {
    std::mutex lock;
    std::vector<Carrier*> idle;
};

ParkedCarriers& Parked()
{
    // Never deleted, since detached carriers may still use it while static objects are destroyed
    // at exit.
    static auto* parked = new ParkedCarriers;
    return *parked;
}

void* CarryBodies(void* arg)
{
    auto* carrier = static_cast<Carrier*>(arg);
    ParkedCarriers& parked = Parked();
    std::unique_lock hold(parked.lock);
    while (carrier->next != nullptr) {
        std::shared_ptr<Thread::State> state = std::move(carrier->next);
        hold.unlock();
        const DWORD code = RunBody(*state);
        // Parked before the thread shows as ended, so that a thread made once it has ended
        // finds this carrier.
        hold.lock();
        parked.idle.push_back(carrier);
        hold.unlock();
        MarkEnded(*state, code);
        state.reset();
        hold.lock();
        // A body may be handed over between parking and this wait. The predicate then holds at
        // once, so a notification sent early is not lost.
        carrier->wake.wait_for(hold, std::chrono::milliseconds(Thread::kParkedLifetimeMs),
                               [carrier] { return carrier->next != nullptr; });
        // Nothing came in time. Leaving the list under the lock keeps HandToParked from choosing a
        // carrier about to be deleted; when next is set, HandToParked has already removed it.
        if (carrier->next == nullptr)
            std::erase(parked.idle, carrier);
    }
    hold.unlock();
    delete carrier;
    return nullptr;
}

// Hands `state` to a parked carrier of `stackSize`; false when none is parked.
bool HandToParked(const std::shared_ptr<Thread::State>& state, std::size_t stackSize)
{
    ParkedCarriers& parked = Parked();
    Carrier* carrier = nullptr;
    {
        // Choosing, removing and filling the carrier under one lock gives it to a single body.
        std::lock_guard hold(parked.lock);
        const auto found = std::find_if(parked.idle.begin(), parked.idle.end(),
                                        [stackSize](const Carrier* idle) { return idle->stackSize == stackSize; });
        if (found == parked.idle.end())
            return false;
        carrier = *found;
        parked.idle.erase(found);
        carrier->next = state;
    }
    carrier->wake.notify_one();
    return true;
}

// Starts a system thread on `run` with `stackSize` bytes of stack (0: the default).
// Throws std::system_error when it cannot be made.
pthread_t StartSystemThread(void* (*run)(void*), void* arg, std::size_t stackSize, bool detached)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // pthread calls return their error. Each step runs only while err is 0, so the first failure
    // is the one thrown, after the attributes are destroyed.
    int err = stackSize == 0 ? 0 : pthread_attr_setstacksize(&attr, stackSize);
    if (err == 0 && detached)
        err = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t handle{};
    if (err == 0)
        err = pthread_create(&handle, &attr, run, arg);
    pthread_attr_destroy(&attr);
    if (err != 0)
        throw std::system_error(err, std::generic_category(), "thread creation");
    return handle;
}

std::size_t DefaultStackSize()
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    std::size_t size = 0;
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
    return size;
}

void Release(Thread::State& state, Thread::State::Start how)
{
    {
        std::lock_guard lock(state.gateMutex);
        // The first call wins, so the Drop in the destructor does not disturb a resumed thread.
        if (state.start != Thread::State::Start::Waiting)
            return;
        state.start = how;
    }
    state.gate.notify_one();
}

std::size_t RoundUpToPage(std::size_t size)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, 5000 becomes 9095 / 4096 * 4096 = 8192, and 8192 stays 8192.
    return (size + page - 1) / page * page;
}

} // namespace

std::size_t Thread::EffectiveStackSize(std::size_t requested)
{
    if (requested == 0)
        return 0;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's instrumented frames are several times larger than plain ones.
    requested *= 4;
#endif
    return RoundUpToPage(std::max<std::size_t>(requested, PTHREAD_STACK_MIN));
}

Thread::Thread(Body body, std::size_t stackSize, Reuse reuse)
    : state_(std::make_shared<State>(std::move(body))), stackSize_(EffectiveStackSize(stackSize)), reuse_(reuse)
{
    // A default request is still passed on as 0, but stackSize_ takes the actual figure, which
    // StackSize reports and parked carriers are matched by.
    const bool defaultStack = stackSize_ == 0;
    if (defaultStack)
        stackSize_ = DefaultStackSize();
    const std::size_t requested = defaultStack ? 0 : stackSize_;
    if (reuse_ == Reuse::Fresh) {
        // The new thread owns this copy once it starts; it is deleted here only if creation fails.
        auto* arg = new std::shared_ptr<State>(state_);
        try {
            state_->handle = StartSystemThread(RunThread, arg, requested, false);
        } catch (...) {
            delete arg;
            throw;
        }
        return;
    }
    if (HandToParked(state_, stackSize_))
        return;
    // The first body is in place before the thread starts, so CarryBodies enters its loop.
    auto* carrier = new Carrier{state_, {}, stackSize_};
    try {
        StartSystemThread(CarryBodies, carrier, requested, true);
    } catch (...) {
        delete carrier;
        throw;
    }
}

Thread::~Thread()
{
    if (detached_)
        return;
    // Opens the gate of a thread never resumed; without this the Join below would wait forever.
    Drop();
    Join(INFINITE);
}

void Thread::Resume() { Release(*state_, State::Start::Run); }

void Thread::Drop() { Release(*state_, State::Start::Drop); }

bool Thread::HasEnded() const { return state_->ended.IsSet(); }

bool Thread::Join(DWORD timeoutMs)
{
    if (!state_->ended.Wait(timeoutMs))
        return false;
    // joined_ keeps pthread_join from running twice on one handle. A parked thread has no handle
    // to join, so for it the event alone marks the end.
    if (!joined_ && !detached_ && reuse_ == Reuse::Fresh) {
        pthread_join(state_->handle, nullptr);
        joined_ = true;
    }
    return true;
}

DWORD Thread::ExitCode() const { return state_->exitCode; }

void Thread::Detach()
{
    if (detached_ || joined_)
        return;
    if (reuse_ == Reuse::Fresh)
        pthread_detach(state_->handle);
    detached_ = true;
}

Event& Thread::EndedEvent() { return state_->ended; }

} // namespace base
