#include "styles/StyleImporter.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"
#include "styles/StyleExporter.h"
#include "styles/UserDataKinds.h"
#include "styles/test/StyleTestFolders.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestDictionaryInformation;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;

using testing::kEJ;
using testing::kJE;

// Answers the import's dialogs from scripts and records what they were asked.
class ScriptedOwner : public StyleImporter::Owner, public testing::ScriptedFolderChooser {
public:
    std::filesystem::path BrowseForFolder(const std::u16string& title) override { return NextFolder(title); }
    void ShowInformation(const std::u16string& text) override { told.push_back(text); }
    std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter&, DWORD kind,
                                                     const std::u16string& displayName) override
    {
        asked.push_back(std::to_string(kind) + ":" + std::string(displayName.begin(), displayName.end()));
        if (choices.empty())
            return std::nullopt;
        OverwriteChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override
    {
        for (const FileCopy& copy : copies)
            copied.push_back(copy.source.filename().string() + ">" + copy.target.filename().string());
        return failCopies ? CopyOutcome{false, {}, copies.front().target, "No space left on device"}
                          : styles::CopyFiles(copies, {});
    }

    std::deque<OverwriteChoice> choices;
    bool failCopies = false;
    std::vector<std::u16string> told;
    std::vector<std::string> asked;
    std::vector<std::string> copied;
};

class Import : public ::testing::Test {
protected:
    Import()
    {
        testing::MakeKindFolders(install.Path(), {2, 4, 16, 128}, *information);
        engine->dictionaryInformation = information;
    }

    com::ComPtr<IDispatch> Style(std::map<std::u16string, std::u16string> values)
    {
        preferences->values = std::move(values);
        return client::testing::AsDispatch(preferences);
    }

    bool Copy(const std::string& pair, IDispatch* style)
    {
        StyleImporter importer(owner, engine.Get(), pair, 0);
        return importer.CopyStyleFiles(style, exported.Path(), ListFolderFiles(exported.Path()));
    }

    TempFolder install;
    TempFolder exported;
    ScriptedOwner owner;
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
};

TEST_F(Import, AFolderWithoutThePairsStyleFileIsRefusedAndTheChooserOpensAgain)
{
    TempFolder other;
    WriteWholeFile(other / "Quillmark K MAX Translation Style.WQPJE", "je");
    WriteWholeFile(exported / "quillmark k max translation style.wqpej", "ej");
    WriteWholeFile(exported / "mine.User", "m");
    WriteWholeFile(exported / ".hidden", "h");
    std::filesystem::create_directories(exported / "Folder");
    owner.folders = {other.Path(), exported.Path()};
    StyleImporter importer(owner, engine.Get(), kEJ, 0);
    std::filesystem::path styleFile;
    std::filesystem::path folder;
    FolderFiles files;
    ASSERT_TRUE(importer.SelectImportFolder(styleFile, folder, files));
    EXPECT_EQ(owner.told, std::vector<std::u16string>{u"Can not found files"});
    EXPECT_EQ(owner.titles.size(), 2u);
    EXPECT_EQ(folder, exported.Path());
    EXPECT_EQ(styleFile, exported / "quillmark k max translation style.wqpej");
    EXPECT_EQ(files, (FolderFiles{{u"MINE.USER", exported / "mine.User"},
                                  {u"QUILLMARK K MAX TRANSLATION STYLE.WQPEJ", styleFile}}));
    EXPECT_EQ(StyleExporter::LastStyleFolder(), exported.Path());

    owner = ScriptedOwner();
    StyleImporter japanese(owner, engine.Get(), kEJ, 1);
    EXPECT_FALSE(japanese.SelectImportFolder(styleFile, folder, files));
    EXPECT_EQ(owner.titles, std::vector<std::u16string>{u"インポートする翻訳スタイルの保存されているフォルダを指定してください。"});
}

TEST_F(Import, AStyleFileThatIsAFolderOrALinkToOneIsNotFoundAndALinkToAFileIs)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool found;
    };
    const std::string styleFile = "Quillmark K MAX Translation Style.WQPEJ";
    const Case cases[] = {
        {"a folder", [&](const std::filesystem::path& at) { std::filesystem::create_directories(at / styleFile); }, false},
        {"a link to a folder",
         [&](const std::filesystem::path& at) {
             std::filesystem::create_directories(at / "real");
             std::filesystem::create_directory_symlink(at / "real", at / styleFile);
         },
         false},
        {"a link to a file",
         [&](const std::filesystem::path& at) {
             WriteWholeFile(at / "real.bin", "x");
             std::filesystem::create_symlink(at / "real.bin", at / styleFile);
         },
         true},
    };
    for (const Case& c : cases) {
        TempFolder chosen;
        c.make(chosen.Path());
        owner = ScriptedOwner();
        owner.folders = {chosen.Path()};
        StyleImporter importer(owner, engine.Get(), kEJ, 0);
        std::filesystem::path file;
        std::filesystem::path folder;
        FolderFiles files;
        EXPECT_EQ(importer.SelectImportFolder(file, folder, files), c.found) << c.name;
        EXPECT_EQ(owner.told.size(), c.found ? 0u : 1u) << c.name;
    }
}

