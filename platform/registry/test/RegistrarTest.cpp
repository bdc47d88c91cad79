#include "TestRegistry.h"

#include "platform/base/SpecialFolders.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registrar.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kFixtures = REGISTRY_FIXTURES;
const std::u16string kEngines = u"Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines";
const std::u16string kEngineEntry = kEngines + u"\\K MAX V4 E to J Translation Engine 7.0";
const std::u16string kEngineClsid = u"{65C778FD-58BC-416C-A1D0-DD5A96054CF9}";
const std::u16string kLocatorClsid = u"{356345BF-2C88-404A-AF41-4C274D3CBE88}";

class Registrar : public ::testing::Test {
protected:
    // The replacement values the English-to-Japanese engine registers with.
    static void EngineValues(registry::Registrar& registrar)
    {
        registrar.AddReplacement(u"RegCompany", u"Quillmark_Corp");
        registrar.AddReplacement(u"RegProduct", u"KMaxV4");
        registrar.AddReplacement(u"Product", u"Quillmark K MAX 2005");
        registrar.AddReplacement(u"ProductJ", u"Quillmark K MAX 2005");
        registrar.AddReplacement(u"ProductFullNameJ", u"Quillmark K MAX 2005");
        registrar.AddReplacement(u"ClsID", kEngineClsid);
        registrar.AddReplacement(u"ProgID", u"EngineEnJa.TranslationEngine");
        registrar.AddReplacement(u"EngineVersion", u"7.0");
        registrar.AddReplacement(u"EngineTitle", u"K MAX V4");
        registrar.AddReplacement(u"OptionsEditor", u"Z5EJOptionsEditor.OptionsEditor");
        registrar.AddReplacement(u"DictionaryBrowser", u"LexiconBrowser.Application");
        registrar.AddReplacement(u"UDEditor", u"LexiconBrowser.Application");
        registrar.AddReplacement(u"TMAEditor", u"Z5EJTMAEditor.Application");
        registrar.AddReplacement(u"FuzzyEditor", u"Z5EJFuzzyEditor.Application");
        registrar.AddReplacement(u"USEFEditor", u"Z5EJUSEFEditor.Application");
        registrar.AddReplacement(u"PreEditor", u"Z5EJPreEditor.Application");
        registrar.AddReplacement(u"PostEditor", u"Z5EJPostEditor.Application");
    }

    static void LocatorValues(registry::Registrar& registrar)
    {
        registrar.AddReplacement(u"RegCompany", u"Quillmark_Corp");
        registrar.AddReplacement(u"RegProduct", u"KMaxV4");
        registrar.AddReplacement(u"Product", u"Quillmark K MAX 2005");
        registrar.AddReplacement(u"ProductJ", u"Quillmark K MAX 2005");
        registrar.AddReplacement(u"ProductFullNameJ", u"Quillmark K MAX 2005");
        registrar.AddReplacement(u"ClsID", kLocatorClsid);
        registrar.AddReplacement(u"ProgID", u"EngineLocator.Locator");
    }

    static bool Exists(HKEY root, const std::u16string& path)
    {
        registry::RegKey key;
        return key.Open(root, path) == ERROR_SUCCESS;
    }

    static std::u16string Text(HKEY root, const std::u16string& path, const std::u16string& name)
    {
        registry::RegKey key;
        std::u16string text = u"<missing>";
        if (key.Open(root, path) == ERROR_SUCCESS)
            key.QueryString(name, text);
        return text;
    }

    static std::vector<std::u16string> SubKeys(HKEY root, const std::u16string& path)
    {
        registry::RegKey key;
        std::vector<std::u16string> names;
        if (key.Open(root, path) == ERROR_SUCCESS)
            key.SubKeyNames(names);
        return names;
    }

    static std::vector<std::u16string> ValueNames(HKEY root, const std::u16string& path)
    {
        registry::RegKey key;
        std::vector<std::u16string> names;
        if (key.Open(root, path) == ERROR_SUCCESS)
            key.ValueNames(names);
        return names;
    }

    TestRegistry registry_;
};

