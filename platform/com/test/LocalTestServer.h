// The life of the local servers that tests start with "-Embedding": their class objects
// offered to other processes until the program's own count quits the main loop, or, for
// the tests of a start that times out, never offered at all.
#pragma once

#include "platform/com/Apartment.h"
#include "platform/com/ComPtr.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Module.h"

#include <unistd.h>

#include <vector>

// A class object to serve, and the class it makes.
struct ServedClassObject {
    CLSID clsid;
    com::ComPtr<IUnknown> factory;
};

// Offers the class objects for multiple use and lets go of the program's references to
// them (the layer holds its own until they are revoked), runs the main loop until
// PostQuitMainLoop, then revokes them and leaves the apartment. With `count` (the module
// whose lock count the program's objects hold) the program also quits when no client has
// been connected to it for the layer's grace while nothing is locked. Returns the program's
// exit code: 2 when a class object cannot be registered, 0 after the loop.
inline int ServeUntilQuit(std::vector<ServedClassObject> classes, const com::Module* count = nullptr)
{
    std::vector<DWORD> cookies;
    for (const ServedClassObject& served : classes) {
        DWORD cookie = 0;
        if (FAILED(CoRegisterClassObject(served.clsid, served.factory.Get(), CLSCTX_LOCAL_SERVER,
                                         REGCLS_MULTIPLEUSE, &cookie)))
            return 2;
        cookies.push_back(cookie);
    }
    classes.clear();
    if (count != nullptr) {
        com::WatchForNoClients([count] {
            if (count->LockCount() != 0 || FAILED(CoSuspendClassObjects()))
                return;
            if (count->LockCount() == 0)
                com::PostQuitMainLoop();
            else
                CoResumeClassObjects();
        });
    }
    com::RunMainLoop();
    for (DWORD cookie : cookies)
        CoRevokeClassObject(cookie);
    CoUninitialize();
    return 0;
}

// Registers nothing and runs until it is killed: by the test, or by the object layer once
// its start time-out has passed. It lets go of the test's output, so nothing waits for its
// end; the alarm ends one that a failed test left behind.
[[noreturn]] inline void NeverServe()
{
    ::close(1);
    ::close(2);
    ::alarm(300);
    while (true)
        ::pause();
}
