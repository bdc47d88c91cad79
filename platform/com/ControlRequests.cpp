// Control requests between processes: the QueryInterface, ticket and reference requests
// about this process's objects are served here, the others by their slot's handler.
#include "platform/com/ControlRequests.h"

#include "platform/com/ExportTable.h"

#include <mutex>
#include <utility>
#include <vector>

namespace com::detail {

HRESULT ControlCall(Connection& connection, std::uint32_t slot, const FrameWriter& body, Frame& reply,
                    std::size_t& offset, bool readsReply)
{
    return connection.Call(0, IID_NULL, slot, const_cast<FrameWriter&>(body).Data(), reply, offset, readsReply);
}

namespace {

// The claims being gathered on this thread, or null.
thread_local DeferredClaims* gathering = nullptr;

} // namespace

void ControlPost(Connection& connection, std::uint32_t slot, FrameWriter& body)
{
    SendDeferredClaims();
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

void ClaimTicket(const std::shared_ptr<Connection>& connection, std::uint64_t objectId, std::uint64_t ticket)
{
    if (gathering != nullptr) {
        gathering->claims_.push_back({connection, objectId, ticket});
        return;
    }
    FrameWriter body;
    body.U64(objectId);
    body.U64(ticket);
    ControlPost(*connection, kClaimTicket, body);
}

DeferredClaims::DeferredClaims() : outer_(gathering) { gathering = this; }

DeferredClaims::~DeferredClaims() { Send(); }

void DeferredClaims::Send()
{
    if (!open_)
        return;
    open_ = false;
    gathering = outer_;
    SendGathered();
}

void DeferredClaims::SendGathered()
{
    std::vector<Claim> left = std::exchange(claims_, {});
    while (!left.empty()) {
        const std::shared_ptr<Connection> to = left.front().connection;
        FrameWriter body;
        std::vector<Claim> others;
        for (Claim& claim : left) {
            if (claim.connection == to) {
                body.U64(claim.objectId);
                body.U64(claim.ticket);
            } else {
                others.push_back(std::move(claim));
            }
        }
        left = std::move(others);
        ControlPost(*to, kClaimTicket, body);
    }
}

void SendDeferredClaims()
{
    if (gathering != nullptr && !gathering->claims_.empty())
        gathering->SendGathered();
}

namespace {

// Answers a request that waits for an answer (one whose call id is not 0).
void Answer(Connection& from, std::uint64_t callId, HRESULT hr, const Frame& body = Frame())
{
    if (callId != 0)
        from.Reply(callId, hr, body);
}

// Asks the object, in its apartment, for an interface that the asker's proxy is to stand
// for, and whether it serves each of the further interfaces the asker names, so that the
// proxy need not ask for them one by one later; the faces found are kept for the calls that
// follow. The reply's body holds one byte per further interface: 1 when the object serves it.
void ServeQueryInterface(const std::shared_ptr<Connection>& from, std::uint64_t callId, FrameReader& in)
{
    const std::uint64_t objectId = in.U64();
    const IID iid = in.Guid();
    const std::uint32_t count = in.U32();
    std::vector<IID> further(in.CanHold(count, sizeof(IID)) ? count : 0);
    for (IID& each : further)
        each = in.Guid();
    ComPtr<IUnknown> identity;
    std::shared_ptr<Apartment> apartment;
    {
        Exporter& exporter = Exports();
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(objectId);
        if (found == exporter.byId.end() || !in.Ok()) {
            Answer(*from, callId, RPC_E_DISCONNECTED);
            return;
        }
        identity = found->second.identity;
        apartment = found->second.apartment ? found->second.apartment : Mta();
    }
    auto work = [from, callId, objectId, iid, further = std::move(further), identity] {
        const auto ask = [&](const IID& asked, ComPtr<IUnknown>& face) {
            return Marshallable(asked) == nullptr ? E_NOINTERFACE
                                                  : identity->QueryInterface(asked, face.ReleaseAndGetVoidAddress());
        };
        std::vector<std::pair<IID, ComPtr<IUnknown>>> found(1);
        const HRESULT hr = ask(iid, found[0].second);
        found[0].first = iid;
        FrameWriter answer;
        for (const IID& each : further) {
            ComPtr<IUnknown> face;
            const bool served = SUCCEEDED(ask(each, face));
            answer.U8(served ? 1 : 0);
            if (served)
                found.emplace_back(each, std::move(face));
        }
        {
            Exporter& exporter = Exports();
            std::lock_guard hold(exporter.lock);
            auto entry = exporter.byId.find(objectId);
            if (entry != exporter.byId.end()) {
                for (auto& [each, face] : found) {
                    if (face)
                        entry->second.faces[each] = std::move(face);
                }
            }
        }
        from->Reply(callId, hr, answer.Data());
    };
    if (!apartment->Post(work))
        Answer(*from, callId, RPC_E_DISCONNECTED);
}

// A new ticket on the object, for the asker to pass its reference on to a third party: it
// outlives the asker's connection for a while, as the third party may claim it later.
void ServeAddTicket(Connection& from, std::uint64_t callId, FrameReader& in)
{
    const std::uint64_t objectId = in.U64();
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    auto found = exporter.byId.find(objectId);
    if (found == exporter.byId.end() || !in.Ok()) {
        Answer(from, callId, RPC_E_DISCONNECTED);
        return;
    }
    FrameWriter out;
    out.U64(AddTicketLocked(exporter, found->second, &from, true));
    Answer(from, callId, S_OK, out.Data());
}

// Tickets claimed by the asker, or released unclaimed, a pair of object id and ticket each;
// neither is answered.
void ServeTicket(Connection& from, std::uint32_t slot, FrameReader& in)
{
    do {
        const std::uint64_t objectId = in.U64();
        const std::uint64_t ticket = in.U64();
        if (!in.Ok())
            return;
        if (slot == kClaimTicket)
            ClaimLocal(objectId, ticket, from.Id());
        else
            ReleaseTicketLocal(objectId, ticket);
    } while (in.Left() > 0);
}

// References the asker gives back.
void ServeReleaseRefs(const std::shared_ptr<Connection>& from, std::uint64_t callId, FrameReader& in)
{
    const std::uint64_t objectId = in.U64();
    const std::uint64_t count = in.U64();
    if (!in.Ok()) {
        Answer(*from, callId, S_OK);
        return;
    }
    // A last release runs the object's destructor, which may call out (release the caller's
    // own objects it held): it runs on a worker, never on the connection's reader, which
    // holds the connection's turn to read and would wait for it in that call.
    Mta()->Post([from, callId, objectId, count] {
        ReleaseHeldLocal(objectId, from->Id(), count);
        Answer(*from, callId, S_OK);
    });
}

// Any other request, by the handler set for its slot.
void ServeByHandler(const std::shared_ptr<Connection>& from, Request& request)
{
    ControlHandler handler;
    {
        Exporter& exporter = Exports();
        std::lock_guard hold(exporter.lock);
        auto found = exporter.handlers.find(request.slot);
        if (found != exporter.handlers.end())
            handler = found->second;
    }
    if (!handler) {
        Answer(*from, request.callId, RPC_E_INVALIDMETHOD);
        return;
    }
    // Handlers may call out; they run on a worker, never on the connection's reader.
    auto shared = std::make_shared<Request>(std::move(request));
    Mta()->Post([from, shared, handler] {
        FrameReader body(shared->frame.data() + shared->bodyOffset, shared->frame.size() - shared->bodyOffset);
        FrameWriter answer;
        const HRESULT hr = handler(body, *from, answer);
        Answer(*from, shared->callId, hr, answer.Data());
    });
}

} // namespace

void ServeControl(const std::shared_ptr<Connection>& from, Request& request)
{
    FrameReader in(request.frame.data() + request.bodyOffset, request.frame.size() - request.bodyOffset);
    switch (request.slot) {
    case kQueryInterface:
        ServeQueryInterface(from, request.callId, in);
        return;
    case kAddTicket:
        ServeAddTicket(*from, request.callId, in);
        return;
    case kClaimTicket:
    case kReleaseTicket:
        ServeTicket(*from, request.slot, in);
        return;
    case kReleaseRefs:
        ServeReleaseRefs(from, request.callId, in);
        return;
    default:
        ServeByHandler(from, request);
        return;
    }
}

} // namespace com::detail
