// This process's objects that other apartments and processes hold: the table that remote
// references name, with each holder's count (so a holder that goes away is released), the
// tickets that carry a reference from its marshaller to its receiver, the holds of class
// objects and running objects, and the handlers of control requests.
#pragma once

#include "platform/com/ApartmentState.h"
#include "platform/com/ComPtr.h"
#include "platform/com/InterfaceRegistry.h"
#include "platform/com/MarshalState.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace com::detail {

// How long a ticket the owner handed to a forwarder (kAddTicket) waits for its reader's
// claim once the forwarder's connection has ended: the reader's claim may still be on its
// way. Short enough that a server held only by a reader that died before claiming still
// ends within kServerEndAfterLastClientMs.
inline constexpr std::chrono::milliseconds kForwardedTicketGrace{3000};

// Whom a ticket is tied to: the connection whose end releases it (0: none), and whether it
// was handed to a forwarder, whose end leaves it waiting for its reader instead.
struct TicketTie {
    std::uint64_t connection = 0;
    bool forwarded = false;
};

// One object of the table: its identity and apartment (null for the MTA), what counts
// toward keeping it, and the interfaces of it that remote callers asked for.
struct Export {
    ComPtr<IUnknown> identity;
    std::shared_ptr<Apartment> apartment;
    std::map<std::uint64_t, std::uint64_t> held;    // connection id -> references
    std::map<std::uint64_t, TicketTie> tickets;
    std::uint64_t holds = 0;                        // HoldObject, strong
    std::uint64_t weakHolds = 0;                    // HoldObject, weak: not counted in Total
    std::map<IID, ComPtr<IUnknown>, GuidLess> faces;
    // The interfaces this process marshals that the object serves, once asked in its own
    // apartment: what every reference to it tells its reader.
    std::vector<IID> served;
    bool servedKnown = false;
    std::uint64_t Total() const
    {
        std::uint64_t total = tickets.size() + holds;
        for (const auto& [id, count] : held)
            total += count;
        return total;
    }
};

// A forwarded ticket whose forwarder has gone: released at its deadline unless claimed.
struct Orphan {
    std::uint64_t objectId = 0;
    std::uint64_t ticket = 0;
};

// The table, under `lock`: the objects by id and by identity, the next id and ticket to
// hand out, the handlers of control requests by slot, the orphaned tickets by deadline
// (`sweep` wakes their sweeper), and the count of connections ended (`ended` tells it).
class Exporter {
public:
    using Clock = std::chrono::steady_clock;
    std::mutex lock;
    std::map<std::uint64_t, Export> byId;
    std::map<IUnknown*, std::uint64_t> byIdentity;
    std::uint64_t nextId = 1;
    std::uint64_t nextTicket = 1;
    std::map<std::uint32_t, ControlHandler> handlers;
    std::multimap<Clock::time_point, Orphan> orphans;
    std::chrono::milliseconds grace = kForwardedTicketGrace;
    std::condition_variable sweep;
    std::uint64_t connectionsEnded = 0;
    std::condition_variable ended;
};

// The process's one table.
Exporter& Exports();

// Exports `identity`, an object of the calling apartment, if the table does not have it
// yet, and lets `count` add to what keeps it, under the table's lock; this process's
// endpoint is set up first and given in `endpoint`. Gives the object's id in `objectId`.
HRESULT ExportCounted(IUnknown* identity, std::string& endpoint, std::uint64_t& objectId,
                      const std::function<void(Exporter&, Export&)>& count);

// A new ticket on `entry`, tied to `tie` (to none for the loopback), under the table's lock;
// `forwarded` for one handed to a forwarder that passes the reference on.
std::uint64_t AddTicketLocked(Exporter& exporter, Export& entry, Connection* tie, bool forwarded = false);

// Test hook: how long orphaned forwarded tickets wait for their claim from now on.
void SetForwardedTicketGrace(std::chrono::milliseconds grace);
// Test hook: waits at most `bound` until `count` connections of this process have ended;
// gives the count ended by then.
std::uint64_t AwaitConnectionsEnded(std::uint64_t count, std::chrono::milliseconds bound);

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
