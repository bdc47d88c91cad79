// ITypeInfo over a generated description: an interface (its dispatch view, or for a
// dual interface also its virtual-table view), an enumeration, a structure, an alias or
// a class. It lists members with their DISPIDs, parameters and help strings, resolves
// referenced types, and calls members through Invoke. Also the answers that type
// information and a type library give alike.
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

    // The name and help string its description gives the type.
    const OLECHAR* Name() const;
    const OLECHAR* HelpString() const;
};

// What GetDocumentation hands out, for type information and type libraries alike: a copy
// of `name` and of `help` where asked for, no help context and no help file.
HRESULT GiveDocumentation(const OLECHAR* name, const OLECHAR* help, BSTR* nameCopy, BSTR* docString,
                          DWORD* helpContext, BSTR* helpFile);

// Hands out a record that its object keeps for as long as it lives, as GetTypeAttr and
// GetLibAttr do (their Release calls have nothing to free).
template <class Record>
HRESULT GiveRecord(Record& record, Record** given)
{
    if (given == nullptr)
        return E_POINTER;
    *given = &record;
    return S_OK;
}

// What GetTypeComp answers for type information and type libraries alike: none is bound.
HRESULT NoTypeComp(ITypeComp** typeComp);

// The type information of one type; `library` and `index` say where it is listed (the
// library may be null).
HRESULT CreateTypeInfo(const DescribedType& type, ITypeLib* library, UINT index, ITypeInfo** typeInfo);

} // namespace com
