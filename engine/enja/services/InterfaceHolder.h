// One interface of a COM object held for calls through it, or nothing: a caller takes the
// interface (a reference added for it) or gets E_NOINTERFACE thrown, so that every call
// through a held object fails the same way when the object lacks the interface.
#pragma once

#include "platform/com/ComPtr.h"

namespace enja {

template <class Interface>
class InterfaceHolder {
public:
    InterfaceHolder() = default;
    // Queries `object` for the interface; a failed query (or no object) leaves the holder empty.
    explicit InterfaceHolder(IUnknown* object)
    {
        if (object != nullptr)
            object->QueryInterface(Interface::InterfaceId, held_.ReleaseAndGetVoidAddress());
    }

    bool Empty() const { return held_ == nullptr; }

    // The held interface with a reference of the caller's own; throws E_NOINTERFACE when empty.
    com::ComPtr<Interface> GetInterfaceOrThrow() const
    {
        if (held_ == nullptr)
            throw E_NOINTERFACE;
        return held_;
    }

private:
    com::ComPtr<Interface> held_;
};

} // namespace enja
