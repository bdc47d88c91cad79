// Object references across apartments and processes: the table of this process's
// objects that others hold (with each holder's count, so a holder that goes away is
// released), the proxies of other apartments' objects (one per object, with one IUnknown),
// the tickets that carry a reference from its marshaller to its receiver, and the
// serving of incoming calls in their objects' apartments.
#include "platform/com/ApartmentState.h"
#include "platform/com/ClassObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MarshalState.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/com/ComObject.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace com {

namespace {

struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

class Descriptions {
public:
    std::mutex lock;
    std::map<IID, const InterfaceDescription*, GuidLess> byIid;
};

void RegisterStandard(Descriptions& known);

Descriptions& KnownDescriptions()
{
    static Descriptions* known = [] {
        auto* made = new Descriptions;
        RegisterStandard(*made);
        return made;
    }();
    return *known;
}

void RegisterLocked(Descriptions& known, const InterfaceDescription* description)
{
    if (description == nullptr || !known.byIid.emplace(*description->iid, description).second)
        return;
    RegisterLocked(known, description->base);
    for (USHORT m = 0; m < description->memberCount; ++m) {
        const MemberDescription& member = description->members[m];
        for (USHORT p = 0; p < member.paramCount; ++p) {
            RegisterLocked(known, member.params[p].type.interface);
            if (const StructDescription* record = member.params[p].type.structure) {
                for (USHORT f = 0; f < record->count; ++f)
                    RegisterLocked(known, record->fields[f].type.interface);
            }
        }
        RegisterLocked(known, member.result.interface);
    }
}

void RegisterStandard(Descriptions& known)
{
    for (const InterfaceDescription* description :
         {&IUnknown::Description, &IDispatch::Description, &IClassFactory::Description, &ISupportErrorInfo::Description,
          &IErrorInfo::Description, &IPersist::Description, &IPersistStream::Description,
          &IPersistStreamInit::Description, &ISequentialStream::Description, &IStream::Description})
        RegisterLocked(known, description);
}

} // namespace

void RegisterInterfaceDescription(const InterfaceDescription& description)
{
    Descriptions& known = KnownDescriptions();
    std::lock_guard hold(known.lock);
    RegisterLocked(known, &description);
}

void RegisterInterfaceDescriptions(const TypeLibraryDescription& library)
{
    Descriptions& known = KnownDescriptions();
    std::lock_guard hold(known.lock);
    for (USHORT i = 0; i < library.entryCount; ++i) {
        RegisterLocked(known, library.entries[i].interface);
        if (const CoclassDescription* coclass = library.entries[i].coclass) {
            for (USHORT k = 0; k < coclass->count; ++k)
                RegisterLocked(known, coclass->members[k].interface);
        }
    }
}

const InterfaceDescription* FindInterfaceDescription(REFIID iid)
{
    Descriptions& known = KnownDescriptions();
    std::lock_guard hold(known.lock);
    auto found = known.byIid.find(iid);
    return found == known.byIid.end() ? nullptr : found->second;
}

