// My_IDispatchImpl: the IDispatch of one dual interface, served from the interface's
// generated description, whichever library or class it belongs to. Names are looked up
// in a table built on first use; the type information is made on first use too. The
// class that derives from it implements IUnknown once for all its interfaces.
#pragma once

#include "platform/com/Dispatcher.h"

namespace com {

// The type information of an interface's dispatch view, made once and kept for the
// life of the process; null when memory ran out.
ITypeInfo* SharedTypeInfo(const InterfaceDescription& interface);

template <class Interface>
class My_IDispatchImpl : public Interface {
public:
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_POINTER;
        *typeInfo = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        static ITypeInfo* const shared = SharedTypeInfo(Interface::Description);
        if (shared == nullptr)
            return E_OUTOFMEMORY;
        shared->AddRef();
        *typeInfo = shared;
        return S_OK;
    }

    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* dispids) override
    {
        return DispatchGetIDsOfNames(Table(), riid, names, count, dispids);
    }

    HRESULT Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        return DispatchInvoke(Table(), static_cast<IUnknown*>(static_cast<Interface*>(this)), member, riid, flags,
                              params, result, exception, argumentError);
    }

protected:
    static const DispatchTable& Table()
    {
        static const DispatchTable table(Interface::Description);
        return table;
    }
};

} // namespace com
