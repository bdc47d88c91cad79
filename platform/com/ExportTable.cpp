// The table of this process's objects that others hold: entries made as objects are
// marshalled or held, counted by ticket, holder and hold, and dropped (their references
// released in their apartments) when nothing counts any more; tickets handed to a forwarder
// that went before their reader claimed them are released once their grace has passed.
#include "platform/com/ExportTable.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace com::detail {

Exporter& Exports()
{
    static Exporter* exporter = new Exporter;
    return *exporter;
}

namespace {

// The table under its lock, for a change that may leave entries with nothing counting
// toward them: those are dropped, and their references released in their apartments. An
// entry of a single-threaded apartment is handed to it before the lock is let go, so that
// it reaches the apartment's queue before the apartment can end (ReleaseApartmentExports
// takes the lock first); the others are released here once the lock is let go.
class CountChange {
public:
    CountChange() : exporter_(Exports()), hold_(exporter_.lock) {}
    ~CountChange()
    {
        std::vector<Export> here;
        for (auto& [apartment, entry] : dropped_) {
            if (apartment) {
                // From a successful Post on, the apartment's queue alone owns the entry, so
                // that it is released there however soon the work runs; a failed Post, whose
                // work never runs, leaves it here.
                auto* owned = new Export(std::move(entry));
                if (apartment->Post([owned] { delete owned; }))
                    continue;
                entry = std::move(*owned);
                delete owned;
            }
            here.push_back(std::move(entry));
        }
        hold_.unlock();
        here.clear();
    }
    CountChange(const CountChange&) = delete;
    CountChange& operator=(const CountChange&) = delete;

    Exporter& Table() { return exporter_; }

    // Drops `entry` if its count has reached zero.
    void DropIfUnused(std::map<std::uint64_t, Export>::iterator entry)
    {
        if (entry->second.Total() != 0)
            return;
        exporter_.byIdentity.erase(entry->second.identity.Get());
        dropped_.emplace_back(entry->second.apartment, std::move(entry->second));
        exporter_.byId.erase(entry);
    }

private:
    Exporter& exporter_;
    std::unique_lock<std::mutex> hold_;
    std::vector<std::pair<std::shared_ptr<Apartment>, Export>> dropped_;
};

// Lowers the counts of object `objectId` by `lower`, which says whether it lowered any, and
// drops the object if nothing counts toward it any more.
template <class Lower>
void LowerCounts(std::uint64_t objectId, Lower lower)
{
    CountChange change;
    auto found = change.Table().byId.find(objectId);
    if (found != change.Table().byId.end() && lower(found->second))
        change.DropIfUnused(found);
}

// The thread that releases orphaned tickets at their deadlines: started with the first
// orphan, it waits on the table's `sweep` until the earliest deadline, and is ended at
// process exit (a release still pending then is not made). A release runs on a worker of
// the MTA, as the destructor it may run can call out.
class Sweeper {
public:
    // Under the table's lock: starts the thread if it is not running, and wakes it for a
    // deadline that may be earlier than the one it waits for.
    void WakeLocked(Exporter& exporter)
    {
        if (stopping_)
            return;
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
            std::atexit(StopAtExit);
        }
        exporter.sweep.notify_all();
    }

    static Sweeper& Instance()
    {
        // Never destroyed: connections may still end while the process exits.
        static Sweeper* sweeper = new Sweeper;
        return *sweeper;
    }

private:
    static void StopAtExit()
    {
        Sweeper& sweeper = Instance();
        Exporter& exporter = Exports();
        {
            std::lock_guard hold(exporter.lock);
            sweeper.stopping_ = true;
        }
        exporter.sweep.notify_all();
        if (sweeper.thread_.get_id() == std::this_thread::get_id())
            sweeper.thread_.detach();
        else
            sweeper.thread_.join();
    }

    void Run()
    {
        Exporter& exporter = Exports();
        std::unique_lock hold(exporter.lock);
        while (!stopping_) {
            if (exporter.orphans.empty()) {
                exporter.sweep.wait(hold);
                continue;
            }
            const auto first = exporter.orphans.begin();
            if (Exporter::Clock::now() < first->first) {
                exporter.sweep.wait_until(hold, first->first);
                continue;
            }
            const Orphan orphan = first->second;
            exporter.orphans.erase(first);
            if (!Unclaimed(exporter, orphan))
                continue;
            hold.unlock();
            Release(orphan);
            hold.lock();
        }
    }

    // Under the table's lock: whether `orphan` still waits (neither claimed nor released).
    static bool Unclaimed(const Exporter& exporter, const Orphan& orphan)
    {
        const auto entry = exporter.byId.find(orphan.objectId);
        return entry != exporter.byId.end() && entry->second.tickets.count(orphan.ticket) != 0;
    }

    static void Release(const Orphan& orphan)
    {
        auto release = [orphan] { ReleaseTicketLocal(orphan.objectId, orphan.ticket); };
        if (!Mta()->Post(release))
            release();
    }

    bool stopping_ = false; // under the table's lock
    std::thread thread_;
};