TEST_F(Registrar, TheEngineEntryHoldsElevenValuesAndNoWildCard)
{
    registry::Registrar registrar;
    EngineValues(registrar);
    registrar.AddReplacement(u"Module", u"/opt/quillmark/bin/EngineEnJa");
    ASSERT_EQ(registrar.FileRegister(kFixtures / "EngineEnJa.rgs"), S_OK) << registrar.LastError().message;

    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{u"K MAX V4 E to J Translation Engine 7.0"});
    const std::vector<std::u16string> expected{u"SourceLanguage", u"TranslationLanguage", u"TranslationEngine",
                                               u"PreferencesEditor", u"DictionaryBrowser", u"UDEditor",
                                               u"TMAEditor", u"FuzzyEditor", u"USEFEditor",
                                               u"PreEditor", u"PostEditor"};
    EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, kEngineEntry), expected);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngineEntry, u"SourceLanguage"), u"English");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngineEntry, u"TranslationLanguage"), u"Japanese");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngineEntry, u"TranslationEngine"), u"EngineEnJa.TranslationEngine.1");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngineEntry, u"PreferencesEditor"), u"Z5EJOptionsEditor.OptionsEditor.1");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngineEntry, u"UDEditor"), u"LexiconBrowser.Application");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngineEntry, u"PostEditor"), u"Z5EJPostEditor.Application");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngineEntry, u"WildCard"), u"<missing>");

    // The class keys, read as the system reads them.
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine.1", u""),
              u"Quillmark K MAX 2005 E to J TranslationEngine Class");
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine\\CLSID", u""), kEngineClsid);
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"CLSID\\" + kEngineClsid + u"\\LocalServer32", u""),
              u"/opt/quillmark/bin/EngineEnJa");
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"CLSID\\" + kEngineClsid + u"\\ProgID", u""), u"EngineEnJa.TranslationEngine.1");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, u"Software\\Classes\\CLSID\\" + kEngineClsid + u"\\VersionIndependentProgID", u""),
              u"EngineEnJa.TranslationEngine");
}

TEST_F(Registrar, RegisteringTwiceLeavesOneEntry)
{
    registry::Registrar registrar;
    EngineValues(registrar);
    ASSERT_EQ(registrar.FileRegister(kFixtures / "EngineEnJa.rgs"), S_OK);
    // A value someone added to the replaced key goes with it.
    registry::RegKey entry;
    ASSERT_EQ(entry.Open(HKEY_LOCAL_MACHINE, kEngineEntry, KEY_ALL_ACCESS), ERROR_SUCCESS);
    ASSERT_EQ(entry.SetDword(u"WildCard", 1), ERROR_SUCCESS);
    ASSERT_EQ(registrar.FileRegister(kFixtures / "EngineEnJa.rgs"), S_OK);
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{u"K MAX V4 E to J Translation Engine 7.0"});
    EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, kEngineEntry).size(), 11u);
    EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT, u"CLSID"), std::vector<std::u16string>{kEngineClsid});
}

TEST_F(Registrar, UnregisteringRemovesTheReplacedKeysAndKeepsTheRest)
{
    // Another engine's entry, there before.
    registry::RegKey other;
    ASSERT_EQ(other.Create(HKEY_LOCAL_MACHINE, kEngines + u"\\K MAX V4 J to E Translation Engine 7.0"), ERROR_SUCCESS);
    ASSERT_EQ(other.SetString(u"TranslationEngine", u"EngineJaEn.TranslationEngine.1"), ERROR_SUCCESS);

    registry::Registrar registrar;
    EngineValues(registrar);
    ASSERT_EQ(registrar.FileRegister(kFixtures / "EngineEnJa.rgs"), S_OK);
    ASSERT_EQ(registrar.FileUnregister(kFixtures / "EngineEnJa.rgs"), S_OK) << registrar.LastError().message;

    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, kEngineEntry));
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine.1"));
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"EngineEnJa.TranslationEngine"));
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"CLSID\\" + kEngineClsid));
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, u"CLSID"));
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, kEngines));
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, u"Software\\Quillmark_Corp\\KMaxV4"));
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, u"Software\\Quillmark_Corp"));
    EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE, kEngines), std::vector<std::u16string>{u"K MAX V4 J to E Translation Engine 7.0"});
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, kEngines + u"\\K MAX V4 J to E Translation Engine 7.0", u"TranslationEngine"),
              u"EngineJaEn.TranslationEngine.1");
    // Unregistering again finds nothing to remove and succeeds.
    EXPECT_EQ(registrar.FileUnregister(kFixtures / "EngineEnJa.rgs"), S_OK);
}

