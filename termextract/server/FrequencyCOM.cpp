/*
 * Runs term extractions for a COM client. The three start methods turn their arguments into job
 * inputs and hand them to one shared start, which replaces the earlier run with a new job and its
 * monitor. Progress, cancelling and results then work on the job that is held, and results are
 * given out only once it has finished normally. A null out-pointer gives E_POINTER, while a run
 * that cannot start or a result that is not ready shows as status 0 beside S_OK.
 */
#include "termextract/server/FrequencyCOM.h"

#include "termextract/FrequencySettingsProfile.h"
#include "termextract/server/FrequencyResult.h"
#include "termextract/server/ResultArrays.h"
#include "termextract/server/TermExtractorModule.h"
#include "termextract/server/TermExtractorWindows.h"

#include "common/services/SafeArrayLists.h"
#include "platform/com/Apartment.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

namespace termextract {

namespace {

// A narrow text in the system's code page; a null string gives "".
std::string Narrow(BSTR text)
{
    return text == nullptr ? std::string() : text::FromUtf16(std::u16string_view(text, SysStringLen(text)), CP_ACP);
}

std::u16string Wide(BSTR text)
{
    return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
}

// A thread's object made so that it holds the library's module until it is destroyed, which
// is after its thread has let go of it.
template <class Thread, class... Args>
std::shared_ptr<Thread> MakeHeldThread(Args&&... args)
{
    // The deleter's copy of the lock is released only after delete has returned, so the module is
    // still held while the thread object's destructor runs.
    auto lock = std::make_shared<com::ModuleLock>(TermExtractorModule());
    return std::shared_ptr<Thread>(new Thread(std::forward<Args>(args)...), [lock](Thread* thread) { delete thread; });
}

LONG Flag(bool value) { return value ? 1 : 0; }

// A switch's getter: the switch as 1 or 0.
HRESULT ReportSwitch(bool value, LONG* status)
{
    if (status == nullptr)
        return E_POINTER;
    *status = Flag(value);
    return S_OK;
}

} // namespace

FrequencyCOM::FrequencyCOM() : lock_(TermExtractorModule()) {}

FrequencyCOM::~FrequencyCOM() { StopAndAwaitThreads(); }

void FrequencyCOM::StopAndAwaitThreads()
{
    // The events are collected before the references are dropped, as these shared pointers keep
    // them valid for the wait even when a thread object is destroyed first.
    std::vector<std::shared_ptr<base::Event>> ends;
    if (job_) {
        ends.push_back(job_->DoneEvent());
        job_->Abort();
    }
    if (monitor_) {
        ends.push_back(monitor_->DoneEvent());
        monitor_->Abort();
    }
    job_.reset();
    monitor_.reset();
    // The wait serves this apartment's incoming calls, which a job still inside a call to an
    // engine object of this apartment needs to end.
    std::vector<base::Event*> handles;
    for (const std::shared_ptr<base::Event>& end : ends)
        handles.push_back(end.get());
    DWORD signalled = 0;
    if (!handles.empty())
        CoWaitForMultipleHandles(COWAIT_WAITALL, INFINITE, static_cast<ULONG>(handles.size()), handles.data(),
                                 &signalled);
}

HRESULT FrequencyCOM::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IID_IFrequencyCOM ? S_OK : S_FALSE;
}

HRESULT FrequencyCOM::InitFrequency(LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    LoadSettings(settings_);
    *bStatus = 1;
    return S_OK;
}

HRESULT FrequencyCOM::TermFrequency(LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    SaveSettings(settings_);
    *bStatus = 1;
    return S_OK;
}

HRESULT FrequencyCOM::DoSettingsDialog(SettingsDialogKind kind, UINT* status)
{
    if (status == nullptr)
        return E_POINTER;
    *status = static_cast<UINT>(RunSettingsDialog(kind, settings_));
    return S_OK;
}

HRESULT FrequencyCOM::DoPropertyDialogFull(UINT* nStatus) { return DoSettingsDialog(SettingsDialogKind::Full, nStatus); }

HRESULT FrequencyCOM::DoPropertyDialogVer1(UINT* nStatus) { return DoSettingsDialog(SettingsDialogKind::Ver1, nStatus); }

