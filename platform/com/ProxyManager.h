// The proxy of an object in another apartment or process: one per object, with one
// IUnknown and a face for each interface asked of it; it holds the remote references it
// received, and gives them back when the last local reference goes. It remembers what the
// object said of its interfaces, what the references to it said it serves, and learns with
// its first question which of the interfaces this process marshals the object serves, so
// that later questions need no round trip.
#pragma once

#include "platform/com/InterfaceRegistry.h"
#include "platform/com/MarshalState.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace com::detail {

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
    // The last reference gives the remote ones back and deletes the proxy.
    ULONG Release();
    // The face for interface `iid`, with a reference; unless `known` (the reference named
    // that interface), the object is asked for it first.
    HRESULT Face(REFIID iid, bool known, void** object);
    // Takes what a reference said of the interfaces the object serves.
    void LearnServed(const std::vector<IID>& served);
    // Counts one more remote reference received for the object.
    void AddRemoteRef() { std::lock_guard hold(lock_); ++remoteRefs_; }

    const std::string& Endpoint() const { return endpoint_; }
    std::uint64_t ObjectId() const { return objectId_; }
    const std::shared_ptr<Connection>& Channel() const { return connection_; }

private:
    // Whether the object serves `iid`, from what it has said or by asking it: S_OK,
    // E_NOINTERFACE or RPC_E_DISCONNECTED.
    HRESULT Ask(REFIID iid);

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
    // What the object has said of its interfaces: an object's set of interfaces never
    // changes, so none is asked for twice. The first question also asks for every other
    // interface this process marshals (askedAll_), in the same round trip.
    std::set<IID, GuidLess> served_;
    std::set<IID, GuidLess> refused_;
    bool askedAll_ = false;
    // What the references to the object said it serves.
    std::set<IID, GuidLess> told_;
};

// The proxy of object `objectId` at `endpoint` (made on `connection` when there is none
// yet), with a reference for the caller.
ProxyManager* ProxyFor(const std::string& endpoint, std::uint64_t objectId,
                       const std::shared_ptr<Connection>& connection);

} // namespace com::detail