TEST_F(Import, WithoutClashesEveryFileIsCopiedUnderItsOwnNameWithoutAQuestion)
{
    WriteWholeFile(exported / "MINE.USER", "mine");
    WriteWholeFile(exported / "Memo.tma", "memo");
    WriteWholeFile(exported / "Pre.pre", "pre");
    const com::ComPtr<IDispatch> style = Style({{u"Dictionary_0", u"Mine.user"},
                                                {u"Dictionary_1", u"Memo.tma"},
                                                {u"Dictionary_2", u"Absent.user"},
                                                {u"PreEditFile_0", u"Pre.pre"}});
    ASSERT_TRUE(Copy(kEJ, style.Get()));
    EXPECT_TRUE(owner.asked.empty());
    EXPECT_TRUE(owner.told.empty());
    EXPECT_EQ(owner.copied, (std::vector<std::string>{"MINE.USER>Mine.user", "Memo.tma>Memo.tma", "Pre.pre>Pre.pre"}));
    EXPECT_EQ(ReadWholeFile(install / "k2/Mine.user"), "mine");
    EXPECT_EQ(ReadWholeFile(install / "k4/Memo.tma"), "memo");
    EXPECT_EQ(ReadWholeFile(install / "k16/Pre.pre"), "pre");
    EXPECT_EQ(preferences->values.at(u"Dictionary_0"), u"Mine.user");
}

TEST_F(Import, AClashAnsweredByOverwriteReplacesTheFileAndByANewNameRenamesTheReference)
{
    WriteWholeFile(exported / "Mine.user", "imported");
    WriteWholeFile(exported / "Pre.pre", "imported pre");
    WriteWholeFile(install / "k2/Mine.user", "here");
    WriteWholeFile(install / "k16/Pre.pre", "here pre");
    const com::ComPtr<IDispatch> style = Style({{u"Dictionary_0", u"Mine.user"}, {u"PreEditFile_0", u"Pre.pre"}});
    owner.choices = {{true, {}}, {false, u"Pre2"}};
    ASSERT_TRUE(Copy(kEJ, style.Get()));
    EXPECT_EQ(owner.asked.size(), 2u);
    EXPECT_EQ(ReadWholeFile(install / "k2/Mine.user"), "imported");
    EXPECT_EQ(ReadWholeFile(install / "k16/Pre.pre"), "here pre");
    EXPECT_EQ(ReadWholeFile(install / "k16/Pre2.pre"), "imported pre");
    EXPECT_EQ(preferences->values.at(u"Dictionary_0"), u"Mine.user");
    EXPECT_EQ(preferences->values.at(u"PreEditFile_0"), u"Pre2.pre");
}

TEST_F(Import, OneQuestionCoversADictionaryWithItsCompanions)
{
    for (const char* name : {"Mine.user", "Mine.pri", "Mine.tem"})
        WriteWholeFile(exported / name, std::string("imported ") + name);
    WriteWholeFile(install / "k2/Mine.user", "here");
    WriteWholeFile(install / "k2/Mine.pri", "here");
    const com::ComPtr<IDispatch> style = Style({{u"Dictionary_0", u"Mine.user"}});
    owner.choices = {{false, u"MINE2"}};
    ASSERT_TRUE(Copy(kJE, style.Get()));
    EXPECT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(owner.copied, (std::vector<std::string>{"Mine.user>MINE2.user", "Mine.pri>MINE2.pri", "Mine.tem>Mine.tem"}))
        << "a companion without a file here keeps its name";
    EXPECT_EQ(ReadWholeFile(install / "k2/Mine.user"), "here");
    EXPECT_EQ(ReadWholeFile(install / "k2/MINE2.pri"), "imported Mine.pri");
    EXPECT_EQ(preferences->values.at(u"Dictionary_0"), u"MINE2.user");
}

TEST_F(Import, ANewLearningNameMakesTheFolderAndOneQuestionCoversBothWeightFiles)
{
    WriteWholeFile(exported / "Quillmark E to J Dictionary- Weights.xml", "d");
    WriteWholeFile(exported / "Quillmark E to J Proper Noun- Weights.xml", "p");
    std::filesystem::create_directories(install / "k128/Learn");
    WriteWholeFile(install / "k128/Learn/Quillmark E to J Dictionary- Weights.xml", "here");
    WriteWholeFile(install / "k128/Learn/Quillmark E to J Proper Noun- Weights.xml", "here");
    const com::ComPtr<IDispatch> style =
        Style({{u"Dictionary_0", u"Main.sys"}, {u"UseLearning", u"1"}, {u"LearningDirectory", u"Learn"}});
    owner.choices = {{false, u"Learn2"}};
    ASSERT_TRUE(Copy(kEJ, style.Get()));
    EXPECT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(ReadWholeFile(install / "k128/Learn2/Quillmark E to J Dictionary- Weights.xml"), "d");
    EXPECT_EQ(ReadWholeFile(install / "k128/Learn2/Quillmark E to J Proper Noun- Weights.xml"), "p");
    EXPECT_EQ(ReadWholeFile(install / "k128/Learn/Quillmark E to J Dictionary- Weights.xml"), "here");
    EXPECT_EQ(preferences->values.at(u"LearningDirectory"), u"Learn2");
}

