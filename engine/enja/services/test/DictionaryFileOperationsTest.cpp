#include "engine/enja/services/DictionaryFileOperations.h"

#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace enja {
namespace {

using DictionaryFileOperations = testing::TemporaryDictionaryFolders;

const DictionaryType& SentenceEnd()
{
    return *FindDictionaryType(kTypeSentenceEnd);
}

TEST_F(DictionaryFileOperations, EmptyFilesAreCreatedOnceForEachEditableKind)
{
    const std::vector<std::pair<LONG, std::filesystem::path>> kinds{
        {kTypeTranslationMemory, User("TMA", "New.WQMEJ")},
        {kTypeSentenceEnd, User("SEF", "New.SEFEJ")},
        {kTypePreEdit, User("PRE", "New.PREEJ")},
        {kTypePostEdit, User("POST", "New.PSTEJ")},
    };
    for (const auto& [typeDict, path] : kinds) {
        EXPECT_EQ(CreateEmptyDictionaryFile(*FindDictionaryType(typeDict), u"New"), 0u) << path;
        EXPECT_EQ(ReadWholeFile(path), "") << path;
        WriteWholeFile(path, "kept");
        EXPECT_EQ(CreateEmptyDictionaryFile(*FindDictionaryType(typeDict), u"New"), ERROR_FILE_EXISTS) << path;
        EXPECT_EQ(ReadWholeFile(path), "kept") << path;
    }
}

TEST_F(DictionaryFileOperations, AUserDictionaryIsCreatedOnceAndOpensAgain)
{
    const std::filesystem::path path = User("USER", "Medical.WQUEJ");
    EXPECT_EQ(CreateUserDictionary(u"C:\\elsewhere\\Medical.txt"), 0u);
    const std::string created = ReadWholeFile(path);
    EXPECT_FALSE(created.empty());
    EXPECT_NO_THROW(OpenSharedUDFile(path, 1));
    EXPECT_EQ(CreateUserDictionary(u"Medical"), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadWholeFile(path), created);
    const std::filesystem::directory_iterator files(path.parent_path());
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "nothing is left behind";
}

TEST_F(DictionaryFileOperations, FilesAreDeletedAndRenamedWithoutReplacing)
{
    std::filesystem::create_directories(User("SEF", ""));
    WriteWholeFile(User("SEF", "Old.SEFEJ"), "old");
    WriteWholeFile(User("SEF", "Other.SEFEJ"), "other");
    EXPECT_EQ(RenameDictionaryFile(SentenceEnd(), u"Other", u"Old"), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadWholeFile(User("SEF", "Other.SEFEJ")), "other");
    EXPECT_EQ(RenameDictionaryFile(SentenceEnd(), u"New", u"Old"), 0u);
    EXPECT_EQ(ReadWholeFile(User("SEF", "New.SEFEJ")), "old");
    EXPECT_FALSE(std::filesystem::exists(User("SEF", "Old.SEFEJ")));
    EXPECT_EQ(RenameDictionaryFile(SentenceEnd(), u"Newer", u"Old"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DeleteDictionaryFile(SentenceEnd(), u"New"), 0u);
    EXPECT_FALSE(std::filesystem::exists(User("SEF", "New.SEFEJ")));
    EXPECT_EQ(DeleteDictionaryFile(SentenceEnd(), u"New"), ERROR_FILE_NOT_FOUND);
}

TEST_F(DictionaryFileOperations, LearningSetsAreMadeRenamedAndEmptiedAway)
{
    EXPECT_EQ(CreateLearningSet(u"Mine"), 0u);
    EXPECT_EQ(CreateLearningSet(u"Mine"), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(User("LEARNING", "Mine")));
    WriteWholeFile(User("LEARNING", "Mine") / "weights", "w");
    EXPECT_EQ(CreateLearningSet(u"Other"), 0u);
    EXPECT_EQ(RenameLearningSet(u"Other", u"Mine"), ERROR_FILE_EXISTS);
    EXPECT_EQ(RenameLearningSet(u"Ours", u"Mine"), 0u);
    EXPECT_EQ(ReadWholeFile(User("LEARNING", "Ours") / "weights"), "w");
    EXPECT_EQ(DeleteLearningSet(u"Ours"), 0u);
    EXPECT_FALSE(std::filesystem::exists(User("LEARNING", "Ours")));
    EXPECT_EQ(DeleteLearningSet(u"Ours"), ERROR_FILE_NOT_FOUND);
}

TEST_F(DictionaryFileOperations, ALearningSetWithASubFolderStaysAndReportsIt)
{
    std::filesystem::create_directories(User("LEARNING", "Mine") / "sub");
    WriteWholeFile(User("LEARNING", "Mine") / "weights", "w");
    EXPECT_EQ(DeleteLearningSet(u"Mine"), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(std::filesystem::exists(User("LEARNING", "Mine") / "weights"));
    EXPECT_TRUE(std::filesystem::is_directory(User("LEARNING", "Mine") / "sub"));
}

TEST_F(DictionaryFileOperations, LearningSetNamesMustBePlainFolderNames)
{
    CreateLearningSet(u"Kept");
    WriteWholeFile(User("LEARNING", "weights"), "learning folder");
    WriteWholeFile(temp / "user" / "EJTranslation" / "keep", "user data");
    const std::vector<std::u16string> names{u"", u".", u"..", u"a/b", u"a\\b", u"../..", std::u16string(u"a\0b", 3)};
    for (const std::u16string& name : names) {
        EXPECT_EQ(CreateLearningSet(name), ERROR_INVALID_NAME);
        EXPECT_EQ(DeleteLearningSet(name), ERROR_INVALID_NAME);
        EXPECT_EQ(RenameLearningSet(name, u"Kept"), ERROR_INVALID_NAME);
        EXPECT_EQ(RenameLearningSet(u"New", name), ERROR_INVALID_NAME);
    }
    EXPECT_EQ(ReadWholeFile(User("LEARNING", "weights")), "learning folder");
    EXPECT_EQ(ReadWholeFile(temp / "user" / "EJTranslation" / "keep"), "user data");
    EXPECT_TRUE(std::filesystem::is_directory(User("LEARNING", "Kept")));
    EXPECT_FALSE(std::filesystem::exists(temp / "user" / "EJTranslation" / "a"));
}

} // namespace
} // namespace enja
