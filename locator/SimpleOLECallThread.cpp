/*
 * Runs one COM call on a helper thread and lets the caller stop waiting after a time-out.
 * RunAndRelease starts the thread; the thread runs Call, stores its HRESULT in `hr_` and then sets
 * `done_`, whereupon the caller takes the result through Fetch. An ownership count decides which
 * side deletes the object, and a process-wide count of living objects lets others wait for late
 * helpers.
 */
#include "locator/SimpleOLECallThread.h"

#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>

namespace locator {

namespace {

struct AliveCount {
    std::mutex lock;
    std::condition_variable changed;
    LONG count = 0;
};

AliveCount& Living()
{
    // Allocated once and never freed, so that a helper thread still running while the process
    // exits does not find the mutex destroyed.
    static AliveCount* living = new AliveCount;
    return *living;
}

// A failing step's HRESULT; a step that failed without a failure code gives E_FAIL.
HRESULT AsFailure(HRESULT hr)
{
    return FAILED(hr) ? hr : E_FAIL;
}

} // namespace

SimpleOLECallThread::SimpleOLECallThread()
{
    std::lock_guard hold(Living().lock);
    ++Living().count;
}

SimpleOLECallThread::~SimpleOLECallThread()
{
    AliveCount& living = Living();
    std::lock_guard hold(living.lock);
    --living.count;
    living.changed.notify_all();
}

LONG SimpleOLECallThread::Alive()
{
    std::lock_guard hold(Living().lock);
    return Living().count;
}

bool SimpleOLECallThread::WaitUntilNoneAlive(DWORD timeoutMs)
{
    AliveCount& living = Living();
    std::unique_lock hold(living.lock);
    return living.changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return living.count == 0; });
}

void SimpleOLECallThread::GiveUpOwnership()
{
    // fetch_sub returns the old count: of two owners the first sees 2 and leaves, the second sees
    // 1 and deletes.
    if (owners_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

HRESULT SimpleOLECallThread::RunAndRelease(com::ComPtr<IDispatch>& result)
{
    try {
        Prepare();
        thread_ = std::make_unique<base::Thread>([this] { return RunOnHelperThread(); });
    } catch (...) {
        // No helper thread is running yet and `owners_` is still 0, so the object is deleted
        // directly.
        delete this;
        return E_FAIL;
    }
    // Both owners are counted before the thread may run, so that a call that ends at once
    // cannot destroy the object under the caller.
    owners_.store(2, std::memory_order_release);
    thread_->Detach();
    thread_->Resume();
    const HRESULT hr = WaitForCall();
    // Taken before ownership is given up, because the object and its `result_` may be gone right
    // after that.
    if (SUCCEEDED(hr))
        result = result_;
    GiveUpOwnership();
    return hr;
}

HRESULT SimpleOLECallThread::WaitForCall()
{
    if (!done_.Wait(timeoutMs_)) {
        // A call that failed just as the time ran out still reports its own error. `hr_` starts as
        // S_OK, so an unfinished call gives the time-out code.
        const HRESULT hr = hr_.load(std::memory_order_acquire);
        return FAILED(hr) ? hr : CO_E_SERVER_START_TIMEOUT;
    }
    const HRESULT hr = hr_.load(std::memory_order_acquire);
    return FAILED(hr) ? hr : Fetch();
}

DWORD SimpleOLECallThread::RunOnHelperThread()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT hr;
    try {
        hr = Call();
    } catch (...) {
        hr = E_FAIL;
    }
    hr_.store(hr, std::memory_order_release);
    CoUninitialize();
    // Set only after `hr_` is stored, so that the woken caller reads the final code. Ownership
    // goes last, because the object may be deleted with it.
    done_.Set();
    GiveUpOwnership();
    return 0;
}

DoObjCreateThread::~DoObjCreateThread()
{
    // A stream still holding the object: the caller gave up before fetching it, and the
    // late object is released with the stream.
    if (stream_ != nullptr)
        stream_->Release();
}

HRESULT DoObjCreateThread::Call()
{
    com::ComPtr<IDispatch> object;
    HRESULT hr = CoCreateInstance(clsid_, nullptr, CLSCTX_ALL, IID_IDispatch, object.ReleaseAndGetVoidAddress());
    if (FAILED(hr) || !object)
        return AsFailure(hr);
    // An interface pointer is valid only in the apartment that obtained it, so it travels as a
    // stream that the caller's thread unpacks in Fetch.
    hr = CoMarshalInterThreadInterfaceInStream(IID_IDispatch, object.Get(), &stream_);
    if (FAILED(hr))
        return AsFailure(hr);
    return S_OK;
}

HRESULT DoObjCreateThread::Fetch()
{
    // Taken out of `stream_` first, because the next call releases the stream and the destructor
    // would otherwise release it again.
    IStream* stream = std::exchange(stream_, nullptr);
    return CoGetInterfaceAndReleaseStream(stream, IID_IDispatch, result_.ReleaseAndGetVoidAddress());
}

HRESULT CreateObjectOnHelperThread(std::u16string_view progId, IDispatch** object, DWORD timeoutMs)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    const std::u16string name(progId);
    CLSID clsid{};
    const HRESULT hr = CLSIDFromProgID(name.c_str(), &clsid);
    if (FAILED(hr))
        return hr;
    DoObjCreateThread* helper;
    try {
        helper = DoObjCreateThread::Make(clsid);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    helper->SetTimeout(timeoutMs);
    com::ComPtr<IDispatch> created;
    const HRESULT run = helper->RunAndRelease(created);
    if (FAILED(run))
        return run;
    *object = created.Detach();
    return S_OK;
}

} // namespace locator
