/*
 * Runs StyleExporter against real temporary folders, with a scripted owner in place of the dialogs
 * and test objects in place of the engine and preferences. A test sets the folders, answers and
 * abort point on the owner, calls Export, then compares the folder's contents and what the owner
 * recorded. An export asks for a folder, asks before replacing a style file already there, saves
 * the new style file and then copies the files the style names. The style file is read back
 * through the client's own loader, so what was saved must also be loadable.
 */
#include "styles/StyleExporter.h"

#include "client/engine/StyleTemplateFile.h"
#include "client/engine/test/TestEngineObjects.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/test/TestPreferences.h"
#include "platform/base/test/TempFolder.h"
#include "styles/StyleFileNames.h"
#include "styles/test/StyleTestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestDictionaryInformation;
using client::testing::TestPreferences;
using client::testing::TestTranslationEngine;

using testing::kEJ;
using testing::kJE;
using testing::Names;

// Answers the export's dialogs from scripts and records what they were shown.
class ScriptedOwner : public StyleExporter::Owner, public testing::ScriptedFolderChooser {
public:
    std::filesystem::path BrowseForFolder(const std::u16string& title) override { return NextFolder(title); }
    bool AskOverwrite(const std::u16string& question) override
    {
        questions.push_back(question);
        // An empty script answers No, so a question that a test did not expect sends the export
        // back to the folder chooser instead of letting it delete files.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    void ShowSaveError(const std::u16string& text) override { errors.push_back(text); }
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override
    {
        // Records the size of the request, not the number of files that were really written. It
        // stays 0 both when the call is never made and when the list is empty.
        copied = copies.size();
        int files = 0;
        // The copying itself is real; only the progress callback is scripted. The counter starts
        // at 0 in each call and counts progress reports, not files: with abortAfter at 3, the
        // first three reports return true and the fourth returns false, which aborts.
        return styles::CopyFiles(copies, [&](std::uintmax_t, std::uintmax_t) { return files++ < abortAfter; });
    }
    com::ComPtr<IDispatch> EngineOfPair(const std::string& pair) override
    {
        asked.push_back(pair);
        // Null unless a test sets it, which stands for a pair whose engine is not available.
        return otherEngine;
    }

    std::deque<bool> answers;
    int abortAfter = 1000; // progress calls before the copy is aborted
    com::ComPtr<IDispatch> otherEngine;
    std::vector<std::u16string> questions;
    std::vector<std::u16string> errors;
    std::vector<std::string> asked;
    std::size_t copied = 0;
};

// Sets up an installation with three user files and a style named Legal that uses two of them,
// Mine.user and Pre.pre. Old.user is left for the earlier styles that some tests put in the target
// folder. GoogleTest builds a new fixture for each test, so changes to the owner or the
// preferences do not carry over to the next one.
class Export : public ::testing::Test {
protected:
    Export()
    {
        for (const char* kind : {"user", "rules"})
            std::filesystem::create_directories(install / kind);
        // Maps a file kind to its folder: 2 holds the file named by Dictionary_0 and 16 the one
        // named by PreEditFile_0. The paths end in a slash, as the file name is looked for
        // directly under them.
        information->folders = {{2, (install / "user/").u16string()}, {16, (install / "rules/").u16string()}};
        engine->dictionaryInformation = information;
        engine->defaultsOfferStorage = true;
        WriteWholeFile(install / "user/Mine.user", "mine");
        WriteWholeFile(install / "rules/Pre.pre", "pre");
        WriteWholeFile(install / "user/Old.user", "old");
        preferences->offersStorage = true;
        preferences->values = {{u"Dictionary_0", u"Mine.user"},
                               {u"PreEditFile_0", u"Pre.pre"},
                               {u"Style UI Name", u"Legal"},
                               {u"Style Save Time", u"1112324096"}};
        // The target has to exist beforehand, since an export into a folder that is gone ends in
        // the save error.
        std::filesystem::create_directories(folder.Path());
    }

    StyleExporter Exporter(IDispatch* exported, const std::string& pair = kEJ, int language = 0)
    {
        // Passes the preferences on as a raw pointer. Callers that write AsDispatch(...).Get() in
        // the argument must call Export in the same expression, because the temporary that owns
        // the pointer lives only until that expression ends.
        return StyleExporter(owner, engine.Get(), pair, "Legal", exported, language);
    }

    // An earlier export of a style naming Old.user, under the pair's style file name.
    void ExportOldStyle(const std::string& pair, const std::string& fileName)
    {
        com::ComPtr<TestPreferences> old = TestPreferences::Create();
        old->offersStorage = true;
        old->values = {{u"Dictionary_0", u"Old.user"}};
        // Saves only the style file, without dialogs or copying, so Old.user is written separately
        // below. A failed ASSERT_TRUE returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(Exporter(client::testing::AsDispatch(old).Get(), pair).SaveStyleFile(folder / fileName));
        WriteWholeFile(folder / "Old.user", "old");
    }

