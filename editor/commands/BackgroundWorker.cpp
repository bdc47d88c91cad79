/*
 * Carries a worker through its life on two threads. The owner calls MarshalIn for each interface
 * and then Launch, which blocks until the new thread has signalled. ThreadMain runs the derived
 * Run, leaves the apartment, kicks the idle pass and gives up the thread's reference. The streams
 * are filled before the thread exists and used by that thread alone afterwards, so they need no
 * lock.
 */
#include "editor/commands/BackgroundWorker.h"

#include "editor/document/EditorAlerts.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "common/services/SystemEntryPoints.h"
#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/com/Marshal.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace editor {
namespace {

std::mutex kickLock;
std::atomic<int> runningThreads{0};
std::function<void()>& ReplacedKick()
{
    static std::function<void()> kick;
    return kick;
}

void LockApplication(bool take)
{
    if (GetDocumentHooks().applicationLock)
        GetDocumentHooks().applicationLock(take);
}

} // namespace

void KickIdleForBackgroundWork()
{
    std::function<void()> kick;
    {
        // Copied under the lock but called outside it, so a kick that calls SetBackgroundIdleKick
        // does not deadlock on kickLock.
        std::lock_guard guard(kickLock);
        kick = ReplacedKick();
    }
    if (kick)
        kick();
    else
        NotifyMainFrameIdle();
}

void SetBackgroundIdleKick(std::function<void()> kick)
{
    std::lock_guard guard(kickLock);
    ReplacedKick() = std::move(kick);
}

BackgroundWorker::~BackgroundWorker()
{
    if (!locked_)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread())
        LockApplication(false);
    else
        QMetaObject::invokeMethod(app, [] { LockApplication(false); }, Qt::QueuedConnection);
}

int BackgroundWorker::RunningThreads()
{
    return runningThreads.load(std::memory_order_acquire);
}

void BackgroundWorker::MarshalIn(IUnknown* object)
{
    com::ComPtr<IStream> stream;
    if (object != nullptr) {
        const HRESULT hr = CoMarshalInterThreadInterfaceInStream(IID_IDispatch, object, stream.ReleaseAndGetAddressOf());
        if (FAILED(hr))
            throw hr;
    }
    // Pushed even when empty, so that later objects keep their slot numbers.
    streams_.push_back(std::move(stream));
}

com::ComPtr<IDispatch> BackgroundWorker::TakeMarshalled(std::size_t slot)
{
    com::ComPtr<IDispatch> object;
    if (slot >= streams_.size() || !streams_[slot])
        return object;
    // The call releases the stream itself, hence Detach; the slot is empty afterwards and a second
    // take gives null.
    const HRESULT hr =
        CoGetInterfaceAndReleaseStream(streams_[slot].Detach(), IID_IDispatch, object.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        throw hr;
    return object;
}

std::vector<com::ComPtr<IDispatch>> BackgroundWorker::TakeAllMarshalledAndSignalStarted()
{
    std::vector<com::ComPtr<IDispatch>> objects;
    try {
        for (std::size_t slot = 0; slot < streams_.size(); ++slot)
            objects.push_back(TakeMarshalled(slot));
    } catch (...) {
        SignalStarted();
        throw;
    }
    SignalStarted();
    return objects;
}

void BackgroundWorker::Launch(IUnknown* self, DWORD coinit)
{
    // Taken before the thread exists, so the worker outlives an owner that lets go early.
    // ThreadMain gives it back, or the handler below when no thread could be made.
    self->AddRef();
    ++runningThreads;
    try {
        std::thread([this, self, coinit] { ThreadMain(self, coinit); }).detach();
    } catch (const std::system_error&) {
        --runningThreads;
        self->Release();
        throw static_cast<HRESULT>(E_FAIL);
    }
    base::Event* const events[] = {&started_};
    DWORD index = 0;
    CoWaitForMultipleHandles(0, INFINITE, 1, events, &index);
    LockApplication(true);
    locked_ = true;
}

void BackgroundWorker::SignalStarted()
{
    if (!startedSignalled_.exchange(true))
        started_.Set();
}

void BackgroundWorker::PublishDone(bool failed)
{
    // Stored before done_, so a reader that sees done_ and then loads failed_ gets the final
    // value.
    if (failed)
        failed_.store(true, std::memory_order_release);
    done_.store(true, std::memory_order_release);
}

void BackgroundWorker::ThreadMain(IUnknown* self, DWORD coinit)
{
    const bool entered = SUCCEEDED(client::CoInitializeExIfAvailable(nullptr, coinit));
    try {
        Run();
    } catch (...) {
        PublishDone(true);
    }
    // Streams the worker did not take release their references inside the apartment.
    streams_.clear();
    if (entered)
        CoUninitialize();
    // Does nothing if Run has signalled already; without it, a Run that did not signal would leave
    // the owner waiting in Launch for ever.
    SignalStarted();
    KickIdleForBackgroundWork();
    // The event is part of the object, which the Release below may destroy, so it is set first.
    // After that only the process-wide counter is touched.
    ended_.Set();
    self->Release();
    runningThreads.fetch_sub(1, std::memory_order_release);
}

} // namespace editor
