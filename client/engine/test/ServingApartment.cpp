/*
 * Starts a thread with its own apartment, marshals the object there into a stream and unpacks that
 * stream as a proxy on the constructing thread.
 */
#include "ServingApartment.h"

#include "platform/com/Activation.h"
#include "platform/com/Apartment.h"
#include "platform/com/Marshal.h"

#include <future>
#include <stdexcept>

namespace client::testing {

ServingApartment::ServingApartment(REFIID iid, com::ComPtr<IUnknown> object)
{
    std::promise<IStream*> handed;
    thread_ = std::thread([this, &handed, &iid, object = std::move(object)]() mutable {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IStream* stream = nullptr;
        const HRESULT hr = CoMarshalInterThreadInterfaceInStream(iid, object.Get(), &stream);
        // Drops the thread's own reference, leaving the marshalled one to keep the object alive.
        object.Reset();
        handed.set_value(SUCCEEDED(hr) ? stream : nullptr);
        base::Event* stop = &stop_;
        DWORD index = 0;
        // Dispatches incoming calls while it waits; a plain wait would leave the proxy's calls
        // unanswered.
        CoWaitForMultipleHandles(0, INFINITE, 1, &stop, &index);
        CoUninitialize();
    });
    IStream* stream = handed.get_future().get();
    if (stream == nullptr || FAILED(CoGetInterfaceAndReleaseStream(stream, iid, proxy_.ReleaseAndGetVoidAddress()))) {
        // The destructor does not run after a throwing constructor, and destroying a joinable
        // thread would terminate the program.
        End();
        throw std::runtime_error("an object cannot be served from an apartment of its own");
    }
}

ServingApartment::~ServingApartment()
{
    // Released while the apartment still runs and can take the release.
    proxy_.Reset();
    End();
}

void ServingApartment::End()
{
    stop_.Set();
    if (thread_.joinable())
        thread_.join();
}

} // namespace client::testing
