// The background scan of one sentence at a time for words the engine's dictionaries do not
// know: the document gives the scanner a sentence's source text, and a worker thread in a
// single-threaded apartment of its own asks the engine for one word after another, handing
// out the text (LF line ends kept) 2000 characters per read, until the engine finds no more.
// The ranges of each finished sentence wait in the results, kept with the text that was
// scanned, until the document applies them.
#pragma once

#include "editor/commands/BackgroundWorker.h"
#include "editor/document/BackgroundJob.h"
#include "editor/document/ErrorLoggingAlerter.h"
#include "editor/document/SentenceAnnotations.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

class BackgroundUndefWordsScanner final : public BackgroundJob {
public:
    enum ScanState { eNoWorker = 0, eRunning = 1, eAllDone = 2, eSentenceDone = 3, eFailed = 4 };
    class BackgroundScanningUndefWordsThread;

    // The text goes to the engine in pieces of at most this many characters.
    static constexpr std::size_t kReadCharacters = 2000;

    // What one finished sentence gave: the text scanned and the ranges found in it.
    struct SentenceResult {
        std::u16string text;
        std::vector<UndefWordInfo> ranges;
        bool operator==(const SentenceResult&) const = default;
    };
    using Results = std::map<std::int32_t, SentenceResult>;

    explicit BackgroundUndefWordsScanner(IDispatch* engine);
    ~BackgroundUndefWordsScanner() override;
    BackgroundUndefWordsScanner(const BackgroundUndefWordsScanner&) = delete;
    BackgroundUndefWordsScanner& operator=(const BackgroundUndefWordsScanner&) = delete;

    // Moves the current worker's ranges (with its text) into the results under the current
    // sentence index and lets the worker go; then takes the sentence (-1 for none).
    void SetSentence(std::int32_t index, std::u16string_view text);
    // Starts a worker on the text and returns once it has taken its interfaces (or failed
    // to). Throws E_FAIL when no thread can be made and a marshalling failure's HRESULT.
    void Start();
    ScanState GetState() const;
    std::int32_t GetSentenceIndex() const { return sentenceIndex_; }
    Results GetResults() const { return results_; }
    void ClearResults() { results_.clear(); }

private:
    void DropWorker();

    std::int32_t sentenceIndex_ = -1;
    std::u16string text_;
    Results results_;
    com::ComPtr<BackgroundScanningUndefWordsThread> worker_;
    com::ComPtr<IDispatch> engine_;
};

// The worker: the user-interface thread reads its ranges only once done is published.
class BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread final
    : public com::ComObject<BackgroundScanningUndefWordsThread, ITranslationSource>,
      public BackgroundWorker {
public:
    explicit BackgroundScanningUndefWordsThread(std::u16string_view text);

    ITranslationSource_METHODS

    // User-interface thread: marshals the engine and a fresh error object, starts the
    // thread and waits until it has taken them.
    void Start(IDispatch* engine);
    // User-interface thread: the owner lets go; the text ends here for the engine and the
    // error object is muted.
    void Drop();

    const std::u16string& Text() const { return text_; }
    const std::vector<UndefWordInfo>& Ranges() const { return ranges_; }

private:
    void Run() override;
    void ScanWords(IDispatch* engine);
    bool Orphaned() const { return orphaned_.load(std::memory_order_acquire); }
    void LogFailure(const std::u16string& english, const std::u16string& japanese) const;

    std::u16string text_;
    std::size_t readPosition_ = 0;
    std::vector<UndefWordInfo> ranges_;
    com::ComPtr<ErrorLoggingAlerter> alerter_;
    std::atomic<bool> orphaned_{false};
};

} // namespace editor
