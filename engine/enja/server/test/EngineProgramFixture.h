// The engine program started the way clients meet it: registered with -RegServer into the
// test's own registry and activated by its ProgID through the object layer, which starts
// the program. Shared by the tests across processes.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/server/test/EngineProgramTesting.h"

#include <gtest/gtest.h>

namespace enja::testing {

// Changes one preference of the engine's own set, which lives in the engine's process.
inline void SetPreference(ITranslationEngine3& engine, const char16_t* name, const char16_t* value)
{
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine.get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationPreferences2> set;
    ASSERT_EQ(preferences.As(&set), S_OK);
    ASSERT_EQ(set->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get()), S_OK);
}

class EngineProgramTest : public server::testing::EngineProgramTest {
protected:
    EngineProgramTest()
        : server::testing::EngineProgramTest(MizuEJTranslationEngineLib::Library, u"EngineEnJa.TranslationEngine")
    {
    }
    std::string Program() const override { return ENGINE_PROGRAM_PATH; }
};

} // namespace enja::testing
