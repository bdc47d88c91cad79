// Requests to a process itself (object id 0, by ControlSlot): sending them, and serving
// those about this process's objects (their interfaces, tickets and references) or
// handing the others to the handler set for their slot.
#pragma once

#include "platform/com/Channel.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace com::detail {

// A control request and its reply.
HRESULT ControlCall(Connection& connection, std::uint32_t slot, const FrameWriter& body, Frame& reply,
                    std::size_t& offset);
// A control request that needs no reply: sent with call id 0.
void ControlPost(Connection& connection, std::uint32_t slot, FrameWriter& body);

// Serves a control request that came from `from`; one with call id 0 gets no reply.
void ServeControl(const std::shared_ptr<Connection>& from, Request& request);

} // namespace com::detail
