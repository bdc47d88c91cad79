// The service object of the tests across threads and processes (RemoteTestInterfaces.idl),
// counted on the module of the program that serves it; it also saves its text through
// IPersistStream and registers itself in the running-object table.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Module.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/com/test/RemoteTestInterfaces.h"

#include <atomic>
#include <functional>
#include <string>

class TestService final : public com::ComObject<TestService, ITestService, IPersistStream, ISupportErrorInfo> {
public:
    // `module` counts the live objects; `released` runs when the last one goes.
    explicit TestService(com::Module& module, std::function<void()> released = {});
    ~TestService() override;

    ITestService_METHODS
    IPersist_METHODS
    IPersistStream_METHODS
    ISupportErrorInfo_METHODS

private:
    com::Module& module_;
    std::function<void()> released_;
    com::ComPtr<IUnknown> kept_;
    std::u16string text_ = u"saved text";
};

// A sink that pings the service back until the depth is used up.
class TestSink final : public com::ComObject<TestSink, ITestSink> {
public:
    ITestSink_METHODS
    long Calls() const { return calls_; }
    long Thread() const { return thread_; }

private:
    std::atomic<long> calls_ = 0;
    std::atomic<long> thread_ = 0;
};

long CurrentThreadId();

// The class moniker of `clsid` composed with the file moniker of `path`.
com::ComPtr<IMoniker> ClassFileMoniker(REFCLSID clsid, const std::u16string& path);
// The object of the first registered moniker equal to `name`, found by walking the
// running-object table's monikers; null when none gives its object.
com::ComPtr<IUnknown> WalkRunningObjectTable(IMoniker* name);
