// Interface pointers across apartments and processes.
//
// A pointer marshalled here becomes a reference to the object in the apartment of the
// thread that first marshalled it; unmarshalled in another apartment or process it is a
// proxy whose calls travel to that apartment (typed by the interface's generated
// description) and whose last Release releases the remote reference. A reference that
// comes home is the original object; the same object received twice is one proxy with
// one IUnknown; a proxy marshalled on travels as a reference to the original object, so
// its receiver talks to the owner directly.
//
// Interfaces are marshalled by their descriptions: the standard ones are known, and a
// program registers those of its libraries with RegisterInterfaceDescriptions (the
// interfaces named by a registered interface's parameters come along). An interface with
// no description, or marked [local], is not marshalled: E_NOINTERFACE.
#pragma once

#include "platform/com/Descriptions.h"
#include "platform/com/Storage.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace com {

void RegisterInterfaceDescription(const InterfaceDescription& description);
void RegisterInterfaceDescriptions(const TypeLibraryDescription& library);
void RegisterInterfaceDescriptions(const InterfaceSetDescription& declared);
// The registered description of an interface, or null.
const InterfaceDescription* FindInterfaceDescription(REFIID iid);

// True when `object` is a proxy of an object in another apartment or process.
bool IsProxy(IUnknown* object);

// Waits on the calling thread, of the multithreaded apartment, until `ready` holds or `bound`
// has passed, reading meanwhile the connection to the process of `proxy` and running on this
// thread the calls that come on it for the multithreaded apartment, as a thread waiting for a
// reply does: a call that the wait is for (a callback the other process makes) runs without
// being handed to another thread. `ready` is asked after each request and at least every
// `slice`; it must not wait for anything a call may hold, since while it is asked no other
// thread may read the connection. While another thread reads the connection, this one waits
// to be given the turn. True when `ready` held; false at once when `proxy` is no proxy of
// another process or the calling thread is in a single-threaded apartment, and false when
// the bound passed or the connection ended: the caller then waits as it otherwise would.
bool ServeCallsFrom(IUnknown* proxy, const std::function<bool()>& ready, std::chrono::milliseconds bound,
                    std::chrono::milliseconds slice);

// The requests (calls and control requests, answered or not) that this process has sent to
// other processes and received from them since it started: what the benchmarks and tests
// count of the calls crossing the process boundary.
struct CrossProcessRequests {
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
};
CrossProcessRequests CountCrossProcessRequests();

} // namespace com

inline constexpr DWORD MSHCTX_LOCAL = 0;
inline constexpr DWORD MSHCTX_INPROC = 3;
inline constexpr DWORD MSHLFLAGS_NORMAL = 0;

// Writes a reference to `object`'s interface `riid` into the stream; it holds a reference
// to the object until it is unmarshalled once or released with CoReleaseMarshalData.
HRESULT CoMarshalInterface(IStream* stream, REFIID riid, IUnknown* object, DWORD destination, void* reserved,
                           DWORD flags);
HRESULT CoUnmarshalInterface(IStream* stream, REFIID riid, void** object);
HRESULT CoReleaseMarshalData(IStream* stream);

// A stream holding `object` marshalled for another thread of this process; releasing the
// stream without unmarshalling releases the reference it holds.
HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* object, IStream** stream);
// The pointer for the calling thread (a proxy unless the object lives in its apartment);
// releases the stream.
HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** object);

// Disconnects every remote reference to the object: later calls fail with RPC_E_DISCONNECTED.
HRESULT CoDisconnectObject(IUnknown* object, DWORD reserved);
