// A worker thread started suspended with a requested stack size: its body runs only once
// the thread is resumed, and a thread dropped before that ends without running it.
// The owner asks whether the thread has ended, reads its exit code and waits for it.
// A thread made with Reuse::Parked runs on a system thread that an earlier such thread of
// the same stack size left parked, when there is one: making a system thread costs far more
// than a short body (its stack is faulted in afresh each time), and parked threads end after
// a while unused. A body on a reused thread finds the thread-local state its predecessors
// left.
#pragma once

#include "platform/base/Event.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace base {

class Thread {
public:
    using Body = std::function<DWORD()>;
    enum class Reuse { Fresh, Parked };

    // Creates the thread, suspended. A stack size of 0 takes the system's default; any
    // other size is raised to the system's minimum. Throws std::system_error when the
    // thread cannot be created.
    explicit Thread(Body body, std::size_t stackSize = 0, Reuse reuse = Reuse::Fresh);

    // A thread never resumed is dropped; a running thread is waited for, unless detached.
    ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Releases the thread to run its body. Does nothing after Drop or a first Resume.
    void Resume();

    // Ends a suspended thread without running its body. Does nothing once resumed.
    void Drop();

    // True once the body has returned (or the thread was dropped).
    bool HasEnded() const;

    // Waits for the thread to end; true when it ended within `timeoutMs`.
    bool Join(DWORD timeoutMs = INFINITE);

    // The body's result once the thread has ended, STILL_ACTIVE before.
    DWORD ExitCode() const;

    // Lets the thread go on alone: the object no longer waits for it when destroyed.
    void Detach();

    // The stack size the thread was given.
    std::size_t StackSize() const { return stackSize_; }

    // The stack size a request of `requested` bytes gives.
    static std::size_t EffectiveStackSize(std::size_t requested);

    // Signalled when the thread ends, for waits on several events at once.
    Event& EndedEvent();

    // How long a parked system thread waits for a body before it ends.
    static constexpr DWORD kParkedLifetimeMs = 10000;

    struct State;

private:
    std::shared_ptr<State> state_;
    std::size_t stackSize_;
    Reuse reuse_;
    bool joined_ = false;
    bool detached_ = false;
};

} // namespace base
