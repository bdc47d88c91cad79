#include "engine/enja/server/BackgroundTranslation.h"

#include "client/engine/SystemEntryPoints.h"
#include "engine/enja/server/EngineGate.h"
#include "engine/enja/server/RunFailureReport.h"
#include "engine/enja/server/TranslationChains.h"
#include "engine/enja/services/UserDictionaryLocks.h"
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/server/MethodBoundary.h"
#include "platform/base/Thread.h"
#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"

#include <array>
#include <atomic>
#include <thread>
#include <system_error>

namespace enja {

namespace {

// The worker's stack: room for the translation core's recursion.
constexpr std::size_t kWorkerStackSize = 1024 * 1024;

// The client's objects in the order they are handed to the worker.
enum Slot { kPreferences, kSource, kSink, kStartContext, kProgress, kErrorInterface, kSlotCount };

std::vector<std::u16string> ContextStrings(IDispatch* startContext)
{
    std::vector<std::u16string> strings;
    com::ComPtr<IStringArrayTranslationContext> context;
    if (startContext == nullptr ||
        FAILED(startContext->QueryInterface(IID_IStringArrayTranslationContext, context.ReleaseAndGetVoidAddress())))
        return strings;
    UINT count = 0;
    if (FAILED(context->GetStringCount(&count)))
        return strings;
    for (UINT i = 0; i < count; ++i) {
        com::Bstr value;
        if (FAILED(context->GetString(i, value.ReleaseAndGetAddressOf())))
            return {};
        strings.push_back(value.String());
    }
    return strings;
}

// Makes the archives the matcher's whole list, in search order. Only the engine's own
// archive dictionaries can be searched; the installed archive makes no other kind.
void RegisterArchives(const std::vector<framework::TBEDictionaryHandle>& archives)
{
    TheTBEMatcher().ClearDictionaries();
    for (const framework::TBEDictionaryHandle& archive : archives) {
        if (auto* dictionary = dynamic_cast<TBEDictionary*>(archive.get()))
            dictionary->Register();
    }
}

} // namespace

// The record of one started translation, shared by the object and its worker.
class BackgroundRun {
public:
    std::array<com::ComPtr<IStream>, kSlotCount> streams;
    std::unique_ptr<base::Thread> thread;

    // Asks the run to stop: a running chain cancels, a run not yet running never starts.
    void Stop()
    {
        {
            std::lock_guard guard(lock_);
            stopped_ = true;
            if (chain_ != nullptr)
                chain_->Cancel();
        }
        EngineGate::Instance().WakeWaiters();
    }

    bool Stopped()
    {
        std::lock_guard guard(lock_);
        return stopped_;
    }

    // The consumed characters of the running chain; E_INVALIDARG when none runs.
    HRESULT Progress(INT* consumed)
    {
        std::lock_guard guard(lock_);
        if (chain_ == nullptr)
            return E_INVALIDARG;
        *consumed = chain_->ConsumedCharacters();
        return S_OK;
    }

    // Publishes the chain (null clears it); a run stopped before it is published ends as a
    // cancellation.
    void Publish(RunningChain* chain)
    {
        std::lock_guard guard(lock_);
        if (chain != nullptr && stopped_)
            throw framework::UserCanceledException();
        chain_ = chain;
    }

    HRESULT outcome = S_OK; // written by the worker before it ends

    // The worker's body, holding the record while it runs.
    static DWORD Work(const std::weak_ptr<BackgroundRun>& record);

    // Whether the calling thread is the worker: the last release of the object may come
    // there, when a call the worker makes ends because its client has gone.
    bool OnWorker() const { return worker_.load() == std::this_thread::get_id(); }

private:
    void Translate(const std::array<com::ComPtr<IDispatch>, kSlotCount>& objects);

    DWORD Work();

