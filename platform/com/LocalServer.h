// Servers in their own processes: a program registers its class objects, and clients
// that create its classes with CLSCTX_LOCAL_SERVER are connected to it; when none runs,
// the program that the class's LocalServer32 key names is started with "-Embedding".
//
// Activation of one class is serialised per user (and registry), so clients that ask at
// once start one server. A class whose objects are suspended or revoked is never
// connected to: the next request starts a fresh process. A server program quits when its
// own lock count says so (suspend the class objects, then PostQuitMainLoop), and the
// references of clients that went away are released for it; the layer ends only a server
// that it started and that did not answer the request within the start timeout.
#pragma once

#include "platform/com/Activation.h"

#include <cstdint>
#include <functional>

inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;
inline constexpr DWORD REGCLS_MULTI_SEPARATE = 2;
inline constexpr DWORD REGCLS_SUSPENDED = 4;

// Makes `factory` the class object of `clsid` for other processes (CLSCTX_LOCAL_SERVER)
// and this one; a single-use one serves one request. With REGCLS_SUSPENDED it is not
// offered until CoResumeClassObjects. The layer holds a reference until it is revoked.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
// Stops and resumes offering every class object of the process to new requests.
HRESULT CoSuspendClassObjects();
HRESULT CoResumeClassObjects();

namespace com {

// How long a server program started for a client outlives the death of its last client at
// most: 5 s. The layer releases what a client held as soon as its connection closes, which
// the death of its process does at once, and a program whose count then falls to zero
// quits. A program whose count never rose (its clients died before making anything, or held
// only its class object) is told by WatchForNoClients once no other process has been
// connected to it for kNoClientsGraceMs (2 s), and quits then unless its count keeps it; the
// rest of the bound is the program's own end.
inline constexpr int kServerEndAfterLastClientMs = 5000;
inline constexpr int kNoClientsGraceMs = 2000;

// For a server program started for a client: calls `unused`, on a thread of the layer,
// whenever no other process has been connected to this one for kNoClientsGraceMs, counted
// from this call or from the close of the last connection that another process made. The
// program quits then unless its own count keeps it (its class objects suspended first). A
// later call replaces the function; an empty one stops the calls.
void WatchForNoClients(std::function<void()> unused);

// How long a request waits for a started server to register its class objects (30 s
// unless changed); a server that has not registered by then is killed, and the request
// fails with CO_E_SERVER_EXEC_FAILURE.
void SetServerStartTimeout(DWORD timeoutMs);
DWORD ServerStartTimeout();

// A LocalServer32 or InprocServer32 text as a path: surrounding double quotes removed and
// nothing else; blanks are part of the path and no arguments are split off.
std::u16string ServerPathOf(std::u16string text);

namespace detail {
// The class object of a class registered in this process, or of its local server.
HRESULT LocalClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT LocalServerClassObject(REFCLSID clsid, const std::u16string& serverPath, REFIID riid, void** object);
// True when the exported object is one of this process's class objects and it is suspended:
// a client that took it before then is told the server is stopping instead of being served.
bool IsSuspendedClassObject(std::uint64_t objectId);
// A connection that another process made to this one has opened or closed.
void ClientConnectionOpened();
void ClientConnectionClosed();
} // namespace detail

} // namespace com
