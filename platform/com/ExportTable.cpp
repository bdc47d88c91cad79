// The table of this process's objects that others hold: entries made as objects are
// marshalled or held, counted by ticket, holder and hold, and dropped (their references
// released in their apartments) when nothing counts any more.
#include "platform/com/ExportTable.h"

#include <algorithm>
#include <vector>

namespace com::detail {

Exporter& Exports()
{
    static Exporter* exporter = new Exporter;
    return *exporter;
}

namespace {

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

std::uint64_t AddTicketLocked(Exporter& exporter, Export& entry, Connection* tie)
{
    const std::uint64_t ticket = exporter.nextTicket++;
    entry.tickets[ticket] = tie != nullptr && tie != Loopback().get() ? tie->Id() : 0;
    return ticket;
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

} // namespace com::detail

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
