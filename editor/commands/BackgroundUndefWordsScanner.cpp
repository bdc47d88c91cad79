/*
 * Finds undefined words in one sentence off the user-interface thread and keeps the ranges per
 * sentence index. The caller sets a sentence, starts a worker and polls the state; the next
 * SetSentence collects the finished ranges before it lets the worker go. The worker loops over
 * engine calls, which pull their text through ReadCharacters, so both move the one readPosition_.
 * After Drop the thread lives on by its own reference and stops at its next check.
 */
#include "editor/commands/BackgroundUndefWordsScanner.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "common/services/VariantText.h"
#include "common/prefs/UILanguage.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace editor {
namespace {

// The worker's stream slots, in marshalling order.
enum Slot : std::size_t { kEngineSlot, kErrorSlot };

// Widens char by char with no decoding, which is right for ASCII text only.
std::u16string Wide(const std::string& narrow)
{
    return {narrow.begin(), narrow.end()};
}

// Whether a failed call says that the engine's process or object has gone: no later call can
// succeed, so the scan fails instead of passing over every sentence that is left.
bool EngineGone(HRESULT hr)
{
    return hr == RPC_E_DISCONNECTED || hr == RPC_E_SERVER_DIED || hr == RPC_E_SERVER_DIED_DNE ||
           hr == CO_E_OBJNOTCONNECTED;
}

} // namespace

BackgroundUndefWordsScanner::BackgroundUndefWordsScanner(IDispatch* engine) : engine_(engine) {}

BackgroundUndefWordsScanner::~BackgroundUndefWordsScanner()
{
    DropWorker();
}

void BackgroundUndefWordsScanner::SetSentence(std::int32_t index, std::u16string_view text)
{
    if (worker_) {
        // The ranges belong to the old index, so they are stored before sentenceIndex_ changes. A
        // worker still running, or one started for index -1, is dropped and its ranges are lost.
        if (worker_->IsDone() && sentenceIndex_ != -1)
            results_[sentenceIndex_] = SentenceResult{worker_->Text(), worker_->Ranges()};
        DropWorker();
    }
    sentenceIndex_ = index;
    text_ = text;
}

void BackgroundUndefWordsScanner::Start()
{
    // Dropping here stores nothing: a finished worker's ranges survive only if SetSentence ran
    // first. worker_ is set after the worker's Start returns, so a throw leaves it null and
    // GetState gives eNoWorker.
    DropWorker();
    const com::ComPtr<BackgroundScanningUndefWordsThread> worker = BackgroundScanningUndefWordsThread::Create(text_);
    worker->Start(engine_.Get());
    worker_ = worker;
}

BackgroundUndefWordsScanner::ScanState BackgroundUndefWordsScanner::GetState() const
{
    if (!worker_)
        return eNoWorker;
    if (worker_->IsFailed())
        return eFailed;
    if (!worker_->IsDone())
        return eRunning;
    return sentenceIndex_ != -1 ? eSentenceDone : eAllDone;
}

void BackgroundUndefWordsScanner::DropWorker()
{
    if (!worker_)
        return;
    worker_->Drop();
    worker_.Reset();
}

BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread::BackgroundScanningUndefWordsThread(
    std::u16string_view text)
    : text_(text)
{
}

void BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread::Start(IDispatch* engine)
{
    MarshalIn(engine);
    alerter_ = ErrorLoggingAlerter::Create();
    MarshalIn(static_cast<ITranslationError*>(alerter_.Get()));
    Launch(static_cast<ITranslationSource*>(this), COINIT_APARTMENTTHREADED);
}

void BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread::Drop()
{
    orphaned_.store(true, std::memory_order_release);
    if (alerter_)
        alerter_->Mute();
}

HRESULT BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        *data = nullptr;
        if (Orphaned())
            return com::Bstr(u"").CopyTo(data);
        // readPosition_ never exceeds the text size, so the subtraction cannot wrap. Read straight
        // through, 4500 characters go out as 2000, 2000, 500 and then an empty string.
        const std::size_t count = std::min(kReadCharacters, text_.size() - readPosition_);
        if (FAILED(com::Bstr(std::u16string_view(text_).substr(readPosition_, count)).CopyTo(data)))
            return E_FAIL;
        // Moves only after the copy succeeded, so a failed read skips no text.
        readPosition_ += count;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

void BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread::Run()
{
    bool failed = true;
    try {
        const std::vector<com::ComPtr<IDispatch>> taken = TakeAllMarshalledAndSignalStarted();
        const com::ComPtr<IDispatch>& engine = taken.at(kEngineSlot);
        if (!engine)
            throw static_cast<HRESULT>(E_INVALIDARG);
        failed = false;
        ScanWords(engine.Get());
    } catch (HRESULT hr) {
        failed = true;
        LogFailure(u"HRESULT=" + Wide(client::HResultName(hr)) + u" error in BackgroundScanningThread",
                   u"HRESULT=" + Wide(client::HResultName(hr)) +
                       u" バックグラウンド・エラーが発生しました (BackgroundScanningUndefWordsThread)");
    } catch (...) {
        LogFailure(u"Unknown internal error in BackgroundScanningThread",
                   u"バックグラウンドで、内部エラー（詳細不明）が発生しました");
    }
    PublishDone(failed);
}

void BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread::ScanWords(IDispatch* engine)
{
    com::ComPtr<IScanForUndefinedWords> scan;
    // An engine without this interface ends the scan as done with no ranges, not as failed.
    if (FAILED(com::ComPtr<IDispatch>(engine).As(&scan)) || !scan)
        return;
    // An engine failure ends the sentence's scan quietly with the ranges found so far; an
    // engine that has gone fails the worker.
    while (!Orphaned()) {
        // The engine's offset counts from where this call began, while its reads push
        // readPosition_ further. With before at 100, offset 20 and length 5, the range covers 120
        // up to 125 and the next call starts at 125, however much was read ahead.
        const std::size_t before = readPosition_;
        UINT offset = 0;
        UINT length = 0;
        const HRESULT hr = scan->GetNextUndefinedWord(static_cast<ITranslationSource*>(this), &offset, &length, nullptr);
        if (EngineGone(hr))
            throw hr;
        if (FAILED(hr) || (offset == 0 && length == 0))
            return;
        // Summed in 64 bits so that large engine values cannot wrap past the size check, which
        // also keeps readPosition_ within the text.
        const std::uint64_t end = std::uint64_t{before} + offset + length;
        if (end > text_.size())
            return;
        // An empty word is dropped; the scan goes on after its offset.
        if (length > 0)
            ranges_.push_back(UndefWordInfo{static_cast<std::uint32_t>(before + offset), length});
        readPosition_ = static_cast<std::size_t>(end);
    }
}

void BackgroundUndefWordsScanner::BackgroundScanningUndefWordsThread::LogFailure(const std::u16string& english,
                                                                                 const std::u16string& japanese) const
{
    QCoreApplication* app = QCoreApplication::instance();
    if (Orphaned() || app == nullptr)
        return;
    std::u16string line = client::UILanguageIndex == 0 ? english : japanese;
    // Queued to the application's thread; the lambda owns its text because the worker may be gone
    // when it runs.
    QMetaObject::invokeMethod(app, [line = std::move(line)] { GetErrorLoggingWindow().AddMessage(line); },
                              Qt::QueuedConnection);
}

} // namespace editor
