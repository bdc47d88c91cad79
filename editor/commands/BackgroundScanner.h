// The background sentence-end scan of a run of consecutive sentences: the document gives
// the scanner their source text, and a worker thread in a single-threaded apartment of its
// own hands that text to the engine's sentence-end finder, 2000 characters at a time, in
// one call of at most a second (the engine reads the text on the worker thread while the
// worker waits in that call). The ends come back as the lengths of the sentences found.
// A worker the scanner lets go hands out no more text, so the engine's call ends, and
// publishes nothing.
#pragma once

#include "editor/commands/BackgroundWorker.h"
#include "editor/document/BackgroundJob.h"
#include "editor/document/ErrorLoggingAlerter.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/base/Event.h"
#include "platform/com/ComObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editor {

class BackgroundScanner final : public BackgroundJob {
public:
    enum ScanState { eScanNotStarted = 0, eScanRunning = 1, eScanDone = 2, eScanNeedsMoreText = 3, eScanFailed = 4 };
    class BackgroundScanningThread;

    // The text goes to the engine in pieces of at most this many characters.
    static constexpr std::size_t kChunkCharacters = 2000;
    // One engine call finds ends for at most this long.
    static constexpr unsigned kScanMillisec = 1000;

    // `doneEvent`, when given, is set each time a worker finishes or is let go unfinished.
    BackgroundScanner(IDispatch* engine, std::shared_ptr<base::Event> doneEvent);
    ~BackgroundScanner() override;
    BackgroundScanner(const BackgroundScanner&) = delete;
    BackgroundScanner& operator=(const BackgroundScanner&) = delete;

    // Lets the worker go, then takes the text (LF line ends) and whether more document
    // text follows it.
    void SetText(std::u16string_view text, bool moreTextFollows);
    std::u16string GetText() const { return text_; }
    bool MoreTextFollows() const { return moreTextFollows_; }
    // Starts a worker on the text and returns once it has taken its interfaces (or failed
    // to). Throws E_FAIL when no thread can be made and a marshalling failure's HRESULT.
    void Start();
    ScanState GetState() const;
    // The lengths of the sentences found (once the scan is done).
    std::vector<std::uint32_t> GetResults() const;

    // The sentences whose source texts make up the text.
    std::uint32_t firstSentence = 0;
    std::uint32_t sentenceCount = 0;

private:
    void DropWorker();

    com::ComPtr<IDispatch> engine_;
    std::shared_ptr<base::Event> doneEvent_;
    std::u16string text_;
    bool moreTextFollows_ = false;
    com::ComPtr<BackgroundScanningThread> worker_;
};

// The worker: the user-interface thread reads its lengths and flags only once done is
// published; the worker thread writes them before.
class BackgroundScanner::BackgroundScanningThread final
    : public com::ComObject<BackgroundScanningThread, ITranslationSource>,
      public BackgroundWorker {
public:
    BackgroundScanningThread(std::u16string_view text, bool moreTextFollows, std::shared_ptr<base::Event> doneEvent);

    ITranslationSource_METHODS

    // User-interface thread: marshals the engine and a fresh error object, starts the
    // thread and waits until it has taken them.
    void Start(IDispatch* engine);
    // User-interface thread: the owner lets go. The text ends here for the engine, the
    // error object is muted and the worker publishes nothing.
    void Drop();

    bool MoreTextFollows() const { return moreTextFollows_; }
    bool ReachedEnd() const { return reachedEnd_; }
    const std::vector<std::uint32_t>& Lengths() const { return lengths_; }

private:
    void Run() override;
    // The ends of the engine's one call, checked against the text handed out.
    std::vector<std::uint32_t> FindEnds();
    bool Orphaned() const { return orphaned_.load(std::memory_order_acquire); }
    void LogFailure(const std::u16string& english, const std::u16string& japanese) const;

    std::u16string text_;
    std::size_t readPosition_ = 0;
    bool moreTextFollows_;
    bool reachedEnd_ = false;
    std::vector<std::uint32_t> lengths_;
    std::shared_ptr<base::Event> doneEvent_;
    com::ComPtr<ErrorLoggingAlerter> alerter_;
    std::atomic<bool> orphaned_{false};
};

} // namespace editor
