// The small base that every background worker of the document is built on: the interfaces
// its thread needs, marshalled into streams on the user-interface thread before the thread
// starts; the thread, which enters its apartment, runs the worker's one engine request and
// leaves; the started event the owner waits for; the done and failed flags, published after
// the results; the application lock while the worker lives; and the idle kick when the
// thread ends.
#pragma once

#include "platform/base/Event.h"
#include "platform/base/Types.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Storage.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace editor {

// Asks for the document's next idle pass: the main frame's idle kick, or what a test put in
// its place (null puts the main frame's back). Callable from any thread.
void KickIdleForBackgroundWork();
void SetBackgroundIdleKick(std::function<void()> kick);

class BackgroundWorker {
public:
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // The results may be read once done is seen (acquire loads after a release store).
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    bool IsFailed() const { return failed_.load(std::memory_order_acquire); }
    // Set as the thread's last step, after the idle kick.
    base::Event& Ended() { return ended_; }
    // The workers' threads of the process that have not yet ended, orphaned ones included.
    static int RunningThreads();

protected:
    BackgroundWorker() = default;
    // Releases the application lock on the user-interface thread, whichever thread ends
    // the worker.
    virtual ~BackgroundWorker();

    // User-interface thread, before Launch: marshals the object (none leaves its stream
    // empty) into the next stream as IDispatch; a failure is thrown as its HRESULT.
    void MarshalIn(IUnknown* object);
    // Worker thread: the interface of the stream at `slot` for this thread, or null for an
    // empty stream; a failure is thrown as its HRESULT.
    com::ComPtr<IDispatch> TakeMarshalled(std::size_t slot);
    // Worker thread: the interfaces of every stream in slot order, then the started signal,
    // which is given before a failure to take one is thrown on (and before what was taken
    // is released).
    std::vector<com::ComPtr<IDispatch>> TakeAllMarshalledAndSignalStarted();

    // User-interface thread: starts the thread in the apartment `coinit` holding a reference
    // to `self` (the worker's COM object), waits for the started event while the
    // apartment's incoming calls are served, and takes the application lock. No thread:
    // E_FAIL is thrown.
    void Launch(IUnknown* self, DWORD coinit);
    // Worker thread, once its interfaces are taken (the thread signals it on its way out
    // when the worker did not).
    void SignalStarted();
    // Worker thread: the results are complete (or the request failed).
    void PublishDone(bool failed);

    // The worker's own steps on its thread, inside its apartment; an exception that leaves
    // it fails the worker.
    virtual void Run() = 0;

private:
    void ThreadMain(IUnknown* self, DWORD coinit);

    base::Event started_{base::Event::ResetMode::Auto};
    base::Event ended_{base::Event::ResetMode::Manual};
    std::atomic<bool> startedSignalled_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::vector<com::ComPtr<IStream>> streams_;
    bool locked_ = false;
};

} // namespace editor
