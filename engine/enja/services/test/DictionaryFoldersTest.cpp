#include "engine/enja/services/DictionaryFolders.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

void SetTechDictFolder(HKEY root, const std::u16string& folder)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(root, kTechDictKey, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, kTechDictFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                             static_cast<DWORD>((folder.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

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

} // namespace
} // namespace enja