TEST_F(Registrar, TheLocatorsClassKeyStaysAfterUnregistering)
{
    registry::Registrar registrar;
    LocatorValues(registrar);
    ASSERT_EQ(registrar.FileRegister(kFixtures / "EngineLocator.rgs"), S_OK);
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"EngineLocator.Locator.1\\CLSID", u""), kLocatorClsid);
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"EngineLocator.Locator", u""),
              u"Quillmark K MAX 2005 Translation Engine Locator Class");
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"CLSID\\" + kLocatorClsid + u"\\ProgID", u""), u"EngineLocator.Locator.1");
    // With no Module given, the registrar names the running program.
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"CLSID\\" + kLocatorClsid + u"\\LocalServer32", u""),
              text::FromUtf8(base::ProgramPath().string()));
    ASSERT_EQ(registrar.FileUnregister(kFixtures / "EngineLocator.rgs"), S_OK);
    EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, u"CLSID"));
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"CLSID\\" + kLocatorClsid));
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"EngineLocator.Locator.1"));
}

TEST_F(Registrar, AModulePathWithAnApostrophe)
{
    registry::Registrar registrar;
    LocatorValues(registrar);
    registrar.AddReplacement(u"module", registry::Registrar::QuotedPath(u"/home/o'brien/it's/EngineLocator"));
    ASSERT_EQ(registrar.FileRegister(kFixtures / "EngineLocator.rgs"), S_OK) << registrar.LastError().message;
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, u"CLSID\\" + kLocatorClsid + u"\\LocalServer32", u""),
              u"/home/o'brien/it's/EngineLocator");
}

TEST_F(Registrar, AFaultyScriptChangesNothingAndNamesItsLine)
{
    struct Case {
        const char* script;  // in the fixtures
        int line;            // where the fault is
        const char* message; // what the message names
    };
    const Case cases[] = {
        {"SyntaxError.rgs", 9, "unknown value type"},
        {"UnknownVariable.rgs", 8, "NoSuchVariable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        registry::Registrar registrar;
        EXPECT_EQ(registrar.FileRegister(kFixtures / c.script), DISP_E_EXCEPTION);
        EXPECT_EQ(registrar.LastError().line, c.line);
        EXPECT_NE(registrar.LastError().message.find(c.message), std::string::npos);
        EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, u"SOFTWARE\\BeforeTheError"));
    }
}

TEST_F(Registrar, KeptReplacedPlainAndDeletedKeys)
{
    registry::Registrar registrar;
    registrar.AddReplacement(u"RegCompany", u"Quillmark_Corp");
    registrar.AddReplacement(u"RegProduct", u"KMaxV4");
    registrar.AddReplacement(u"ProgID1", u"IeXlateBand.TranslationHToolButton");
    registry::RegKey obsolete;
    ASSERT_EQ(obsolete.Create(HKEY_CURRENT_USER, u"Software\\Plain\\Obsolete"), ERROR_SUCCESS);
    obsolete.Close();
    ASSERT_EQ(registrar.FileRegister(kFixtures / "ButtonGroups.rgs"), S_OK) << registrar.LastError().message;

    const std::u16string groups = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\IEAddinComponent";
    const std::u16string translation = groups + u"\\{5E2F7E61-3A7B-4C4E-9B0A-6F1E2D3C4B5A}";
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, translation, u""), u"選択文翻訳");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, translation + u"\\IeXlateBand.TranslationHToolButton", u""), u"翻訳（横）バー");
    registry::RegKey help;
    ASSERT_EQ(help.Open(HKEY_LOCAL_MACHINE, groups + u"\\{6F3A8F72-4B8C-4D5F-8C1B-7A2F3E4D5C6B}"), ERROR_SUCCESS);
    DWORD order = 0;
    ASSERT_EQ(help.QueryDword(u"Order", order), ERROR_SUCCESS);
    EXPECT_EQ(order, 70u);
    EXPECT_EQ(Text(HKEY_CURRENT_USER, u"Software\\Plain", u""), u"It's plain");
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, u"Software\\Plain\\Obsolete"));
    registry::RegKey plain;
    ASSERT_EQ(plain.Open(HKEY_CURRENT_USER, u"Software\\Plain"), ERROR_SUCCESS);
    std::vector<std::u16string> strings;
    ASSERT_EQ(plain.QueryMultiString(u"Kept", strings), ERROR_SUCCESS);
    EXPECT_EQ(strings, (std::vector<std::u16string>{u"one", u"two"}));
    std::vector<BYTE> bytes;
    ASSERT_EQ(plain.QueryBinary(u"Bytes", bytes), ERROR_SUCCESS);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x00, 0xFF, 0x10}));

    // Another add-in's button under the shared group.
    registry::RegKey button;
    ASSERT_EQ(button.Create(HKEY_LOCAL_MACHINE, translation + u"\\Other.Button"), ERROR_SUCCESS);
    ASSERT_EQ(registrar.FileUnregister(kFixtures / "ButtonGroups.rgs"), S_OK) << registrar.LastError().message;
    EXPECT_TRUE(Exists(HKEY_LOCAL_MACHINE, translation + u"\\Other.Button"));
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, translation + u"\\IeXlateBand.TranslationHToolButton"));
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, translation, u""), u"選択文翻訳");
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, groups + u"\\{6F3A8F72-4B8C-4D5F-8C1B-7A2F3E4D5C6B}"));
    // The plain key lost the values the script names, and stays for the one it keeps.
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, u"Software\\Plain"), std::vector<std::u16string>{u"Kept"});
    ASSERT_EQ(plain.Open(HKEY_CURRENT_USER, u"Software\\Plain", KEY_ALL_ACCESS), ERROR_SUCCESS);
    ASSERT_EQ(plain.DeleteValue(u"Kept"), ERROR_SUCCESS);
    plain.Close();
    ASSERT_EQ(registrar.FileUnregister(kFixtures / "ButtonGroups.rgs"), S_OK);
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, u"Software\\Plain"));
}

