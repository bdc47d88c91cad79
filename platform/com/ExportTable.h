// This process's objects that other apartments and processes hold: the table that remote
// references name, with each holder's count (so a holder that goes away is released), the
// tickets that carry a reference from its marshaller to its receiver, the holds of class
// objects and running objects, and the handlers of control requests.
#pragma once

#include "platform/com/ApartmentState.h"
#include "platform/com/ComPtr.h"
#include "platform/com/InterfaceRegistry.h"
#include "platform/com/MarshalState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace com::detail {

// One object of the table: its identity and apartment (null for the MTA), what counts
// toward keeping it, and the interfaces of it that remote callers asked for.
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

// The table, under `lock`: the objects by id and by identity, the next id and ticket to
// hand out, and the handlers of control requests by slot.
class Exporter {
public:
    std::mutex lock;
    std::map<std::uint64_t, Export> byId;
    std::map<IUnknown*, std::uint64_t> byIdentity;
    std::uint64_t nextId = 1;
    std::uint64_t nextTicket = 1;
    std::map<std::uint32_t, ControlHandler> handlers;
};

// The process's one table.
Exporter& Exports();

// Exports `identity`, an object of the calling apartment, if the table does not have it
// yet, and lets `count` add to what keeps it, under the table's lock; this process's
// endpoint is set up first and given in `endpoint`. Gives the object's id in `objectId`.
HRESULT ExportCounted(IUnknown* identity, std::string& endpoint, std::uint64_t& objectId,
                      const std::function<void(Exporter&, Export&)>& count);

// A new ticket on `entry`, tied to `tie` (to none for the loopback), under the table's lock.
std::uint64_t AddTicketLocked(Exporter& exporter, Export& entry, Connection* tie);

// This process's object `objectId`: the claim of `ticket` moves its reference to `holder`.
bool ClaimLocal(std::uint64_t objectId, std::uint64_t ticket, std::uint64_t holder);
// Releases the reference `ticket` carries, unclaimed, to object `objectId`.
void ReleaseTicketLocal(std::uint64_t objectId, std::uint64_t ticket);
// Releases `count` of the references `holder` has on object `objectId`.
void ReleaseHeldLocal(std::uint64_t objectId, std::uint64_t holder, std::uint64_t count);

// Forgets every object of the single-threaded apartment `apartment`, which is ending, and
// releases the table's references to them on the calling thread (the apartment's own):
// their holders' calls and releases find them gone, and none of them is destroyed on
// another thread once the apartment has ended.
void ReleaseApartmentExports(const std::shared_ptr<Apartment>& apartment);

} // namespace com::detail
