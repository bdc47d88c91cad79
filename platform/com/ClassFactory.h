// The class object of one class: CreateInstance makes an object of `Object` (a
// ComObject), inside an aggregate when the class allows it, and LockServer counts on the
// server's module. A class that refuses aggregation answers CLASS_E_NOAGGREGATION to an
// outer object; one that allows it does so only for IID_IUnknown.
#pragma once

#include "platform/com/ClassObject.h"
#include "platform/com/ComObject.h"
#include "platform/com/Module.h"

namespace com {

enum class Aggregation { Refused, Allowed };

template <class Object, Aggregation aggregation>
class ClassFactory final : public ComObject<ClassFactory<Object, aggregation>, IClassFactory> {
public:
    explicit ClassFactory(Module& module) : module_(module) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (outer != nullptr && aggregation == Aggregation::Refused)
            return CLASS_E_NOAGGREGATION;
        try {
            return Object::Instantiate(outer, riid, object);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    HRESULT LockServer(BOOL lock) override
    {
        if (lock != FALSE)
            module_.Lock();
        else
            module_.Unlock();
        return S_OK;
    }

private:
    Module& module_;
};

// What DllGetClassObject answers for one class it serves: its class object queried for
// `riid`, or CLASS_E_CLASSNOTAVAILABLE (with *object null) for any other class.
template <class Object, Aggregation aggregation>
HRESULT GetClassObject(REFCLSID served, Module& module, REFCLSID clsid, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (clsid != served)
        return CLASS_E_CLASSNOTAVAILABLE;
    try {
        return ClassFactory<Object, aggregation>::Instantiate(nullptr, riid, object, module);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace com
