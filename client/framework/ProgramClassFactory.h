// The class object a client program offers for its application object: no aggregation, each
// request a new object made by the program's own function, and LockServer counting on the
// program's server module once the program has one.
#pragma once

#include "client/framework/ComServer.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"

#include <functional>
#include <new>
#include <utility>

namespace client {

class ProgramClassFactory final : public com::ComObject<ProgramClassFactory, IClassFactory> {
public:
    using Maker = std::function<HRESULT(REFIID riid, void** object)>;

    // `module` is the program's pointer to its server module, which may still be null.
    ProgramClassFactory(Maker make, ComModule* const& module) : make_(std::move(make)), module_(module) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        try {
            return make_(riid, object);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    HRESULT LockServer(BOOL lock) override
    {
        if (module_ != nullptr) {
            if (lock != FALSE)
                module_->Lock();
            else
                module_->Unlock();
        }
        return S_OK;
    }

private:
    Maker make_;
    ComModule* const& module_;
};

// A new class object of the program in `classObject`.
inline HRESULT CreateProgramClassObject(IUnknown** classObject, ProgramClassFactory::Maker make,
                                        ComModule* const& module)
{
    if (classObject == nullptr)
        return E_POINTER;
    *classObject = static_cast<IClassFactory*>(ProgramClassFactory::Create(std::move(make), module).Detach());
    return S_OK;
}

} // namespace client