namespace detail {

namespace {

// A description that may be marshalled.
const InterfaceDescription* Marshallable(REFIID iid)
{
    const InterfaceDescription* description = FindInterfaceDescription(iid);
    if (description == nullptr || description->local || description->dispinterface)
        return iid == IID_IUnknown ? &IUnknown::Description : nullptr;
    if (description->proxyStub == nullptr && ProxyVtable(*description) == nullptr)
        return nullptr; // neither a generated proxy nor a face of the layer's can stand for it
    return description;
}

std::string Own()
{
    std::string name;
    OwnEndpoint(name);
    return name;
}

// ---- this process's objects ----------------------------------------------------------

struct Export {
    ComPtr<IUnknown> identity;
    std::shared_ptr<Apartment> apartment;
    std::map<std::uint64_t, std::uint64_t> held;    // connection id -> references
    std::map<std::uint64_t, std::uint64_t> tickets; // ticket -> connection id it is tied to (0: none)
    std::uint64_t holds = 0;                        // HoldObject, strong
    std::uint64_t weakHolds = 0;                    // HoldObject, weak: not counted in Total
    std::map<IID, ComPtr<IUnknown>, GuidLess> faces;
    std::uint64_t Total() const
    {
        std::uint64_t total = tickets.size() + holds;
        for (const auto& [id, count] : held)
            total += count;
        return total;
    }
};

class Exporter {
public:
    std::mutex lock;
    std::map<std::uint64_t, Export> byId;
    std::map<IUnknown*, std::uint64_t> byIdentity;
    std::uint64_t nextId = 1;
    std::uint64_t nextTicket = 1;
    std::map<std::uint32_t, ControlHandler> handlers;
};

Exporter& Exports()
{
    static Exporter* exporter = new Exporter;
    return *exporter;
}

// Drops an entry whose count has reached zero; its references are released in its apartment.
void DropIfUnused(Exporter& exporter, std::map<std::uint64_t, Export>::iterator entry,
                  std::vector<std::pair<std::shared_ptr<Apartment>, Export>>& dropped)
{
    if (entry->second.Total() != 0)
        return;
    exporter.byIdentity.erase(entry->second.identity.Get());
    dropped.emplace_back(entry->second.apartment, std::move(entry->second));
    exporter.byId.erase(entry);
}

void ReleaseDropped(std::vector<std::pair<std::shared_ptr<Apartment>, Export>>& dropped)
{
    for (auto& [apartment, entry] : dropped) {
        auto holder = std::make_shared<Export>(std::move(entry));
        if (!apartment || !apartment->Post([holder]() mutable { holder.reset(); }))
            holder.reset();
    }
}

} // namespace

std::uint64_t ExportObject(IUnknown* identity, const std::shared_ptr<Apartment>& apartment)
{
    Exporter& exporter = Exports();
    auto found = exporter.byIdentity.find(identity);
    if (found != exporter.byIdentity.end())
        return found->second;
    const std::uint64_t id = exporter.nextId++;
    Export& entry = exporter.byId[id];
    entry.identity = identity;
    entry.apartment = apartment->IsSta() ? apartment : nullptr;
    exporter.byIdentity[identity] = id;
    return id;
}

namespace {

std::uint64_t AddTicketLocked(Exporter& exporter, Export& entry, Connection* tie)
{
    const std::uint64_t ticket = exporter.nextTicket++;
    entry.tickets[ticket] = tie != nullptr && tie != Loopback().get() ? tie->Id() : 0;
    return ticket;
}

void WriteRef(FrameWriter& writer, const std::string& endpoint, std::uint64_t objectId, const IID& iid,
              std::uint64_t ticket)
{
    writer.U8(1);
    writer.Narrow(endpoint);
    writer.U64(objectId);
    writer.Guid(iid);
    writer.U64(ticket);
}

} // namespace

HRESULT WriteExportedRef(FrameWriter& writer, std::uint64_t objectId, const IID& iid, Connection* tie)
{
    Exporter& exporter = Exports();
    std::uint64_t ticket;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end())
            return RPC_E_DISCONNECTED;
        ticket = AddTicketLocked(exporter, found->second, tie);
    }
    WriteRef(writer, Own(), objectId, iid, ticket);
    return S_OK;
}

HRESULT HoldObject(IUnknown* object, std::uint64_t& objectId, Hold kind)
{
    ComPtr<IUnknown> identity;
    HRESULT hr = object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    std::string own;
    hr = OwnEndpoint(own);
    if (FAILED(hr))
        return hr;
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    objectId = ExportObject(identity.Get(), CurrentApartment());
    Export& entry = exporter.byId[objectId];
    ++(kind == Hold::Strong ? entry.holds : entry.weakHolds);
    return S_OK;
}

