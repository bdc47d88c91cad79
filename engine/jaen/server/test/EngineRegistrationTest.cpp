#include "engine/jaen/server/EngineRegistration.h"

#include "platform/com/test/TemporaryRegistry.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace jaen {
namespace {

const std::u16string kEngines = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines";
const std::u16string kEntry = u"K MAX V4 J to E Translation Engine 6.5";
const std::u16string kClassKey = u"CLSID\\{8748CA26-383D-4F38-984C-763FEE6C8896}";

std::optional<std::u16string> Value(HKEY root, const std::u16string& key, const char16_t* name = nullptr)
{
    DWORD size = 0;
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string value(size / sizeof(char16_t), u'\0');
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(value.find(u'\0') == std::u16string::npos ? value.size() : value.find(u'\0'));
    return value;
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
    const std::filesystem::path program = "/opt/it's here/bin/EngineJaEn";
};

TEST_F(EngineRegistration, WritesTheClassKeysAndOneEngineEntry)
{
    ASSERT_EQ(RegisterEngineJaEn(program, true), S_OK);
    ASSERT_EQ(RegisterEngineJaEn(program, true), S_OK);
    for (const std::u16string progId : {u"EngineJaEn.TranslationEngine.1", u"EngineJaEn.TranslationEngine"}) {
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, progId), u"Quillmark K MAX 2005 J to E TranslationEngine Class");
        EXPECT_EQ(Value(HKEY_CLASSES_ROOT, progId + u"\\CLSID"), u"{8748CA26-383D-4F38-984C-763FEE6C8896}");
    }
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\ProgID"), u"EngineJaEn.TranslationEngine.1");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\VersionIndependentProgID"), u"EngineJaEn.TranslationEngine");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\LocalServer32"), program.u16string());
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{kEntry});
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
    EXPECT_EQ(Values(HKEY_LOCAL_MACHINE, kEngines + u"\\" + kEntry), expected);
}

TEST_F(EngineRegistration, UnregisteringRemovesOnlyTheReplacedKeys)
{
    HKEY other = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, (kEngines + u"\\Other Engine 1.0").c_str(), &other), ERROR_SUCCESS);
    RegCloseKey(other);
    ASSERT_EQ(RegisterEngineJaEn(program, true), S_OK);
    ASSERT_EQ(RegisterEngineJaEn(program, false), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"EngineJaEn.TranslationEngine.1"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"EngineJaEn.TranslationEngine"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID"));
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{u"Other Engine 1.0"});
}

TEST_F(EngineRegistration, TheProgramRegistersOnItsSwitchInAnyCase)
{
    const struct {
        const char* arguments;
        int status;
        bool registered;
    } cases[] = {{"-regserver", 0, true}, {"/UnregServer", 0, false}, {"/REGSERVER", 0, true}};
    for (const auto& c : cases) {
        const std::string command = std::string("'") + ENGINE_PROGRAM_PATH + "' " + c.arguments;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arguments;
        EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, kEngines + u"\\" + kEntry), c.registered) << c.arguments;
    }
}

} // namespace
} // namespace jaen
