// An object served from a thread of its own in a single-threaded apartment, as an engine
// serves its objects from its own program: the thread that makes this gets a proxy, whose
// calls wait through the object layer (and that thread's wait hook) for their answers while
// the object runs on the serving thread.
#pragma once

#include "platform/base/Event.h"
#include "platform/com/ComPtr.h"

#include <thread>

namespace client::testing {

class ServingApartment {
public:
    // Serves `object`'s interface `iid`; the calling thread must have initialised the object
    // layer and the interface's description must be registered. Throws std::runtime_error
    // when the object cannot be handed across.
    ServingApartment(REFIID iid, com::ComPtr<IUnknown> object);
    // Ends the apartment (see End).
    ~ServingApartment();
    ServingApartment(const ServingApartment&) = delete;
    ServingApartment& operator=(const ServingApartment&) = delete;

    // The proxy of the served interface for the thread that made this.
    IUnknown* Proxy() const { return proxy_.Get(); }
    // Ends the serving thread's apartment: what the proxies hold is released and their calls
    // fail from then on, as when an engine's program has gone.
    void End();

private:
    base::Event stop_{base::Event::ResetMode::Manual};
    std::thread thread_;
    com::ComPtr<IUnknown> proxy_;
};

} // namespace client::testing
