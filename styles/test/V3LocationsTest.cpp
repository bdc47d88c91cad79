/*
 * Checks where version 3 kept its files, with a test registry and a temporary home standing in for
 * the user's own. The fixture stores a user root, a machine root and one technical dictionary
 * folder per language pair. ForPair picks the rules of a pair, and the object it returns joins
 * root, sub-folder, base name and extension into a path. The roots are read from the registry at
 * each call, so tests may change them after the object has been made.
 */
#include "styles/V3Locations.h"

#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace styles {
namespace {

constexpr const char16_t* kProductInfo = u"SOFTWARE\\Quillmark\\VIRiz\\ProductInfo";

// Creates the key if it is missing. Fatal assertions need a function returning void and cannot
// stand in a constructor, so the fixture writes its values through this helper. A failure leaves
// the helper only, not the calling test.
void SetString(HKEY root, const char16_t* key, const char16_t* name, const std::u16string& value)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr), ERROR_SUCCESS);
    // The size is in bytes and counts the closing zero, as REG_SZ expects: "Quillmark" has 9
    // characters and is stored as 20 bytes.
    ASSERT_EQ(RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(opened);
}

class V3Places : public ::testing::Test {
protected:
    V3Places()
    {
        // The same value name means two things: under the current user it is a folder, under the
        // local machine a sub-folder name put below it. Together they give /v3/user/Quillmark.
        SetString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot", u"/v3/user/");
        SetString(HKEY_LOCAL_MACHINE, kProductInfo, u"UserPathRoot", u"Quillmark");
        // One folder is stored without a closing slash and one with it; the expected paths have
        // exactly one slash either way.
        SetString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmark\\VIRiz\\TechDict\\EtoJ", u"InstallFolder", u"/v3/tech-ej");
        SetString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmark\\VIRiz\\TechDict\\JtoE", u"InstallFolder", u"/v3/tech-je/");
    }

    TestRegistry registry;
    // Must stand before the two variables, because members are built in this order and both take
    // their value from its path.
    TempFolder home;
    ScopedVariable homeVariable{"HOME", home.Path().c_str()};
    ScopedVariable configVariable{"XDG_CONFIG_HOME", (home.Path() / "config").c_str()};
};

TEST_F(V3Places, EachKindHasItsExtensionAndSubFolderPerPair)
{
    struct Case {
        const char* pair;
        DWORD kind;
        const char* path;
    };
    // Kind 1 shares the folder and extension of kind 64 for English to Japanese and has no place
    // in the other direction. For Japanese to English, learning data has the same path as the user
    // dictionary. An empty path marks a kind without a place, such as 256.
    const Case cases[] = {
        {"English to Japanese", 1, "/v3/tech-ej/Main.TD"},
        {"English to Japanese", 2, "/v3/user/Quillmark/EJTranslation/USER/Legal.WQUEJ"},
        {"English to Japanese", 4, "/v3/user/Quillmark/EJTranslation/TMA/Legal.WQMEJ"},
        {"English to Japanese", 8, "/v3/user/Quillmark/EJTranslation/SEF/Legal.SEFEJ"},
        {"English to Japanese", 16, "/v3/user/Quillmark/EJTranslation/PRE/Legal.PREEJ"},
        {"English to Japanese", 32, "/v3/user/Quillmark/EJTranslation/POST/Legal.PSTEJ"},
        {"English to Japanese", 64, "/v3/tech-ej/Legal.TD"},
        {"English to Japanese", 128, "/v3/user/Quillmark/EJTranslation/LEARNING/Legal"},
        {"English to Japanese", 256, ""},
        {"Japanese to English", 1, ""},
        {"Japanese to English", 2, "/v3/user/Quillmark/JETranslation/USER/Legal.jud"},
        {"Japanese to English", 4, "/v3/user/Quillmark/JETranslation/USER/tm2_usr/Legal.tmd"},
        {"Japanese to English", 8, "/v3/user/Quillmark/JETranslation/SEF/Legal.SEFJE"},
        {"Japanese to English", 16, "/v3/user/Quillmark/JETranslation/PRE/Legal.PREJE"},
        {"Japanese to English", 32, "/v3/user/Quillmark/JETranslation/POST/Legal.PSTJE"},
        {"Japanese to English", 64, "/v3/tech-je/Legal.jtd"},
        {"Japanese to English", 128, "/v3/user/Quillmark/JETranslation/USER/Legal.jud"},
    };
    for (const Case& c : cases) {
        const auto places = V3DictionaryInformationHelper::ForPair(c.pair);
        ASSERT_TRUE(places);
        // Old names can carry a folder with either separator and a foreign extension. Both are
        // dropped: C:\old/Legal.WQUEJ becomes Legal, and for kind 16 then Legal.PREEJ.
        const std::u16string name = c.kind == 1 ? u"dir\\Main.old" : u"C:\\old/Legal.WQUEJ";
        EXPECT_EQ(places->GetDictionaryFilePath(c.kind, name).string(), c.path) << c.pair << " " << c.kind;
    }
    // An unknown pair gives an empty result, which must be tested before use.
    EXPECT_FALSE(V3DictionaryInformationHelper::ForPair("Spanish to Japanese"));
}

