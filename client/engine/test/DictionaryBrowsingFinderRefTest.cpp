// An engine's dictionary browsing service asked for through the finder holder, of test engine
// services served through the object layer.
#include "client/engine/DictionaryBrowsingFinderRef.h"

#include "EngineOutcomes.h"
#include "TestEngineObjects.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::AsDispatch;
using testing::HexResult;
using testing::Outcome;
using testing::ServedClass;
using testing::TestEngineServices;
using testing::TestPreferences;

constexpr CLSID kServicesClass = {0x5A1E27C5, 0x0C6B, 0x4F28, {0xB3, 0x7D, 0x92, 0x4E, 0x18, 0xA5, 0x60, 0x3C}};

// Serves a test engine under a ProgID and obtains it by activation, as a client would. The tests
// then steer and inspect the engine through services while the holder under test sees only the
// activated engine pointer.
class DictionaryBrowsingFinderRefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        // Set here and not in an initializer because browsing is declared after services and does
        // not exist yet when services is created.
        services->browsing = AsDispatch(browsing);
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"Test.EngineServices", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, engine.ReleaseAndGetVoidAddress()),
                  S_OK);
    }
    void TearDown() override
    {
        // The engine pointer has to go before CoUninitialize; left to the member's destructor, its
        // release would come after COM has been shut down for the thread.
        engine.Reset();
        CoUninitialize();
    }

    TestRegistry registry;
    com::ComPtr<TestEngineServices> services = TestEngineServices::Create();
    // The factory reads services through this when it is called, so services is declared first and
    // outlives served. The cast names one of the object's interfaces as the way to its IUnknown.
    ServedClass served{u"Test.EngineServices", kServicesClass,
                       [this] { return com::ComPtr<IUnknown>(static_cast<IFinePOSInfo*>(services.Get())); }};
    com::ComPtr<IUnknown> engine;
    // Any object stands for the browsing object the engine makes.
    com::ComPtr<TestPreferences> browsing = TestPreferences::Create();
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
};

TEST_F(DictionaryBrowsingFinderRefTest, TheEngineMakesTheBrowsingObjectOfThePreferences)
{
    const DictionaryBrowsingFinderRef finder(engine.Get());
    ASSERT_TRUE(finder);
    const com::ComPtr<IDispatch> made = finder.GetDictionaryBrowsingInterface(AsDispatch(preferences).Get());
    // Raw pointers are compared, here and for the recorded question, so the call has to return the
    // very object the engine made and pass on the very preferences it was given.
    EXPECT_EQ(made.Get(), AsDispatch(browsing).Get());
    EXPECT_EQ(services->browsingQuestions, std::vector<IDispatch*>{AsDispatch(preferences).Get()});
}

TEST_F(DictionaryBrowsingFinderRefTest, TheEnginesRefusalIsThrown)
{
    services->result = E_ACCESSDENIED;
    const DictionaryBrowsingFinderRef finder(engine.Get());
    EXPECT_EQ(Outcome([&] { finder.GetDictionaryBrowsingInterface(AsDispatch(preferences).Get()); }),
              HexResult(E_ACCESSDENIED));
    // One recorded question shows that the refusal came from the engine's answer, unlike the
    // missing-interface case below, where the engine is not asked.
    EXPECT_EQ(services->browsingQuestions.size(), 1u);
}

TEST_F(DictionaryBrowsingFinderRefTest, WithoutTheFinderNothingIsAsked)
{
    services->offersBrowsing = false;
    // Three ways to end up without a finder: an object that does not offer the interface, a null
    // object and an empty holder. Each one tests false and throws E_NOINTERFACE when called
    // anyway.
    const DictionaryBrowsingFinderRef finders[] = {DictionaryBrowsingFinderRef(engine.Get()),
                                                   DictionaryBrowsingFinderRef(nullptr), DictionaryBrowsingFinderRef()};
    for (const DictionaryBrowsingFinderRef& finder : finders) {
        EXPECT_FALSE(finder);
        EXPECT_EQ(Outcome([&] { finder.GetDictionaryBrowsingInterface(AsDispatch(preferences).Get()); }),
                  HexResult(E_NOINTERFACE));
    }
    EXPECT_TRUE(services->browsingQuestions.empty());
}

} // namespace
} // namespace client
