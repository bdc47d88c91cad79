// What both engines' background translations share: the record of one started run, which
// the object and its worker hold together (the worker thread, the stop request, the chain
// that runs and that a stop cancels, and how the run ended), and the object's side of it:
// one run per object (a second Start gives E_UNEXPECTED and leaves the first alone), the
// worker started on a thread of its own, Terminate, Running, the outcome waited for, and the
// last release, which stops the run and waits for its worker (or lets it go when the release
// comes on the worker itself, as when a call the worker makes ends because its client has
// gone). Each engine's record derives from BackgroundRunRecord with its chain type and gives
// the worker's body (Work); each engine's object derives from BackgroundTranslationObject and
// gives Start, which fills a record and launches it, and Progress.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/server/ServerLock.h"
#include "platform/base/Thread.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace server {

// `Chain` is what runs the translation: its Cancel ends the run at its next step.
template <class Chain>
class BackgroundRunRecord {
public:
    std::unique_ptr<base::Thread> thread;
    HRESULT outcome = S_OK; // written by the worker before it ends

    // Asks the run to stop: a running chain cancels, a chain not yet installed never runs.
    void Stop()
    {
        std::lock_guard guard(lock_);
        stopped_ = true;
        if (chain_ != nullptr)
            chain_->Cancel();
    }

    bool Stopped()
    {
        std::lock_guard guard(lock_);
        return stopped_;
    }

    // Installs the running chain (null clears it); a run stopped before its chain is
    // installed ends as a cancellation.
    void Install(Chain* chain)
    {
        std::lock_guard guard(lock_);
        if (chain != nullptr && stopped_)
            throw framework::UserCanceledException();
        chain_ = chain;
    }

    // Calls `use` with the running chain (null when none runs) under the record's lock.
    template <class Use>
    auto WithChain(Use&& use)
    {
        std::lock_guard guard(lock_);
        return use(chain_);
    }

    // Marks the calling thread as the worker.
    void EnterWorker() { worker_ = std::this_thread::get_id(); }
    bool OnWorker() const { return worker_.load() == std::this_thread::get_id(); }

private:
    std::mutex lock_;
    bool stopped_ = false;
    Chain* chain_ = nullptr;
    std::atomic<std::thread::id> worker_{};
};

// `Record` derives from BackgroundRunRecord and has `DWORD Work()`, the worker's body.
template <class Derived, class Record>
class BackgroundTranslationObject : public com::ComObject<Derived, IBackgroundTranslation2, ISupportErrorInfo> {
public:
    using ObjectBase = com::ComObject<Derived, IBackgroundTranslation2, ISupportErrorInfo>;

    HRESULT Terminate() override
    {
        if (const std::shared_ptr<Record> run = Run())
            run->Stop();
        return S_OK;
    }

    HRESULT get_Running(LONG* pVal) override
    {
        if (pVal == nullptr)
            return E_POINTER;
        const std::shared_ptr<Record> run = Run();
        *pVal = run != nullptr && !run->thread->HasEnded() ? TRUE : FALSE;
        return S_OK;
    }

    HRESULT get_TranslationContextResult(IDispatch** resultContext) override
    {
        if (resultContext == nullptr)
            return E_POINTER;
        *resultContext = nullptr;
        return S_OK;
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override
    {
        return riid == IID_IBackgroundTranslation2 ? S_OK : S_FALSE;
    }

    // Waits for the worker and gives how the run ended: S_OK, or its failure as an object
    // method returns it. E_UNEXPECTED before Start.
    HRESULT WaitForOutcome()
    {
        const std::shared_ptr<Record> run = Run();
        if (run == nullptr)
            return E_UNEXPECTED;
        run->thread->Join();
        return run->outcome;
    }

protected:
    BackgroundTranslationObject() = default;
    ~BackgroundTranslationObject() override
    {
        if (run_ == nullptr)
            return;
        run_->Stop();
        // On its own worker the run is let go: the worker holds the record until it ends.
        if (run_->OnWorker())
            run_->thread->Detach();
        else
            run_->thread->Join();
    }

    std::shared_ptr<Record> Run()
    {
        std::lock_guard guard(lock_);
        return run_;
    }

    // Makes this object's one run: `prepare` fills the new record (and throws what fails),
    // then its worker starts with `stackSize` (0: the threads' default). Throws E_UNEXPECTED
    // when the object has a run already, E_OUTOFMEMORY when no worker can be made.
    template <class Prepare>
    void Launch(Prepare&& prepare, std::size_t stackSize = 0)
    {
        std::lock_guard guard(lock_);
        if (run_ != nullptr)
            throw E_UNEXPECTED;
        auto run = std::make_shared<Record>();
        prepare(*run);
        try {
            run->thread = std::make_unique<base::Thread>(
                [record = std::weak_ptr<Record>(run)]() -> DWORD {
                    const std::shared_ptr<Record> held = record.lock();
                    if (held == nullptr)
                        return 0;
                    held->EnterWorker();
                    return held->Work();
                },
                stackSize);
        } catch (const std::system_error&) {
            throw E_OUTOFMEMORY;
        }
        run->thread->Resume();
        run_ = std::move(run);
    }

private:
    ServerLockHolder serverLock_;
    std::mutex lock_;
    std::shared_ptr<Record> run_;
};

} // namespace server
