// The checks of an engine program's registration step in a registry of the test's own: what
// registering writes (the ProgID keys and the class key with its local server, with no other
// key below them, and one engine entry, also after registering twice), and that
// unregistering removes what it wrote and no other engine's entry. Each engine's test gives
// its registration and what it should write.
#pragma once

#include "engine/server/EngineRegistration.h"
#include "engine/server/test/RegistryReading.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace server::testing {

struct RegisteredEngine {
    const EngineRegistrationValues& values; // the registration under test
    std::u16string progId; // the version-independent one; the versioned one adds ".1"
    std::u16string classId; // in braces
    std::u16string className; // the default value of the ProgID keys
    std::u16string entry;     // the name of the engine's entry
    std::map<std::u16string, std::u16string> entryValues;
};

inline const std::u16string kTranslationEnginesKey = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines";

class EngineRegistrationTest : public ::testing::Test {
protected:
    static std::vector<std::u16string> SortedSubKeys(HKEY root, const std::u16string& key)
    {
        std::vector<std::u16string> names = RegistrySubKeys(root, key);
        std::sort(names.begin(), names.end());
        return names;
    }

    void ExpectRegistration(const RegisteredEngine& engine) const
    {
        ASSERT_EQ(RegisterTranslationEngine(program, engine.values, true), S_OK);
        ASSERT_EQ(RegisterTranslationEngine(program, engine.values, true), S_OK);
        const std::u16string versioned = engine.progId + u".1";
        for (const std::u16string& progId : {versioned, engine.progId}) {
            EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, progId), engine.className);
            EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, progId + u"\\CLSID"), engine.classId);
            EXPECT_EQ(SortedSubKeys(HKEY_CLASSES_ROOT, progId), std::vector<std::u16string>{u"CLSID"});
        }
        const std::u16string classKey = u"CLSID\\" + engine.classId;
        EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, classKey), engine.className);
        EXPECT_EQ(SortedSubKeys(HKEY_CLASSES_ROOT, classKey),
                  (std::vector<std::u16string>{u"LocalServer32", u"ProgID", u"VersionIndependentProgID"}));
        EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, classKey + u"\\ProgID"), versioned);
        EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, classKey + u"\\VersionIndependentProgID"), engine.progId);
        EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, classKey + u"\\LocalServer32"), program.u16string());
        EXPECT_EQ(RegistrySubKeys(HKEY_LOCAL_MACHINE, kTranslationEnginesKey),
                  std::vector<std::u16string>{engine.entry});
        EXPECT_EQ(RegistryValues(HKEY_LOCAL_MACHINE, kTranslationEnginesKey + u"\\" + engine.entry),
                  engine.entryValues);
    }

    void ExpectUnregistration(const RegisteredEngine& engine) const
    {
        HKEY other = nullptr;
        ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, (kTranslationEnginesKey + u"\\Other Engine 1.0").c_str(), &other),
                  ERROR_SUCCESS);
        RegCloseKey(other);
        ASSERT_EQ(RegisterTranslationEngine(program, engine.values, true), S_OK);
        ASSERT_EQ(RegisterTranslationEngine(program, engine.values, false), S_OK);
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, engine.progId + u".1"));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, engine.progId));
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, u"CLSID\\" + engine.classId));
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, u"CLSID"));
        EXPECT_EQ(RegistrySubKeys(HKEY_LOCAL_MACHINE, kTranslationEnginesKey),
                  std::vector<std::u16string>{u"Other Engine 1.0"});
    }

    TemporaryRegistry registry;
    const std::filesystem::path program = "/opt/it's here/bin/EngineProgram";
};

} // namespace server::testing
