#include "client/engine/SimpleOLECallThread.h"

#include "common/services/SystemEntryPoints.h"
#include "platform/com/Activation.h"

#include <system_error>

namespace client {

SimpleOLECallThread::SimpleOLECallThread() : done_(std::make_shared<base::Event>(base::Event::ResetMode::Manual))
{
    try {
        thread_ = std::make_unique<base::Thread>([this] { return ThreadMain(); });
    } catch (const std::system_error&) {
        throw E_FAIL;
    }
}

SimpleOLECallThread::~SimpleOLECallThread() = default;

bool SimpleOLECallThread::Abort()
{
    SetAborted();
    SetFinished();
    return true;
}

void SimpleOLECallThread::Start()
{
    self_ = shared_from_this();
    OnBeforeStart();
    // The thread may drop the last reference itself, and then the object and this handle go
    // on the thread: it must not wait for itself.
    thread_->Detach();
    thread_->Resume();
}

DWORD SimpleOLECallThread::ThreadMain()
{
    std::shared_ptr<SimpleOLECallThread> self = std::move(self_);
    const HRESULT initialised = CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    try {
        Run();
    } catch (HRESULT hr) {
        result_.store(FAILED(hr) ? hr : E_FAIL, std::memory_order_release);
        SetAborted();
    } catch (...) {
        result_.store(E_FAIL, std::memory_order_release);
        SetAborted();
    }
    if (SUCCEEDED(initialised))
        CoUninitialize();
    SetFinished();
    const std::shared_ptr<base::Event> done = done_;
    self.reset();
    done->Set();
    return 0;
}

} // namespace client
