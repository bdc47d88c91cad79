#include "engine/jaen/server/BackgroundTranslation.h"

#include "client/engine/SystemEntryPoints.h"
#include "client/engine/TranslationPreferencesHelper.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/jaen/pipeline/TranslateHelpers.h"
#include "engine/jaen/pipeline/TranslationChain.h"
#include "engine/jaen/server/RequestFailureReport.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/StartContextStrings.h"
#include "platform/base/Thread.h"
#include "platform/com/Activation.h"
#include "platform/text/Conversion.h"

#include <atomic>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace jaen {

namespace {

// A switch of the preferences: on when its value reads as a non-zero number.
bool SwitchedOn(IUnknown* preferences, std::string_view name)
{
    return std::atoi(client::ITranslationPreferences2Helper(preferences).GetPreference(name).c_str()) != 0;
}

} // namespace

// The record of one started translation, shared by the object and its worker.
class BackgroundRun {
public:
    com::ComPtr<IDispatch> preferences;
    com::ComPtr<IDispatch> source;
    com::ComPtr<IDispatch> sink;
    com::ComPtr<ISimpleTranslationProgress> progress;
    com::ComPtr<IDispatch> errorInterface;
    com::ComPtr<IDispatch> startContext;
    std::unique_ptr<base::Thread> thread;
    std::atomic<INT> charactersProcessed{0};
    HRESULT outcome = S_OK; // written by the worker before it ends

    // Asks the run to stop: a running chain cancels, a chain not yet installed never runs,
    // and the plain loop ends after the sentence in hand.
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

    // The worker's body, holding the record while it runs.
    static DWORD Work(const std::weak_ptr<BackgroundRun>& record);

    // Whether the calling thread is the worker: the last release of the object may come
    // there, when a call the worker makes ends because its client has gone.
    bool OnWorker() const { return worker_.load() == std::this_thread::get_id(); }

private:
    // Installs the chain (null clears it); a run stopped before it is installed ends as a
    // cancellation.
    void Install(SGMLTranslationChainHelper* chain)
    {
        std::lock_guard guard(lock_);
        if (chain != nullptr && stopped_)
            throw framework::UserCanceledException();
        chain_ = chain;
    }

    void TranslateMarkup();
    void TranslatePlain();
    DWORD Work();

    std::mutex lock_;
    bool stopped_ = false;
    SGMLTranslationChainHelper* chain_ = nullptr;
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

void BackgroundRun::TranslateMarkup()
{
    RerurivSGMLTranslationChainHelper chain(source.Get(), preferences.Get(), sink.Get(), progress.Get(),
                                            server::StartContextStrings(startContext.Get()),
                                            errorInterface.Get());
    Install(&chain);
    try {
        chain.Run();
    } catch (...) {
        Install(nullptr);
        throw;
    }
    Install(nullptr);
}

void BackgroundRun::TranslatePlain()
{
    SimplePiggyTranslateHelperWithProgressAndNormalSink helper(source.Get(), sink.Get(), progress.Get(),
                                                              preferences.Get(), errorInterface.Get());
    while (helper.TranslateNextSentence()) {
        charactersProcessed = static_cast<INT>(helper.CharactersConsumed());
        if (Stopped())
            throw framework::UserCanceledException();
    }
    charactersProcessed = static_cast<INT>(helper.CharactersConsumed());
}

DWORD BackgroundRun::Work()
{
    client::CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    if (preferences == nullptr || source == nullptr || sink == nullptr) {
        outcome = E_INVALIDARG;
    } else {
        try {
            if (SwitchedOn(preferences.Get(), "HTML") || SwitchedOn(preferences.Get(), "SGML"))
                TranslateMarkup();
            else
                TranslatePlain();
        } catch (...) {
            ReportRequestFailure(errorInterface.Get());
            outcome = server::HResultOfCurrentException();
        }
    }
    if (progress != nullptr)
        progress->Done(TRUE);
    preferences.Reset();
    source.Reset();
    sink.Reset();
    progress.Reset();
    errorInterface.Reset();
    startContext.Reset();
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
    return server::EngineMethod([&] {
        std::lock_guard guard(lock_);
        if (run_ != nullptr)
            throw E_UNEXPECTED;
        auto run = std::make_shared<BackgroundRun>();
        run->preferences = TranslationPreferences;
        run->source = translationSource;
        run->sink = translationSink;
        if (translationProgress != nullptr)
            translationProgress->QueryInterface(IID_ISimpleTranslationProgress,
                                                run->progress.ReleaseAndGetVoidAddress());
        run->errorInterface = ErrorInterface;
        run->startContext = startContext;
        try {
            run->thread = std::make_unique<base::Thread>(
                [record = std::weak_ptr<BackgroundRun>(run)] { return BackgroundRun::Work(record); });
        } catch (const std::system_error&) {
            throw E_OUTOFMEMORY;
        }
        run_ = run;
        run->thread->Resume();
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
    *pVal = run == nullptr ? -1 : run->charactersProcessed.load();
    return S_OK;
}

HRESULT BackgroundTranslation::get_Running(LONG* pVal)
{
    if (pVal == nullptr)
        return E_POINTER;
    const std::shared_ptr<BackgroundRun> run = Run();
    *pVal = run != nullptr && !run->thread->HasEnded() ? 1 : 0;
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

} // namespace jaen
