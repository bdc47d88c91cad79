// The term extractor's creatable object, TermExtractor.FrequencyCOM: its eight extraction
// settings (kept in the user's profile on request), one run at a time on a job thread with
// a monitor thread for the progress window, and the run's terms and sentence starts as
// arrays once it finished normally. It lives in its creator's apartment; every method
// answers S_OK and reports in its last out-parameter. Releasing the object stops its run and
// waits for both threads to end before the progress window goes.
#pragma once

#include "termextract/FrequencyJob.h"
#include "termextract/server/FrequencyProgressThread.h"
#include "termextract/server/ProgressWindow.h"
#include "termextract/server/TermExtractorLib.h"
#include "termextract/server/TermExtractorWindows.h"
#include "termextract/TermSettings.h"

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInterfaces.h"
#include "platform/com/Module.h"

#include <memory>

namespace termextract {

class FrequencyCOM final : public com::ComObject<FrequencyCOM, IFrequencyCOM, ISupportErrorInfo> {
public:
    FrequencyCOM();
    ~FrequencyCOM() override;

    IFrequencyCOM_METHODS
    ISupportErrorInfo_METHODS

private:
    // Starts a run over `inputs` on `engine` (or the pair's); false when it could not start.
    bool Start(FrequencyJobInputs inputs, IUnknown* engine);
    void StartMonitor();
    void StopRun();
    // Stops the job and the monitor and waits until both threads have ended.
    void StopAndAwaitThreads();
    bool IsRunning() const { return job_ && !job_->IsFinished(); }
    bool IsFinishedNormally() const { return job_ && job_->IsFinishedNormally(); }
    HRESULT DoSettingsDialog(SettingsDialogKind kind, UINT* status);

    com::ModuleLock lock_;
    TermSettings settings_;
    bool showProgress_ = false;
    std::shared_ptr<FrequencyJob> job_;
    std::shared_ptr<FrequencyProgressThread> monitor_;
    std::shared_ptr<ProgressWindow> window_;
};

} // namespace termextract