void RevokeObjectHold(std::uint64_t objectId, Hold kind)
{
    Exporter& exporter = Exports();
    std::vector<std::pair<std::shared_ptr<Apartment>, Export>> dropped;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end())
            return;
        std::uint64_t& holds = kind == Hold::Strong ? found->second.holds : found->second.weakHolds;
        if (holds == 0)
            return;
        --holds;
        DropIfUnused(exporter, found, dropped);
    }
    ReleaseDropped(dropped);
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

void SetControlHandler(std::uint32_t slot, ControlHandler handler)
{
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    exporter.handlers[slot] = std::move(handler);
}

// ---- proxies ------------------------------------------------------------------------

class ProxyManager {
public:
    ProxyManager(std::string endpoint, std::uint64_t objectId, std::shared_ptr<Connection> connection)
        : endpoint_(std::move(endpoint)), objectId_(objectId), connection_(std::move(connection))
    {
        unknown_ = ProxyFace{ProxyVtable(IUnknown::Description), {this, &IUnknown::Description, IID_IUnknown}};
    }

    ~ProxyManager()
    {
        for (auto& [iid, face] : generated_)
            face.first->proxyStub->destroyProxy(face.second);
    }

    ULONG AddRef() { return refs_.fetch_add(1) + 1; }
    ULONG Release();
    HRESULT Face(REFIID iid, bool known, void** object);
    void AddRemoteRef() { std::lock_guard hold(lock_); ++remoteRefs_; }

    const std::string& Endpoint() const { return endpoint_; }
    std::uint64_t ObjectId() const { return objectId_; }
    const std::shared_ptr<Connection>& Channel() const { return connection_; }
    std::atomic<ULONG>& Refs() { return refs_; }

private:
    const std::string endpoint_;
    const std::uint64_t objectId_;
    const std::shared_ptr<Connection> connection_;
    std::atomic<ULONG> refs_{0};
    std::mutex lock_;
    std::uint64_t remoteRefs_ = 0;
    ProxyFace unknown_;
    std::map<IID, std::unique_ptr<ProxyFace>, GuidLess> faces_;
    // The generated faces, with the descriptions whose proxies they are.
    std::map<IID, std::pair<const InterfaceDescription*, IUnknown*>, GuidLess> generated_;
};

namespace {

struct ProxyKey {
    std::string endpoint;
    std::uint64_t objectId;
    bool operator<(const ProxyKey& other) const
    {
        return std::tie(endpoint, objectId) < std::tie(other.endpoint, other.objectId);
    }
};

class ProxyTable {
public:
    std::mutex lock;
    std::map<ProxyKey, ProxyManager*> managers;
};

ProxyTable& Proxies()
{
    static ProxyTable* table = new ProxyTable;
    return *table;
}

HRESULT ControlCall(Connection& connection, std::uint32_t slot, const FrameWriter& body, Frame& reply,
                    std::size_t& offset)
{
    return connection.Call(0, IID_NULL, slot, const_cast<FrameWriter&>(body).Data(), reply, offset);
}

// A control request that needs no reply: sent with call id 0.
void ControlPost(Connection& connection, std::uint32_t slot, FrameWriter& body);

} // namespace

ULONG ProxyManager::Release()
{
    ProxyTable& table = Proxies();
    {
        std::lock_guard hold(table.lock);
        const ULONG left = refs_.fetch_sub(1) - 1;
        if (left != 0)
            return left;
        auto found = table.managers.find(ProxyKey{endpoint_, objectId_});
        if (found != table.managers.end() && found->second == this)
            table.managers.erase(found);
    }
    // The last local reference: the remote ones go back, and the wait for that serves calls.
    std::uint64_t remote;
    {
        std::lock_guard hold(lock_);
        remote = remoteRefs_;
    }
    if (remote > 0 && connection_->Alive()) {
        FrameWriter body;
        body.U64(objectId_);
        body.U64(remote);
        Frame reply;
        std::size_t offset = 0;
        ControlCall(*connection_, kReleaseRefs, body, reply, offset);
    }
    delete this;
    return 0;
}

