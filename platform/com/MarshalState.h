// The layer's own view of marshalling (see Marshal.h): object references in frames, the
// proxies' faces, and the calls that proxies make and stubs serve.
#pragma once

#include "platform/com/Channel.h"
#include "platform/com/Marshal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace com::detail {

// Requests to a process itself (object id 0), by slot.
enum ControlSlot : std::uint32_t {
    kQueryInterface = 1, // {object id, IID, count, further IIDs} -> HRESULT, {a byte per further IID}
    kAddTicket = 2,      // {object id} -> {ticket}: a reference for a third party
    kClaimTicket = 3,    // {object id, ticket} per claim, no reply: each ticket's reference moves to the sender
    kReleaseRefs = 4,    // {object id, count} -> HRESULT
    kReleaseTicket = 5,  // {object id, ticket}, no reply
    kGetClassObject = 6, // {CLSID} -> {object reference}
    kGetRunning = 7,     // {entry id} -> {object reference}
};

class ProxyManager;

// What one interface of a proxy needs to reach its object: the proxy it belongs to and
// the interface it stands for.
struct ProxyLink {
    ProxyManager* manager;
    const InterfaceDescription* description;
    IID iid;
};

// The face of a proxy that stands for IUnknown or plain IDispatch, whose virtual table the
// layer builds itself: what a caller's pointer points at. Every other interface's face is
// its generated proxy class.
struct ProxyFace {
    void* const* vtable;
    ProxyLink link;
};

// The owner and object id of a proxy.
struct ProxyTarget {
    std::shared_ptr<Connection> connection;
    std::uint64_t objectId;
};
ProxyTarget TargetOf(const ProxyLink& link);

// Writes a reference to `object` as interface `iid` (or a null one); `tie` is the
// connection the frame travels on, whose end drops a reference never claimed.
HRESULT WriteObjectRef(FrameWriter& writer, IUnknown* object, const IID& iid, Connection* tie);
// Reads a reference and gives the calling apartment's pointer for it (null for a null one).
HRESULT ReadObjectRef(FrameReader& reader, const IID& iid, void** object);
// Reads a reference and releases it unused.
void DiscardObjectRef(FrameReader& reader);

// Error information in a reply: what the callee left, or nothing.
void WriteErrorInfo(FrameWriter& writer, HRESULT hr);
void ReadErrorInfo(FrameReader& reader);

// Serves one call to `face` (the object's interface `description`) through the
// interface's generated stub, or IDispatch's own members by hand: reads the arguments,
// makes the call, writes the reply body.
HRESULT ServeCall(IUnknown* face, const InterfaceDescription& description, std::uint32_t slot, FrameReader& in,
                  Connection& from, FrameWriter& out);

// The IUnknown members of every interface of a proxy.
HRESULT LinkQueryInterface(const ProxyLink& link, REFIID riid, void** object);
ULONG LinkAddRef(const ProxyLink& link);
ULONG LinkRelease(const ProxyLink& link);

// The IDispatch members of a proxy's interface that derives from IDispatch: type
// information answered here, names and Invoke sent to the object.
HRESULT LinkGetTypeInfoCount(const ProxyLink& link, UINT* count);
HRESULT LinkGetTypeInfo(const ProxyLink& link, UINT index, LCID lcid, ITypeInfo** info);
HRESULT LinkGetIDsOfNames(const ProxyLink& link, REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
HRESULT LinkInvoke(const ProxyLink& link, DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

// Sees the body of every request that a stub is about to serve in this process, until
// called again with none. For tests that compare the requests of two kinds of proxy.
using ServedCallObserver = std::function<void(const IID& iid, std::uint32_t slot, const Frame& body)>;
void ObserveServedCalls(ServedCallObserver observer);

// The virtual table of a proxy face for IUnknown or IDispatch (null for any other
// interface), and whether a virtual table is one of those.
void* const* ProxyVtable(const InterfaceDescription& description);
bool IsProxyVtable(void* const* vtable);
// True when `object` is a proxy of an object in another process.
bool IsProxyOfOtherProcess(IUnknown* object);

// Makes a remote call: body sent, reply body (after its error information) read by `read`.
HRESULT RemoteCall(const ProxyLink& link, std::uint32_t slot, const Frame& body,
                   const std::function<HRESULT(FrameReader&)>& read);

// A process's own objects: registration in the table that remote references name.
std::uint64_t ExportObject(IUnknown* identity, const std::shared_ptr<class Apartment>& apartment);
// A reference that stays until RevokeObjectHold: for class objects and running objects.
// A weak one also ends when the last holder in another apartment or process lets go of
// the object (it does not keep the object, and so its server, alive for itself).
enum class Hold { Strong, Weak };
HRESULT HoldObject(IUnknown* object, std::uint64_t& objectId, Hold kind = Hold::Strong);
void RevokeObjectHold(std::uint64_t objectId, Hold kind = Hold::Strong);
// The calling apartment's pointer to an exported object: the object itself in its own
// apartment, a proxy elsewhere; RPC_E_DISCONNECTED when it is no longer exported.
HRESULT ExportedObject(std::uint64_t objectId, const IID& iid, void** object);
// Writes a new reference to an exported object, tied to `tie`.
HRESULT WriteExportedRef(FrameWriter& writer, std::uint64_t objectId, const IID& iid, Connection* tie);

// Requests to the process (object id 0) that other parts of the layer serve.
using ControlHandler = std::function<HRESULT(FrameReader& in, Connection& from, FrameWriter& out)>;
void SetControlHandler(std::uint32_t slot, ControlHandler handler);

} // namespace com::detail
