// The background builder of a translation context: the source text before a sentence is
// handed, 200 characters at a time, to the engine's context producer on a worker thread in
// a single-threaded apartment of its own (the engine reads that text on the worker thread
// while the worker waits in its one engine call), and the context it builds comes back to
// the user-interface thread through a marshalling stream. A builder dropped while it runs
// leaves its worker handing out no more text, so the engine's call ends.
#pragma once

#include "editor/commands/BackgroundWorker.h"
#include "editor/document/BackgroundJob.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace editor {

class BackgroundContextBuilder final : public BackgroundJob {
public:
    enum State { eNoWorker = 0, eRunning = 1, eDone = 2, eFailed = 3 };
    class BackgroundContextBuilderThread;

    // The preceding text goes to the engine in pieces of at most this many characters.
    static constexpr std::size_t kChunkCharacters = 200;

    explicit BackgroundContextBuilder(IDispatch* engine);
    ~BackgroundContextBuilder() override;
    BackgroundContextBuilder(const BackgroundContextBuilder&) = delete;
    BackgroundContextBuilder& operator=(const BackgroundContextBuilder&) = delete;

    // Drops the worker, if any, and takes the text (LF line ends).
    void SetText(std::u16string_view text);
    // Starts a worker on the text and returns once it has taken the engine. Throws E_FAIL
    // when no thread can be made and a marshalling failure's HRESULT.
    void Start();
    State GetState() const;
    // Only in eDone: the built context (null when the engine built none), the same object
    // on every call; a failure to take it from its stream is thrown as its HRESULT.
    com::ComPtr<IDispatch> GetContext();
    // Waits for the worker's thread to end while the interface's loop runs in full.
    void WaitForWorker();

    std::uint32_t sentenceIndex = 0;

private:
    void DropWorker();

    com::ComPtr<IDispatch> engine_;
    std::u16string text_;
    com::ComPtr<BackgroundContextBuilderThread> worker_;
};

class BackgroundContextBuilder::BackgroundContextBuilderThread final
    : public com::ComObject<BackgroundContextBuilderThread, ITranslationSource>,
      public BackgroundWorker {
public:
    explicit BackgroundContextBuilderThread(std::u16string_view text);
    ~BackgroundContextBuilderThread() override;

    ITranslationSource_METHODS

    void Start(IDispatch* engine);
    // User-interface thread: the owner lets go; the text ends here for the engine.
    void Drop() { orphaned_.store(true, std::memory_order_release); }
    com::ComPtr<IDispatch> TakeResult();

private:
    void Run() override;
    void BuildContext();

    std::u16string text_;
    std::size_t readPosition_ = 0;
    std::atomic<bool> orphaned_{false};
    // Filled on the worker thread before done is published; read after it.
    IStream* resultStream_ = nullptr;
    com::ComPtr<IDispatch> result_;
    bool resultTaken_ = false;
};

} // namespace editor