HRESULT ProxyManager::Face(REFIID iid, bool known, void** object)
{
    if (iid == IID_IUnknown) {
        AddRef();
        *object = &unknown_;
        return S_OK;
    }
    const InterfaceDescription* description = Marshallable(iid);
    if (description == nullptr)
        return E_NOINTERFACE;
    {
        std::lock_guard hold(lock_);
        auto found = faces_.find(iid);
        if (found != faces_.end()) {
            AddRef();
            *object = found->second.get();
            return S_OK;
        }
        auto made = generated_.find(iid);
        if (made != generated_.end()) {
            AddRef();
            *object = made->second.second;
            return S_OK;
        }
    }
    if (!known) {
        FrameWriter body;
        body.U64(objectId_);
        body.Guid(iid);
        Frame reply;
        std::size_t offset = 0;
        const HRESULT hr = ControlCall(*connection_, kQueryInterface, body, reply, offset);
        if (FAILED(hr))
            return hr == RPC_E_DISCONNECTED ? hr : E_NOINTERFACE;
    }
    if (description->proxyStub != nullptr) {
        std::lock_guard hold(lock_);
        auto& face = generated_[iid];
        if (face.second == nullptr)
            face = {description, description->proxyStub->makeProxy(ProxyLink{this, description, iid})};
        AddRef();
        *object = face.second;
        return S_OK;
    }
    void* const* vtable = ProxyVtable(*description);
    std::lock_guard hold(lock_);
    auto& face = faces_[iid];
    if (!face)
        face = std::make_unique<ProxyFace>(ProxyFace{vtable, {this, description, iid}});
    AddRef();
    *object = face.get();
    return S_OK;
}

HRESULT LinkQueryInterface(const ProxyLink& link, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return link.manager->Face(riid, false, object);
}

ULONG LinkAddRef(const ProxyLink& link) { return link.manager->AddRef(); }
ULONG LinkRelease(const ProxyLink& link) { return link.manager->Release(); }

ProxyTarget TargetOf(const ProxyLink& link) { return {link.manager->Channel(), link.manager->ObjectId()}; }

HRESULT RemoteCall(const ProxyLink& link, std::uint32_t slot, const Frame& body,
                   const std::function<HRESULT(FrameReader&)>& read)
{
    Frame reply;
    std::size_t offset = 0;
    const std::shared_ptr<Connection>& connection = link.manager->Channel();
    HRESULT hr = connection->Call(link.manager->ObjectId(), link.iid, slot, body, reply, offset);
    if (hr == RPC_E_DISCONNECTED && offset == 0)
        return hr;
    FrameReader reader(reply.data() + offset, reply.size() - offset);
    if (reader.Left() == 0)
        return hr; // a failure of the channel or the stub, with nothing more to read
    ReadErrorInfo(reader);
    const HRESULT decoded = read(reader);
    return FAILED(decoded) ? decoded : hr;
}

namespace {

void ControlPost(Connection& connection, std::uint32_t slot, FrameWriter& body)
{
    // A request whose reply nobody waits for: the call id 0 tells the peer not to answer.
    FrameWriter writer;
    writer.U8(kRequest);
    writer.U64(0);
    writer.U64(0);
    writer.Guid(IID_NULL);
    writer.U32(slot);
    writer.Bytes(body.Data().data(), body.Size());
    connection.SendMessage(writer.Data());
}

// This process's object `objectId`: the claim of `ticket` moves its reference to `holder`.
bool ClaimLocal(std::uint64_t objectId, std::uint64_t ticket, std::uint64_t holder)
{
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    auto found = exporter.byId.find(objectId);
    if (found == exporter.byId.end() || found->second.tickets.erase(ticket) == 0)
        return false;
    ++found->second.held[holder];
    return true;
}

void ReleaseTicketLocal(std::uint64_t objectId, std::uint64_t ticket)
{
    Exporter& exporter = Exports();
    std::vector<std::pair<std::shared_ptr<Apartment>, Export>> dropped;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end() || found->second.tickets.erase(ticket) == 0)
            return;
        DropIfUnused(exporter, found, dropped);
    }
    ReleaseDropped(dropped);
}

