// One translation on a worker thread of its own: Start hands the client's objects to the
// worker (marshalled, as the worker lives in the multithreaded apartment), and the worker
// settles the run's plan, enters the engine gate, builds the chain and runs it, reports
// any failure through the client's error object and ends by calling the progress object's
// Done with TRUE, exactly once, however the run ended. Terminate and the last release stop
// the run, also before its chain is built; the last release waits for the worker.
#pragma once

#include "engine/framework/TranslationInterfaces.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <memory>
#include <mutex>

namespace enja {

class BackgroundRun;

class BackgroundTranslation final
    : public com::ComObject<BackgroundTranslation, IBackgroundTranslation2, ISupportErrorInfo> {
public:
    IBackgroundTranslation2_METHODS
    ISupportErrorInfo_METHODS

    // Waits for the worker (at once when none was started) and gives how the run ended:
    // S_OK, or its failure as an object method returns it.
    HRESULT WaitForOutcome();

private:
    friend class com::ComObject<BackgroundTranslation, IBackgroundTranslation2, ISupportErrorInfo>;
    BackgroundTranslation() = default;
    ~BackgroundTranslation() override;

    std::shared_ptr<BackgroundRun> Run();

    server::ServerLockHolder serverLock_;
    std::mutex lock_;
    std::shared_ptr<BackgroundRun> run_;
};

} // namespace enja