    std::mutex lock_;
    bool stopped_ = false;
    RunningChain* chain_ = nullptr;
    std::atomic<std::thread::id> worker_{};
};

DWORD BackgroundRun::Work(const std::weak_ptr<BackgroundRun>& record)
{
    const std::shared_ptr<BackgroundRun> run = record.lock();
    if (run == nullptr)
        return 0;
    run->worker_ = std::this_thread::get_id();
    return run->Work();
}

void BackgroundRun::Translate(const std::array<com::ComPtr<IDispatch>, kSlotCount>& objects)
{
    ChainRequest request{objects[kPreferences].Get(), objects[kSource].Get(),   objects[kSink].Get(),
                         objects[kProgress].Get(),    objects[kErrorInterface].Get(), {}};
    const std::shared_ptr<const TranslationChains> chains = InstalledTranslationChains();
    const RunPlan plan = chains->Plan(request);
    const EngineGateHolder gate(EngineGate::Instance(),
                                plan.UsesArchives() ? EngineGate::Mode::Exclusive : EngineGate::Mode::Shared,
                                [this] { return Stopped(); });
    if (!gate.Entered())
        throw framework::UserCanceledException();
    if (plan.UsesArchives())
        RegisterArchives(plan.archives);
    const UserDictionaryLocks locks(plan.dictionaries);
    if (plan.markup)
        request.contextStrings = ContextStrings(objects[kStartContext].Get());
    const std::unique_ptr<RunningChain> chain = chains->Build(plan, request);
    Publish(chain.get());
    try {
        chain->Run();
    } catch (...) {
        Publish(nullptr);
        throw;
    }
    Publish(nullptr);
}

DWORD BackgroundRun::Work()
{
    client::CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    {
        std::array<com::ComPtr<IDispatch>, kSlotCount> objects;
        try {
            for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
                if (streams[slot] == nullptr)
                    continue;
                const HRESULT hr = CoGetInterfaceAndReleaseStream(streams[slot].Detach(), IID_IDispatch,
                                                                  objects[slot].ReleaseAndGetVoidAddress());
                if (FAILED(hr))
                    throw hr;
            }
            if (objects[kPreferences] == nullptr || objects[kSource] == nullptr || objects[kSink] == nullptr)
                throw E_INVALIDARG;
            try {
                Translate(objects);
            } catch (...) {
                ReportCurrentRunFailure(objects[kErrorInterface].Get());
                throw;
            }
        } catch (...) {
            outcome = server::HResultOfCurrentException();
        }
        com::ComPtr<ISimpleTranslationProgress> progress;
        if (objects[kProgress] != nullptr &&
            SUCCEEDED(objects[kProgress]->QueryInterface(IID_ISimpleTranslationProgress,
                                                         progress.ReleaseAndGetVoidAddress())))
            progress->Done(TRUE);
    }
    CoUninitialize();
    return 0;
}

BackgroundTranslation::~BackgroundTranslation()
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

std::shared_ptr<BackgroundRun> BackgroundTranslation::Run()
{
    std::lock_guard guard(lock_);
    return run_;
}

HRESULT BackgroundTranslation::Start(IDispatch* TranslationPreferences, IDispatch* translationSource,
                                     IDispatch* translationSink, IDispatch* translationProgress,
                                     IDispatch* ErrorInterface, IDispatch* startContext)
{
    if (TranslationPreferences == nullptr || translationSource == nullptr || translationSink == nullptr)
        return E_INVALIDARG;
    return server::EngineMethod([&] {
        std::lock_guard guard(lock_);
        if (run_ != nullptr)
            throw E_UNEXPECTED;
        auto run = std::make_shared<BackgroundRun>();
        std::array<IDispatch*, kSlotCount> objects{};
        objects[kPreferences] = TranslationPreferences;
        objects[kSource] = translationSource;
        objects[kSink] = translationSink;
        objects[kStartContext] = startContext;
        objects[kProgress] = translationProgress;
        objects[kErrorInterface] = ErrorInterface;
        for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
            if (objects[slot] == nullptr)
                continue;
            const HRESULT hr = CoMarshalInterThreadInterfaceInStream(IID_IDispatch, objects[slot],
                                                                     run->streams[slot].ReleaseAndGetAddressOf());
            if (FAILED(hr))
                throw hr;
        }
        try {
            run->thread = std::make_unique<base::Thread>(
                [record = std::weak_ptr<BackgroundRun>(run)] { return BackgroundRun::Work(record); }, kWorkerStackSize);
        } catch (const std::system_error&) {
            throw E_OUTOFMEMORY;
        }
        run->thread->Resume();
        run_ = std::move(run);
    });
}

HRESULT BackgroundTranslation::Terminate()
{
    if (const std::shared_ptr<BackgroundRun> run = Run())
        run->Stop();
    return S_OK;
}

HRESULT BackgroundTranslation::get_Progress(INT* pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    const std::shared_ptr<BackgroundRun> run = Run();
    if (run == nullptr) {
        *pVal = -1;
        return S_OK;
    }
    return run->Progress(pVal);
}

HRESULT BackgroundTranslation::get_Running(LONG* pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    const std::shared_ptr<BackgroundRun> run = Run();
    *pVal = run != nullptr && !run->thread->HasEnded() ? TRUE : FALSE;
    return S_OK;
}

HRESULT BackgroundTranslation::get_TranslationContextResult(IDispatch** resultContext)
{
    if (resultContext == nullptr)
        return E_POINTER;
    *resultContext = nullptr;
    return S_OK;
}

HRESULT BackgroundTranslation::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_IBackgroundTranslation2 ? S_OK : S_FALSE;
}

HRESULT BackgroundTranslation::WaitForOutcome()
{
    const std::shared_ptr<BackgroundRun> run = Run();
    if (run == nullptr)
        return E_UNEXPECTED;
    run->thread->Join();
    return run->outcome;
}

} // namespace enja
