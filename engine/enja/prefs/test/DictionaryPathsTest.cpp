#include "engine/enja/prefs/DictionaryPaths.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

// The user-data folders and the technical-dictionary folder inside a temporary folder.
class DictionaryPaths : public ::testing::Test {
protected:
    DictionaryPaths()
    {
        framework::SetUserDataFolderLookup(
            [this](const std::filesystem::path& subfolder) { return temp.Path() / "user" / subfolder; });
        const std::u16string tech = (temp / "tech").u16string();
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, kTechDictKey, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, kTechDictFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(tech.c_str()),
                                 static_cast<DWORD>((tech.size() + 1) * sizeof(char16_t))),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    ~DictionaryPaths() override { framework::SetUserDataFolderLookup(nullptr); }

    std::filesystem::path User(const char* subfolder, const char* file) const
    {
        return temp / "user" / "EJTranslation" / subfolder / file;
    }

    TemporaryRegistry registry;
    TempFolder temp;
};

TEST_F(DictionaryPaths, NamesBecomeFilesInTheFolderOfTheirKind)
{
    const std::filesystem::path program = GetModuleFilePath();
    const std::vector<std::pair<std::u16string, std::filesystem::path>> cases{
        {u"", {}},
        {u"builtin://Quillmark E to J Dictionary.sdej", program / "Quillmark E to J Dictionary.sdej"},
        {u"builtin://Rules.preej", program / "Rules.preej"},
        {u"file:///D:\\Elsewhere\\Medical.WQUEJ", User("USER", "Medical.WQUEJ")},
        {u"/home/other/Medical.wquej", User("USER", "Medical.wquej")},
        {u"file:///Memory.wqmej", User("TMA", "Memory.wqmej")},
        {u"Ends.SEFEJ", User("SEF", "Ends.SEFEJ")},
        {u"file:///Before.preej", User("PRE", "Before.preej")},
        {u"After.pstej", User("POST", "After.pstej")},
        {u"file:///Law.td", temp / "tech" / "Law.td"},
        {u"Quillmark E to J Dictionary.sdej", {}},
        {u"file:///notes.txt", {}},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(DictionaryNameToPath(name), path) << std::filesystem::path(name);
}

TEST_F(DictionaryPaths, NamesThatCouldLeaveTheirFolderDenoteNoFile)
{
    const std::vector<std::u16string> names{
        u"builtin://../x.sdej",
        u"builtin://dir/x.sdej",
        u"builtin://dir\\x.sdej",
        u"builtin://",
        u"builtin://..",
        std::u16string(u"builtin://x\0.sdej", 17),
        u"file:///..",
        std::u16string(10000, u'a') + u".wquej",
    };
    for (const std::u16string& name : names)
        EXPECT_EQ(DictionaryNameToPath(name), std::filesystem::path()) << std::filesystem::path(name);
}

} // namespace
} // namespace enja
