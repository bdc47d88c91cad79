// The base of a worker object that makes one long job on a thread of its own in the
// multithreaded apartment. The thread is made suspended with the object and released by
// Start; while it runs it holds a reference to the object, so the object lives until both
// its owner and its thread are done with it. A job that throws records its HRESULT (E_FAIL
// for anything else) and is marked aborted. The finished flag is set with release order when
// the job has ended (or was aborted), so what the job wrote before is visible to a reader
// that saw it set with acquire order; the done event is signalled once the thread has let go
// of the object.
//
//     class Job final : public client::SimpleOLECallThread {
//         void Run() override { ... }
//     };
//     auto job = std::make_shared<Job>();
//     job->Start();
#pragma once

#include "platform/base/Event.h"
#include "platform/base/HResult.h"
#include "platform/base/Thread.h"

#include <atomic>
#include <memory>

namespace client {

class SimpleOLECallThread : public std::enable_shared_from_this<SimpleOLECallThread> {
public:
    // Throws E_FAIL when the thread cannot be made.
    SimpleOLECallThread();
    virtual ~SimpleOLECallThread();
    SimpleOLECallThread(const SimpleOLECallThread&) = delete;
    SimpleOLECallThread& operator=(const SimpleOLECallThread&) = delete;

    // Marks the job aborted and finished at once; the job itself notices at its next look at
    // the aborted flag. Answers true.
    virtual bool Abort();

    // Calls OnBeforeStart and releases the thread; the object must be held by a shared_ptr.
    void Start();

    bool IsAborted() const { return aborted_.load(std::memory_order_acquire); }
    bool IsFinished() const { return finished_.load(std::memory_order_acquire); }
    HRESULT Result() const { return result_.load(std::memory_order_acquire); }

    // Signalled once the thread no longer holds the object; shared so that a waiter may
    // outlive the object.
    std::shared_ptr<base::Event> DoneEvent() const { return done_; }

protected:
    // Called just before the thread is released.
    virtual void OnBeforeStart() {}
    // The job, on the thread.
    virtual void Run() = 0;

    void SetAborted() { aborted_.store(true, std::memory_order_release); }
    void SetFinished() { finished_.store(true, std::memory_order_release); }

private:
    DWORD ThreadMain();

    std::atomic<bool> aborted_{false};
    std::atomic<bool> finished_{false};
    std::atomic<HRESULT> result_{S_OK};
    std::shared_ptr<base::Event> done_;
    std::shared_ptr<SimpleOLECallThread> self_;
    std::unique_ptr<base::Thread> thread_;
};

} // namespace client
