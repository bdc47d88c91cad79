// One translation of the Japanese-to-English engine on a worker thread of its own. Start
// hands the client's objects to the worker, which uses them directly (the server lives in
// the multithreaded apartment): plain text goes sentence by sentence through the translate
// helper, text with "HTML" or "SGML" switched on through the markup chain. Any failure is
// reported once through the client's error object; the worker ends by calling the progress
// object's Done with 1 however the run ended, and records that outcome. Terminate and the
// last release stop the run, also before its chain is installed; the last release waits.
#pragma once

#include "engine/framework/TranslationInterfaces.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"

#include <memory>
#include <mutex>

namespace jaen {

class BackgroundRun;

class BackgroundTranslation final
    : public com::ComObject<BackgroundTranslation, IBackgroundTranslation2, ISupportErrorInfo> {
public:
    IBackgroundTranslation2_METHODS
    ISupportErrorInfo_METHODS

    // Waits for the worker and gives how the run ended: S_OK, or its failure as an object
    // method returns it (E_ABORT for a cancellation). E_UNEXPECTED before Start.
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

} // namespace jaen
