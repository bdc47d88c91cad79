// Object references in frames: a reference names the object's process and id, the
// interface, a ticket that carries one reference from its writer to its reader, and the
// interfaces the writer marshals that the object serves, so that its reader's proxy answers
// those without a round trip (an object's set of interfaces never changes). Read
// in the object's own apartment it is the object itself; anywhere else, its proxy. A
// proxy written on travels as a reference to the original object.
#include "platform/com/ControlRequests.h"
#include "platform/com/ExportTable.h"
#include "platform/com/ProxyManager.h"

#include <string>

namespace com::detail {

namespace {

// This process's endpoint.
std::string Own()
{
    std::string name;
    OwnEndpoint(name);
    return name;
}

// Writes a reference that is present.
void WriteRef(FrameWriter& writer, const std::string& endpoint, std::uint64_t objectId, const IID& iid,
              std::uint64_t ticket, const std::vector<IID>& served = {})
{
    writer.U8(1);
    writer.Narrow(endpoint);
    writer.U64(objectId);
    writer.Guid(iid);
    writer.U64(ticket);
    writer.U32(static_cast<std::uint32_t>(served.size()));
    for (const IID& each : served)
        writer.Guid(each);
}

// A reference as it was read.
struct RefData {
    std::string endpoint;
    std::uint64_t objectId = 0;
    IID iid{};
    std::uint64_t ticket = 0;
    std::vector<IID> served;
};

// Reads a reference; false for a malformed one, `present` false for a null one.
bool ReadRef(FrameReader& reader, RefData& ref, bool& present)
{
    present = reader.U8() != 0;
    if (!present)
        return reader.Ok();
    ref.endpoint = reader.Narrow();
    ref.objectId = reader.U64();
    ref.iid = reader.Guid();
    ref.ticket = reader.U64();
    const std::uint32_t served = reader.U32();
    if (!reader.CanHold(served, sizeof(IID)))
        return false;
    ref.served.resize(served);
    for (IID& each : ref.served)
        each = reader.Guid();
    return reader.Ok();
}

using Faces = std::vector<std::pair<IID, ComPtr<IUnknown>>>;

// Asks `identity`, on the calling thread of its apartment, for every interface this process
// marshals, keeping the faces it gives.
Faces ServedFaces(IUnknown* identity)
{
    Faces faces;
    for (const IID& iid : MarshallableInterfaces()) {
        ComPtr<IUnknown> face;
        if (SUCCEEDED(identity->QueryInterface(iid, face.ReleaseAndGetVoidAddress())) && face)
            faces.emplace_back(iid, std::move(face));
    }
    return faces;
}

// Records what the object serves the first time it is learnt; the faces stay for the calls
// that follow, as those a proxy's question finds do.
void RecordServedLocked(Export& entry, Faces& faces)
{
    if (entry.servedKnown)
        return;
    entry.servedKnown = true;
    for (auto& [iid, face] : faces) {
        entry.served.push_back(iid);
        entry.faces.emplace(iid, std::move(face));
    }
}

// Whether the interfaces of `identity` are still to be asked for, and may be asked here: an
// object not exported yet will belong to the calling apartment; an exported one is asked only
// in its own apartment.
bool ServedToAskHere(IUnknown* identity)
{
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    auto found = exporter.byIdentity.find(identity);
    if (found == exporter.byIdentity.end())
        return true;
    const Export& entry = exporter.byId[found->second];
    return !entry.servedKnown && entry.apartment == CurrentSta();
}

} // namespace

HRESULT WriteExportedRef(FrameWriter& writer, std::uint64_t objectId, const IID& iid, Connection* tie)
{
    Exporter& exporter = Exports();
    std::uint64_t ticket;
    std::vector<IID> served;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end())
            return RPC_E_DISCONNECTED;
        ticket = AddTicketLocked(exporter, found->second, tie);
        served = found->second.served;
    }
    WriteRef(writer, Own(), objectId, iid, ticket, served);
    return S_OK;
}

HRESULT ExportedObject(std::uint64_t objectId, const IID& iid, void** object)
{
    *object = nullptr;
    ComPtr<IUnknown> home;
    {
        Exporter& exporter = Exports();
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end())
            return RPC_E_DISCONNECTED;
        if (found->second.apartment == CurrentSta())
            home = found->second.identity;
    }
    if (home)
        return home->QueryInterface(iid, object);
    FrameWriter writer;
    const HRESULT hr = WriteExportedRef(writer, objectId, iid, nullptr);
    if (FAILED(hr))
        return hr;
    FrameReader reader(writer.Data());
    return ReadObjectRef(reader, iid, object);
}

