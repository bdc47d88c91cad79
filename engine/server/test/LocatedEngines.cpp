/*
 * Reaches the engine locator as a client would, by ProgID and in a server process of its own, and
 * turns its answers into specification references. Each query creates the locator anew and lets go
 * of it on return. A failure is recorded in the running test, and the function still returns a
 * value.
 */
#include "engine/server/test/LocatedEngines.h"

#include "common/services/SafeArrayLists.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

namespace server::testing {

namespace {

// Uses EXPECT because the fatal ASSERT forms need a function returning void; callers must
// therefore check for null.
com::ComPtr<ITranslationEngineLocator3> Locator()
{
    CLSID clsid{};
    com::ComPtr<ITranslationEngineLocator3> locator;
    EXPECT_EQ(CLSIDFromProgID(u"EngineLocator.Locator", &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_ITranslationEngineLocator3,
                               locator.ReleaseAndGetVoidAddress()),
              S_OK);
    return locator;
}

} // namespace

std::vector<client::TranslationEngineSpecificationRef> AllLocatedEngines()
{
    const com::ComPtr<ITranslationEngineLocator3> locator = Locator();
    client::ListAnswer answer;
    if (locator) {
        EXPECT_EQ(locator->get_AllTranslationEngines(0, answer.Address()), S_OK);
    }
    // Also reached without a locator, when the answer was never filled.
    return client::SafeArrayToSpecificationVector(answer.Value());
}

client::TranslationEngineSpecificationRef LatestLocatedEngine(std::u16string_view name)
{
    const com::ComPtr<ITranslationEngineLocator3> locator = Locator();
    com::ComPtr<IDispatch> specification;
    if (locator) {
        EXPECT_EQ(locator->GetLatestForVersionIndependentFullName(com::Bstr(name).Get(),
                                                                  specification.ReleaseAndGetAddressOf()),
                  S_OK);
    }
    // The pointer is still null here when there was no locator.
    return client::TranslationEngineSpecificationRef(specification.Get());
}

} // namespace server::testing