void ReleaseHeldLocal(std::uint64_t objectId, std::uint64_t holder, std::uint64_t count)
{
    Exporter& exporter = Exports();
    std::vector<std::pair<std::shared_ptr<Apartment>, Export>> dropped;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end())
            return;
        auto held = found->second.held.find(holder);
        if (held == found->second.held.end())
            return;
        held->second -= std::min(held->second, count);
        if (held->second == 0)
            found->second.held.erase(held);
        DropIfUnused(exporter, found, dropped);
    }
    ReleaseDropped(dropped);
}

struct RefData {
    std::string endpoint;
    std::uint64_t objectId = 0;
    IID iid{};
    std::uint64_t ticket = 0;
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
    return reader.Ok();
}

} // namespace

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
    std::string own;
    hr = OwnEndpoint(own);
    if (FAILED(hr))
        return hr;
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    const std::uint64_t id = ExportObject(identity.Get(), CurrentApartment());
    WriteRef(writer, own, id, iid, AddTicketLocked(exporter, exporter.byId[id], tie));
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
    ProxyTable& table = Proxies();
    ProxyManager* manager;
    {
        std::lock_guard hold(table.lock);
        auto& slot = table.managers[ProxyKey{ref.endpoint, ref.objectId}];
        if (slot == nullptr)
            slot = new ProxyManager(ref.endpoint, ref.objectId, connection);
        manager = slot;
        manager->AddRef();
    }
    manager->AddRemoteRef();
    if (ref.endpoint == own) {
        ClaimLocal(ref.objectId, ref.ticket, Loopback()->Id());
    } else {
        FrameWriter body;
        body.U64(ref.objectId);
        body.U64(ref.ticket);
        ControlPost(*manager->Channel(), kClaimTicket, body);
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

// ---- serving ------------------------------------------------------------------------

namespace {

void ServeControl(const std::shared_ptr<Connection>& from, Request& request)
{
    FrameReader in(request.frame.data() + request.bodyOffset, request.frame.size() - request.bodyOffset);
    const std::uint64_t callId = request.callId;
    auto reply = [&](HRESULT hr, const FrameWriter& body) {
        if (callId != 0)
            from->Reply(callId, hr, const_cast<FrameWriter&>(body).Data());
    };
    FrameWriter out;
    Exporter& exporter = Exports();
    switch (request.slot) {
    case kQueryInterface: {
        const std::uint64_t objectId = in.U64();
        const IID iid = in.Guid();
        ComPtr<IUnknown> identity;
        std::shared_ptr<Apartment> apartment;
        {
            std::lock_guard hold(exporter.lock);
            auto found = exporter.byId.find(objectId);
            if (found == exporter.byId.end() || !in.Ok()) {
                reply(RPC_E_DISCONNECTED, out);
                return;
            }
            identity = found->second.identity;
            apartment = found->second.apartment ? found->second.apartment : Mta();
        }
        auto work = [from, callId, objectId, iid, identity] {
            ComPtr<IUnknown> face;
            HRESULT hr = Marshallable(iid) == nullptr ? E_NOINTERFACE
                                                      : identity->QueryInterface(iid, face.ReleaseAndGetVoidAddress());
            if (SUCCEEDED(hr)) {
                Exporter& exporter = Exports();
                std::lock_guard hold(exporter.lock);
                auto found = exporter.byId.find(objectId);
                if (found != exporter.byId.end())
                    found->second.faces[iid] = face;
            }
            from->Reply(callId, hr, Frame());
        };
        if (!apartment->Post(work))
            reply(RPC_E_DISCONNECTED, out);
        return;
    }
    case kAddTicket: {
        const std::uint64_t objectId = in.U64();
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end() || !in.Ok()) {
            reply(RPC_E_DISCONNECTED, out);
            return;
        }
        out.U64(AddTicketLocked(exporter, found->second, from.get()));
        reply(S_OK, out);
        return;
    }
    case kClaimTicket: {
        const std::uint64_t objectId = in.U64();
        const std::uint64_t ticket = in.U64();
        if (in.Ok())
            ClaimLocal(objectId, ticket, from->Id());
        return;
    }
    case kReleaseTicket: {
        const std::uint64_t objectId = in.U64();
        const std::uint64_t ticket = in.U64();
        if (in.Ok())
            ReleaseTicketLocal(objectId, ticket);
        return;
    }
    case kReleaseRefs: {
        const std::uint64_t objectId = in.U64();
        const std::uint64_t count = in.U64();
        if (in.Ok())
            ReleaseHeldLocal(objectId, from->Id(), count);
        reply(S_OK, out);
        return;
    }
    default: {
        ControlHandler handler;
        {
            std::lock_guard hold(exporter.lock);
            auto found = exporter.handlers.find(request.slot);
            if (found != exporter.handlers.end())
                handler = found->second;
        }
        if (!handler) {
            reply(RPC_E_INVALIDMETHOD, out);
            return;
        }
        // Handlers may call out; they run on a worker, never on the connection's reader.
        auto shared = std::make_shared<Request>(std::move(request));
        Mta()->Post([from, shared, handler] {
            FrameReader body(shared->frame.data() + shared->bodyOffset, shared->frame.size() - shared->bodyOffset);
            FrameWriter answer;
            const HRESULT hr = handler(body, *from, answer);
            if (shared->callId != 0)
                from->Reply(shared->callId, hr, answer.Data());
        });
        return;
    }
    }
}

// The observer of served calls: looked at only while one is set.
struct ServedCallObservers {
    std::mutex lock;
    std::shared_ptr<const ServedCallObserver> observer;
    std::atomic<bool> active{false};
};

ServedCallObservers& Observers()
{
    static auto* observers = new ServedCallObservers;
    return *observers;
}

void Observe(const Request& request)
{
    ServedCallObservers& observers = Observers();
    if (!observers.active.load(std::memory_order_acquire))
        return;
    std::shared_ptr<const ServedCallObserver> observer;
    {
        std::lock_guard hold(observers.lock);
        observer = observers.observer;
    }
    if (observer)
        (*observer)(request.iid, request.slot, Frame(request.frame.begin() + request.bodyOffset, request.frame.end()));
}

} // namespace

