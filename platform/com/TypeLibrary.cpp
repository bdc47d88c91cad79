#include "platform/com/TypeLibrary.h"

#include "platform/base/SpecialFolders.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassStore.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DescribedTypeLib.h"

#include <dlfcn.h>

#include <charconv>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// The oleautomation marshaller's class, which describes the interfaces it can carry.
constexpr CLSID CLSID_AutomationMarshaller = {0x00020424, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::u16string Hex(DWORD value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, 16);
    return std::u16string(buffer, result.ptr);
}

std::u16string Decimal(DWORD value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::u16string(buffer, result.ptr);
}

std::u16string VersionText(WORD major, WORD minor) { return Decimal(major) + u"." + Decimal(minor); }

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The library a module exports, or null when the module cannot be loaded or has none.
// The running program is found without loading it again.
const com::TypeLibraryDescription* ModuleLibrary(const std::filesystem::path& path)
{
    if (!std::filesystem::is_regular_file(path))
        return nullptr;
    void* handle = SameFile(path, base::ProgramPath()) ? ::dlopen(nullptr, RTLD_NOW)
                                                        : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    void* symbol = ::dlsym(handle, kComModuleTypeLibrarySymbol);
    if (symbol == nullptr)
        return nullptr;
    return reinterpret_cast<ComModuleTypeLibraryFunction>(symbol)();
}

// The version key of a registered library that satisfies the request, or nothing.
std::optional<std::u16string> RegisteredVersion(com::ClassStore& store, const std::u16string& libraryKey, WORD major,
                                                WORD minor)
{
    std::optional<std::u16string> best;
    int bestMinor = -1;
    for (const std::u16string& version : store.SubKeys(libraryKey)) {
        const std::size_t dot = version.find(u'.');
        if (dot == std::u16string::npos || version.substr(0, dot) != Decimal(major))
            continue;
        std::string digits(version.begin() + static_cast<std::ptrdiff_t>(dot) + 1, version.end());
        int found = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), found);
        if (result.ec != std::errc() || found < minor || found <= bestMinor)
            continue;
        bestMinor = found;
        best = version;
    }
    return best;
}

// Writes the value unless the store holds exactly it already. A program registers its
// library each time it runs; skipping what is in place keeps those starts from rewriting
// (and syncing) dozens of unchanged keys and waking every watcher of the registry.
void WriteUnlessHeld(com::ClassStore& store, const std::u16string& key, std::u16string_view name,
                     std::u16string_view data)
{
    const std::optional<std::u16string> held = store.ReadValue(key, name);
    if (!held || *held != data)
        store.WriteValue(key, name, data);
}

} // namespace

HRESULT LoadTypeLib(LPCOLESTR path, ITypeLib** library)
{
    if (library == nullptr)
        return E_POINTER;
    *library = nullptr;
    if (path == nullptr)
        return E_INVALIDARG;
    try {
        const std::filesystem::path module(path);
        const com::TypeLibraryDescription* description = ModuleLibrary(module);
        if (description == nullptr)
            description = ModuleLibrary(std::filesystem::path(module).replace_extension(".tlb"));
        if (description == nullptr)
            return TYPE_E_CANTLOADLIBRARY;
        return com::CreateTypeLib(*description, library);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const com::RegistrationFailure&) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, ITypeLib** library)
{
    if (library == nullptr)
        return E_POINTER;
    *library = nullptr;
    com::ClassStore& store = com::CurrentClassStore();
    const std::u16string libraryKey = u"TypeLib\\" + com::FormatGuid(libid);
    const auto version = RegisteredVersion(store, libraryKey, major, minor);
    if (!version)
        return TYPE_E_LIBNOTREGISTERED;
    const std::u16string versionKey = libraryKey + u"\\" + *version;
    std::optional<std::u16string> path = store.ReadValue(versionKey + u"\\" + Hex(lcid) + u"\\linux", u"");
    if (!path)
        path = store.ReadValue(versionKey + u"\\0\\linux", u"");
    for (const std::u16string& language : store.SubKeys(versionKey)) {
        if (!path)
            path = store.ReadValue(versionKey + u"\\" + language + u"\\linux", u"");
    }
    if (!path)
        return TYPE_E_LIBNOTREGISTERED;
    return LoadTypeLib(path->c_str(), library);
}

HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR path, LPCOLESTR helpDirectory)
{
    if (library == nullptr || path == nullptr)
        return E_INVALIDARG;
    TLIBATTR* attributes = nullptr;
    HRESULT hr = library->GetLibAttr(&attributes);
    if (FAILED(hr))
        return hr;
    const TLIBATTR described = *attributes;
    library->ReleaseTLibAttr(attributes);
    try {
        com::Bstr name, help;
        library->GetDocumentation(-1, name.ReleaseAndGetAddressOf(), help.ReleaseAndGetAddressOf(), nullptr, nullptr);
        com::ClassStore& store = com::CurrentClassStore();
        const std::u16string libid = com::FormatGuid(described.guid);
        const std::u16string version = VersionText(described.wMajorVerNum, described.wMinorVerNum);
        const std::u16string versionKey = u"TypeLib\\" + libid + u"\\" + version;
        WriteUnlessHeld(store, versionKey, u"", help.Empty() ? name.View() : help.View());
        WriteUnlessHeld(store, versionKey + u"\\FLAGS", u"", u"0");
        WriteUnlessHeld(store, versionKey + u"\\" + Hex(described.lcid) + u"\\linux", u"", path);
        if (helpDirectory != nullptr)
            WriteUnlessHeld(store, versionKey + u"\\HELPDIR", u"", helpDirectory);
        for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
            com::ComPtr<ITypeInfo> info;
            TYPEATTR* type = nullptr;
            if (FAILED(library->GetTypeInfo(i, info.ReleaseAndGetAddressOf())) || FAILED(info->GetTypeAttr(&type)))
                continue;
            const bool marshalled = (type->typekind == TKIND_DISPATCH || type->typekind == TKIND_INTERFACE) &&
                                    (type->wTypeFlags & (TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDUAL)) != 0;
            const GUID iid = type->guid;
            info->ReleaseTypeAttr(type);
            if (!marshalled)
                continue;
            com::Bstr interfaceName;
            info->GetDocumentation(MEMBERID_NIL, interfaceName.ReleaseAndGetAddressOf(), nullptr, nullptr, nullptr);
            const std::u16string key = u"Interface\\" + com::FormatGuid(iid);
            WriteUnlessHeld(store, key, u"", interfaceName.View());
            WriteUnlessHeld(store, key + u"\\ProxyStubClsid32", u"", com::FormatGuid(CLSID_AutomationMarshaller));
            WriteUnlessHeld(store, key + u"\\TypeLib", u"", libid);
            WriteUnlessHeld(store, key + u"\\TypeLib", u"Version", version);
        }
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const com::RegistrationFailure&) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID, SYSKIND)
{
    try {
        com::ClassStore& store = com::CurrentClassStore();
        const std::u16string libidText = com::FormatGuid(libid);
        const std::u16string libraryKey = u"TypeLib\\" + libidText;
        const std::u16string version = VersionText(major, minor);
        if (!store.DeleteTree(libraryKey + u"\\" + version))
            return TYPE_E_REGISTRYACCESS;
        if (store.SubKeys(libraryKey).empty())
            store.DeleteTree(libraryKey);
        for (const std::u16string& iid : store.SubKeys(u"Interface")) {
            const std::u16string key = u"Interface\\" + iid + u"\\TypeLib";
            const auto owner = store.ReadValue(key, u"");
            const auto ownerVersion = store.ReadValue(key, u"Version");
            if (owner && com::ParseGuid(*owner) == libid && ownerVersion == version)
                store.DeleteTree(u"Interface\\" + iid);
        }
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const com::RegistrationFailure&) {
        return REGDB_E_WRITEREGDB;
    }
}
