#include "engine/enja/services/DictionaryFolders.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/base/test/ScopedVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using testing::SetTechDictFolder;

class TechDictFolder : public ::testing::Test {
protected:
    TemporaryRegistry registry;
    TempFolder temp;
};

TEST_F(TechDictFolder, WithoutAValueItIsTheProgramFolder)
{
    EXPECT_EQ(GetTechDictFolder(), GetModuleFilePath().parent_path());
}

TEST_F(TechDictFolder, TheUsersValueComesBeforeTheMachinesAndIsCreated)
{
    SetTechDictFolder(HKEY_LOCAL_MACHINE, (temp / "machine").u16string());
    EXPECT_EQ(GetTechDictFolder(), temp / "machine");
    SetTechDictFolder(HKEY_CURRENT_USER, (temp / "user" / "dicts" / "").u16string());
    EXPECT_EQ(GetTechDictFolder(), temp / "user" / "dicts");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "user" / "dicts"));
}

TEST_F(TechDictFolder, AnEmptyValueOrAFolderThatCannotBeMadeGivesNone)
{
    WriteWholeFile(temp / "file", "x");
    SetTechDictFolder(HKEY_CURRENT_USER, (temp / "file" / "dicts").u16string());
    EXPECT_EQ(GetTechDictFolder(), std::filesystem::path());
    SetTechDictFolder(HKEY_CURRENT_USER, u"");
    EXPECT_EQ(GetTechDictFolder(), std::filesystem::path());
}

TEST_F(TechDictFolder, LongValuesAreReadWhole)
{
    const std::u16string folder = (temp / std::string(200, 'a') / std::string(200, 'b')).u16string();
    SetTechDictFolder(HKEY_CURRENT_USER, folder);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kTechDictKey, kTechDictFolderValue), folder);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kTechDictKey, u"Missing"), std::nullopt);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, u"SOFTWARE\\Missing", kTechDictFolderValue), std::nullopt);
}

TEST_F(TechDictFolder, UserDataFoldersLieUnderTheChosenRootAndTheProductFolder)
{
    struct Case {
        const char* what;
        std::u16string chosen;  // the user's base folder; none when empty
        std::u16string product; // the machine's product folder; none when empty
        std::filesystem::path expected;
    };
    const std::vector<Case> cases{
        {"a root and a product folder with backslashes", temp.Path().u16string(), u"Quillmark\\KMaxV4",
         temp / "Quillmark" / "KMaxV4" / "EJTranslation" / "TMA"},
        {"a root with a trailing separator", (temp / "").u16string(), u"Product/Here",
         temp / "Product" / "Here" / "EJTranslation" / "TMA"},
        {"no product folder", temp.Path().u16string(), u"", {}},
        {"a root that cannot be made: the documents folder", (temp / "file" / "root").u16string(), u"Product",
         temp / "home" / "Documents" / "Product" / "EJTranslation" / "TMA"},
    };
    const ScopedVariable home("HOME", (temp / "home").c_str());
    const ScopedVariable config("XDG_CONFIG_HOME", (temp / "home" / ".config").c_str());
    WriteWholeFile(temp / "file", "x");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TemporaryRegistry own;
        testing::SetRegistryString(HKEY_CURRENT_USER, kProductInfoKey, kUserPathRootValue, test.chosen);
        if (!test.product.empty())
            testing::SetRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, kUserPathRootValue, test.product);
        EXPECT_EQ(UserDataFolder(std::filesystem::path("EJTranslation") / "TMA"), test.expected);
        if (!test.expected.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(test.expected));
        }
    }
}

} // namespace
} // namespace enja
