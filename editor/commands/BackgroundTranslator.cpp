/*
 * Translates one source text on a worker thread, or passes it through unchanged when skip is set.
 * Start marshals the engine, an error object, the worker itself and the context; Run starts the
 * engine's request and AwaitEnd waits for Done or a drop. Meanwhile the engine calls back into the
 * worker, reading the source once and writing the translation with its dictionary sources. After
 * Done the callbacks change no results, the texts and ranges go back to LF line ends, and done is
 * published. Changing any input drops the current worker, so a new Start is needed.
 */
#include "editor/commands/BackgroundTranslator.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "common/prefs/UILanguage.h"
#include "common/services/ArrayVariants.h"
#include "common/services/DictSourceArrays.h"
#include "common/services/LineEnds.h"
#include "platform/com/Bstr.h"
#include "platform/com/Activation.h"
#include "platform/com/Variant.h"


namespace editor {
namespace {

// The worker's stream slots, in marshalling order.
enum Slot : std::size_t { kEngineSlot, kErrorSlot, kWorkerSlot, kContextSlot };

// Touches the window directly, without queuing, so it belongs on the user-interface thread and
// must not be called from Run.
void LogMessage(const char16_t* english, const char16_t* japanese)
{
    GetErrorLoggingWindow().AddMessage(client::UILanguageIndex == 0 ? english : japanese);
}

} // namespace

BackgroundTranslator::BackgroundTranslator(IDispatch* engine) : engine_(engine) {}

BackgroundTranslator::~BackgroundTranslator()
{
    DropWorker();
}

void BackgroundTranslator::SetSourceAndPOSSettings(std::u16string_view source,
                                                  const std::vector<POSSettingInfo>& settings)
{
    DropWorker();
    source_ = source;
    posSettings_ = settings;
}

void BackgroundTranslator::SetSkip(bool skip)
{
    DropWorker();
    skip_ = skip;
}

void BackgroundTranslator::SetContext(IDispatch* context)
{
    DropWorker();
    context_ = context;
}

void BackgroundTranslator::Start()
{
    DropWorker();
    // A skipped source needs no thread: GetState already answers eDone and GetTranslation returns
    // the source. No worker will finish and announce it, so the idle work is kicked here.
    if (skip_) {
        KickIdleForBackgroundWork();
        return;
    }
    const com::ComPtr<BackgroundTranslatingThread> worker = BackgroundTranslatingThread::Create(source_, posSettings_);
    worker->Start(engine_.Get(), context_.Get());
    // Kept only after a successful Start; if that throws, the state stays eNotStarted.
    worker_ = worker;
}

BackgroundTranslator::State BackgroundTranslator::GetState() const
{
    if (skip_)
        return eDone;
    if (!worker_)
        return eNotStarted;
    if (worker_->IsFailed())
        return eFailed;
    if (!worker_->IsDone())
        return eRunning;
    return worker_->DoneAbnormally() ? eDoneAbnormally : eDone;
}

// The worker's text has LF line ends only from eDone or eDoneAbnormally on, because the conversion
// is Run's last step before it publishes done.
std::u16string BackgroundTranslator::GetTranslation() const
{
    if (skip_ || !worker_)
        return skip_ ? source_ : std::u16string();
    return worker_->Translation();
}

std::vector<client::DictSourceEntry> BackgroundTranslator::GetDictSources() const
{
    if (skip_ || !worker_)
        return {};
    return worker_->DictSources();
}

void BackgroundTranslator::DropWorker()
{
    if (!worker_)
        return;
    // A finished worker has no request left to terminate, so only an unfinished one is told to
    // drop.
    if (!worker_->IsDone())
        worker_->Drop();
    worker_.Reset();
}

BackgroundTranslator::BackgroundTranslatingThread::BackgroundTranslatingThread(
    std::u16string_view source, const std::vector<POSSettingInfo>& settings)
    : source_(source)
{
    for (const POSSettingInfo& setting : settings)
        posSettings_.push_back({{setting.Start, setting.Length}, setting.POS});
    // The settings' ranges must move with the text as line ends grow: in "a\nb" a setting on "b"
    // starts at 2, and in "a\r\nb" it starts at 3. The adjuster therefore needs the list filled
    // before the conversion runs.
    client::TextOffsetAdjuster_PosSetting adjuster(posSettings_);
    client::ConvertLineEndsToCRLFInPlace(&source_, adjuster);
}

void BackgroundTranslator::BackgroundTranslatingThread::Start(IDispatch* engine, IDispatch* context)
{
    // Run takes these by position, so their order must match Slot. The context is marshalled even
    // when it is null, which keeps its slot present for at(kContextSlot).
    MarshalIn(engine);
    alerter_ = ErrorLoggingAlerter::Create();
    MarshalIn(static_cast<ITranslationError*>(alerter_.Get()));
    MarshalIn(static_cast<ITranslationSource*>(this));
    MarshalIn(context);
    Launch(static_cast<ITranslationSource*>(this), COINIT_MULTITHREADED);
}

void BackgroundTranslator::BackgroundTranslatingThread::Drop()
{
    // Muted before the event is set, so the error object is already quiet when the worker wakes to
    // terminate the request.
    if (alerter_)
        alerter_->Mute();
    dropEvent_.Set();
}

void BackgroundTranslator::BackgroundTranslatingThread::Run()
{
    const std::vector<com::ComPtr<IDispatch>> taken = TakeAllMarshalledAndSignalStarted();
    const com::ComPtr<IDispatch>& engine = taken.at(kEngineSlot);
    const com::ComPtr<IDispatch>& errors = taken.at(kErrorSlot);
    const com::ComPtr<IDispatch>& self = taken.at(kWorkerSlot);
    const com::ComPtr<IDispatch>& context = taken.at(kContextSlot);
    if (!engine)
        throw static_cast<HRESULT>(E_INVALIDARG);
    com::ComPtr<ITranslationEngine3> typed;
    HRESULT hr = engine->QueryInterface(IID_ITranslationEngine3, typed.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        throw static_cast<HRESULT>(E_NOINTERFACE);
    // Set before StartTranslation, so the engine has the error object from the first moment of the
    // request.
    hr = typed->put_ErrorInterface(errors.Get());
    if (FAILED(hr))
        throw hr;
    com::ComPtr<IDispatch> started;
    // One object does the reading, the writing and the completion notice, so the same reference
    // fills three parameters. It is the marshalled one taken from the stream, not this, because
    // the object was made on another thread.
    hr = typed->StartTranslation(self.Get(), self.Get(), self.Get(), context.Get(), started.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    com::ComPtr<IBackgroundTranslation2> request;
    if (!started || FAILED(started->QueryInterface(IID_IBackgroundTranslation2, request.ReleaseAndGetVoidAddress())))
        throw static_cast<HRESULT>(E_NOINTERFACE);
    // A dropped worker leaves without converting or publishing, since its owner no longer reads
    // it.
    if (!AwaitEnd(*request))
        return;
    ConvertResultToLF();
    PublishDone(false);
}

// True means Done arrived and the results may be converted; false means the owner let go and the
// request was terminated. A lost or failing request is thrown.
bool BackgroundTranslator::BackgroundTranslatingThread::AwaitEnd(IBackgroundTranslation2& request)
{
    // Set once the request answered that it no longer runs: its Done, if it came, was
    // served before that answer, so one more look at the events settles it.
    bool requestGone = false;
    for (;;) {
        // A drop comes first: once the owner has let go, the request is terminated even when
        // its Done is already there.
        switch (base::Event::WaitForAny({&dropEvent_, &doneEvent_}, requestGone ? 0 : kRunningCheckMs)) {
        case WAIT_OBJECT_0:
            request.Terminate();
            return false;
        case WAIT_OBJECT_0 + 1:
            // The owner may let go after the wait has returned for Done, so the drop is looked at
            // once more before the result is accepted.
            if (dropEvent_.IsSet()) {
                request.Terminate();
                return false;
            }
            return true;
        default: {
            // The request ended without its Done: the translation is lost.
            if (requestGone)
                throw static_cast<HRESULT>(E_UNEXPECTED);
            // A request whose engine has gone fails the call.
            LONG running = 0;
            const HRESULT hr = request.get_Running(&running);
            if (FAILED(hr))
                throw hr;
            requestGone = running == 0;
        }
        }
    }
}

// Each pass shifts only the ranges that point into the text it converts: the flag false goes with
// the translation, true with the source. In a translation "a\r\nb" a target range on "b" moves
// from 3 to 2. Skipping one pass would leave half of the ranges counting carriage returns.
void BackgroundTranslator::BackgroundTranslatingThread::ConvertResultToLF()
{
    client::TextOffsetAdjuster_DictSourceInfo targets(dictSources_, false);
    client::ConvertLineEndsToLFInPlace(&translation_, targets);
    client::TextOffsetAdjuster_DictSourceInfo sources(dictSources_, true);
    client::ConvertLineEndsToLFInPlace(&source_, sources);
}

// ReadCharacters and ReadSentence share this one hand-out: whichever comes first gets the source,
// cut to kMaxSourceCharacters, and later reads get an empty string, which ends the text.
std::u16string BackgroundTranslator::BackgroundTranslatingThread::SourceToHandOut()
{
    if (sourceConsumed_)
        return {};
    sourceConsumed_ = true;
    return source_.substr(0, kMaxSourceCharacters);
}

HRESULT BackgroundTranslator::BackgroundTranslatingThread::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        *data = nullptr;
        return com::Bstr(SourceToHandOut()).CopyTo(data);
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT BackgroundTranslator::BackgroundTranslatingThread::ReadSentence(BSTR* data, VARIANT* starts, VARIANT* lengths,
                                                                       VARIANT* names)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        *data = nullptr;
        // Read before SourceToHandOut, which sets the flag.
        const bool first = !sourceConsumed_;
        const HRESULT hr = com::Bstr(SourceToHandOut()).CopyTo(data);
        // The outputs become empty variants before any early return below, so a later read, which
        // has no settings to give, does not leave them undefined.
        for (VARIANT* out : {starts, lengths, names}) {
            if (out != nullptr)
                VariantInit(out);
        }
        if (FAILED(hr) || !first)
            return hr;
        std::vector<std::uint32_t> startValues;
        std::vector<std::uint32_t> lengthValues;
        std::vector<std::u16string> nameValues;
        for (const client::POSSettingEntry& setting : posSettings_) {
            startValues.push_back(setting.range.start);
            lengthValues.push_back(setting.range.length);
            nameValues.push_back(setting.name);
        }
        if (starts != nullptr)
            client::MakeUI4ArrayVariant(startValues, starts);
        if (lengths != nullptr)
            client::MakeUI4ArrayVariant(lengthValues, lengths);
        if (names != nullptr)
            client::MakeBSTRArrayVariant(nameValues, names);
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT BackgroundTranslator::BackgroundTranslatingThread::WriteCharacters(BSTR data)
{
    // After Done the worker thread converts the translation and its ranges, so a late write is
    // accepted but changes nothing.
    if (requestEnded_)
        return S_OK;
    try {
        if (data != nullptr)
            translation_.append(data, SysStringLen(data));
        // Text written this way comes without dictionary records, so none are kept beside it.
        dictSources_.clear();
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT BackgroundTranslator::BackgroundTranslatingThread::WriteSentence(
    VARIANT sharedDictId, VARIANT sharedDictWordLen, VARIANT srcStart, VARIANT srcLength, VARIANT srcPartOfSpeech,
    VARIANT srcWhich, VARIANT trgStart, VARIANT trgLength, VARIANT trgPartOfSpeech, VARIANT trgWhich, INT,
    BSTR outputText)
{
    if (requestEnded_)
        return S_OK;
    try {
        // Only the first sentence counts. A further one leaves the stored translation alone but
        // turns the final state into eDoneAbnormally.
        if (sentenceWritten_) {
            doneAbnormally_ = true;
            LogMessage(u"Translation Engine returned multiple sentences for one source sentence - ignoring successive "
                       u"ones.",
                       u"翻訳エンジンが、１つの原文に対して複数の訳文を出力しました。最初の訳文のみを使用します。");
            return S_OK;
        }
        std::vector<client::DictSourceEntry> entries;
        client::DictSourceEntriesFromArrays(entries, {&sharedDictId, &sharedDictWordLen, &srcStart, &srcLength,
                                                      &srcPartOfSpeech, &srcWhich, &trgStart, &trgLength,
                                                      &trgPartOfSpeech, &trgWhich});
        // The records are decoded and rebuilt in locals first: if the arrays cannot be converted,
        // the stored translation and records stay as they were and sentenceWritten_ stays false.
        const client::FlatDictSources flat = client::FlattenDictSourceEntries(entries);
        std::vector<client::DictSourceEntry> rebuilt =
            client::BuildDictSourceEntries(flat.shared, flat.sourceWords, flat.targetWords);
        // The BSTR's own length is used, so embedded nulls survive; a null BSTR gives an empty
        // translation.
        translation_ = outputText != nullptr ? std::u16string(outputText, SysStringLen(outputText)) : std::u16string();
        dictSources_ = std::move(rebuilt);
        // A record without any range is reported but stays in the list.
        for (const client::DictSourceEntry& entry : dictSources_) {
            if (entry.SourceRanges().empty() && entry.TargetRanges().empty())
                LogMessage(u"Translation Engine returned questionable dictionary source record - with no source or "
                           u"translation word ranges.",
                           u"翻訳エンジンが、処理できない辞書エントリを読み込みました。原語が空白か、もしくは訳語が不正です"
                           u"。");
        }
        sentenceWritten_ = true;
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT BackgroundTranslator::BackgroundTranslatingThread::get_NotificationFrequency(FLOAT* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = -1.0f;
    return S_OK;
}

// The count is accepted and ignored; no progress is kept.
HRESULT BackgroundTranslator::BackgroundTranslatingThread::NoteBytesProcessed(INT)
{
    return S_OK;
}

HRESULT BackgroundTranslator::BackgroundTranslatingThread::Done(LONG terminatedNormally)
{
    if (requestEnded_)
        return S_OK;
    // Both flags are set before the event, because the event lets the worker thread go on to
    // convert and publish. A repeated Done returns above, so it cannot change the outcome.
    requestEnded_ = true;
    if (terminatedNormally == 0)
        doneAbnormally_ = true;
    doneEvent_.Set();
    return S_OK;
}

} // namespace editor