void ObserveServedCalls(ServedCallObserver observer)
{
    ServedCallObservers& observers = Observers();
    std::lock_guard hold(observers.lock);
    observers.observer = observer ? std::make_shared<const ServedCallObserver>(std::move(observer)) : nullptr;
    observers.active.store(observers.observer != nullptr, std::memory_order_release);
}

void HandleRequest(const std::shared_ptr<Connection>& from, Request request, std::function<void()>* runHere)
{
    if (request.objectId == 0) {
        ServeControl(from, request);
        return;
    }
    Exporter& exporter = Exports();
    ComPtr<IUnknown> identity;
    std::shared_ptr<Apartment> apartment;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(request.objectId);
        if (found != exporter.byId.end()) {
            identity = found->second.identity;
            apartment = found->second.apartment ? found->second.apartment : Mta();
        }
    }
    if (!identity) {
        from->Reply(request.callId, RPC_E_DISCONNECTED, Frame());
        return;
    }
    auto shared = std::make_shared<Request>(std::move(request));
    auto work = [from, shared, identity] {
        const InterfaceDescription* description = Marshallable(shared->iid);
        FrameWriter out;
        HRESULT hr = E_NOINTERFACE;
        ComPtr<IUnknown> face;
        if (description != nullptr)
            hr = identity->QueryInterface(shared->iid, face.ReleaseAndGetVoidAddress());
        if (SUCCEEDED(hr)) {
            Observe(*shared);
            FrameReader in(shared->frame.data() + shared->bodyOffset, shared->frame.size() - shared->bodyOffset);
            hr = ServeCall(face.Get(), *description, shared->slot, in, *from, out);
        }
        from->Reply(shared->callId, hr, out.Data());
    };
    if (runHere != nullptr && !apartment->IsSta())
        *runHere = std::move(work);
    else if (!apartment->Post(work))
        from->Reply(shared->callId, RPC_E_DISCONNECTED, Frame());
}

