#include "platform/com/DescribedTypeLib.h"

#include "platform/com/ComObject.h"
#include "platform/com/DescribedTypeInfo.h"

namespace com {

namespace {

const GUID* GuidOf(const TypeEntry& entry)
{
    if (entry.interface != nullptr)
        return entry.interface->iid;
    if (entry.coclass != nullptr)
        return entry.coclass->clsid;
    return nullptr;
}

class DescribedTypeLib final : public ComObject<DescribedTypeLib, ITypeLib> {
public:
    explicit DescribedTypeLib(const TypeLibraryDescription& library) : library_(library)
    {
        attributes_.guid = *library.libid;
        attributes_.lcid = library.lcid;
        attributes_.syskind = SYS_WIN64;
        attributes_.wMajorVerNum = library.majorVersion;
        attributes_.wMinorVerNum = library.minorVersion;
    }

    UINT GetTypeInfoCount() override { return library_.entryCount; }

    HRESULT GetTypeInfo(UINT index, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_POINTER;
        *typeInfo = nullptr;
        if (index >= library_.entryCount)
            return TYPE_E_ELEMENTNOTFOUND;
        return CreateTypeInfo(DescribedType::Of(library_.entries[index]), this, index, typeInfo);
    }

    HRESULT GetTypeInfoType(UINT index, TYPEKIND* kind) override
    {
        if (kind == nullptr)
            return E_POINTER;
        if (index >= library_.entryCount)
            return TYPE_E_ELEMENTNOTFOUND;
        *kind = library_.entries[index].kind;
        return S_OK;
    }

    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_POINTER;
        *typeInfo = nullptr;
        for (UINT i = 0; i < library_.entryCount; ++i) {
            const GUID* candidate = GuidOf(library_.entries[i]);
            if (candidate != nullptr && *candidate == guid)
                return GetTypeInfo(i, typeInfo);
        }
        return TYPE_E_ELEMENTNOTFOUND;
    }

    HRESULT GetLibAttr(TLIBATTR** attributes) override { return GiveRecord(attributes_, attributes); }
    HRESULT GetTypeComp(ITypeComp** typeComp) override { return NoTypeComp(typeComp); }

    HRESULT GetDocumentation(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override
    {
        if (index == -1)
            return GiveDocumentation(library_.name, library_.helpString, name, docString, helpContext, helpFile);
        if (index < 0 || index >= library_.entryCount)
            return TYPE_E_ELEMENTNOTFOUND;
        const DescribedType entry = DescribedType::Of(library_.entries[index]);
        return GiveDocumentation(entry.Name(), entry.HelpString(), name, docString, helpContext, helpFile);
    }

    HRESULT IsName(LPOLESTR name, ULONG, BOOL* found) override
    {
        if (name == nullptr || found == nullptr)
            return E_POINTER;
        *found = FALSE;
        const std::u16string folded = FoldName(name);
        for (UINT i = 0; i < library_.entryCount && *found == FALSE; ++i)
            *found = FoldName(DescribedType::Of(library_.entries[i]).Name()) == folded ? TRUE : FALSE;
        return S_OK;
    }

    HRESULT FindName(LPOLESTR, ULONG, ITypeInfo**, MEMBERID*, USHORT* found) override
    {
        if (found != nullptr)
            *found = 0;
        return E_NOTIMPL;
    }

    void ReleaseTLibAttr(TLIBATTR*) override {}

private:
    const TypeLibraryDescription& library_;
    TLIBATTR attributes_{};
};

} // namespace

HRESULT CreateTypeLib(const TypeLibraryDescription& library, ITypeLib** typeLib)
{
    try {
        return DescribedTypeLib::Instantiate(nullptr, IID_ITypeLib, reinterpret_cast<void**>(typeLib), library);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace com
