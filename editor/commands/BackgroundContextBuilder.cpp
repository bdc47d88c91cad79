/*
 * Builds a translation context on a worker thread and brings it back to the user-interface thread.
 * Start marshals the engine to a fresh worker; there BuildContext makes one engine call, during
 * which the engine pulls the text through ReadCharacters until it gets an empty piece. The context
 * goes into a stream, done is published, and GetContext unmarshals it once and keeps it. SetText
 * and Start let go of an earlier worker first, so state and result belong to the latest one
 * started.
 */
#include "editor/commands/BackgroundContextBuilder.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "common/prefs/UILanguage.h"
#include "common/services/LineEnds.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/Marshal.h"
#include "platform/ui/GuiApartment.h"

#include <QCoreApplication>

#include <cstdio>

namespace editor {
namespace {

// Lists the line on the user-interface thread (the worker's thread never touches windows).
void LogFromWorker(std::u16string line)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    QMetaObject::invokeMethod(app, [line = std::move(line)] { GetErrorLoggingWindow().AddMessage(line); },
                              Qt::QueuedConnection);
}

// The cast to unsigned is what %x expects: E_NOINTERFACE prints as 0x80004002, which with its
// ending null takes 11 of the 16 chars.
std::u16string FailureLine(HRESULT hr)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(hr));
    const std::u16string number(hex, hex + std::char_traits<char>::length(hex));
    return client::UILanguageIndex == 0
               ? u"HRESULT=" + number + u" error in BackgroundContextBuilderThread"
               : u"HRESULT=" + number + u" バックグラウンド・エラーが発生しました (BackgroundContextBuilderThread)";
}

} // namespace

BackgroundContextBuilder::BackgroundContextBuilder(IDispatch* engine) : engine_(engine) {}

BackgroundContextBuilder::~BackgroundContextBuilder()
{
    DropWorker();
}

void BackgroundContextBuilder::SetText(std::u16string_view text)
{
    DropWorker();
    text_ = text;
}

void BackgroundContextBuilder::Start()
{
    DropWorker();
    const com::ComPtr<BackgroundContextBuilderThread> worker = BackgroundContextBuilderThread::Create(text_);
    worker->Start(engine_.Get());
    // Set only once Start has returned: if it throws, worker_ stays empty and GetState answers
    // eNoWorker.
    worker_ = worker;
}

BackgroundContextBuilder::State BackgroundContextBuilder::GetState() const
{
    if (!worker_)
        return eNoWorker;
    // Failure is asked first, since Run publishes done for a failed worker too.
    if (worker_->IsFailed())
        return eFailed;
    return worker_->IsDone() ? eDone : eRunning;
}

com::ComPtr<IDispatch> BackgroundContextBuilder::GetContext()
{
    return worker_ ? worker_->TakeResult() : com::ComPtr<IDispatch>();
}

void BackgroundContextBuilder::WaitForWorker()
{
    if (!worker_)
        return;
    // The wait has to pump messages: if the engine is served by this thread's apartment, a plain
    // block here would leave the worker's call unanswered and the thread would not end.
    base::Event* const ended[] = {&worker_->Ended()};
    ui::PumpingWait(ended);
}

void BackgroundContextBuilder::DropWorker()
{
    if (!worker_)
        return;
    worker_->Drop();
    worker_.Reset();
}

BackgroundContextBuilder::BackgroundContextBuilderThread::BackgroundContextBuilderThread(std::u16string_view text)
{
    client::TextOffsetAdjuster none;
    text_ = client::ConvertLineEndsToCRLF(text, none);
}

BackgroundContextBuilder::BackgroundContextBuilderThread::~BackgroundContextBuilderThread()
{
    if (resultStream_ != nullptr)
        resultStream_->Release();
}

void BackgroundContextBuilder::BackgroundContextBuilderThread::Start(IDispatch* engine)
{
    MarshalIn(engine);
    Launch(static_cast<ITranslationSource*>(this), COINIT_APARTMENTTHREADED);
}

com::ComPtr<IDispatch> BackgroundContextBuilder::BackgroundContextBuilderThread::TakeResult()
{
    if (!resultTaken_ && IsDone()) {
        resultTaken_ = true;
        if (resultStream_ != nullptr) {
            // The call releases the stream even when it fails, so the member is emptied as it is
            // passed; otherwise the destructor would release the stream a second time.
            const HRESULT hr = CoGetInterfaceAndReleaseStream(std::exchange(resultStream_, nullptr), IID_IDispatch,
                                                              result_.ReleaseAndGetVoidAddress());
            if (FAILED(hr))
                throw hr;
        }
    }
    return result_;
}

HRESULT BackgroundContextBuilder::BackgroundContextBuilderThread::ReadCharacters(BSTR* data)
{
    if (data == nullptr)
        return STG_E_INVALIDPOINTER;
    try {
        *data = nullptr;
        // An empty string is how the text ends, and a dropped worker gives it early.
        if (orphaned_.load(std::memory_order_acquire))
            return com::Bstr(u"").CopyTo(data);
        // A text of 450 characters goes out as 200, 200, 50 and then 0 characters. The position
        // moves only after a successful copy, so a failed piece is not skipped.
        const std::size_t count = std::min(kChunkCharacters, text_.size() - readPosition_);
        const HRESULT hr = com::Bstr(std::u16string_view(text_).substr(readPosition_, count)).CopyTo(data);
        if (SUCCEEDED(hr))
            readPosition_ += count;
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

void BackgroundContextBuilder::BackgroundContextBuilderThread::Run()
{
    // Each way out publishes done, after the log line when it failed, so the state does not stay
    // eRunning once the engine's call is over.
    try {
        BuildContext();
        PublishDone(false);
    } catch (HRESULT hr) {
        LogFromWorker(FailureLine(hr));
        PublishDone(true);
    } catch (...) {
        LogFromWorker(client::UILanguageIndex == 0 ? u"Unknown internal error in BackgroundContextBuilderThread"
                                                   : u"バックグラウンドで、内部エラー（詳細不明）が発生しました");
        PublishDone(true);
    }
}

void BackgroundContextBuilder::BackgroundContextBuilderThread::BuildContext()
{
    const com::ComPtr<IDispatch> engine = TakeAllMarshalledAndSignalStarted().at(0);
    if (!engine)
        throw static_cast<HRESULT>(E_INVALIDARG);
    com::ComPtr<ITranslationContextProducer> producer;
    if (FAILED(engine->QueryInterface(IID_ITranslationContextProducer, producer.ReleaseAndGetVoidAddress())))
        throw static_cast<HRESULT>(E_NOINTERFACE);
    com::ComPtr<IDispatch> context;
    HRESULT hr = producer->BuildContext(nullptr, static_cast<ITranslationSource*>(this), context.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    if (context) {
        // The context was obtained in this thread's apartment, so it crosses to the other thread
        // through a stream. A null context leaves the stream null, and the job still ends as eDone
        // with a null result.
        hr = CoMarshalInterThreadInterfaceInStream(IID_IDispatch, context.Get(), &resultStream_);
        if (FAILED(hr))
            throw hr;
    }
}

} // namespace editor
