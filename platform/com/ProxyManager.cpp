// Proxies: the table of them by owner and object, their faces, the IUnknown members every
// face shares, and the remote calls the faces make.
#include "platform/com/ProxyManager.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ApartmentState.h"
#include "platform/com/ControlRequests.h"

#include <tuple>

namespace com::detail {

namespace {

struct ProxyKey {
    std::string endpoint;
    std::uint64_t objectId;
    bool operator<(const ProxyKey& other) const
    {
        return std::tie(endpoint, objectId) < std::tie(other.endpoint, other.objectId);
    }
};

class ProxyTable {
public:
    std::mutex lock;
    std::map<ProxyKey, ProxyManager*> managers;
};

ProxyTable& Proxies()
{
    static ProxyTable* table = new ProxyTable;
    return *table;
}

} // namespace

ULONG ProxyManager::Release()
{
    ProxyTable& table = Proxies();
    {
        std::lock_guard hold(table.lock);
        const ULONG left = refs_.fetch_sub(1) - 1;
        if (left != 0)
            return left;
        auto found = table.managers.find(ProxyKey{endpoint_, objectId_});
        if (found != table.managers.end() && found->second == this)
            table.managers.erase(found);
    }
    // The last local reference: the remote ones go back. The wait leaves the connection to
    // its other readers, so that a request coming meanwhile is run by the thread that reads
    // it rather than handed to a worker.
    std::uint64_t remote;
    {
        std::lock_guard hold(lock_);
        remote = remoteRefs_;
    }
    if (remote > 0 && connection_->Alive()) {
        FrameWriter body;
        body.U64(objectId_);
        body.U64(remote);
        Frame reply;
        std::size_t offset = 0;
        ControlCall(*connection_, kReleaseRefs, body, reply, offset, false);
    }
    delete this;
    return 0;
}

HRESULT ProxyManager::Face(REFIID iid, bool known, void** object)
{
    if (iid == IID_IUnknown) {
        AddRef();
        *object = &unknown_;
        return S_OK;
    }
    const InterfaceDescription* description = Marshallable(iid);
    if (description == nullptr)
        return E_NOINTERFACE;
    {
        std::lock_guard hold(lock_);
        auto found = faces_.find(iid);
        if (found != faces_.end()) {
            AddRef();
            *object = found->second.get();
            return S_OK;
        }
        auto made = generated_.find(iid);
        if (made != generated_.end()) {
            AddRef();
            *object = made->second.second;
            return S_OK;
        }
    }
    if (!known) {
        const HRESULT hr = Ask(iid);
        if (FAILED(hr))
            return hr;
    }
    if (description->proxyStub != nullptr) {
        std::lock_guard hold(lock_);
        auto& face = generated_[iid];
        if (face.second == nullptr)
            face = {description, description->proxyStub->makeProxy(ProxyLink{this, description, iid})};
        AddRef();
        *object = face.second;
        return S_OK;
    }
    void* const* vtable = ProxyVtable(*description);
    std::lock_guard hold(lock_);
    auto& face = faces_[iid];
    if (!face)
        face = std::make_unique<ProxyFace>(ProxyFace{vtable, {this, description, iid}});
    AddRef();
    *object = face.get();
    return S_OK;
}

void ProxyManager::LearnServed(const std::vector<IID>& served)
{
    if (served.empty())
        return;
    std::lock_guard hold(lock_);
    told_.insert(served.begin(), served.end());
}

HRESULT ProxyManager::Ask(REFIID iid)
{
    std::vector<IID> further;
    {
        std::lock_guard hold(lock_);
        if (refused_.contains(iid))
            return E_NOINTERFACE;
        if (served_.contains(iid))
            return S_OK;
        if (told_.contains(iid)) {
            // Known without asking; but a peer that has gone serves nothing, as asking it
            // would have found.
            return connection_->Alive() && !connection_->PeerClosed() ? S_OK : RPC_E_DISCONNECTED;
        }
        if (!askedAll_) {
            askedAll_ = true;
            further = MarshallableInterfaces();
            std::erase_if(further, [&](const IID& each) {
                return each == iid || told_.contains(each) || faces_.contains(each) || generated_.contains(each);
            });
        }
    }
    FrameWriter body;
    body.U64(objectId_);
    body.Guid(iid);
    body.U32(static_cast<std::uint32_t>(further.size()));
    for (const IID& each : further)
        body.Guid(each);
    Frame reply;
    std::size_t offset = 0;
    const HRESULT hr = ControlCall(*connection_, kQueryInterface, body, reply, offset);
    if (hr == RPC_E_DISCONNECTED)
        return hr;
    FrameReader answers(reply.data() + offset, reply.size() - offset);
    std::lock_guard hold(lock_);
    for (const IID& each : further) {
        const std::uint8_t served = answers.U8();
        if (!answers.Ok())
            break; // a peer that answered only for the interface asked
        (served != 0 ? served_ : refused_).insert(each);
    }
    if (FAILED(hr)) {
        if (hr == E_NOINTERFACE)
            refused_.insert(iid);
        return E_NOINTERFACE;
    }
    served_.insert(iid);
    return S_OK;
}

ProxyManager* ProxyFor(const std::string& endpoint, std::uint64_t objectId,
                       const std::shared_ptr<Connection>& connection)
{
    ProxyTable& table = Proxies();
    std::lock_guard hold(table.lock);
    auto& slot = table.managers[ProxyKey{endpoint, objectId}];
    if (slot == nullptr)
        slot = new ProxyManager(endpoint, objectId, connection);
    slot->AddRef();
    return slot;
}

HRESULT LinkQueryInterface(const ProxyLink& link, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return link.manager->Face(riid, false, object);
}

ULONG LinkAddRef(const ProxyLink& link) { return link.manager->AddRef(); }
ULONG LinkRelease(const ProxyLink& link) { return link.manager->Release(); }

ProxyTarget TargetOf(const ProxyLink& link) { return {link.manager->Channel(), link.manager->ObjectId()}; }

HRESULT RemoteCall(const ProxyLink& link, std::uint32_t slot, const Frame& body,
                   const std::function<HRESULT(FrameReader&)>& read)
{
    Frame reply;
    std::size_t offset = 0;
    const std::shared_ptr<Connection>& connection = link.manager->Channel();
    HRESULT hr = connection->Call(link.manager->ObjectId(), link.iid, slot, body, reply, offset);
    if (hr == RPC_E_DISCONNECTED && offset == 0)
        return hr;
    FrameReader reader(reply.data() + offset, reply.size() - offset);
    if (reader.Left() == 0)
        return hr; // a failure of the channel or the stub, with nothing more to read
    ReadErrorInfo(reader);
    const HRESULT decoded = read(reader);
    return FAILED(decoded) ? decoded : hr;
}

bool IsProxyOfOtherProcess(IUnknown* object)
{
    ComPtr<IUnknown> identity;
    if (object == nullptr || FAILED(object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress())) ||
        !IsProxyVtable(*reinterpret_cast<void* const* const*>(identity.Get())))
        return false;
    std::string own;
    return SUCCEEDED(OwnEndpoint(own)) &&
           reinterpret_cast<ProxyFace*>(identity.Get())->link.manager->Endpoint() != own;
}

} // namespace com::detail

namespace com {

bool ServeCallsFrom(IUnknown* proxy, const std::function<bool()>& ready, std::chrono::milliseconds bound,
                    std::chrono::milliseconds slice)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    if (!detail::IsProxyOfOtherProcess(proxy) || detail::CurrentSta())
        return false;
    ComPtr<IUnknown> identity;
    proxy->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress());
    const std::shared_ptr<detail::Connection> connection =
        reinterpret_cast<detail::ProxyFace*>(identity.Get())->link.manager->Channel();
    return connection->ServeUntil(ready, deadline, slice);
}

bool IsProxy(IUnknown* object)
{
    if (object == nullptr)
        return false;
    ComPtr<IUnknown> identity;
    if (FAILED(object->QueryInterface(IID_IUnknown, identity.ReleaseAndGetVoidAddress())))
        return false;
    return detail::IsProxyVtable(*reinterpret_cast<void* const* const*>(identity.Get()));
}

} // namespace com
