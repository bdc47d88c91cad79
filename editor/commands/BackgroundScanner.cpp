/*
 * Finds the sentence ends of a text on a worker thread. Start marshals the engine and an error
 * object; the worker's FindEnds makes one timed engine call, during which the engine pulls the
 * text through ReadCharacters, and the ends are turned into sentence lengths. The worker writes
 * its lengths and end flag before it publishes done, and GetState and GetResults read them only
 * after that. A worker that was let go stays silent: no more text, no log line, no result.
 */
#include "editor/commands/BackgroundScanner.h"

#include "editor/commands/ScannedSentenceEnds.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/SentenceEndFinderHelper.h"
#include "common/prefs/UILanguage.h"
#include "common/services/LineEnds.h"
#include "common/services/VariantText.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace editor {
namespace {

// The worker's stream slots, in marshalling order.
enum Slot : std::size_t { kEngineSlot, kErrorSlot };

// Ends that do not cut the text handed out.
struct UnsoundEnds {};

// Widens char by char, which is right only for ASCII text such as the HRESULT names passed here.
std::u16string Wide(const std::string& narrow)
{
    return {narrow.begin(), narrow.end()};
}

} // namespace

BackgroundScanner::BackgroundScanner(IDispatch* engine, std::shared_ptr<base::Event> doneEvent)
    : engine_(engine), doneEvent_(std::move(doneEvent))
{
}

BackgroundScanner::~BackgroundScanner()
{
    DropWorker();
}

void BackgroundScanner::SetText(std::u16string_view text, bool moreTextFollows)
{
    DropWorker();
    text_ = text;
    moreTextFollows_ = moreTextFollows;
}

void BackgroundScanner::Start()
{
    DropWorker();
    const com::ComPtr<BackgroundScanningThread> worker =
        BackgroundScanningThread::Create(text_, moreTextFollows_, doneEvent_);
    worker->Start(engine_.Get());
    worker_ = worker;
}

BackgroundScanner::ScanState BackgroundScanner::GetState() const
{
    if (!worker_)
        return eScanNotStarted;
    if (worker_->IsFailed())
        return eScanFailed;
    if (!worker_->IsDone())
        return eScanRunning;
    // From here the scan has succeeded. If the engine read to the end of a text that the document
    // continues, a single sentence found may run on past it: lengths {40} give eScanNeedsMoreText,
    // while {40, 25} give eScanDone, because the first sentence is closed by the start of a
    // second.
    if (!worker_->MoreTextFollows() || !worker_->ReachedEnd())
        return eScanDone;
    const std::size_t lengths = worker_->Lengths().size();
    return lengths < 2 ? eScanNeedsMoreText : eScanDone;
}

std::vector<std::uint32_t> BackgroundScanner::GetResults() const
{
    if (!worker_ || !worker_->IsDone())
        return {};
    return worker_->Lengths();
}

// The running state is read before the drop. A worker already past its own Orphaned check still
// sets the event, so it can be set twice for one worker; a waiter should look at the state and not
// count wake-ups.
void BackgroundScanner::DropWorker()
{
    if (!worker_)
        return;
    // A dropped worker signals nothing, so whoever waits for this one is woken here.
    const bool running = !worker_->IsDone();
    worker_->Drop();
    worker_.Reset();
    if (running && doneEvent_)
        doneEvent_->Set();
}

BackgroundScanner::BackgroundScanningThread::BackgroundScanningThread(std::u16string_view text, bool moreTextFollows,
                                                                      std::shared_ptr<base::Event> doneEvent)
    : moreTextFollows_(moreTextFollows), doneEvent_(std::move(doneEvent))
{
    client::TextOffsetAdjuster none;
    text_ = client::ConvertLineEndsToCRLF(text, none);
}

void BackgroundScanner::BackgroundScanningThread::Start(IDispatch* engine)
{
    // The order of the two MarshalIn calls must match Slot, because FindEnds takes the interfaces
    // by position.
    MarshalIn(engine);
    alerter_ = ErrorLoggingAlerter::Create();
    MarshalIn(static_cast<ITranslationError*>(alerter_.Get()));
    Launch(static_cast<ITranslationSource*>(this), COINIT_APARTMENTTHREADED);
}

