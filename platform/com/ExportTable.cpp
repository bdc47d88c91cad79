// The table of this process's objects that others hold: entries made as objects are
// marshalled or held, counted by ticket, holder and hold, and dropped (their references
// released in their apartments) when nothing counts any more.
#include "platform/com/ExportTable.h"

#include <algorithm>
#include <string>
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

std::uint64_t AddTicketLocked(Exporter& exporter, Export& entry, Connection* tie)
{
    const std::uint64_t ticket = exporter.nextTicket++;
    entry.tickets[ticket] = tie != nullptr && tie != Loopback().get() ? tie->Id() : 0;
    return ticket;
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
    // What the peer held, and the tickets that travelled to it unclaimed, are released.
    CountChange change;
    Exporter& exporter = change.Table();
    for (auto it = exporter.byId.begin(); it != exporter.byId.end();) {
        auto next = std::next(it);
        it->second.held.erase(connection.Id());
        for (auto ticket = it->second.tickets.begin(); ticket != it->second.tickets.end();) {
            if (ticket->second == connection.Id())
                ticket = it->second.tickets.erase(ticket);
            else
                ++ticket;
        }
        change.DropIfUnused(it);
        it = next;
    }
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
