// One translation on a worker thread of its own: Start hands the client's objects to the
// worker (marshalled, as the worker lives in the multithreaded apartment), and the worker
// settles the run's plan, enters the engine gate, builds the chain and runs it, reports
// any failure through the client's error object and ends by calling the progress object's
// Done with TRUE, exactly once, however the run ended. Terminate and the last release stop
// the run, also before its chain is built; the last release waits for the worker (the shared
// background run).
#pragma once

#include "engine/enja/server/TranslationChains.h"
#include "engine/server/BackgroundRun.h"
#include "platform/com/StorageInterfaces.h"

#include <array>

namespace enja {

// The record of one started translation, shared by the object and its worker.
class BackgroundRun : public server::BackgroundRunRecord<RunningChain> {
public:
    // The client's objects in the order they are handed to the worker.
    enum Slot { kPreferences, kSource, kSink, kStartContext, kProgress, kErrorInterface, kSlotCount };

    std::array<com::ComPtr<IStream>, kSlotCount> streams;

    // Asks the run to stop, also while it waits at the engine gate.
    void Stop();
    // The consumed characters of the running chain; E_INVALIDARG when none runs.
    HRESULT Progress(INT* consumed);

    // The worker's body.
    DWORD Work();

private:
    void Translate(const std::array<com::ComPtr<IDispatch>, kSlotCount>& objects);
};

class BackgroundTranslation final : public server::BackgroundTranslationObject<BackgroundTranslation, BackgroundRun> {
public:
    HRESULT Start(IDispatch* TranslationPreferences, IDispatch* translationSource, IDispatch* translationSink,
                  IDispatch* translationProgress, IDispatch* ErrorInterface, IDispatch* startContext) override;
    HRESULT get_Progress(INT* pVal) override;

private:
    friend ObjectBase;
    BackgroundTranslation() = default;
    ~BackgroundTranslation() override = default;
};

} // namespace enja
