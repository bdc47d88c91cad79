// A client of the object layer's tests in a process of its own (a fresh program, never a
// fork of the test that already uses the layer): it activates the TestService, writes the
// server's process id to its standard output (a LONG, 0 when activation failed) and keeps
// the service until its standard input ends.
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/test/TestService.h"

#include <unistd.h>

int main()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    com::RegisterInterfaceDescriptions(RemoteTestLib::Library);
    com::ComPtr<ITestService> service;
    LONG pid = 0;
    if (SUCCEEDED(CoCreateInstance(RemoteTestLib::CLSID_TestService, nullptr, CLSCTX_LOCAL_SERVER, IID_ITestService,
                                   service.ReleaseAndGetVoidAddress())))
        service->ProcessId(&pid);
    if (::write(1, &pid, sizeof pid) != static_cast<ssize_t>(sizeof pid))
        return 1;
    char ignored;
    while (::read(0, &ignored, 1) > 0) {
    }
    service.Reset();
    CoUninitialize();
    return pid != 0 ? 0 : 2;
}
