// The implementation of IUnknown for an object that serves only the engine's own
// interfaces: those are called through their virtual tables inside the engine, no type
// library describes them, and so their late-bound entry points fail.
#pragma once

#include "platform/com/ComObject.h"

namespace enja {

template <class Derived, class... Interfaces>
class InternalComObject : public com::ComObject<Derived, Interfaces...> {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo != nullptr)
            *typeInfo = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
};

} // namespace enja