HRESULT FrequencyCOM::GetPropertyWordCount(UINT* nStatus)
{
    if (nStatus == nullptr)
        return E_POINTER;
    *nStatus = static_cast<UINT>(settings_.wordCount);
    return S_OK;
}

HRESULT FrequencyCOM::GetPropertyFreqCount(UINT* nStatus)
{
    if (nStatus == nullptr)
        return E_POINTER;
    *nStatus = static_cast<UINT>(settings_.freqCount);
    return S_OK;
}

HRESULT FrequencyCOM::GetPropertyAdj(LONG* bStatus) { return ReportSwitch(settings_.adj, bStatus); }

HRESULT FrequencyCOM::GetPropertyIng(LONG* bStatus) { return ReportSwitch(settings_.ing, bStatus); }

HRESULT FrequencyCOM::GetPropertyPP(LONG* bStatus) { return ReportSwitch(settings_.pp, bStatus); }

HRESULT FrequencyCOM::GetPropertyLearning(LONG* bStatus) { return ReportSwitch(settings_.learning, bStatus); }

HRESULT FrequencyCOM::GetPropertyUnknown(LONG* bStatus) { return ReportSwitch(settings_.unknown, bStatus); }

HRESULT FrequencyCOM::GetPropertyPreposition(LONG* bStatus) { return ReportSwitch(settings_.preposition, bStatus); }

HRESULT FrequencyCOM::SetProperty(INT nWordCount, INT nFreqCount, LONG bEnablewAdv, LONG bEnablewIng, LONG bEnablewPP,
                                  LONG bEnablewLearning, LONG bEnableUnknown, LONG bEnablePreposition, LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    settings_.wordCount = nWordCount;
    settings_.freqCount = nFreqCount;
    // Any non-zero value turns a switch on, so one set with VARIANT_TRUE (-1) is read back as 1.
    settings_.adj = bEnablewAdv != 0;
    settings_.ing = bEnablewIng != 0;
    settings_.pp = bEnablewPP != 0;
    settings_.learning = bEnablewLearning != 0;
    settings_.unknown = bEnableUnknown != 0;
    settings_.preposition = bEnablePreposition != 0;
    *bStatus = 1;
    return S_OK;
}

HRESULT FrequencyCOM::StartFrequencyPair(BSTR bstrEngine, BSTR bstrPrefs, BSTR bstrSource, LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    *bStatus = Flag(Start({Narrow(bstrEngine), Narrow(bstrPrefs), {}, Wide(bstrSource)}, nullptr));
    return S_OK;
}

HRESULT FrequencyCOM::StartFrequencyDicts(BSTR bstrEngine, VARIANT varDicts, BSTR bstrSource, LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    *bStatus = 0;
    // A value that cannot be read as a list of strings ends the call before Start, so a run in
    // progress or the results of a finished one stay as they were.
    std::vector<std::u16string> dictionaries;
    try {
        dictionaries = client::SafeArrayToStringVector(varDicts);
    } catch (HRESULT) {
        return S_OK;
    } catch (const std::bad_alloc&) {
        return S_OK;
    }
    *bStatus = Flag(Start({Narrow(bstrEngine), "", std::move(dictionaries), Wide(bstrSource)}, nullptr));
    return S_OK;
}

HRESULT FrequencyCOM::StartFrequencyPtr(IDispatch* lpEngine, BSTR bstrSource, LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    *bStatus = Flag(Start({"", "", {}, Wide(bstrSource)}, lpEngine));
    return S_OK;
}

bool FrequencyCOM::Start(FrequencyJobInputs inputs, IUnknown* engine)
{
    if (IsRunning())
        StopRun();
    // A finished job is dropped here as well, so its terms and sentence starts are gone even when
    // the new run fails to start.
    job_.reset();
    monitor_.reset();
    try {
        auto job = MakeHeldThread<FrequencyJob>(std::move(inputs), engine);
        // The options go in before the thread starts. The job is stored only once it has started,
        // so a failure up to then leaves job_ empty.
        job->SetOptions(settings_);
        job->Start();
        job_ = std::move(job);
        // A missing window does not fail the run, but an exception from here does: the job is
        // already started by then, and the StopRun below aborts it.
        StartMonitor();
        return true;
    } catch (HRESULT) {
    } catch (const std::exception&) {
    }
    StopRun();
    return false;
}