// Under the table's lock: `entry`'s tickets tied to `connection`, which has ended, are
// released, but for those handed to a forwarder, which wait for their claim until the grace
// has passed.
void ReleaseTicketsOf(Exporter& exporter, std::uint64_t objectId, Export& entry, std::uint64_t connection)
{
    for (auto ticket = entry.tickets.begin(); ticket != entry.tickets.end();) {
        if (ticket->second.connection != connection) {
            ++ticket;
        } else if (ticket->second.forwarded) {
            ticket->second.connection = 0;
            exporter.orphans.emplace(Exporter::Clock::now() + exporter.grace, Orphan{objectId, ticket->first});
            Sweeper::Instance().WakeLocked(exporter);
            ++ticket;
        } else {
            ticket = entry.tickets.erase(ticket);
        }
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

std::uint64_t AddTicketLocked(Exporter& exporter, Export& entry, Connection* tie, bool forwarded)
{
    const std::uint64_t ticket = exporter.nextTicket++;
    entry.tickets[ticket] = {tie != nullptr && tie != Loopback().get() ? tie->Id() : 0, forwarded};
    return ticket;
}

void SetForwardedTicketGrace(std::chrono::milliseconds grace)
{
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    exporter.grace = grace;
}

std::uint64_t AwaitConnectionsEnded(std::uint64_t count, std::chrono::milliseconds bound)
{
    Exporter& exporter = Exports();
    std::unique_lock hold(exporter.lock);
    exporter.ended.wait_for(hold, bound, [&] { return exporter.connectionsEnded >= count; });
    return exporter.connectionsEnded;
}

HRESULT ExportCounted(IUnknown* identity, std::string& endpoint, std::uint64_t& objectId,
                      const std::function<void(Exporter&, Export&)>& count)
{
    const HRESULT hr = OwnEndpoint(endpoint);
    if (FAILED(hr))
        return hr;
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    objectId = ExportObject(identity, CurrentApartment());
    count(exporter, exporter.byId[objectId]);
    return S_OK;
}

HRESULT HoldObject(IUnknown* object, std::uint64_t& objectId, Hold kind)
{
    ComPtr<IUnknown> identity;
    const HRESULT hr = object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    std::string endpoint;
    return ExportCounted(identity.Get(), endpoint, objectId, [kind](Exporter&, Export& entry) {
        ++(kind == Hold::Strong ? entry.holds : entry.weakHolds);
    });
}

void RevokeObjectHold(std::uint64_t objectId, Hold kind)
{
    LowerCounts(objectId, [kind](Export& entry) {
        std::uint64_t& holds = kind == Hold::Strong ? entry.holds : entry.weakHolds;
        if (holds == 0)
            return false;
        --holds;
        return true;
    });
}

void SetControlHandler(std::uint32_t slot, ControlHandler handler)
{
    Exporter& exporter = Exports();
    std::lock_guard hold(exporter.lock);
    exporter.handlers[slot] = std::move(handler);
}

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
    LowerCounts(objectId, [ticket](Export& entry) { return entry.tickets.erase(ticket) != 0; });
}

void ReleaseHeldLocal(std::uint64_t objectId, std::uint64_t holder, std::uint64_t count)
{
    LowerCounts(objectId, [holder, count](Export& entry) {
        auto held = entry.held.find(holder);
        if (held == entry.held.end())
            return false;
        held->second -= std::min(held->second, count);
        if (held->second == 0)
            entry.held.erase(held);
        return true;
    });
}

void ConnectionEnded(Connection& connection)
{
    // What the peer held, and the tickets that travelled to it unclaimed, are released; a
    // ticket it asked for to pass a reference on waits for its reader a while longer.
    CountChange change;
    Exporter& exporter = change.Table();
    for (auto it = exporter.byId.begin(); it != exporter.byId.end();) {
        auto next = std::next(it);
        it->second.held.erase(connection.Id());
        ReleaseTicketsOf(exporter, it->first, it->second, connection.Id());
        change.DropIfUnused(it);
        it = next;
    }
    ++exporter.connectionsEnded;
    exporter.ended.notify_all();
}

void ReleaseApartmentExports(const std::shared_ptr<Apartment>& apartment)
{
    if (!apartment)
        return;
    std::vector<Export> ending;
    {
        Exporter& exporter = Exports();
        std::lock_guard hold(exporter.lock);
        for (auto it = exporter.byId.begin(); it != exporter.byId.end();) {
            if (it->second.apartment != apartment) {
                ++it;
                continue;
            }
            exporter.byIdentity.erase(it->second.identity.Get());
            ending.push_back(std::move(it->second));
            it = exporter.byId.erase(it);
        }
    }
    ending.clear();
}

} // namespace com::detail

HRESULT CoDisconnectObject(IUnknown* object, DWORD)
{
    if (object == nullptr)
        return E_INVALIDARG;
    com::ComPtr<IUnknown> identity;
    const HRESULT hr = object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
    if (FAILED(hr))
        return hr;
    com::detail::CountChange change;
    auto& exporter = change.Table();
    auto found = exporter.byIdentity.find(identity.Get());
    if (found == exporter.byIdentity.end())
        return S_OK;
    auto entry = exporter.byId.find(found->second);
    entry->second.held.clear();
    entry->second.tickets.clear();
    entry->second.holds = 0;
    entry->second.weakHolds = 0;
    change.DropIfUnused(entry);
    return S_OK;
}
