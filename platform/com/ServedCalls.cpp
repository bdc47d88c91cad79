// The serving of incoming requests: control requests to the process, and calls to this
// process's objects, each served in its object's apartment through the interface's stub
// and shown to the observer of served calls while one is set.
#include "platform/com/ControlRequests.h"
#include "platform/com/ExportTable.h"
#include "platform/com/LocalServer.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace com::detail {

namespace {

// The observer of served calls: looked at only while one is set.
struct ServedCallObservers {
    std::mutex lock;
    std::shared_ptr<const ServedCallObserver> observer;
    std::atomic<bool> active{false};
};

ServedCallObservers& Observers()
{
    static auto* observers = new ServedCallObservers;
    return *observers;
}

void Observe(const Request& request)
{
    ServedCallObservers& observers = Observers();
    if (!observers.active.load(std::memory_order_acquire))
        return;
    std::shared_ptr<const ServedCallObserver> observer;
    {
        std::lock_guard hold(observers.lock);
        observer = observers.observer;
    }
    if (observer)
        (*observer)(request.iid, request.slot, Frame(request.frame.begin() + request.bodyOffset, request.frame.end()));
}

} // namespace

void ObserveServedCalls(ServedCallObserver observer)
{
    ServedCallObservers& observers = Observers();
    std::lock_guard hold(observers.lock);
    observers.observer = observer ? std::make_shared<const ServedCallObserver>(std::move(observer)) : nullptr;
    observers.active.store(observers.observer != nullptr, std::memory_order_release);
}

void HandleRequest(const std::shared_ptr<Connection>& from, Request request, std::function<void()>* runHere)
{
    if (request.objectId == 0) {
        ServeControl(from, request);
        return;
    }
    Exporter& exporter = Exports();
    ComPtr<IUnknown> identity;
    std::shared_ptr<Apartment> apartment;
    {
        std::lock_guard hold(exporter.lock);
        auto found = exporter.byId.find(request.objectId);
        if (found != exporter.byId.end()) {
            identity = found->second.identity;
            apartment = found->second.apartment ? found->second.apartment : Mta();
        }
    }
    if (!identity) {
        from->Reply(request.callId, RPC_E_DISCONNECTED, Frame());
        return;
    }
    if (IsSuspendedClassObject(request.objectId)) {
        from->Reply(request.callId, CO_E_SERVER_STOPPING, Frame());
        return;
    }
    auto shared = std::make_shared<Request>(std::move(request));
    // The work holds the only references this side takes on the object, and lets them go
    // before it replies: a caller whose last Release has returned finds the object gone.
    auto work = [from, shared, identity = std::move(identity)]() mutable {
        const InterfaceDescription* description = Marshallable(shared->iid);
        FrameWriter out;
        HRESULT hr = E_NOINTERFACE;
        ComPtr<IUnknown> face;
        if (description != nullptr)
            hr = identity->QueryInterface(shared->iid, face.ReleaseAndGetVoidAddress());
        if (SUCCEEDED(hr)) {
            Observe(*shared);
            FrameReader in(shared->frame.data() + shared->bodyOffset, shared->frame.size() - shared->bodyOffset);
            hr = ServeCall(face.Get(), *description, shared->slot, in, *from, out);
        }
        face.Reset();
        identity.Reset();
        from->Reply(shared->callId, hr, out.Data());
    };
    if (runHere != nullptr && !apartment->IsSta())
        *runHere = std::move(work);
    else if (!apartment->Post(std::move(work)))
        from->Reply(shared->callId, RPC_E_DISCONNECTED, Frame());
}

} // namespace com::detail
