// Making objects by class: COM initialised per thread (counted), CLSIDs found from
// ProgIDs, and objects of in-process servers made by loading the shared library that
// the class's InprocServer32 key names and asking its DllGetClassObject.
#pragma once

#include "platform/com/ClassObject.h"

#include <filesystem>

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

// S_OK for the thread's first call, S_FALSE for each further one (each needs its own
// CoUninitialize), RPC_E_CHANGED_MODE for a model other than the first call's.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();

// The CLSID under the ProgID's key (following CurVer when it has none);
// CO_E_CLASSSTRING at once for a ProgID that is not registered.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// The class's ProgID, in memory from CoTaskMemAlloc; REGDB_E_CLASSNOTREG when it has none.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);

// The class object of a class; REGDB_E_CLASSNOTREG for a class without a server here,
// CO_E_DLLNOTFOUND or CO_E_ERRORINDLL (with error information naming the cause) when its
// library cannot be loaded or lacks DllGetClassObject; CO_E_NOTINITIALIZED on a thread
// that has not initialised COM.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID riid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);

// The exports of an in-process server's shared library.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID riid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

// Registers an in-process server (its DllRegisterServer) or unregisters it (its
// DllUnregisterServer), loading its library as activation does and keeping it loaded. The
// export's answer; CO_E_DLLNOTFOUND or CO_E_ERRORINDLL, with error information naming the
// cause, for a library that cannot be loaded or lacks the export.
namespace com {
HRESULT RegisterServerLibrary(const std::filesystem::path& library, bool registering);
} // namespace com
