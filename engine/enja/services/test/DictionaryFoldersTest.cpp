#include "engine/enja/services/DictionaryFolders.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace enja
