// What both engines' background translations share: the record of one started run, which
// the object and its worker hold together (the worker thread, the stop request, the chain
// that runs and that a stop cancels, and how the run ended), and the object itself: one
// run per object (a second Start gives E_UNEXPECTED and leaves the first alone), the
// client's objects handed to the record and the worker started on a thread of its own (a
// system thread an earlier run left parked, when there is one),
// Terminate, Running, Progress, the outcome waited for, and the last release, which stops
// the run and waits for its worker (or lets it go when the release comes on the worker
// itself, as when a call the worker makes ends because its client has gone). Each engine's
// record derives from BackgroundRunRecord with its chain type and gives how it takes the
// client's objects (Take), the worker's body (Work) and its progress (Progress); its
// background translation is BackgroundTranslation of that record.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/ServerLock.h"
#include "platform/base/Thread.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace server {

// The client's objects that a run starts with, as Start receives them.
struct RunObjects {
    IDispatch* preferences;
    IDispatch* source;
    IDispatch* sink;
    IDispatch* progress;
    IDispatch* errorInterface;
    IDispatch* startContext;
};

// `Chain` is what runs the translation: its Cancel ends the run at its next step.
template <class Chain>
class BackgroundRunRecord {
public:
    // The worker's stack size; 0: the threads' default.
    static constexpr std::size_t kWorkerStackSize = 0;
    // Whether Start takes these objects; it gives E_INVALIDARG at once for those it refuses.
    static bool Accepts(const RunObjects& /*objects*/) { return true; }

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

// `Record` derives from BackgroundRunRecord and has `void Take(const RunObjects&)`, which
// fills it from the client's objects (throwing what fails), `DWORD Work()`, the worker's
// body, and `HRESULT Progress(INT* consumed)`, the characters the run has consumed.
template <class Record>
class BackgroundTranslation final
    : public com::ComObject<BackgroundTranslation<Record>, IBackgroundTranslation2, ISupportErrorInfo> {
public:
    HRESULT Start(IDispatch* TranslationPreferences, IDispatch* translationSource, IDispatch* translationSink,
                  IDispatch* translationProgress, IDispatch* ErrorInterface, IDispatch* startContext) override
    {
        const RunObjects objects{TranslationPreferences, translationSource, translationSink,
                                 translationProgress,    ErrorInterface,    startContext};
        if (!Record::Accepts(objects))
            return E_INVALIDARG;
        return EngineMethod([&] { Launch(objects); });
    }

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

    // -1 before Start.
    HRESULT get_Progress(INT* pVal) override
    {
        if (pVal == nullptr)
            return E_POINTER;
        const std::shared_ptr<Record> run = Run();
        if (run == nullptr) {
            *pVal = -1;
            return S_OK;
        }
        return run->Progress(pVal);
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

private:
    friend class com::ComObject<BackgroundTranslation<Record>, IBackgroundTranslation2, ISupportErrorInfo>;
    BackgroundTranslation() = default;
    ~BackgroundTranslation() override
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

    // Makes this object's one run: the new record takes `objects` (and throws what fails),
    // then its worker starts. Throws E_UNEXPECTED when the object has a run already,
    // E_OUTOFMEMORY when no worker can be made.
    void Launch(const RunObjects& objects)
    {
        std::lock_guard guard(lock_);
        if (run_ != nullptr)
            throw E_UNEXPECTED;
        auto run = std::make_shared<Record>();
        run->Take(objects);
        try {
            run->thread = std::make_unique<base::Thread>(
                [record = std::weak_ptr<Record>(run)]() -> DWORD {
                    const std::shared_ptr<Record> held = record.lock();
                    if (held == nullptr)
                        return 0;
                    held->EnterWorker();
                    return held->Work();
                },
                Record::kWorkerStackSize, base::Thread::Reuse::Parked);
        } catch (const std::system_error&) {
            throw E_OUTOFMEMORY;
        }
        run->thread->Resume();
        run_ = std::move(run);
    }

    ServerLockHolder serverLock_;
    std::mutex lock_;
    std::shared_ptr<Record> run_;
};

} // namespace server
