#include "platform/com/Activation.h"

#include "platform/com/ApartmentState.h"
#include "platform/com/ClassStore.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ExportTable.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/TaskMemory.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace {

// What CoInitialize(Ex) recorded for the calling thread.
struct ThreadState {
    ULONG count = 0;
    DWORD model = 0;
};

ThreadState& CurrentThread()
{
    thread_local ThreadState state;
    return state;
}

// Leaves error information that names what went wrong, for the caller to pick up.
void SetErrorText(const std::u16string& text)
{
    com::ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.ReleaseAndGetAddressOf())))
        return;
    create->SetSource(const_cast<LPOLESTR>(u"CoCreateInstance"));
    create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
    com::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create.As(&info)))
        SetErrorInfo(0, info.Get());
}

std::u16string Widen(const std::string& text)
{
    return std::filesystem::path(text).u16string();
}

// The shared libraries of in-process servers, loaded once each and kept loaded, since
// objects they made may outlive any count this layer could keep.
class ServerLibraries {
public:
    // The export `name` of the library at `path`, loading the library on first use.
    HRESULT Export(const std::u16string& path, const char* name, void** function)
    {
        std::lock_guard lock(lock_);
        auto found = libraries_.find(path);
        if (found == libraries_.end()) {
            const std::filesystem::path file(path);
            if (!std::filesystem::exists(file)) {
                SetErrorText(u"the server library " + path + u" does not exist");
                return CO_E_DLLNOTFOUND;
            }
            void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                const char* reason = ::dlerror();
                SetErrorText(u"the server library " + path + u" cannot be loaded: " +
                             Widen(reason == nullptr ? "" : reason));
                return CO_E_ERRORINDLL;
            }
            found = libraries_.emplace(path, handle).first;
        }
        *function = ::dlsym(found->second, name);
        if (*function == nullptr) {
            SetErrorText(u"the server library " + path + u" has no " + Widen(name));
            return CO_E_ERRORINDLL;
        }
        return S_OK;
    }

private:
    std::mutex lock_;
    std::map<std::u16string, void*> libraries_;
};

ServerLibraries& Libraries()
{
    static ServerLibraries* libraries = new ServerLibraries;
    return *libraries;
}

std::u16string ClassKey(REFCLSID clsid) { return u"CLSID\\" + com::FormatGuid(clsid); }

} // namespace

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(void*, DWORD model)
{
    if (model != COINIT_MULTITHREADED && model != COINIT_APARTMENTTHREADED)
        return E_INVALIDARG;
    ThreadState& state = CurrentThread();
    if (state.count > 0 && state.model != model)
        return RPC_E_CHANGED_MODE;
    state.model = model;
    if (state.count++ != 0)
        return S_FALSE;
    if (model == COINIT_APARTMENTTHREADED)
        com::detail::EnterSta();
    return S_OK;
}

void CoUninitialize()
{
    ThreadState& state = CurrentThread();
    if (state.count > 0 && --state.count == 0) {
        if (state.model == COINIT_APARTMENTTHREADED) {
            // What other apartments and processes still hold of the apartment's objects is
            // released here, on its own thread, before it ends.
            com::detail::ReleaseApartmentExports(com::detail::CurrentSta());
            com::detail::LeaveSta();
        }
        SetErrorInfo(0, nullptr);
    }
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
{
    if (progId == nullptr || clsid == nullptr)
        return E_INVALIDARG;
    com::ClassStore& store = com::CurrentClassStore();
    std::u16string key = progId;
    for (int hops = 0; hops < 2; ++hops) {
        if (const auto text = store.ReadValue(key + u"\\CLSID", u"")) {
            const auto parsed = com::ParseGuid(*text);
            if (!parsed)
                return CO_E_CLASSSTRING;
            *clsid = *parsed;
            return S_OK;
        }
        const auto current = store.ReadValue(key + u"\\CurVer", u"");
        if (!current)
            break;
        key = *current;
    }
    return CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId)
{
    if (progId == nullptr)
        return E_INVALIDARG;
    *progId = nullptr;
    const auto text = com::CurrentClassStore().ReadValue(ClassKey(clsid) + u"\\ProgID", u"");
    if (!text || text->empty())
        return REGDB_E_CLASSNOTREG;
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text->size() + 1) * sizeof(OLECHAR)));
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(copy, text->c_str(), (text->size() + 1) * sizeof(OLECHAR));
    *progId = copy;
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (CurrentThread().count == 0)
        return CO_E_NOTINITIALIZED;
    // A class object this process registered itself comes first.
    if (SUCCEEDED(com::detail::LocalClassObject(clsid, riid, object)))
        return S_OK;
    com::ClassStore& store = com::CurrentClassStore();
    if ((context & CLSCTX_INPROC_SERVER) != 0) {
        const auto path = store.ReadValue(ClassKey(clsid) + u"\\InprocServer32", u"");
        if (path && !path->empty()) {
            void* getClassObject = nullptr;
            const HRESULT hr = Libraries().Export(*path, "DllGetClassObject", &getClassObject);
            if (FAILED(hr))
                return hr;
            return reinterpret_cast<DllGetClassObjectFunction>(getClassObject)(clsid, riid, object);
        }
    }
    if ((context & CLSCTX_LOCAL_SERVER) != 0) {
        const auto path = store.ReadValue(ClassKey(clsid) + u"\\LocalServer32", u"");
        if (path && !path->empty())
            return com::detail::LocalServerClassObject(clsid, com::ServerPathOf(*path), riid, object);
    }
    return REGDB_E_CLASSNOTREG;
}

namespace {

// A new object from the class object that activation finds; `remote` tells whether that
// class object was another process's.
HRESULT CreateThroughClassObject(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object,
                                 bool& remote)
{
    com::ComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    remote = com::IsProxy(factory.Get());
    if (outer != nullptr && remote)
        return CLASS_E_NOAGGREGATION;
    return factory->CreateInstance(outer, riid, object);
}

} // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (outer != nullptr && (context & CLSCTX_INPROC_SERVER) == 0 && (context & CLSCTX_LOCAL_SERVER) != 0)
        return CLASS_E_NOAGGREGATION; // an object of another process cannot be aggregated
    bool remote = false;
    HRESULT hr = CreateThroughClassObject(clsid, outer, context, riid, object, remote);
    // A server stops when its own count reaches zero, and may do so between handing out its
    // class object and the creation: the class's server is then asked again, which starts a
    // new one as a request a moment later would have.
    if (remote && (hr == CO_E_SERVER_STOPPING || hr == RPC_E_DISCONNECTED))
        hr = CreateThroughClassObject(clsid, outer, context, riid, object, remote);
    return hr;
}

namespace com {

HRESULT RegisterServerLibrary(const std::filesystem::path& library, bool registering)
{
    const std::filesystem::path absolute = std::filesystem::absolute(library).lexically_normal();
    void* function = nullptr;
    const HRESULT hr =
        Libraries().Export(absolute.u16string(), registering ? "DllRegisterServer" : "DllUnregisterServer", &function);
    if (FAILED(hr))
        return hr;
    return reinterpret_cast<DllRegisterServerFunction>(function)();
}

} // namespace com