TEST_F(V3Places, AnEmptyUserRootGivesTheDocumentsFolderWithTheMachinesRoot)
{
    SetString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot", u"");
    const auto places = V3DictionaryInformationHelper::ForPair("English to Japanese");
    // The documents folder takes the place of the user root only; the machine's Quillmark still
    // follows it.
    EXPECT_EQ(places->UserDataFolder(u"EJTranslation/USER"), home.Path() / "Documents/Quillmark/EJTranslation/USER");
    SetString(HKEY_LOCAL_MACHINE, kProductInfo, u"UserPathRoot", u"");
    // The object was made before the machine root was emptied, yet it sees the change. With both
    // roots empty and no sub-folder, the documents folder alone remains.
    EXPECT_EQ(places->UserDataFolder(u""), home.Path() / "Documents");
}

TEST_F(V3Places, WithoutADocumentsFolderTheInstallationFolderStandsInForAnEmptyUserRoot)
{
    SetString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot", u"");
    SetString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo", u"InstallFolder", u"/opt/kmax/");
    const auto places = V3DictionaryInformationHelper::ForPair("Japanese to English");
    // The empty second argument means that there is no documents folder. The order is the user
    // root, the documents folder, then the installation folder, with the machine root appended in
    // each case.
    EXPECT_EQ(places->UserDataFolder(u"JETranslation/USER", {}), "/opt/kmax/Quillmark/JETranslation/USER");
    EXPECT_EQ(places->UserDataFolder(u"JETranslation/USER", "/home/u/Docs"), "/home/u/Docs/Quillmark/JETranslation/USER")
        << "a documents folder comes first";
    SetString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot", u"/v3/user");
    EXPECT_EQ(places->UserDataFolder(u"JETranslation/USER", {}), "/v3/user/Quillmark/JETranslation/USER")
        << "the user's root comes before both";
    // With no installation folder either, the machine's root alone is left.
    SetString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot", u"");
    SetString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo", u"InstallFolder", u"");
    // The result is then a relative path, not an empty one, so testing for empty does not reveal
    // that no base folder was found.
    EXPECT_EQ(places->UserDataFolder(u"JETranslation/USER", {}), "Quillmark/JETranslation/USER");
}

TEST_F(V3Places, AValueEndsAtItsFirstZero)
{
    // The length 8 keeps the zero and what follows it. All of it is stored, so the cut at /v3/a
    // happens when the value is read.
    const std::u16string stored(u"/v3/a\0/b", 8);
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kProductInfo, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(opened, u"UserPathRoot", 0, REG_SZ, reinterpret_cast<const BYTE*>(stored.c_str()),
                   static_cast<DWORD>((stored.size() + 1) * sizeof(char16_t)));
    RegCloseKey(opened);
    EXPECT_EQ(V3DictionaryInformationHelper::ReadRegistryString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot"),
              u"/v3/a");
}

TEST_F(V3Places, AValueIsReadWholeAndOneOfAnotherTypeGivesNothing)
{
    // 404 characters, more than the classic 260-character path limit, so reading into a buffer of
    // that size would lose the end.
    const std::u16string longPath = u"/v3/" + std::u16string(400, u'x');
    SetString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot", longPath);
    EXPECT_EQ(V3DictionaryInformationHelper::ReadRegistryString(HKEY_CURRENT_USER, kProductInfo, u"UserPathRoot"),
              longPath);
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kProductInfo, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    const DWORD number = 7;
    RegSetValueExW(opened, u"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(opened);
    // A number is not turned into text. The caller gets the same empty string as for a missing
    // value and cannot tell the two apart.
    EXPECT_EQ(V3DictionaryInformationHelper::ReadRegistryString(HKEY_CURRENT_USER, kProductInfo, u"Number"), u"");
    EXPECT_EQ(V3DictionaryInformationHelper::ReadRegistryString(HKEY_CURRENT_USER, kProductInfo, u"Missing"), u"");
}

TEST_F(V3Places, TheCommandIsOfferedOnlyWithTheVersion3StylesKey)
{
    EXPECT_FALSE(HasVersion3StyleKey());
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kVersion3StylesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(opened);
    // The key is created without values or styles in it, so its mere presence is what counts.
    EXPECT_TRUE(HasVersion3StyleKey());
    EXPECT_EQ(Version3EngineName("Japanese to English"), "Quillmark DUV J to E Translation Engine 6.0");
    EXPECT_EQ(Version3EngineName("x"), "");
}

} // namespace
} // namespace styles
