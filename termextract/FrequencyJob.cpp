#include "termextract/FrequencyJob.h"

#include "termextract/EnginePreparation.h"

#include "common/interfaces/DictionaryInterfaces.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/services/TranslationEngineSpecificationRef.h"
#include "platform/com/InterfaceRegistry.h"
#include "platform/com/PersistInterfaces.h"

#include <mutex>

namespace termextract {

namespace {

// The interfaces whose references a run hands between threads and processes: the locator's,
// which finds the engine of a pair, the engine's with its preferences' stream, the look-up
// callback and the entries it is given. A client process that loads the library need not
// know any of them.
void RegisterRunInterfaces()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
        com::RegisterInterfaceDescriptions(com::declared::DictionaryInterfaces);
        com::RegisterInterfaceDescriptions(com::declared::PersistInterfaces);
    });
}

} // namespace

LookupTimer& FrequencyJob::SteadyTimer()
{
    static SteadyLookupTimer timer;
    return timer;
}

FrequencyJob::FrequencyJob(FrequencyJobInputs inputs, IUnknown* engine, LookupTimer& timer)
    : inputs_(std::move(inputs)), timer_(timer)
{
    RegisterRunInterfaces();
    const auto translationEngine = com::QueryAs<ITranslationEngine3>(engine);
    if (!translationEngine)
        return;
    const HRESULT hr = CoMarshalInterThreadInterfaceInStream(
        IID_ITranslationEngine3, translationEngine.Get(), marshalledEngine_.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
}

FrequencyJob::~FrequencyJob()
{
    // A stream never unmarshalled (a job never started) still holds the engine.
    if (marshalledEngine_)
        CoReleaseMarshalData(marshalledEngine_.Get());
}

bool FrequencyJob::Abort()
{
    progress_.stop = true;
    SimpleOLECallThread::Abort();
    const std::lock_guard lock(lookupMutex_);
    if (currentLookup_ != nullptr)
        currentLookup_->Interrupt();
    return true;
}

const TermMap* FrequencyJob::Terms(int words) const
{
    if (words < 1 || words > kMaxTermWords)
        return nullptr;
    return &maps_[static_cast<std::size_t>(words - 1)];
}

void FrequencyJob::Run()
{
    PrepareEngine();
    progress_.phase = 1;
    if (!AnalyseSource(engine_.Get(), inputs_.source, settings_.wordCount, counts_, sentenceStarts_, progress_))
        return;
    progress_.phase = 2;
    if (!Extract())
        return;
    progress_.phase = 0;
    progress_.step = 0;
    progress_.total = 0;
}

void FrequencyJob::PrepareEngine()
{
    ApplyInterfaceLanguage();
    if (marshalledEngine_) {
        const HRESULT hr = CoGetInterfaceAndReleaseStream(marshalledEngine_.Detach(), IID_ITranslationEngine3,
                                                          engine_.ReleaseAndGetVoidAddress());
        if (FAILED(hr))
            throw hr;
    } else if (!inputs_.languagePair.empty()) {
        engine_ = PrepareEngineForPair(inputs_.languagePair, inputs_.styleName, inputs_.dictionaries);
    }
    if (engine_ && inputs_.languagePair.empty()) {
        com::ComPtr<IDispatch> specification;
        const HRESULT hr = engine_->get_TranslationEngineSpecification(specification.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
        inputs_.languagePair = client::TranslationEngineSpecificationRef(specification.Get()).GetLanguagePair(client::kNarrow);
    }
}

bool FrequencyJob::Extract()
{
    com::ComPtr<IDispatch> preferences;
    if (!engine_ || FAILED(engine_->get_Preferences(preferences.ReleaseAndGetAddressOf())) || !preferences ||
        !com::QueryAs<ITranslationPreferences2>(preferences.Get()))
        throw E_OUTOFMEMORY;
    EngineSegmentLookup lookup(engine_.Get(), preferences.Get(), inputs_.languagePair, settings_.learning,
                               progress_.stop, timer_);
    // A stop request reaches the look-up while it exists, however the phase ends.
    struct Registration {
        FrequencyJob& job;
        EngineSegmentLookup& lookup;
        ~Registration()
        {
            const std::lock_guard lock(job.lookupMutex_);
            job.currentLookup_ = nullptr;
            job.lookupsMade_ = lookup.LookupsMade();
            job.lookupsWaited_ = lookup.Waited().count();
        }
    };
    {
        const std::lock_guard lock(lookupMutex_);
        currentLookup_ = &lookup;
    }
    const Registration registration{*this, lookup};
    TermSegmenter segmenter(settings_, lookup);
    const bool completed = ExtractTerms(counts_, maps_, settings_, segmenter, progress_);
    // The terms hold all that is read of the counts from now on.
    counts_ = TermCounts();
    return completed;
}

} // namespace termextract
