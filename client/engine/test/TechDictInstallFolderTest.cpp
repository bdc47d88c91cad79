/*
 * Checks how a language pair and a registry hive lead to an install folder, and how the search for
 * style templates goes from the user's hive to the machine's. The helpers write the InstallFolder
 * value under a pair's key, either as text or as a number, and the tests then compare what is read
 * back. The point they keep returning to is the difference between a value that is missing or
 * unreadable and one that is present but empty.
 */
#include "client/engine/TechDictInstallFolder.h"

#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace client {
namespace {

constexpr const char16_t* kEtoJ = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\EtoJ";
constexpr const char16_t* kJtoE = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\JtoE";

// The byte count includes the terminating null: "/opt/tech/EtoJ" has 14 characters and is stored
// as 15 * 2 = 30 bytes, an empty text as 2. The function returns void because ASSERT_EQ requires
// it.
void SetValue(HKEY root, const char16_t* key, DWORD type, const std::u16string& text)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(opened, u"InstallFolder", 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(opened);
}

// Only the type matters to the tests; the number itself is not looked at.
void SetNumber(HKEY root, const char16_t* key)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr), ERROR_SUCCESS);
    const std::uint32_t number = 7;
    ASSERT_EQ(RegSetValueExW(opened, u"InstallFolder", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                             sizeof number),
              ERROR_SUCCESS);
    RegCloseKey(opened);
}

TEST(TechDictInstallFolder, EachPairReadsItsOwnKeyUnderTheGivenHive)
{
    TestRegistry registry;
    SetValue(HKEY_CURRENT_USER, kEtoJ, REG_SZ, u"/home/u/技術辞書/EtoJ");
    SetValue(HKEY_LOCAL_MACHINE, kEtoJ, REG_SZ, u"/opt/tech/EtoJ");
    SetValue(HKEY_LOCAL_MACHINE, kJtoE, REG_SZ, u"");

    EXPECT_EQ(GetTechDictInstallFolder(HKEY_CURRENT_USER, "English to Japanese"),
              std::filesystem::path(u"/home/u/技術辞書/EtoJ"));
    EXPECT_EQ(GetTechDictInstallFolder(HKEY_LOCAL_MACHINE, "English to Japanese"), std::filesystem::path("/opt/tech/EtoJ"));
    // A value that is present but empty gives an empty path, while the user's hive, where this
    // pair has no value, gives nullopt. The pair names are matched with their case.
    EXPECT_EQ(GetTechDictInstallFolder(HKEY_LOCAL_MACHINE, "Japanese to English"), std::filesystem::path());
    EXPECT_EQ(GetTechDictInstallFolder(HKEY_CURRENT_USER, "Japanese to English"), std::nullopt);
    EXPECT_EQ(GetTechDictInstallFolder(HKEY_CURRENT_USER, "english to japanese"), std::nullopt);
    EXPECT_EQ(GetTechDictInstallFolder(HKEY_CURRENT_USER, "English to Korean"), std::nullopt);
}

TEST(TechDictInstallFolder, AValueOfAnotherTypeIsNotRead)
{
    TestRegistry registry;
    SetNumber(HKEY_CURRENT_USER, kEtoJ);
    SetValue(HKEY_LOCAL_MACHINE, kEtoJ, REG_SZ, u"/opt/tech/EtoJ");
    EXPECT_EQ(GetTechDictInstallFolder(HKEY_CURRENT_USER, "English to Japanese"), std::nullopt);
    // The user's unreadable value leaves the machine's to the templates.
    const std::optional<StyleTemplateFolder> found = FindStyleTemplateFolder("English to Japanese");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, std::filesystem::path("/opt/tech/EtoJ"));
    EXPECT_EQ(found->pattern, "*.wqpej");
}

TEST(TechDictInstallFolder, AnEmptyUserFolderOffersNoTemplatesWithoutAskingTheMachine)
{
    TestRegistry registry;
    // An empty user value counts as found, so the search stops there although the machine has a
    // folder. Only a missing or unreadable user value lets the machine's be used.
    SetValue(HKEY_CURRENT_USER, kJtoE, REG_SZ, u"");
    SetValue(HKEY_LOCAL_MACHINE, kJtoE, REG_SZ, u"/opt/tech/JtoE");
    EXPECT_EQ(FindStyleTemplateFolder("Japanese to English"), std::nullopt);
    SetValue(HKEY_CURRENT_USER, kJtoE, REG_SZ, u"/home/u/JtoE");
    const std::optional<StyleTemplateFolder> found = FindStyleTemplateFolder("Japanese to English");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, std::filesystem::path("/home/u/JtoE"));
    EXPECT_EQ(found->pattern, "*.wqpje");
}

} // namespace
} // namespace client
