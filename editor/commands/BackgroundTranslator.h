// The background translation of one sentence: the document gives it the sentence's source
// text, its part-of-speech settings, the translation context and the skip flag, starts it,
// polls its state from its idle processing and takes the translation with its
// dictionary-source entries once it is done. The work runs on a worker thread in the
// multithreaded apartment, whose worker object is the request's text source, sink and
// progress receiver; the engine reaches that object through a proxy, so its callbacks run
// on the user-interface thread. A translator dropped while it runs has its request
// terminated by the worker thread and its error reports muted.
#pragma once

#include "editor/commands/BackgroundWorker.h"
#include "editor/document/BackgroundJob.h"
#include "editor/document/ErrorLoggingAlerter.h"
#include "editor/document/SentenceAnnotations.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/DictSourceEntry.h"
#include "common/services/TextOffsetAdjuster.h"
#include "platform/com/ComObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

class BackgroundTranslator final : public BackgroundJob {
public:
    enum State { eNotStarted = 0, eRunning = 1, eDone = 2, eDoneAbnormally = 3, eFailed = 4 };
    class BackgroundTranslatingThread;

    // At most this many characters of source text go to the engine per request.
    static constexpr std::size_t kMaxSourceCharacters = 32000;

    explicit BackgroundTranslator(IDispatch* engine);
    ~BackgroundTranslator() override;
    BackgroundTranslator(const BackgroundTranslator&) = delete;
    BackgroundTranslator& operator=(const BackgroundTranslator&) = delete;

    // Each setter drops a running worker first.
    void SetSourceAndPOSSettings(std::u16string_view source, const std::vector<POSSettingInfo>& settings);
    void SetSkip(bool skip);
    void SetContext(IDispatch* context);
    // Starts the request (or, when skipping, only kicks the idle processing). Throws E_FAIL
    // when no thread can be made and a marshalling failure's HRESULT.
    void Start();

    State GetState() const;
    // Only in eDone and eDoneAbnormally.
    std::u16string GetTranslation() const;
    std::vector<client::DictSourceEntry> GetDictSources() const;
    const std::u16string& GetSourceText() const { return source_; }

    std::uint32_t sentenceIndex = 0;

private:
    void DropWorker();

    com::ComPtr<IDispatch> engine_;
    std::u16string source_;
    bool skip_ = false;
    com::ComPtr<IDispatch> context_;
    std::vector<POSSettingInfo> posSettings_;
    com::ComPtr<BackgroundTranslatingThread> worker_;
};

// The worker: its fields other than the flags are touched by the worker thread only after
// the engine's Done, before done is published, and by the user-interface thread otherwise.
class BackgroundTranslator::BackgroundTranslatingThread final
    : public com::ComObject<BackgroundTranslatingThread, ITranslationSource, IPOSSettingTranslationSource,
                            ITranslationSink, IFancyTranslationSink, ISimpleTranslationProgress>,
      public BackgroundWorker {
public:
    BackgroundTranslatingThread(std::u16string_view source, const std::vector<POSSettingInfo>& settings);

    ITranslationSource_METHODS
    IPOSSettingTranslationSource_METHODS
    ITranslationSink_METHODS
    IFancyTranslationSink_METHODS
    ISimpleTranslationProgress_METHODS

    // User-interface thread: marshals the engine, a fresh error object, the worker and the
    // context, then starts the thread and waits until it has taken them.
    void Start(IDispatch* engine, IDispatch* context);
    // User-interface thread: the owner lets go. The error object is muted and the worker
    // thread terminates the engine request and ends without publishing.
    void Drop();

    bool DoneAbnormally() const { return doneAbnormally_; }
    const std::u16string& Translation() const { return translation_; }
    const std::vector<client::DictSourceEntry>& DictSources() const { return dictSources_; }

    // How often the waiting worker asks the engine whether the request still runs.
    static constexpr DWORD kRunningCheckMs = 1000;

private:
    void Run() override;
    // Waits for Done or a drop, asking the request whether it still runs; false when the
    // worker was dropped (the request then terminated). A request that has ended or whose
    // engine has gone without calling Done fails the worker.
    bool AwaitEnd(IBackgroundTranslation2& request);
    void ConvertResultToLF();
    std::u16string SourceToHandOut();

    base::Event doneEvent_{base::Event::ResetMode::Auto};
    base::Event dropEvent_{base::Event::ResetMode::Manual};
    com::ComPtr<ErrorLoggingAlerter> alerter_;
    std::u16string source_;
    std::vector<client::POSSettingEntry> posSettings_;
    bool sourceConsumed_ = false;
    bool sentenceWritten_ = false;
    // Set by Done, on the user-interface thread: later writes are ignored.
    bool requestEnded_ = false;
    bool doneAbnormally_ = false;
    std::u16string translation_;
    std::vector<client::DictSourceEntry> dictSources_;
};

} // namespace editor