TEST_F(Registrar, APlainKeyWithOtherContentStays)
{
    const std::string script = "HKCU { NoRemove Software { Mine = s 'default' { val A = s 'a' } } }";
    registry::Registrar registrar;
    ASSERT_EQ(registrar.StringRegister(script), S_OK);
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Mine\\Somebody's"), ERROR_SUCCESS);
    ASSERT_EQ(registrar.StringUnregister(script), S_OK);
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, u"Software\\Mine\\Somebody's"));
    EXPECT_TRUE(ValueNames(HKEY_CURRENT_USER, u"Software\\Mine").empty());
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Mine\\Somebody's"), ERROR_SUCCESS);
    ASSERT_EQ(registrar.StringUnregister(script), S_OK);
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, u"Software\\Mine"));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, u"Software"));
}

TEST_F(Registrar, TheScriptsFormInDetail)
{
    struct Case {
        const char* script;
        int line; // 0: accepted
    };
    const Case cases[] = {
        {"HKCU { NoRemove Software { 'With Space' = s 'x' } }", 0},
        {"hkcu { noremove Software { forceremove K { VAL v = S 'x' } } }", 0},
        {"HKEY_CURRENT_USER { Software { K = d '-1' } }", 0},
        {"HKCU { Software { K = d 4294967296 } }", 1},
        {"HKCU { Software { K = b 'ABC' } }", 1},
        {"HKCU { Software { 'a\\b' = s 'x' } }", 1},
        {"HKCU {\n Software {\n K = s 'unclosed\n }\n}", 3},
        {"HKCU { Software { K = s 'x' }", 1},
        {"HKU { Software }", 1},
        {"HKCU {\n\n ForceRemove val v = s 'x' }", 3},
        {"HKCU { Software { K = s '100%%' } }", 0},
        {"HKCU { Software { K = s '100%' } }", 1},
        {"HKCU { Software { K = s '%MODULE%' } }", 0},
        {"HKCU { NoRemove Software { 'it''s' = s 'it''s' } }", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        registry::Registrar registrar;
        const HRESULT hr = registrar.StringRegister(c.script);
        if (c.line == 0) {
            EXPECT_EQ(hr, S_OK) << registrar.LastError().message;
        } else {
            EXPECT_EQ(hr, DISP_E_EXCEPTION);
            EXPECT_EQ(registrar.LastError().line, c.line) << registrar.LastError().message;
        }
    }
    EXPECT_EQ(Text(HKEY_CURRENT_USER, u"Software\\K", u""), text::FromUtf8(base::ProgramPath().string()));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, u"Software\\it's", u""), u"it's");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, u"Software\\With Space", u""), u"x");
}

} // namespace
