/*
 * Carries one translation over to a worker thread. Take turns the client's interface pointers into
 * streams, and Work turns them back in the worker's apartment, calls Translate and keeps the
 * result code in outcome. Translate plans, takes the locks, then builds and runs the chain, which
 * is installed only while it runs so that other threads can reach it.
 */
#include "engine/enja/server/BackgroundTranslation.h"

#include "common/services/SystemEntryPoints.h"
#include "engine/enja/server/EngineGate.h"
#include "engine/enja/server/RunFailureReport.h"
#include "engine/enja/server/RunLocks.h"
#include "engine/enja/server/TranslationChains.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/server/MethodBoundary.h"
#include "engine/server/EngineErrorText.h"
#include "engine/server/StartContextStrings.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/com/Marshal.h"

#include <array>

namespace enja {

namespace {

// Tells the client how many sentences of its text came back untranslated for being over the
// core's limits, as a notice that does not end the run; a client that cannot take the notice
// still gets its translation.
void ReportTooLongSentences(IDispatch* errorInterface, std::uint32_t count)
{
    if (count == 0)
        return;
    // The count is the first of the message's four arguments; the others stay empty.
    com::Variant argument;
    argument->vt = VT_UI4;
    argument->ulVal = count;
    try {
        server::ITranslationErrorHelper(errorInterface)
            .LogError(server::kSeverityNotice, server::kSentencesTooLongNotice, {argument, {}, {}, {}});
    } catch (...) {
        // The notice is lost; the translation stands.
    }
}

} // namespace

// The start context, progress and error objects may be null.
bool BackgroundRun::Accepts(const server::RunObjects& objects)
{
    return objects.preferences != nullptr && objects.source != nullptr && objects.sink != nullptr;
}

// Has to run on the thread where the client's pointers are valid. A null object gets no stream,
// which Work later reads as a null object again.
void BackgroundRun::Take(const server::RunObjects& objects)
{
    std::array<IDispatch*, kSlotCount> slots{};
    slots[kPreferences] = objects.preferences;
    slots[kSource] = objects.source;
    slots[kSink] = objects.sink;
    slots[kStartContext] = objects.startContext;
    slots[kProgress] = objects.progress;
    slots[kErrorInterface] = objects.errorInterface;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        if (slots[slot] == nullptr)
            continue;
        const HRESULT hr =
            CoMarshalInterThreadInterfaceInStream(IID_IDispatch, slots[slot], streams_[slot].ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
    }
}

// The stop is recorded before the waiters are woken: a run waiting at the gate asks Stopped() on
// waking and would go back to sleep if it were still false.
void BackgroundRun::Stop()
{
    BackgroundRunRecord::Stop();
    EngineGate::Instance().WakeWaiters();
}

// The chain is null before Translate installs it and again after the run; consumed is then left
// unwritten.
HRESULT BackgroundRun::Progress(INT* consumed)
{
    return WithChain([consumed](RunningChain* chain) {
        if (chain == nullptr)
            return E_INVALIDARG;
        *consumed = chain->ConsumedCharacters();
        return S_OK;
    });
}

void BackgroundRun::Translate(const std::array<com::ComPtr<IDispatch>, kSlotCount>& objects)
{
    ChainRequest request{objects[kPreferences].Get(), objects[kSource].Get(),   objects[kSink].Get(),
                         objects[kProgress].Get(),    objects[kErrorInterface].Get(), {}};
    // Held for the whole run, so the object that made the plan also builds the chain.
    const std::shared_ptr<const TranslationChains> chains = InstalledTranslationChains();
    // Declared before the plan so that the gate is left only once the plan is gone: its
    // archives leave the process-wide matcher as they are destroyed, and only the gate's
    // holder may change the matcher.
    RunLocks locks;
    const RunPlan plan = chains->Plan(request);
    locks.Enter(plan, [this] { return Stopped(); });
    // Only a markup chain takes the context strings, and it takes them from the request, so they
    // must be there before Build.
    if (plan.markup)
        request.contextStrings = server::StartContextStrings(objects[kStartContext].Get());
    const std::unique_ptr<RunningChain> chain = chains->Build(plan, request);
    // Install gets a bare pointer while the chain belongs to this function. It must be withdrawn
    // on both ways out, or Progress could reach a destroyed chain.
    Install(chain.get());
    try {
        chain->Run();
    } catch (...) {
        Install(nullptr);
        throw;
    }
    Install(nullptr);
    // Reached only when Run returned normally; a failed run gives no notice of this kind.
    ReportTooLongSentences(request.errorInterface, chain->TooLongSentences());
}

DWORD BackgroundRun::Work()
{
    client::CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    {
        // This scope releases the interface pointers before CoUninitialize ends the apartment they
        // belong to.
        std::array<com::ComPtr<IDispatch>, kSlotCount> objects;
        try {
            for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
                if (streams_[slot] == nullptr)
                    continue;
                // The call releases the stream itself, also when it fails, so ownership is
                // detached first; otherwise it would be released twice.
                const HRESULT hr = CoGetInterfaceAndReleaseStream(streams_[slot].Detach(), IID_IDispatch,
                                                                  objects[slot].ReleaseAndGetVoidAddress());
                if (FAILED(hr))
                    throw hr;
            }
            if (objects[kPreferences] == nullptr || objects[kSource] == nullptr || objects[kSink] == nullptr)
                throw E_INVALIDARG;
            // The inner handler reports while the exception is still current, then passes it on
            // for outcome. A failure to unmarshal happens outside it and is kept in outcome only.
            try {
                Translate(objects);
            } catch (...) {
                ReportCurrentRunFailure(objects[kErrorInterface].Get());
                throw;
            }
        } catch (...) {
            outcome = server::HResultOfCurrentException();
        }
        // Translate has returned by now, so its chain and locks are gone and outcome is set before
        // the client hears Done. A progress object without this interface is passed over.
        com::ComPtr<ISimpleTranslationProgress> progress;
        if (objects[kProgress] != nullptr &&
            SUCCEEDED(objects[kProgress]->QueryInterface(IID_ISimpleTranslationProgress,
                                                         progress.ReleaseAndGetVoidAddress())))
            progress->Done(TRUE);
    }
    CoUninitialize();
    return 0;
}

} // namespace enja
