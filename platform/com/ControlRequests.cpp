// Control requests between processes: the QueryInterface, ticket and reference requests
// about this process's objects are served here, the others by their slot's handler.
#include "platform/com/ControlRequests.h"

#include "platform/com/ExportTable.h"

namespace com::detail {

HRESULT ControlCall(Connection& connection, std::uint32_t slot, const FrameWriter& body, Frame& reply,
                    std::size_t& offset)
{
    return connection.Call(0, IID_NULL, slot, const_cast<FrameWriter&>(body).Data(), reply, offset);
}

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

} // namespace com::detail