void FrequencyCOM::StartMonitor()
{
    // The window is made for the first run and used again by later ones; without it the job runs
    // unmonitored.
    if (!window_)
        window_ = MakeProgressWindow();
    if (!window_)
        return;
    // A cancel request left from an earlier run must be cleared before the monitor starts, or its
    // first pass would abort the new job.
    window_->cancelRequest = false;
    window_->showRequest = showProgress_;
    // The monitor shares ownership of the window and the job, so both remain valid for it after
    // this object drops them.
    auto monitor = MakeHeldThread<FrequencyProgressThread>(window_, job_, showProgress_);
    monitor->Start();
    monitor_ = std::move(monitor);
}

// Aborts the job and the monitor and lets go of them without waiting for their done events, as
// StopAndAwaitThreads does. Afterwards no job is held, so IsRunning is false and no results can be
// fetched.
void FrequencyCOM::StopRun()
{
    if (job_) {
        job_->Abort();
        job_.reset();
    }
    if (monitor_) {
        monitor_->Abort();
        monitor_.reset();
    }
}

HRESULT FrequencyCOM::ShowProgress(LONG bShow, LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    // The choice is kept for the next run; a monitor already at work picks it up from the window
    // on its next pass.
    showProgress_ = bShow != 0;
    if (window_)
        window_->showRequest = showProgress_;
    *bStatus = 1;
    return S_OK;
}

HRESULT FrequencyCOM::IsFrequency(LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    *bStatus = Flag(IsRunning());
    return S_OK;
}

HRESULT FrequencyCOM::GetProgress(INT* nJob, INT* nStep, INT* nTotal, LONG* bStatus)
{
    // With no job held the three numbers are 0, still with status 1; a finished job stays held and
    // goes on answering.
    if (nJob == nullptr || nStep == nullptr || nTotal == nullptr || bStatus == nullptr)
        return E_POINTER;
    *nJob = job_ ? job_->Phase() : 0;
    *nStep = job_ ? job_->Step() : 0;
    *nTotal = job_ ? job_->Total() : 0;
    *bStatus = 1;
    return S_OK;
}

HRESULT FrequencyCOM::CancelFrequency(LONG* bStatus)
{
    if (bStatus == nullptr)
        return E_POINTER;
    // Only a run in progress is stopped: cancelling after the end keeps the finished job, so its
    // results can still be fetched.
    if (IsRunning())
        StopRun();
    *bStatus = 1;
    return S_OK;
}

HRESULT FrequencyCOM::GetFrequency(INT nWord, VARIANT* varPtr, LONG* bStatus)
{
    if (varPtr == nullptr || bStatus == nullptr)
        return E_POINTER;
    *bStatus = 0;
    // A run that is absent, still going or did not end normally leaves varPtr untouched and the
    // status 0.
    if (!IsFinishedNormally())
        return S_OK;
    const TermMap* terms = job_->Terms(nWord);
    if (!terms)
        return S_OK;
    try {
        // If memory runs out halfway, the smart pointers release the objects made so far and the
        // status stays 0.
        std::vector<com::ComPtr<IDispatch>> results;
        results.reserve(terms->size());
        for (const auto& [text, record] : *terms)
            results.push_back(FrequencyResult::Create(text, record));
        *bStatus = Flag(SUCCEEDED(ObjectsToVariantArray(results, varPtr)));
    } catch (const std::bad_alloc&) {
    }
    return S_OK;
}

HRESULT FrequencyCOM::GetSentenceStart(VARIANT* varStart, LONG* bStatus)
{
    if (varStart == nullptr || bStatus == nullptr)
        return E_POINTER;
    *bStatus = 0;
    if (IsFinishedNormally())
        *bStatus = Flag(SUCCEEDED(IntegersToVariantArray(job_->SentenceStarts(), varStart)));
    return S_OK;
}

} // namespace termextract