TEST_F(Import, CancelOrAFailedCopyEndsTheImportAtOnce)
{
    WriteWholeFile(exported / "Mine.user", "imported");
    WriteWholeFile(exported / "Pre.pre", "pre");
    WriteWholeFile(install / "k2/Mine.user", "here");
    const com::ComPtr<IDispatch> style = Style({{u"Dictionary_0", u"Mine.user"}, {u"PreEditFile_0", u"Pre.pre"}});
    EXPECT_FALSE(Copy(kEJ, style.Get()));
    EXPECT_TRUE(owner.copied.empty());
    EXPECT_FALSE(std::filesystem::exists(install / "k16/Pre.pre"));

    owner = ScriptedOwner();
    owner.failCopies = true;
    std::filesystem::remove(install / "k2/Mine.user");
    EXPECT_FALSE(Copy(kEJ, style.Get()));
    EXPECT_EQ(owner.copied, std::vector<std::string>{"Mine.user>Mine.user"});
}

TEST_F(Import, EntriesLeadingOutsideTheEnginesFoldersAreSkippedAndReportedOnce)
{
    WriteWholeFile(exported / "x.user", "outside");
    WriteWholeFile(exported / "Mine.user", "mine");
    const std::u16string absolute = (install / "elsewhere/x.user").u16string();
    const com::ComPtr<IDispatch> style =
        Style({{u"Dictionary_0", u"../x.user"}, {u"Dictionary_1", absolute}, {u"Dictionary_2", u"Mine.user"}});
    ASSERT_TRUE(Copy(kEJ, style.Get()));
    EXPECT_EQ(owner.copied, std::vector<std::string>{"Mine.user>Mine.user"});
    EXPECT_FALSE(std::filesystem::exists(install / "x.user"));
    EXPECT_FALSE(std::filesystem::exists(install / "elsewhere"));
    ASSERT_EQ(owner.told.size(), 1u);
    EXPECT_NE(owner.told[0].find(u"\n../x.user"), std::u16string::npos);
    EXPECT_NE(owner.told[0].find(u"\n" + absolute), std::u16string::npos);
}

TEST_F(Import, TheNewNameCheckRefusesNamesThatAreNotPlainTheEnginesRefusalsAndNamesInUse)
{
    information->refusedNames = {{u"Bad", 7}};
    information->messages = {{7, u"エンジンの理由"}};
    WriteWholeFile(install / "k2/Used.user", "here");
    struct Case {
        std::u16string name;
        bool accepted;
        std::u16string message;
    };
    const Case cases[] = {
        {u"", false, u"Dictionary name is invalid."},     {u"..", false, u"Dictionary name is invalid."},
        {u"a/b", false, u"Dictionary name is invalid."},  {u"a\\b", false, u"Dictionary name is invalid."},
        {u"Bad", false, u"エンジンの理由"},               {u"Used", false, u"File already exists"},
        {u"Fresh", true, u"unchanged"},
    };
    StyleImporter importer(owner, engine.Get(), kEJ, 0);
    for (const Case& c : cases) {
        std::u16string message = u"unchanged";
        EXPECT_EQ(importer.ValidateNewName(kUserDictionaries, c.name, message), c.accepted)
            << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(message, c.message) << std::string(c.name.begin(), c.name.end());
    }
    std::u16string message;
    StyleImporter japanese(owner, engine.Get(), kEJ, 1);
    EXPECT_FALSE(japanese.ValidateNewName(kUserDictionaries, u"Used", message));
    EXPECT_EQ(message, u"同じ名前のファイルは既に存在します。");
}

TEST_F(Import, OnlyJapaneseToEnglishDictionariesMemoriesAndLearningFilesAreUpperCased)
{
    struct Case {
        const char* pair;
        DWORD kind;
        std::u16string name;
        bool changed;
        std::u16string result;
    };
    const Case cases[] = {
        {kJE, kUserDictionaries, u"legal", true, u"LEGAL"},     {kJE, kTranslationMemories, u"ｍｅｍｏ", true, u"ＭＥＭＯ"},
        {kJE, kLearningFiles, u"learnt", true, u"LEARNT"},      {kJE, kUserDictionaries, u"LEGAL", false, u"LEGAL"},
        {kJE, kPreEditFiles, u"rules", false, u"rules"},        {kEJ, kUserDictionaries, u"legal", false, u"legal"},
    };
    for (const Case& c : cases) {
        StyleImporter importer(owner, engine.Get(), c.pair, 0);
        std::u16string name = c.name;
        EXPECT_EQ(importer.NormalizeNewName(c.kind, name), c.changed) << c.kind;
        EXPECT_EQ(name, c.result) << c.kind;
    }
    information->limits = {{kUserDictionaries, 24}};
    EXPECT_EQ(StyleImporter(owner, engine.Get(), kJE, 0).GetNewNameLimit(kUserDictionaries), 24);
}

} // namespace
} // namespace styles
