// ITypeInfo over a generated description: an interface (its dispatch view, or for a
// dual interface also its virtual-table view), an enumeration, a structure, an alias or
// a class. It lists members with their DISPIDs, parameters and help strings, resolves
// referenced types, and calls members through Invoke.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Descriptions.h"

namespace com {

// A description of one type, as a type library lists it.
struct DescribedType {
    const InterfaceDescription* interface = nullptr;
    const EnumDescription* enumeration = nullptr;
    const StructDescription* structure = nullptr;
    const AliasDescription* alias = nullptr;
    const CoclassDescription* coclass = nullptr;
    bool virtualTableView = false; // a dual interface seen as TKIND_INTERFACE

    static DescribedType Of(const TypeEntry& entry);
};

// The type information of one type; `library` and `index` say where it is listed (the
// library may be null).
HRESULT CreateTypeInfo(const DescribedType& type, ITypeLib* library, UINT index, ITypeInfo** typeInfo);

} // namespace com
