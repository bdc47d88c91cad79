/*
 * Checks that GetEngineDefaultPreferences has the engine make a new preferences object on every
 * call, and that it throws an HRESULT when it can't give one. The test engine supplies the default
 * values and counts how often it was asked.
 */
#include "client/engine/EngineDefaultPreferences.h"

#include "TestEngineObjects.h"
#include "common/services/TranslationPreferencesHelper.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::TestTranslationEngine;

TEST(EngineDefaultPreferences, EachCallGivesAFreshObjectOfTheEnginesDefaults)
{
    const com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    engine->defaults = {{u"Register", u"plain"}};
    IUnknown* unknown = static_cast<ITranslationEngine3*>(engine.Get());
    const com::ComPtr<IDispatch> first = GetEngineDefaultPreferences(unknown);
    const com::ComPtr<IDispatch> second = GetEngineDefaultPreferences(unknown);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Different objects and a count of 2 rule out a cached answer, so a caller may change its copy
    // without touching the next one.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(ITranslationPreferences2Helper(first.Get()).GetPreference(u"Register"), u"plain");
    EXPECT_EQ(engine->defaultsMade, 2);
}

// What the call throws, or S_OK when it gives preferences.
HRESULT ThrownFor(IUnknown* engine)
{
    try {
        GetEngineDefaultPreferences(engine);
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    }
}

TEST(EngineDefaultPreferences, AMissingEngineOrAnswerIsThrown)
{
    // A null pointer and an object without the engine interface give the same code; an engine that
    // makes no defaults gives E_FAIL.
    EXPECT_EQ(ThrownFor(nullptr), E_NOINTERFACE);
    const com::ComPtr<testing::TestPreferences> notAnEngine = testing::TestPreferences::Create();
    EXPECT_EQ(ThrownFor(static_cast<ITranslationPreferences2*>(notAnEngine.Get())), E_NOINTERFACE);
    const com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    engine->makesDefaults = false;
    EXPECT_EQ(ThrownFor(static_cast<ITranslationEngine3*>(engine.Get())), E_FAIL);
}

} // namespace
} // namespace client
