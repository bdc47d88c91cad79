// What every engine program does alike, tested in each engine's test program against its
// TestedEngine: the registration it writes and removes, and the preferences its engine
// objects hand out while the client has given none, which are a default set.
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/EngineRegistrationChecks.h"
#include "engine/server/test/TestedEngine.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace server::testing {
namespace {

using EngineRegistration = EngineRegistrationTest;

TEST_F(EngineRegistration, WritesTheClassKeysAndOneEngineEntry)
{
    ExpectRegistration(TestedEngine().registration);
}

TEST_F(EngineRegistration, UnregisteringRemovesOnlyTheReplacedKeys)
{
    ExpectUnregistration(TestedEngine().registration);
}

// Every preference of a set by name.
std::map<std::u16string, std::u16string> Values(IDispatch* preferences)
{
    std::map<std::u16string, std::u16string> values;
    com::ComPtr<ITranslationPreferences2> set;
    EXPECT_EQ(preferences->QueryInterface(IID_ITranslationPreferences2, set.ReleaseAndGetVoidAddress()), S_OK);
    if (set == nullptr)
        return values;
    com::Variant tags;
    EXPECT_EQ(set->get_PreferenceTags(tags.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> names;
    EXPECT_EQ(com::ReadVariantArray(*tags.Get(), &names), S_OK);
    for (const std::u16string& name : names) {
        com::Bstr value;
        EXPECT_EQ(set->get_Preference(com::Bstr(name).Get(), value.ReleaseAndGetAddressOf()), S_OK);
        values[name] = value.String();
    }
    return values;
}

// The engine's preferences as get_Preferences hands them out: never null.
std::map<std::u16string, std::u16string> HeldValues(ITranslationEngine3& engine)
{
    com::ComPtr<IDispatch> held;
    EXPECT_EQ(engine.get_Preferences(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NE(held, nullptr);
    return held == nullptr ? std::map<std::u16string, std::u16string>{} : Values(held.Get());
}

TEST_F(EngineProgramTest, WhileTheClientGivesNoPreferencesTheEngineHoldsADefaultSet)
{
    const com::ComPtr<ITranslationEngine3> engine = Activate();
    ASSERT_NE(engine, nullptr);
    com::ComPtr<IDispatch> made;
    ASSERT_EQ(engine->GetDefaultPreferences(made.ReleaseAndGetAddressOf()), S_OK);
    const std::map<std::u16string, std::u16string> defaults = Values(made.Get());
    ASSERT_TRUE(defaults.contains(u"Dictionary_0"));
    ASSERT_EQ(defaults.at(u"HTML"), u"0");
    EXPECT_EQ(HeldValues(*engine), defaults);

    // The client's own set, then none again.
    com::ComPtr<ITranslationPreferences2> own;
    ASSERT_EQ(made.As(&own), S_OK);
    ASSERT_EQ(own->put_Preference(com::Bstr(u"HTML").Get(), com::Bstr(u"1").Get()), S_OK);
    const std::map<std::u16string, std::u16string> changed = Values(made.Get());
    ASSERT_EQ(changed.at(u"HTML"), u"1");
    ASSERT_EQ(engine->put_Preferences(made.Get()), S_OK);
    EXPECT_EQ(HeldValues(*engine), changed);
    ASSERT_EQ(engine->put_Preferences(nullptr), S_OK);
    EXPECT_EQ(HeldValues(*engine), defaults);
}

} // namespace
} // namespace server::testing
