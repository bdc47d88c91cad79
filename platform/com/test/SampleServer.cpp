// The sample in-process server: a shared library that serves SampleCalculator (which may
// be aggregated) and SampleSolitary (which may not) to CoCreateInstance.
#include "platform/base/SpecialFolders.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ServerRegistration.h"
#include "platform/com/test/SampleCalculator.h"

namespace {

// Registration and removal both work from this list, so a class added here is covered by both.
std::vector<com::ClassRegistration> Registrations()
{
    // The address of a function in this library leads to the library's own file, not to the
    // program that loaded it.
    const std::filesystem::path module = base::ModulePath(reinterpret_cast<const void*>(&Registrations));
    return {
        {SampleLib::CLSID_SampleCalculator, u"Sample.Calculator.1", u"Sample.Calculator", u"Sample Calculator",
         u"InprocServer32", module, u"Apartment", LIBID_SampleLib},
        {SampleLib::CLSID_SampleSolitary, u"Sample.Solitary.1", u"Sample.Solitary", u"Sample Solitary",
         u"InprocServer32", module, u"Both", LIBID_SampleLib},
    };
}

} // namespace

// Both classes are served by SampleCalculator and differ only in whether they may be aggregated.
// Any clsid other than the solitary one goes to the last call, which receives the requested clsid
// beside the one it serves.
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (clsid == SampleLib::CLSID_SampleSolitary)
        return com::GetClassObject<SampleCalculator, com::Aggregation::Refused>(SampleLib::CLSID_SampleSolitary,
                                                                               SampleModule(), clsid, riid, object);
    return com::GetClassObject<SampleCalculator, com::Aggregation::Allowed>(SampleLib::CLSID_SampleCalculator,
                                                                           SampleModule(), clsid, riid, object);
}

// Each living calculator holds a lock on this module, so the answer depends on them.
extern "C" HRESULT DllCanUnloadNow() { return SampleModule().CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer()
{
    // Stops at the first failure and returns its code; classes registered before it stay
    // registered.
    for (const com::ClassRegistration& registration : Registrations()) {
        const HRESULT hr = com::RegisterClass(registration);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

extern "C" HRESULT DllUnregisterServer()
{
    // Results are not looked at, so a class that cannot be removed does not keep the next from
    // being tried.
    for (const com::ClassRegistration& registration : Registrations())
        com::UnregisterClass(registration);
    return S_OK;
}
