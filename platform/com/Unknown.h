// IUnknown, the root of every interface: identity and interfaces by IID, and the
// reference count that keeps an object alive. Each interface type carries its IID as
// `InterfaceId` and its generated description as `Description`.
#pragma once

#include "platform/com/Guid.h"

namespace com {
struct InterfaceDescription;
}

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
    static constexpr const IID& InterfaceId = IID_IUnknown;
    static const com::InterfaceDescription Description;

    // Answers the interface named by `riid`, with a reference added, or E_NOINTERFACE
    // with *object null. A null `object` gives E_POINTER.
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

using LPUNKNOWN = IUnknown*;

namespace com {

// The IID of an interface type.
template <class Interface>
constexpr const IID& IidOf()
{
    return Interface::InterfaceId;
}

} // namespace com
