// The engine locator program. With "RegServer" or "UnregServer" ending its command line it
// writes or removes its registration and exits; otherwise (as the object layer starts it,
// with "-Embedding") it serves locator objects from the multithreaded apartment until the
// last object a client holds is released.
#include "engine/server/ServerRegistration.h"
#include "engine/server/ServerSwitch.h"
#include "engine/server/ClassObjectServer.h"
#include "locator/LocatorClassFactory.h"
#include "locator/LocatorRegistration.h"
#include "locator/SimpleOLECallThread.h"
#include "locator/TranslationEngineLocator.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/Activation.h"
#include "platform/com/LocalServer.h"

#include <cstdlib>
#include <iostream>

namespace {

int Register(const std::filesystem::path& program)
{
    const HRESULT hr = locator::RegisterEngineLocator(program);
    CoUninitialize();
    return server::RegistrationExitStatus(hr, std::cerr);
}

int Unregister(const std::filesystem::path& program)
{
    locator::UnregisterEngineLocator(program);
    CoUninitialize();
    return 0;
}

int Serve(const std::filesystem::path& program, bool startedForClient)
{
    // Its failure is ignored: the interfaces' virtual tables work without it.
    locator::RegisterLocatorTypeLibrary(program);
    server::ServeClassObject(TranslationEngineLocatorLib::CLSID_TranslationEngineLocator,
                              locator::LocatorClassFactory::Create().Get(), startedForClient);
    // A creation that timed out may still be waiting on its helper thread; the process ends
    // without tearing COM down under a helper that does not end in time.
    if (!locator::SimpleOLECallThread::WaitUntilNoneAlive(com::ServerStartTimeout() + locator::kHelperTimeoutMs))
        std::_Exit(0);
    CoUninitialize();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string commandLine = server::CommandLineOf(argc, argv);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    locator::RegisterLocatorInterfaces();
    const std::filesystem::path program = base::ProgramPath();
    switch (server::FindServerSwitch(commandLine)) {
    case server::ServerSwitch::UnregServer:
        return Unregister(program);
    case server::ServerSwitch::RegServer:
        return Register(program);
    case server::ServerSwitch::Run:
        break;
    }
    return Serve(program, server::StartedForClient(argc, argv));
}
