#include "engine/server/ServerProgram.h"

#include "common/services/SystemEntryPoints.h"
#include "engine/server/ClassObjectServer.h"
#include "engine/server/PresenceLock.h"
#include "engine/server/ServerRegistration.h"
#include "engine/server/ServerSwitch.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/Apartment.h"
#include "platform/com/LocalServer.h"
#include "platform/com/TypeLibrary.h"

#include <iostream>

namespace server {

namespace {

// The type library the program carries; null when it carries none.
com::ComPtr<ITypeLib> ProgramTypeLibrary()
{
    com::ComPtr<ITypeLib> library;
    if (FAILED(LoadTypeLib(base::ProgramPath().u16string().c_str(), library.ReleaseAndGetAddressOf())))
        library.Reset();
    return library;
}

HRESULT RegisterProgramTypeLibrary()
{
    const com::ComPtr<ITypeLib> library = ProgramTypeLibrary();
    if (library == nullptr)
        return TYPE_E_CANTLOADLIBRARY;
    return RegisterTypeLib(library.Get(), base::ProgramPath().u16string().c_str(),
                           base::ProgramFolder().u16string().c_str());
}

void UnregisterProgramTypeLibrary()
{
    const com::ComPtr<ITypeLib> library = ProgramTypeLibrary();
    TLIBATTR* attributes = nullptr;
    if (library == nullptr || FAILED(library->GetLibAttr(&attributes)))
        return;
    UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                      attributes->syskind);
    library->ReleaseTLibAttr(attributes);
}

HRESULT Register(const ServerProgram& program)
{
    const HRESULT hr = program.registration(base::ProgramPath(), true);
    return FAILED(hr) ? hr : RegisterProgramTypeLibrary();
}

void Unregister(const ServerProgram& program)
{
    program.registration(base::ProgramPath(), false);
    UnregisterProgramTypeLibrary();
}

// Serves the class object until the last unlock ends the main loop.
void Serve(const ServerProgram& program, bool startedForClient)
{
    const com::ComPtr<IUnknown> factory = program.classObject();
    ServeClassObject(program.clsid, factory.Get(), startedForClient);
}

} // namespace

int RunServerProgram(int argc, const char* const* argv, const ServerProgram& program)
{
    const PresenceLock presence(program.name);
    client::CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED);
    int status = 0;
    switch (FindServerSwitch(CommandLineOf(argc, argv))) {
    case ServerSwitch::RegServer:
        status = RegistrationExitStatus(Register(program), std::cerr);
        break;
    case ServerSwitch::UnregServer:
        Unregister(program);
        break;
    case ServerSwitch::Run:
        RegisterProgramTypeLibrary();
        Serve(program, StartedForClient(argc, argv));
        break;
    }
    CoUninitialize();
    return status;
}

} // namespace server