    // The preferences the style file in the folder holds, loaded over fresh ones.
    std::map<std::u16string, std::u16string> Exported(const std::string& pair = kEJ)
    {
        // Starts from empty values, so whatever the returned map holds came from the style file. A
        // file that cannot be loaded gives an empty map, which then fails the comparison with the
        // expected values.
        com::ComPtr<TestPreferences> base = TestPreferences::Create();
        base->offersStorage = true;
        const com::ComPtr<IDispatch> loaded = client::LoadStylePreferencesFromFile(
            folder / StyleFileName(pair), client::testing::AsDispatch(base).Get(), false);
        if (!loaded)
            return {};
        com::ComPtr<TestPreferences> values;
        // The interface pointer is stored directly as a TestPreferences pointer to reach its
        // values map, so the loader has to hand back a TestPreferences object here.
        return SUCCEEDED(loaded->QueryInterface(IID_ITranslationPreferences2, values.ReleaseAndGetVoidAddress()))
                   ? values->values
                   : std::map<std::u16string, std::u16string>{};
    }

    TempFolder install;
    TempFolder folder;
    ScriptedOwner owner;
    com::ComPtr<TestDictionaryInformation> information = TestDictionaryInformation::Create();
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    com::ComPtr<TestPreferences> preferences = TestPreferences::Create();
};

TEST_F(Export, WritesTheStyleFileAndCopiesOfTheStylesFiles)
{
    owner.folders = {folder.Path()};
    EXPECT_TRUE(Exporter(client::testing::AsDispatch(preferences).Get()).Export());
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"Mine.user", "Pre.pre", "Quillmark K MAX Translation Style.WQPEJ"}));
    EXPECT_EQ(ReadWholeFile(folder / "Mine.user"), "mine");
    EXPECT_EQ(ReadWholeFile(folder / "Pre.pre"), "pre");
    // The whole map must survive the round trip, including the style's name and save time, not
    // just the entries that name files.
    EXPECT_EQ(Exported(), preferences->values);
    // LastStyleFolder is static: the folder is remembered beyond the exporter object, which is
    // already destroyed at this point.
    EXPECT_EQ(StyleExporter::LastStyleFolder(), folder.Path());
    EXPECT_EQ(owner.titles, std::vector<std::u16string>{u"Select Folder"});
    EXPECT_TRUE(owner.questions.empty());
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(Export, AStyleWithoutFilesWritesTheStyleFileAloneAndACancelWritesNothing)
{
    // Replaces the whole map, so no entry names a file and there is nothing to copy. The export
    // still counts as a success.
    preferences->values = {{u"Style UI Name", u"Default"}};
    owner.folders = {folder.Path()};
    EXPECT_TRUE(Exporter(client::testing::AsDispatch(preferences).Get(), kJE).Export());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Quillmark K MAX Translation Style.WQPJE"});
    EXPECT_EQ(owner.copied, 0u);

    TempFolder other;
    // The one scripted folder was used by the export above, so this call meets a chooser with
    // nothing left to return, which is the cancel.
    EXPECT_FALSE(Exporter(client::testing::AsDispatch(preferences).Get()).Export());
    EXPECT_TRUE(Names(other.Path()).empty());
}

TEST_F(Export, TheJapaneseTitleNamesTheStyleAndTheDefaultStyleByItsJapaneseName)
{
    const com::ComPtr<IDispatch> exported = client::testing::AsDispatch(preferences);
    // No folder is scripted, so each of the three exports ends at the chooser after its title is
    // recorded. The preferences are held in a local because three separate statements use the raw
    // pointer.
    StyleExporter(owner, engine.Get(), kEJ, "Legal", exported.Get(), 1).Export();
    StyleExporter(owner, engine.Get(), kEJ, "", exported.Get(), 1).Export();
    StyleExporter(owner, engine.Get(), kEJ, "", exported.Get(), 0).Export();
    EXPECT_EQ(owner.titles, (std::vector<std::u16string>{
                                u"翻訳スタイル[Legal]のエクスポート先フォルダを選択してください。",
                                u"翻訳スタイル[標準設定]のエクスポート先フォルダを選択してください。", u"Select Folder"}));
}

TEST_F(Export, EitherPairsStyleFileRaisesTheQuestionAndNoOpensTheChooserAgain)
{
    // Four rounds: the style file name of either pair, as it is and in lower case. The export is
    // for kEJ each time, so the kJE rounds show that the other pair's file raises the question
    // too.
    for (const std::string pair : {kEJ, kJE}) {
        for (bool lowerCase : {false, true}) {
            TempFolder second;
            std::string name = StyleFileName(pair);
            if (lowerCase)
                std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(c); });
            WriteWholeFile(folder / name, "someone's");
            // A fresh owner drops the titles and questions of the previous round, which the counts
            // below would otherwise include.
            owner = ScriptedOwner();
            owner.folders = {folder.Path(), second.Path()};
            owner.answers = {false};
            EXPECT_TRUE(Exporter(client::testing::AsDispatch(preferences).Get()).Export()) << name;
            EXPECT_EQ(owner.questions, std::vector<std::u16string>{u"Overwrite ?"}) << name;
            // Two titles mean that No led back to the chooser, and the export then went on in the
            // second folder with its three files.
            EXPECT_EQ(owner.titles.size(), 2u) << name;
            EXPECT_EQ(ReadWholeFile(folder / name), "someone's") << "No changes nothing";
            EXPECT_EQ(Names(second.Path()).size(), 3u) << name;
            // Without this the file would still be there in the next round and raise the question
            // in place of the name under test.
            std::filesystem::remove(folder / name);
        }
    }
}

