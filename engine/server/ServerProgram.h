// The start-up and main loop that the engine server programs share: the presence mark,
// the multithreaded apartment, the registration switch ("RegServer" registers the program's
// classes and type library and exits with the outcome, "UnregServer" removes them and exits
// with 0), and otherwise the program's one class object offered for multiple use until the
// server's lock count falls to zero. The class object refuses aggregation and counts
// LockServer on the server's lock.
#pragma once

#include "engine/server/ServerLock.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"

#include <filesystem>
#include <functional>
#include <new>
#include <string>

namespace server {

// The class object of a server program's creatable class `Object` (a ComObject).
template <class Object>
class ServerClassFactory final : public com::ComObject<ServerClassFactory<Object>, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        try {
            return Object::Instantiate(nullptr, riid, object);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    HRESULT LockServer(BOOL lock) override
    {
        if (lock != FALSE)
            server::LockServer();
        else
            server::UnlockServer();
        return S_OK;
    }
};

struct ServerProgram {
    std::string name;                                   // of the presence mark
    CLSID clsid;                                        // of the one creatable class
    std::function<com::ComPtr<IUnknown>()> classObject; // made once, at an ordinary start
    // Applies or removes the program's registration script with `program` as its path.
    std::function<HRESULT(const std::filesystem::path& program, bool registering)> registration;
};

// Runs the program as its command line says and returns its exit status.
int RunServerProgram(int argc, const char* const* argv, const ServerProgram& program);

} // namespace server
