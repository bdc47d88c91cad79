#include "engine/enja/server/EngineRegistration.h"

#include "engine/enja/services/DictionaryFolders.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace enja {
namespace {

const std::u16string kEngines = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines";
const std::u16string kClassKey = u"CLSID\\{65C778FD-58BC-416C-A1D0-DD5A96054CF9}";

std::optional<std::u16string> Value(HKEY root, const std::u16string& key, const char16_t* name = nullptr)
{
    return ReadRegistryString(root, key.c_str(), name);
}

bool KeyExists(HKEY root, const std::u16string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

// The names of the key's sub-keys, or of its values.
std::vector<std::u16string> Names(HKEY root, const std::u16string& key, bool ofValues)
{
    std::vector<std::u16string> names;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    char16_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = 256;
        const LSTATUS status = ofValues ? RegEnumValueW(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr)
                                        : RegEnumKeyExW(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS)
            break;
        names.emplace_back(name, size);
    }
    RegCloseKey(opened);
    return names;
}

std::vector<std::u16string> SubKeys(HKEY root, const std::u16string& key)
{
    return Names(root, key, false);
}

std::map<std::u16string, std::u16string> Values(HKEY root, const std::u16string& key)
{
    std::map<std::u16string, std::u16string> values;
    for (const std::u16string& name : Names(root, key, true))
        values[name] = Value(root, key, name.c_str()).value_or(u"<not a string>");
    return values;
}

class EngineRegistration : public ::testing::Test {
protected:
    TemporaryRegistry registry;
    const std::filesystem::path program = "/opt/it's here/bin/EngineEnJa";
};

TEST_F(EngineRegistration, WritesTheClassKeysAndOneEngineEntry)
{
    ASSERT_EQ(RegisterEngineEnJa(program, true), S_OK);
    ASSERT_EQ(RegisterEngineEnJa(program, true), S_OK);
    for (const std::u16string progId : {u"EngineEnJa.TranslationEngine.1", u"EngineEnJa.TranslationEngine"}) {
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, progId), u"Quillmark K MAX 2005 E to J TranslationEngine Class");
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, progId + u"\\CLSID"), u"{65C778FD-58BC-416C-A1D0-DD5A96054CF9}");
    }
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\ProgID"), u"EngineEnJa.TranslationEngine.1");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\VersionIndependentProgID"), u"EngineEnJa.TranslationEngine");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\LocalServer32"), program.u16string());
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{kEngineEntryName});
    const std::map<std::u16string, std::u16string> expected{
        {u"SourceLanguage", u"English"},
        {u"TranslationLanguage", u"Japanese"},
        {u"TranslationEngine", u"EngineEnJa.TranslationEngine.1"},
        {u"PreferencesEditor", u"Z5EJOptionsEditor.OptionsEditor.1"},
        {u"DictionaryBrowser", u"LexiconBrowser.Application"},
        {u"UDEditor", u"LexiconBrowser.Application"},
        {u"TMAEditor", u"Z5EJTMAEditor.Application"},
        {u"FuzzyEditor", u"Z5EJFuzzyEditor.Application"},
        {u"USEFEditor", u"Z5EJUSEFEditor.Application"},
        {u"PreEditor", u"Z5EJPreEditor.Application"},
        {u"PostEditor", u"Z5EJPostEditor.Application"},
    };
    EXPECT_EQ(Values(HKEY_LOCAL_MACHINE, kEngines + u"\\" + kEngineEntryName), expected);
}

TEST_F(EngineRegistration, UnregisteringRemovesOnlyTheReplacedKeys)
{
    HKEY other = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, (kEngines + u"\\Other Engine 1.0").c_str(), &other), ERROR_SUCCESS);
    RegCloseKey(other);
    ASSERT_EQ(RegisterEngineEnJa(program, true), S_OK);
    ASSERT_EQ(RegisterEngineEnJa(program, false), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine.1"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID"));
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{u"Other Engine 1.0"});
}

} // namespace
} // namespace enja