void ConnectionEnded(Connection& connection)
{
    // What the peer held, and the tickets that travelled to it unclaimed, are released.
    Exporter& exporter = Exports();
    std::vector<std::pair<std::shared_ptr<Apartment>, Export>> dropped;
    {
        std::lock_guard hold(exporter.lock);
        for (auto it = exporter.byId.begin(); it != exporter.byId.end();) {
            auto next = std::next(it);
            it->second.held.erase(connection.Id());
            for (auto ticket = it->second.tickets.begin(); ticket != it->second.tickets.end();) {
                if (ticket->second == connection.Id())
                    ticket = it->second.tickets.erase(ticket);
                else
                    ++ticket;
            }
            DropIfUnused(exporter, it, dropped);
            it = next;
        }
    }
    ReleaseDropped(dropped);
}

} // namespace detail

bool IsProxy(IUnknown* object)
{
    if (object == nullptr)
        return false;
    ComPtr<IUnknown> identity;
    if (FAILED(object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress())))
        return false;
    return detail::IsProxyVtable(*reinterpret_cast<void* const* const*>(identity.Get()));
}

} // namespace com

namespace com::detail {

namespace {

// The bytes of a marshalled reference: a length, then the reference.
HRESULT WriteToStream(IStream* stream, const FrameWriter& writer)
{
    const std::uint32_t size = static_cast<std::uint32_t>(writer.Size());
    std::uint8_t length[4] = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                              static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
    ULONG written = 0;
    HRESULT hr = stream->Write(length, 4, &written);
    if (SUCCEEDED(hr))
        hr = stream->Write(const_cast<FrameWriter&>(writer).Data().data(), size, &written);
    return hr;
}

HRESULT ReadFromStream(IStream* stream, Frame& frame)
{
    std::uint8_t length[4];
    ULONG read = 0;
    if (FAILED(stream->Read(length, 4, &read)) || read != 4)
        return STG_E_READFAULT;
    const std::uint32_t size = length[0] | length[1] << 8 | length[2] << 16 | static_cast<std::uint32_t>(length[3]) << 24;
    if (size > 4096)
        return RPC_E_INVALID_DATAPACKET;
    frame.resize(size);
    if (FAILED(stream->Read(frame.data(), size, &read)) || read != size)
        return STG_E_READFAULT;
    return S_OK;
}

} // namespace

} // namespace com::detail

HRESULT CoMarshalInterface(IStream* stream, REFIID riid, IUnknown* object, DWORD, void*, DWORD)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    com::FrameWriter writer;
    HRESULT hr = com::detail::WriteObjectRef(writer, object, riid, nullptr);
    if (FAILED(hr))
        return hr;
    hr = com::detail::WriteToStream(stream, writer);
    if (FAILED(hr)) {
        com::FrameReader reader(writer.Data());
        com::detail::DiscardObjectRef(reader);
    }
    return hr;
}

