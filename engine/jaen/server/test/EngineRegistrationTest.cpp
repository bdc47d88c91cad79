#include "engine/jaen/server/EngineRegistration.h"

#include "engine/server/test/RegistryReading.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace jaen {
namespace {

const std::u16string kEngines = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines";
const std::u16string kEntry = u"K MAX V4 J to E Translation Engine 6.5";
const std::u16string kClassKey = u"CLSID\\{8748CA26-383D-4F38-984C-763FEE6C8896}";

using server::testing::RegistryKeyExists;
using server::testing::RegistrySubKeys;
using server::testing::RegistryValue;
using server::testing::RegistryValues;

class EngineRegistration : public ::testing::Test {
protected:
    TemporaryRegistry registry;
    const std::filesystem::path program = "/opt/it's here/bin/EngineJaEn";
};

TEST_F(EngineRegistration, WritesTheClassKeysAndOneEngineEntry)
{
    ASSERT_EQ(RegisterEngineJaEn(program, true), S_OK);
    ASSERT_EQ(RegisterEngineJaEn(program, true), S_OK);
    for (const std::u16string progId : {u"EngineJaEn.TranslationEngine.1", u"EngineJaEn.TranslationEngine"}) {
        EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, progId), u"Quillmark K MAX 2005 J to E TranslationEngine Class");
        EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, progId + u"\\CLSID"), u"{8748CA26-383D-4F38-984C-763FEE6C8896}");
    }
    EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, kClassKey + u"\\ProgID"), u"EngineJaEn.TranslationEngine.1");
    EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, kClassKey + u"\\VersionIndependentProgID"), u"EngineJaEn.TranslationEngine");
    EXPECT_EQ(RegistryValue(HKEY_CLASSES_ROOT, kClassKey + u"\\LocalServer32"), program.u16string());
    EXPECT_EQ(RegistrySubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{kEntry});
    const std::map<std::u16string, std::u16string> expected{
        {u"SourceLanguage", u"Japanese"},
        {u"TranslationLanguage", u"English"},
        {u"TranslationEngine", u"EngineJaEn.TranslationEngine.1"},
        {u"PreferencesEditor", u"Z5JEOptionsEditor.OptionsEditor.1"},
        {u"DictionaryBrowser", u"LexiconBrowser.Application"},
        {u"UDEditor", u"LexiconBrowser.Application"},
        {u"TMAEditor", u"Z5JETMAEditor.Application"},
        {u"FuzzyEditor", u"Z5JEFuzzyEditor.Application"},
        {u"USEFEditor", u""},
        {u"PreEditor", u"Z5JEPreEditor.Application"},
        {u"PostEditor", u"Z5JEPostEditor.Application"},
    };
    EXPECT_EQ(RegistryValues(HKEY_LOCAL_MACHINE, kEngines + u"\\" + kEntry), expected);
}

TEST_F(EngineRegistration, UnregisteringRemovesOnlyTheReplacedKeys)
{
    HKEY other = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, (kEngines + u"\\Other Engine 1.0").c_str(), &other), ERROR_SUCCESS);
    RegCloseKey(other);
    ASSERT_EQ(RegisterEngineJaEn(program, true), S_OK);
    ASSERT_EQ(RegisterEngineJaEn(program, false), S_OK);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, u"EngineJaEn.TranslationEngine.1"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, u"EngineJaEn.TranslationEngine"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, u"CLSID"));
    EXPECT_EQ(RegistrySubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{u"Other Engine 1.0"});
}

} // namespace
} // namespace jaen
