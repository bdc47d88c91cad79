// Requests to a process itself (object id 0, by ControlSlot): sending them, and serving
// those about this process's objects (their interfaces, tickets and references) or
// handing the others to the handler set for their slot.
#pragma once

#include "platform/com/Channel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace com::detail {

// A control request and its reply.
HRESULT ControlCall(Connection& connection, std::uint32_t slot, const FrameWriter& body, Frame& reply,
                    std::size_t& offset, bool readsReply = true);
// A control request that needs no reply: sent with call id 0.
void ControlPost(Connection& connection, std::uint32_t slot, FrameWriter& body);

// Claims the reference that `ticket` carries from the object's process: at once, or, while a
// DeferredClaims is open on this thread, with the other claims it gathers.
void ClaimTicket(const std::shared_ptr<Connection>& connection, std::uint64_t objectId, std::uint64_t ticket);

// Gathers the ticket claims made on this thread while a stub reads a request's arguments,
// so that all the claims to one process leave in one message (a request that passes the
// same object three times claims it in one message, not three). The claims leave before
// anything else this thread sends, so a release never overtakes its claim.
class DeferredClaims {
public:
    DeferredClaims();
    ~DeferredClaims();
    DeferredClaims(const DeferredClaims&) = delete;
    DeferredClaims& operator=(const DeferredClaims&) = delete;

    // Sends the claims gathered and stops gathering.
    void Send();

private:
    struct Claim {
        std::shared_ptr<Connection> connection;
        std::uint64_t objectId;
        std::uint64_t ticket;
    };
    friend void ClaimTicket(const std::shared_ptr<Connection>&, std::uint64_t, std::uint64_t);
    friend void SendDeferredClaims();

    void SendGathered();

    std::vector<Claim> claims_;
    DeferredClaims* outer_;
    bool open_ = true;
};

// Sends the claims gathered on this thread, if any: called before a request leaves.
void SendDeferredClaims();

// Serves a control request that came from `from`; one with call id 0 gets no reply.
void ServeControl(const std::shared_ptr<Connection>& from, Request& request);

} // namespace com::detail