HRESULT WriteObjectRef(FrameWriter& writer, IUnknown* object, const IID& iid, Connection* tie)
{
    if (object == nullptr) {
        writer.U8(0);
        return S_OK;
    }
    if (Marshallable(iid) == nullptr)
        return E_NOINTERFACE;
    ComPtr<IUnknown> identity;
    HRESULT hr = object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    void* const* vtable = *reinterpret_cast<void* const* const*>(identity.Get());
    if (IsProxyVtable(vtable)) {
        // A proxy travels on as a reference to the original object: its owner adds a ticket.
        ProxyManager* manager = reinterpret_cast<ProxyFace*>(identity.Get())->link.manager;
        if (manager->Endpoint() == Own()) {
            Exporter& exporter = Exports();
            std::lock_guard hold(exporter.lock);
            auto found = exporter.byId.find(manager->ObjectId());
            if (found == exporter.byId.end())
                return RPC_E_DISCONNECTED;
            WriteRef(writer, manager->Endpoint(), manager->ObjectId(), iid, AddTicketLocked(exporter, found->second, tie));
            return S_OK;
        }
        FrameWriter body;
        body.U64(manager->ObjectId());
        Frame reply;
        std::size_t offset = 0;
        hr = ControlCall(*manager->Channel(), kAddTicket, body, reply, offset);
        if (FAILED(hr))
            return hr;
        FrameReader reader(reply.data() + offset, reply.size() - offset);
        const std::uint64_t ticket = reader.U64();
        if (!reader.Ok())
            return RPC_E_INVALID_DATAPACKET;
        WriteRef(writer, manager->Endpoint(), manager->ObjectId(), iid, ticket);
        return S_OK;
    }
    const bool asked = ServedToAskHere(identity.Get());
    Faces faces = asked ? ServedFaces(identity.Get()) : Faces();
    std::string own;
    std::uint64_t id = 0;
    std::uint64_t ticket = 0;
    std::vector<IID> served;
    hr = ExportCounted(identity.Get(), own, id, [&](Exporter& exporter, Export& entry) {
        ticket = AddTicketLocked(exporter, entry, tie);
        if (asked && entry.apartment == CurrentSta())
            RecordServedLocked(entry, faces);
        served = entry.served;
    });
    if (FAILED(hr))
        return hr;
    WriteRef(writer, own, id, iid, ticket, served);
    return S_OK;
}

HRESULT ReadObjectRef(FrameReader& reader, const IID& iid, void** object)
{
    *object = nullptr;
    RefData ref;
    bool present = false;
    if (!ReadRef(reader, ref, present))
        return RPC_E_INVALID_DATAPACKET;
    if (!present)
        return S_OK;
    const std::string own = Own();
    if (ref.endpoint == own) {
        Exporter& exporter = Exports();
        ComPtr<IUnknown> identity;
        {
            std::lock_guard hold(exporter.lock);
            auto found = exporter.byId.find(ref.objectId);
            if (found == exporter.byId.end())
                return RPC_E_DISCONNECTED;
            const auto& apartment = found->second.apartment;
            const auto here = CurrentSta();
            if (apartment == here)
                identity = found->second.identity; // home: the object itself
        }
        if (identity) {
            const HRESULT hr = identity->QueryInterface(iid, object);
            ReleaseTicketLocal(ref.objectId, ref.ticket);
            return hr;
        }
    }
    std::shared_ptr<Connection> connection;
    HRESULT hr = ConnectTo(ref.endpoint, connection);
    if (FAILED(hr))
        return hr;
    ProxyManager* manager = ProxyFor(ref.endpoint, ref.objectId, connection);
    manager->AddRemoteRef();
    manager->LearnServed(ref.served);
    if (ref.endpoint == own) {
        ClaimLocal(ref.objectId, ref.ticket, Loopback()->Id());
    } else {
        ClaimTicket(manager->Channel(), ref.objectId, ref.ticket);
    }
    hr = manager->Face(iid, iid == ref.iid, object);
    manager->Release();
    return hr;
}

void DiscardObjectRef(FrameReader& reader)
{
    RefData ref;
    bool present = false;
    if (!ReadRef(reader, ref, present) || !present)
        return;
    if (ref.endpoint == Own()) {
        ReleaseTicketLocal(ref.objectId, ref.ticket);
        return;
    }
    std::shared_ptr<Connection> connection;
    if (FAILED(ConnectTo(ref.endpoint, connection)))
        return;
    FrameWriter body;
    body.U64(ref.objectId);
    body.U64(ref.ticket);
    ControlPost(*connection, kReleaseTicket, body);
}

} // namespace com::detail
