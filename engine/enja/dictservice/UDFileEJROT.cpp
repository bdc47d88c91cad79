#include "engine/enja/dictservice/UDFileEJROT.h"

#include "engine/enja/dictservice/UDFile.h"
#include "platform/com/Bstr.h"

namespace enja {

namespace {

constexpr DWORD kAllContexts = 23;
constexpr LONG kCreateNew = 0;
constexpr LONG kOpenExisting = 1;
constexpr DWORD kCreateMode = 0x1000; // STGM_CREATE

} // namespace

std::u16string FileROTKey(std::u16string_view path)
{
    std::filesystem::path spelled{std::u16string(path)};
    return std::filesystem::weakly_canonical(std::filesystem::absolute(spelled)).u16string();
}

HRESULT FileROTImplementation::GetOrOpen(std::u16string_view path, DWORD mode, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    std::lock_guard lock(lock_);
    std::u16string key;
    try {
        key = FileROTKey(path);
    } catch (...) {
        return E_FAIL;
    }
    if (auto found = open_.find(key); found != open_.end()) {
        HRESULT hr = found->second->QueryInterface(riid, object);
        if (SUCCEEDED(hr) || hr == E_NOINTERFACE)
            return hr;
        open_.erase(found);
    }
    com::ComPtr<IUnknown> created;
    HRESULT hr = CreateObject(GUID{}, kAllContexts, created.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    com::ComPtr<IPersistFile> persist;
    if (FAILED(created->QueryInterface(IID_IPersistFile, persist.ReleaseAndGetVoidAddress())))
        return E_NOINTERFACE;
    hr = persist->Load(key.c_str(), mode);
    if (FAILED(hr))
        return hr;
    return created->QueryInterface(riid, object);
}

bool FileROTImplementation::IsOpen(std::u16string_view path)
{
    std::lock_guard lock(lock_);
    try {
        return open_.contains(FileROTKey(path));
    } catch (...) {
        return false;
    }
}

bool FileROTImplementation::Register(std::u16string_view name, IUnknown* object)
{
    std::lock_guard lock(lock_);
    return open_.emplace(FileROTKey(name), object).second;
}

bool FileROTImplementation::Unregister(std::u16string_view name, IUnknown* object)
{
    std::lock_guard lock(lock_);
    try {
        auto found = open_.find(FileROTKey(name));
        if (found == open_.end() || found->second != object)
            return false;
        open_.erase(found);
        return true;
    } catch (...) {
        return false;
    }
}

HRESULT UDFileEJROT::MyFileROTImplementation::CreateObject(REFCLSID, DWORD, IUnknown** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = static_cast<IUDFile*>(UDFile::Create().Detach());
    return S_OK;
}

UDFileEJROT::MyFileROTImplementation& UDFileEJROT::Table()
{
    static MyFileROTImplementation table;
    return table;
}

HRESULT UDFileEJROT::OpenFile(BSTR path, LONG mode, IUnknown** file)
{
    return Table().GetOrOpen(com::Bstr(path).View(), static_cast<DWORD>(mode), IID_IUnknown,
                             reinterpret_cast<void**>(file));
}

com::ComPtr<IDispatch> OpenSharedUDFile(const std::filesystem::path& path, LONG mode)
{
    DWORD storageMode = mode == kCreateNew ? kCreateMode : mode == kOpenExisting ? 0 : static_cast<DWORD>(mode);
    com::ComPtr<IFileROT> table = UDFileEJROT::Create();
    com::ComPtr<IUnknown> file;
    HRESULT hr = table->OpenFile(com::Bstr(path.u16string()).Get(), static_cast<LONG>(storageMode),
                                 file.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    com::ComPtr<IDispatch> dispatch;
    file->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress());
    return dispatch;
}

} // namespace enja
