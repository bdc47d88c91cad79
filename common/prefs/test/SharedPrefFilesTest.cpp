/*
 * Checks that constructing each shared preference file creates its key, and that the SGML catalog
 * is read as numbered pairs of values. Catalog tests write DocTypesN and FilePathN through
 * SGMLCatalogPrefFile, then call the free lookup functions, which find the entries through the
 * registry and are handed no file object. One test points the registry folder at an impossible
 * place to see how constructors and lookups report failure.
 */
#include "common/prefs/SharedPrefFiles.h"

#include "common/prefs/FrameworkExceptions.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace client {
namespace {

class SharedPrefFilesTest : public ::testing::Test {
protected:
    TestRegistry registry;
};

bool KeyExists(const char* path)
{
    HKEY key = nullptr;
    // Any failure to open counts as absent, not only a missing key.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

struct SharedFileCase {
    const char* keyPath;
    // A factory and not a ready object, because construction creates the key and must wait until
    // the loop reaches the case.
    std::function<std::unique_ptr<RegistryInterface>()> make;
};

TEST_F(SharedPrefFilesTest, EachSharedFileCreatesAndUsesItsKey)
{
    const SharedFileCase cases[] = {
        {"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences", [] { return std::make_unique<XQCommonPrefsFile>(); }},
        {"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts",
         [] { return std::make_unique<XQPrefsFile_FontPrefs>(); }},
        {"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Translation Engine",
         [] { return std::make_unique<XQPrefsFile_TranslationEnginePrefs>(); }},
        {"Software\\Quillmark_Corp\\KMaxV4\\SGMLCatalog", [] { return std::make_unique<SGMLCatalogPrefFile>(); }},
    };
    for (const SharedFileCase& c : cases) {
        SCOPED_TRACE(c.keyPath);
        auto file = c.make();
        file->WriteString("Probe", std::string_view("value"));
        EXPECT_TRUE(KeyExists(c.keyPath));
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, c.keyPath, 0, KEY_READ, &key), ERROR_SUCCESS);
        // Room for the 6 bytes of "value" and its terminator; the zero fill keeps the text
        // terminated if the query fails.
        char text[16] = {};
        DWORD size = sizeof text;
        EXPECT_EQ(RegQueryValueExA(key, "Probe", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
        EXPECT_STREQ(text, "value");
        RegCloseKey(key);
    }
}

TEST_F(SharedPrefFilesTest, AKeyThatCannotBeMadeThrowsRegistryEntryNotFound)
{
    // A registry folder below a plain file: no hive can be opened there.
    const std::filesystem::path blocker = registry.Folder() / "blocker";
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ::setenv("SUITE_REGISTRY_DIR", (blocker / "registry").c_str(), 1);
    EXPECT_THROW(XQCommonPrefsFile(), RegistryEntryNotFound);
    EXPECT_THROW(XQPrefsFile_FontPrefs(), RegistryEntryNotFound);
    std::u16string path;
    // The constructors above throw, but a lookup answers false for the same broken registry.
    EXPECT_FALSE(GetSGMLCatalogFilePath(u"-//A//DTD", path));
    ::setenv("SUITE_REGISTRY_DIR", registry.Folder().c_str(), 1);
}

TEST_F(SharedPrefFilesTest, TheCatalogIsSearchedUpToItsFirstGap)
{
    // Entry 1 is left out on purpose. Reading counts up from 0 and stops there, so entry 2 is
    // neither listed nor found, although both its values exist.
    SGMLCatalogPrefFile catalog;
    catalog.WriteString("DocTypes0", std::u16string_view(u"-//A//DTD"));
    catalog.WriteString("FilePath0", std::u16string_view(u"/data/a.dtd"));
    catalog.WriteString("DocTypes2", std::u16string_view(u"-//C//DTD"));
    catalog.WriteString("FilePath2", std::u16string_view(u"/data/c.dtd"));

    EXPECT_EQ(ReadSGMLCatalogDocTypes(), std::vector<std::u16string>{u"-//A//DTD"});
    std::u16string path = u"unchanged";
    ASSERT_TRUE(GetSGMLCatalogFilePath(u"-//A//DTD", path));
    EXPECT_EQ(path, u"/data/a.dtd");
    // Set again because the successful lookup changed it; both failed lookups below must leave it
    // alone.
    path = u"unchanged";
    EXPECT_FALSE(GetSGMLCatalogFilePath(u"-//C//DTD", path));
    EXPECT_FALSE(GetSGMLCatalogFilePath(u"-//a//dtd", path)) << "identifiers compare exactly";
    EXPECT_EQ(path, u"unchanged");
}

TEST_F(SharedPrefFilesTest, AnEmptyDocumentTypeIsKeptAndTheReadingGoesOn)
{
    SGMLCatalogPrefFile catalog;
    // A stored empty string is an entry, not a gap, so reading goes on to entry 1. Entry 2 is a
    // number, which does not read as a string, and so ends the list as a missing value would.
    catalog.WriteString("DocTypes0", std::u16string_view());
    catalog.WriteString("DocTypes1", std::u16string_view(u"-//Ü//DTD"));
    catalog.WriteInt("DocTypes2", 5);
    catalog.WriteString("FilePath1", std::u16string_view(u"/data/ü.dtd"));
    EXPECT_EQ(ReadSGMLCatalogDocTypes(), (std::vector<std::u16string>{u"", u"-//Ü//DTD"}));
    std::u16string path;
    ASSERT_TRUE(GetSGMLCatalogFilePath(u"-//Ü//DTD", path));
    EXPECT_EQ(path, u"/data/ü.dtd");
}

} // namespace
} // namespace client
