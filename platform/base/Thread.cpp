#include "platform/base/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <system_error>

namespace base {

// Shared by the owner and the thread, so a detached thread keeps it alive.
struct Thread::State {
    enum class Start { Waiting, Run, Drop };

    explicit State(Body b) : body(std::move(b)) {}

    Body body;
    std::mutex gateMutex;
    std::condition_variable gate;
    Start start = Start::Waiting;
    std::atomic<DWORD> exitCode{STILL_ACTIVE};
    Event ended{Event::ResetMode::Manual};
    pthread_t handle{};
};

namespace {

void* RunThread(void* arg)
{
    std::shared_ptr<Thread::State> state(std::move(*static_cast<std::shared_ptr<Thread::State>*>(arg)));
    delete static_cast<std::shared_ptr<Thread::State>*>(arg);

    Thread::State::Start start;
    {
        std::unique_lock lock(state->gateMutex);
        state->gate.wait(lock, [&] { return state->start != Thread::State::Start::Waiting; });
        start = state->start;
    }
    DWORD code = 0;
    if (start == Thread::State::Start::Run)
        code = state->body();
    state->body = nullptr;
    state->exitCode = code;
    state->ended.Set();
    return nullptr;
}

void Release(Thread::State& state, Thread::State::Start how)
{
    {
        std::lock_guard lock(state.gateMutex);
        if (state.start != Thread::State::Start::Waiting)
            return;
        state.start = how;
    }
    state.gate.notify_one();
}

std::size_t RoundUpToPage(std::size_t size)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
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

Thread::Thread(Body body, std::size_t stackSize)
    : state_(std::make_shared<State>(std::move(body))), stackSize_(EffectiveStackSize(stackSize))
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (stackSize_ != 0) {
        if (int err = pthread_attr_setstacksize(&attr, stackSize_)) {
            pthread_attr_destroy(&attr);
            throw std::system_error(err, std::generic_category(), "thread stack size");
        }
    } else {
        pthread_attr_getstacksize(&attr, &stackSize_);
    }
    auto* arg = new std::shared_ptr<State>(state_);
    int err = pthread_create(&state_->handle, &attr, RunThread, arg);
    pthread_attr_destroy(&attr);
    if (err != 0) {
        delete arg;
        throw std::system_error(err, std::generic_category(), "thread creation");
    }
}

Thread::~Thread()
{
    if (detached_)
        return;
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
    if (!joined_ && !detached_) {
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
    pthread_detach(state_->handle);
    detached_ = true;
}

Event& Thread::EndedEvent() { return state_->ended; }

} // namespace base