HRESULT CoUnmarshalInterface(IStream* stream, REFIID riid, void** object)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    com::detail::Frame frame;
    HRESULT hr = com::detail::ReadFromStream(stream, frame);
    if (FAILED(hr))
        return hr;
    com::FrameReader reader(frame);
    return com::detail::ReadObjectRef(reader, riid, object);
}

HRESULT CoReleaseMarshalData(IStream* stream)
{
    if (stream == nullptr)
        return E_INVALIDARG;
    com::detail::Frame frame;
    HRESULT hr = com::detail::ReadFromStream(stream, frame);
    if (FAILED(hr))
        return hr;
    com::FrameReader reader(frame);
    com::detail::DiscardObjectRef(reader);
    return S_OK;
}

namespace {

// A memory stream that holds one marshalled reference: released unread, it releases the
// reference too.
class MarshalStream final : public com::ComObject<MarshalStream, IStream> {
public:
    explicit MarshalStream(com::ComPtr<IStream> inner) : inner_(std::move(inner)) {}
    ~MarshalStream() override
    {
        if (!consumed_) {
            LARGE_INTEGER start{0};
            inner_->Seek(start, STREAM_SEEK_SET, nullptr);
            CoReleaseMarshalData(inner_.Get());
        }
    }
    void Consumed() { consumed_ = true; }

    HRESULT Read(void* buffer, ULONG cb, ULONG* read) override { return inner_->Read(buffer, cb, read); }
    HRESULT Write(const void* buffer, ULONG cb, ULONG* written) override { return inner_->Write(buffer, cb, written); }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        return inner_->Seek(move, origin, position);
    }
    HRESULT SetSize(ULARGE_INTEGER size) override { return inner_->SetSize(size); }
    HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override
    {
        return inner_->CopyTo(target, cb, read, written);
    }
    HRESULT Commit(DWORD flags) override { return inner_->Commit(flags); }
    HRESULT Revert() override { return inner_->Revert(); }
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, DWORD type) override
    {
        return inner_->LockRegion(offset, cb, type);
    }
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, DWORD type) override
    {
        return inner_->UnlockRegion(offset, cb, type);
    }
    HRESULT Stat(STATSTG* stat, DWORD flags) override { return inner_->Stat(stat, flags); }
    HRESULT Clone(IStream** stream) override { return inner_->Clone(stream); }

private:
    com::ComPtr<IStream> inner_;
    bool consumed_ = false;
};

} // namespace

HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* object, IStream** stream)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    *stream = nullptr;
    com::ComPtr<IStream> inner;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, inner.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    hr = CoMarshalInterface(inner.Get(), riid, object, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL);
    if (FAILED(hr))
        return hr;
    LARGE_INTEGER start{0};
    inner->Seek(start, STREAM_SEEK_SET, nullptr);
    *stream = MarshalStream::Create(inner).Detach();
    return S_OK;
}

HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** object)
{
    if (stream == nullptr || object == nullptr)
        return E_INVALIDARG;
    const HRESULT hr = CoUnmarshalInterface(stream, riid, object);
    if (auto* own = dynamic_cast<MarshalStream*>(stream))
        own->Consumed();
    stream->Release();
    return hr;
}

HRESULT CoDisconnectObject(IUnknown* object, DWORD)
{
    if (object == nullptr)
        return E_INVALIDARG;
    com::ComPtr<IUnknown> identity;
    HRESULT hr = object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    auto& exporter = com::detail::Exports();
    std::vector<std::pair<std::shared_ptr<com::detail::Apartment>, com::detail::Export>> dropped;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byIdentity.find(identity.Get());
        if (found == exporter.byIdentity.end())
            return S_OK;
        auto entry = exporter.byId.find(found->second);
        entry->second.held.clear();
        entry->second.tickets.clear();
        entry->second.holds = 0;
        entry->second.weakHolds = 0;
        com::detail::DropIfUnused(exporter, entry, dropped);
    }
    com::detail::ReleaseDropped(dropped);
    return S_OK;
}
