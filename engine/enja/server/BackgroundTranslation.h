// One translation on a worker thread of its own: Start, which refuses a run without
// preferences, source or sink, hands the client's objects to the worker (marshalled, as the
// worker lives in the multithreaded apartment), and the worker settles the run's plan,
// enters the engine gate, builds the chain and runs it, reports any failure through the
// client's error object and ends by calling the progress object's Done with TRUE, exactly
// once, however the run ended. Terminate and the last release stop the run, also before its
// chain is built; the last release waits for the worker (the shared background run).
#pragma once

#include "engine/enja/server/TranslationChains.h"
#include "engine/server/BackgroundRun.h"
#include "platform/com/StorageInterfaces.h"

#include <array>
#include <cstddef>

namespace enja {

// The record of one started translation, shared by the object and its worker.
class BackgroundRun : public server::BackgroundRunRecord<RunningChain> {
public:
    // The client's objects in the order they are handed to the worker.
    enum Slot { kPreferences, kSource, kSink, kStartContext, kProgress, kErrorInterface, kSlotCount };

    // The worker's stack: room for the translation core's recursion.
    static constexpr std::size_t kWorkerStackSize = 1024 * 1024;

    // A run needs the preferences, the source and the sink.
    static bool Accepts(const server::RunObjects& objects);
    // Marshals the client's objects for the worker.
    void Take(const server::RunObjects& objects);

    // Asks the run to stop, also while it waits at the engine gate.
    void Stop();
    // The consumed characters of the running chain; E_INVALIDARG when none runs.
    HRESULT Progress(INT* consumed);

    // The worker's body.
    DWORD Work();

private:
    void Translate(const std::array<com::ComPtr<IDispatch>, kSlotCount>& objects);

    std::array<com::ComPtr<IStream>, kSlotCount> streams_;
};

using BackgroundTranslation = server::BackgroundTranslation<BackgroundRun>;

} // namespace enja
