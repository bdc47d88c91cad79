// One COM call made on a short-lived helper thread of its own, which the caller waits for at
// most a time-out (8000 ms unless set otherwise) without pumping messages, so that a server
// that never comes up cannot block the caller. The helper object has two owners, the caller
// and the helper thread; whichever gives it up last destroys it, releasing whatever result
// the call left behind. DoObjCreateThread creates an object by CLSID and carries its
// IDispatch to the caller marshalled in a stream.
#pragma once

#include "platform/base/Event.h"
#include "platform/base/Thread.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Storage.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace locator {

inline constexpr DWORD kHelperTimeoutMs = 8000;

class SimpleOLECallThread {
public:
    SimpleOLECallThread(const SimpleOLECallThread&) = delete;
    SimpleOLECallThread& operator=(const SimpleOLECallThread&) = delete;

    void SetTimeout(DWORD timeoutMs) { timeoutMs_ = timeoutMs; }

    // Starts the helper thread and waits for its call; gives the caller's ownership up in
    // every case, so the object must not be touched afterwards. S_OK with the result; the
    // call's failure; CO_E_SERVER_START_TIMEOUT when the call did not end within the
    // time-out; E_FAIL when no thread could be started.
    HRESULT RunAndRelease(com::ComPtr<IDispatch>& result);

    // Helper objects not yet destroyed in this process, and a wait until there are none
    // (true when that came within `timeoutMs`): a timed-out call's helper thread runs on alone.
    static LONG Alive();
    static bool WaitUntilNoneAlive(DWORD timeoutMs);

protected:
    SimpleOLECallThread();
    virtual ~SimpleOLECallThread();

    // Called on the caller's thread before the helper thread starts; does nothing here.
    virtual void Prepare() {}
    // The call, on the helper thread inside the multithreaded apartment.
    virtual HRESULT Call() { return S_OK; }
    // Takes the result on the caller's thread once the call has succeeded.
    virtual HRESULT Fetch() { return S_OK; }

    com::ComPtr<IDispatch> result_;

private:
    DWORD RunOnHelperThread();
    void GiveUpOwnership();
    HRESULT WaitForCall();

    base::Event done_{base::Event::ResetMode::Auto};
    DWORD timeoutMs_ = kHelperTimeoutMs;
    std::atomic<HRESULT> hr_{S_OK};
    std::unique_ptr<base::Thread> thread_;
    std::atomic<LONG> owners_{0};
};

class DoObjCreateThread final : public SimpleOLECallThread {
public:
    // A new helper object; it destroys itself once both of its owners have given it up.
    static DoObjCreateThread* Make(REFCLSID clsid) { return new DoObjCreateThread(clsid); }

private:
    explicit DoObjCreateThread(REFCLSID clsid) : clsid_(clsid) {}
    ~DoObjCreateThread() override;

    HRESULT Call() override;
    HRESULT Fetch() override;

    CLSID clsid_;
    IStream* stream_ = nullptr;
};

// A new object of the class that `progId` names, created on a helper thread in any context
// (in-process, local or remote), with a reference for the caller. The failure of
// CLSIDFromProgID at once; otherwise as SimpleOLECallThread::RunAndRelease.
HRESULT CreateObjectOnHelperThread(std::u16string_view progId, IDispatch** object,
                                   DWORD timeoutMs = kHelperTimeoutMs);

} // namespace locator