void BackgroundScanner::BackgroundScanningThread::Drop()
{
    orphaned_.store(true, std::memory_order_release);
    if (alerter_)
        alerter_->Mute();
}

HRESULT BackgroundScanner::BackgroundScanningThread::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        *data = nullptr;
        if (Orphaned())
            return com::Bstr(u"").CopyTo(data);
        const std::size_t count = std::min(kChunkCharacters, text_.size() - readPosition_);
        const HRESULT hr = com::Bstr(std::u16string_view(text_).substr(readPosition_, count)).CopyTo(data);
        if (FAILED(hr))
            return E_FAIL;
        readPosition_ += count;
        // The flag is raised by the empty piece, not by the last short one: 4500 characters go out
        // as 2000, 2000, 500 and then 0, and only that fourth read sets it. The early empty string
        // of a dropped worker leaves it unset.
        if (count == 0)
            reachedEnd_ = true;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

void BackgroundScanner::BackgroundScanningThread::Run()
{
    std::vector<std::uint32_t> ends;
    bool failed = true;
    try {
        ends = FindEnds();
        failed = false;
    } catch (HRESULT hr) {
        LogFailure(u"HRESULT=" + Wide(client::HResultName(hr)) + u" error in BackgroundScanningThread",
                   u"HRESULT=" + Wide(client::HResultName(hr)) + u" バックグラウンド・エラーが発生しました (BackgroundScanningThread)");
    } catch (...) {
        LogFailure(u"Unknown internal error in BackgroundScanningThread",
                   u"バックグラウンドで、内部エラー（詳細不明）が発生しました");
    }
    if (Orphaned())
        return;
    // The lengths must be complete before PublishDone lets the other thread read them, and the
    // event comes last so that a woken waiter finds the worker done. A failed scan passes on no
    // ends.
    lengths_ = SentenceLengthsFromEnds(failed ? std::vector<std::uint32_t>() : ends, reachedEnd_);
    PublishDone(failed);
    if (doneEvent_)
        doneEvent_->Set();
}

std::vector<std::uint32_t> BackgroundScanner::BackgroundScanningThread::FindEnds()
{
    const std::vector<com::ComPtr<IDispatch>> taken = TakeAllMarshalledAndSignalStarted();
    const com::ComPtr<IDispatch>& engine = taken.at(kEngineSlot);
    const com::ComPtr<IDispatch>& errors = taken.at(kErrorSlot);
    if (!engine)
        throw static_cast<HRESULT>(E_INVALIDARG);
    const client::ISentenceEndFinder3Helper finder(engine.Get());
    const std::vector<std::uint32_t> ends = finder.FindNextEndsTimed(
        static_cast<IDispatch*>(static_cast<ITranslationSource*>(this)), 0, errors.Get(), kScanMillisec);
    if (Orphaned())
        return {};
    // readPosition_ is how much text the engine has actually read, so ends are checked against
    // that and not the whole text. UnsoundEnds is no HRESULT, so Run logs it as an unknown
    // internal error.
    if (!SentenceEndsAreSound(ends, readPosition_))
        throw UnsoundEnds();
    // The engine counted in CRLF text, the document counts in LF: for "ab\r\ncd." an end at 7
    // becomes 6.
    return MapSentenceEndsToLF(text_, ends);
}

void BackgroundScanner::BackgroundScanningThread::LogFailure(const std::u16string& english,
                                                             const std::u16string& japanese) const
{
    QCoreApplication* app = QCoreApplication::instance();
    if (Orphaned() || app == nullptr)
        return;
    std::u16string line = client::UILanguageIndex == 0 ? english : japanese;
    QMetaObject::invokeMethod(app, [line = std::move(line)] { GetErrorLoggingWindow().AddMessage(line); },
                              Qt::QueuedConnection);
}

} // namespace editor
