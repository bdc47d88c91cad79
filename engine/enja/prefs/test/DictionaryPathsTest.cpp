/*
 * Checks how a dictionary name from the preferences becomes a file path. The fixture supplies the
 * temporary folders for each kind, and the tests compare the resulting paths without opening a
 * dictionary. An empty path is the answer for a name that denotes no file.
 */
#include "engine/enja/prefs/DictionaryPaths.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using DictionaryPaths = testing::TemporaryDictionaryFolders;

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