TEST_F(Export, YesDeletesTheOldStylesFilesOfBothPairsAndNothingElse)
{
    ExportOldStyle(kEJ, StyleFileName(kEJ));
    // The lower-case name checks that the old style is found and deleted without regard to case.
    ExportOldStyle(kJE, "quillmark k max translation style.wqpje");
    WriteWholeFile(folder / "notes.xml", "notes");
    WriteWholeFile(folder / "Other.user", "other");
    // Lets the exporter read the kJE style as well. Its own pair needs no request, as the engine
    // was given to the constructor, so only kJE shows up in the list of pairs asked for.
    owner.otherEngine = com::ComPtr<IDispatch>(engine);
    owner.folders = {folder.Path()};
    owner.answers = {true};
    EXPECT_TRUE(Exporter(client::testing::AsDispatch(preferences).Get()).Export());
    EXPECT_EQ(owner.asked, std::vector<std::string>{kJE});
    // Old.user is gone because the old styles name it. Other.user has the same extension but no
    // style names it, so it stays, as does notes.xml.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Mine.user", "Other.user", "Pre.pre",
                                                              "Quillmark K MAX Translation Style.WQPEJ", "notes.xml"}));
    EXPECT_EQ(Exported(), preferences->values);
}

TEST_F(Export, AnotherPairsStyleWithoutItsEngineGoesWithoutTheFilesItNames)
{
    ExportOldStyle(kJE, StyleFileName(kJE));
    owner.folders = {folder.Path()};
    owner.answers = {true};
    EXPECT_TRUE(Exporter(client::testing::AsDispatch(preferences).Get()).Export());
    // The owner offers no kJE engine here, so the names in that style file cannot be used: the
    // style file itself is deleted, while Old.user stays.
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"Mine.user", "Old.user", "Pre.pre", "Quillmark K MAX Translation Style.WQPEJ"}));
}

TEST_F(Export, AnAbortedCopyDeletesOnlyWhatThisExportWrote)
{
    WriteWholeFile(folder / "notes.xml", "notes");
    WriteWholeFile(folder / "Pre.pre", "kept");
    owner.folders = {folder.Path()};
    // The first file is copied whole; the second is aborted before its first byte.
    owner.abortAfter = 3;
    EXPECT_FALSE(Exporter(client::testing::AsDispatch(preferences).Get()).Export());
    // Mine.user was fully copied and the style file already saved, yet both are removed. Pre.pre
    // was there before and its replacement never took place, so it must not be treated as written
    // by this export.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Pre.pre", "notes.xml"}));
    EXPECT_EQ(ReadWholeFile(folder / "Pre.pre"), "kept");
}

TEST_F(Export, AFolderThatCannotTakeTheStyleFileGivesTheSaveErrorAndCopiesNothing)
{
    // A folder occupies the very name the style file needs, so saving fails even though the chosen
    // folder exists. The file inside shows at the end that the folder was not emptied.
    std::filesystem::create_directories(folder / "f" / StyleFileName(kEJ));
    WriteWholeFile(folder / "f" / StyleFileName(kEJ) / "Keep.txt", "text");
    struct Case {
        const char* name;
        std::filesystem::path chosen;
    };
    const Case cases[] = {
        {"a folder that is gone", folder / "gone"},
        {"a folder under the style file's name, which the question's Yes leaves", folder / "f"},
    };
    for (const Case& c : cases) {
        owner = ScriptedOwner();
        owner.folders = {c.chosen};
        owner.answers = {true};
        EXPECT_FALSE(Exporter(client::testing::AsDispatch(preferences).Get()).Export()) << c.name;
        EXPECT_EQ(owner.errors, std::vector<std::u16string>{u"Save Style File Error"}) << c.name;
        // Holds because the style file is saved before any copying starts; a failure there ends
        // the export.
        EXPECT_EQ(owner.copied, 0u) << c.name;
    }
    // The export does not create a chosen folder that is missing.
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
    EXPECT_EQ(ReadWholeFile(folder / "f" / StyleFileName(kEJ) / "Keep.txt"), "text");
}

TEST_F(Export, TheSaveErrorIsJapaneseInTheJapaneseInterface)
{
    owner.folders = {folder / "gone"};
    EXPECT_FALSE(Exporter(client::testing::AsDispatch(preferences).Get(), kEJ, 1).Export());
    EXPECT_EQ(owner.errors, std::vector<std::u16string>{u"翻訳スタイルファイルの保存に失敗しました。"});
}

} // namespace
} // namespace styles
