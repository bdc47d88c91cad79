/*
 * Checks the helpers that turn names and folder numbers into paths, read and write line files,
 * open streams, grow an integer list and open dictionaries. Tests that touch files work inside a
 * temporary folder; those that ask for user folders also point the home variables at it through a
 * fixture. The folder lookup and the installed archive hold for the whole process, so they are set
 * back to null after use. Small recording doubles take the place of the archive and its
 * dictionaries.
 */
#include "engine/framework/ArchiveFiles.h"
#include "engine/framework/DataFolders.h"
#include "engine/framework/EngineFileUtilities.h"
#include "engine/framework/StdfileTool.h"
#include "engine/framework/TranslationMemoryArchive.h"

#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

using namespace framework;

namespace {

// A home folder of its own for a test, with no user-dirs file.
class TemporaryHome : public ::testing::Test {
protected:
    TemporaryHome()
    {
        setenv("HOME", folder_.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    }
    // A lookup set by a test may capture that test's locals by reference, so it must be gone
    // before anything asks again.
    ~TemporaryHome() override { SetUserDataFolderLookup(nullptr); }

    std::filesystem::path Documents() const { return folder_ / "Documents"; }

    TempFolder folder_;
};

} // namespace

TEST(GetFileNamePart, TakesTheTextAfterTheLastSeparator)
{
    // Both slashes count as separators, whichever comes last: a/b\c.PREEJ gives c.PREEJ. A last
    // part of . or .. gives nothing, so the result cannot name a parent folder when joined to
    // another path.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"C:\\data\\x.txt", u"x.txt"},
        {u"file:///home/user/Medical.WQUEJ", u"Medical.WQUEJ"},
        {u"builtin://Quillmark E to J Dictionary.sdej", u"Quillmark E to J Dictionary.sdej"},
        {u"a/b\\c.PREEJ", u"c.PREEJ"},
        {u"..\\..\\etc\\passwd", u"passwd"},
        {u"plain.SEFEJ", u"plain.SEFEJ"},
        {u"folder/", u""},
        {u"folder\\..", u""},
        {u"..", u""},
        {u".", u""},
        {u"builtin://", u""},
        {u"", u""},
    };
    for (const auto& [name, part] : cases)
        EXPECT_EQ(GetFileNamePart(name), part) << std::string(name.begin(), name.end());
}

TEST_F(TemporaryHome, ShellFoldersMapToTheDesktopFolders)
{
    EXPECT_EQ(GetShellFolderPath(kCsidlPersonal), Documents());
    EXPECT_EQ(GetShellFolderPath(kCsidlAppData), folder_ / "data");
    EXPECT_EQ(GetShellFolderPath(kCsidlProfile), folder_.Path());
    EXPECT_TRUE(GetShellFolderPath(0x0014).empty()); // fonts: none here
}

TEST_F(TemporaryHome, AUserDataSubfolderIsCreatedWithItsParents)
{
    const auto folder = GetUserDataSubfolder("EJTranslation\\USER");
    EXPECT_EQ(folder, Documents() / "EJTranslation" / "USER");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Path comparison goes element by element and a trailing separator adds an empty last element,
    // so this also shows that the closing backslash is dropped.
    EXPECT_EQ(GetUserDataSubfolder("EJTranslation/SEF\\"), Documents() / "EJTranslation" / "SEF");
    EXPECT_EQ(GetUserDataSubfolder(""), Documents());
}

TEST_F(TemporaryHome, TheInstallationsLookupIsAskedFirst)
{
    std::filesystem::path asked;
    // An empty path from the lookup means it has no answer, and the documents folder is used
    // instead, as PRE shows below.
    SetUserDataFolderLookup([&](const std::filesystem::path& subfolder) {
        asked = subfolder;
        return subfolder == "EJTranslation/TMA" ? folder_ / "installed" : std::filesystem::path();
    });
    EXPECT_EQ(GetUserDataSubfolder("EJTranslation\\TMA"), folder_ / "installed");
    // The lookup receives the relative subfolder with backslashes already turned into slashes.
    // Check this before the next call, which would overwrite asked.
    EXPECT_EQ(asked, "EJTranslation/TMA");
    EXPECT_EQ(GetUserDataSubfolder("EJTranslation\\PRE"), Documents() / "EJTranslation" / "PRE");
}

TEST_F(TemporaryHome, AFolderThatCannotBeCreatedGivesNothing)
{
    std::filesystem::create_directories(Documents());
    WriteWholeFile(Documents() / "EJTranslation", "a file in the way");
    EXPECT_TRUE(GetUserDataSubfolder("EJTranslation\\USER").empty());
    EXPECT_FALSE(CreateFolderPath(Documents(), "EJTranslation\\USER"));
    EXPECT_TRUE(CreateFolderPath(folder_.Path(), "x\\y/z"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "x" / "y" / "z"));
}

TEST(StdfileTool, ReadsTheNonEmptyLines)
{
    TempFolder folder;
    // Five pieces: one with a carriage return, an empty one, two, a lone carriage return, and
    // three without a line end. The fourth piece counts as empty as well, since its carriage
    // return belongs to the line end.
    WriteWholeFile(folder / "list.txt", "one\r\n\ntwo\n\r\nthree");
    std::vector<std::string> lines{"kept"};
    EXPECT_TRUE(StdfileTool(folder / "list.txt").ReadLines(lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "one", "two", "three"}));
}

TEST(StdfileTool, AMissingFileReadsNothing)
{
    TempFolder folder;
    std::vector<std::string> lines{"kept"};
    EXPECT_FALSE(StdfileTool(folder / "none.txt").ReadLines(lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST(StdfileTool, WritesAndAppendsLines)
{
    TempFolder folder;
    const StdfileTool tool(folder / "out.txt");
    EXPECT_TRUE(tool.AppendLines({"first"}));
    EXPECT_TRUE(tool.AppendLines({"second"}));
    EXPECT_EQ(ReadWholeFile(folder / "out.txt"), "first\nsecond\n");
    EXPECT_TRUE(tool.WriteLines({"only"}));
    EXPECT_EQ(ReadWholeFile(folder / "out.txt"), "only\n");
    EXPECT_FALSE(StdfileTool(folder / "none" / "out.txt").WriteLines({"x"}));
    EXPECT_FALSE(StdfileTool(folder / "none" / "out.txt").AppendLines({"x"}));
}

TEST(ArchiveFiles, OpenersThrowAFileExceptionWithThePath)
{
    TempFolder folder;
    try {
        OpenFileForReading(folder / "missing.WQMEJ");
        ADD_FAILURE() << "opened a missing file";
    } catch (const client::FileException& error) {
        EXPECT_EQ(error.Path(), folder / "missing.WQMEJ");
        EXPECT_EQ(error.RuntimeError(), ENOENT);
    }
    client::FileStream created = CreateFileForUpdate(folder / "archive.WQMEJ");
    created.Write("abc", 3);
    // created is still open here, so its three bytes must already be visible to a second stream,
    // and the first must not keep the second from opening.
    EXPECT_EQ(OpenFileForUpdate(folder / "archive.WQMEJ").Size(), 3u);
}

TEST(IntList, GrowsBySeventeenThenByATenth)
{
    IntList small(10);
    for (int i = 0; i < 10; ++i)
        small.AddUnique(i);
    EXPECT_EQ(small.Capacity(), 10u);
    IntListAddUnique(10, small);
    EXPECT_EQ(small.Capacity(), 27u);

    IntList large(200);
    for (int i = 0; i < 200; ++i)
        large.AddUnique(i);
    large.AddUnique(200);
    // The step is now 21, a tenth of 200 plus one, where the small list grew by 17.
    EXPECT_EQ(large.Capacity(), 221u);

    large.AddUnique(5);
    EXPECT_EQ(large.Count(), 201u);
    EXPECT_TRUE(IntListContains(200, large));
    EXPECT_FALSE(IntListContains(201, large));
}

TEST(OpenStreamFile, OpensAnExistingFileForUpdateOrForReading)
{
    TempFolder folder;
    const auto path = folder / "user.WQUEJ";
    WriteWholeFile(path, "data");
    bool readOnly = true;
    client::FileStream writable = OpenStreamFile(path, kOpenExistingStream, readOnly);
    EXPECT_FALSE(readOnly);
    EXPECT_TRUE(writable.CanWrite());
    EXPECT_THROW(OpenStreamFile(folder / "missing.WQUEJ", kOpenExistingStream, readOnly), StreamFileNotFound);
}

TEST(OpenStreamFile, AFileOthersOnlyLetUsReadOpensReadOnly)
{
    TempFolder folder;
    const auto path = folder / "shared.WQUEJ";
    WriteWholeFile(path, "data");
    // This stream denies writing to others and has to stay open during the call: opening for
    // update is then refused and OpenStreamFile falls back to reading.
    client::FileStream other(path, "rb", client::kShareDenyWrite);
    bool readOnly = false;
    client::FileStream stream = OpenStreamFile(path, kOpenExistingStream, readOnly);
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(stream.CanWrite());
}

TEST(OpenStreamFile, CreatingOverAnExistingFileFailsAndLeavesIt)
{
    TempFolder folder;
    const auto path = folder / "exists.WQUEJ";
    WriteWholeFile(path, "original");
    bool readOnly = false;
    EXPECT_THROW(OpenStreamFile(path, kCreateNewStream, readOnly), StreamFileAlreadyExists);
    EXPECT_EQ(ReadWholeFile(path), "original");
    EXPECT_TRUE(OpenStreamFile(folder / "new.WQUEJ", kCreateNewStream, readOnly).CanWrite());
}

TEST(OpenStreamFile, OtherModesOpenOrCreate)
{
    TempFolder folder;
    bool readOnly = true;
    // A mode that is neither of the two named ones creates the missing file instead of throwing.
    client::FileStream stream = OpenStreamFile(folder / "either.WQUEJ", 2, readOnly);
    EXPECT_FALSE(readOnly);
    EXPECT_TRUE(std::filesystem::exists(folder / "either.WQUEJ"));
}

TEST(OpenStreamFile, LongPathsAreUsedWholeAndARefusedOneFails)
{
    TempFolder folder;
    std::filesystem::path deep = folder.Path();
    // Six folders of 101 characters with their separator, plus 11 for the file name and its own,
    // add 617 to the temporary folder's path. Only the single name of 300 characters below is too
    // long.
    for (int i = 0; i < 6; ++i)
        deep /= std::string(100, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    const auto path = deep / "user.WQUEJ";
    ASSERT_GT(path.native().size(), 600u);
    bool readOnly = false;
    OpenStreamFile(path, kCreateNewStream, readOnly);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_THROW(OpenStreamFile(folder / std::string(300, 'x'), 2, readOnly), client::FileException);
}

TEST(GetFileLength, MeasuresWithoutMoving)
{
    TempFolder folder;
    WriteWholeFile(folder / "f", "0123456789");
    client::FileStream stream(folder / "f", "rb");
    // A position other than the start or the end reveals a measurement that seeks and does not
    // return.
    stream.Seek(4);
    EXPECT_EQ(GetFileLength(stream), 10u);
    EXPECT_EQ(stream.Tell(), 4u);
}

TEST(AppendPathComponent, JoinsWithOneSeparator)
{
    EXPECT_EQ(AppendPathComponent("/data", "x.txt"), "/data/x.txt");
    EXPECT_EQ(AppendPathComponent("/data/", "x.txt"), "/data/x.txt");
    EXPECT_EQ(AppendPathComponent("", "x.txt"), "x.txt");
    // The / operator of std::filesystem would drop /data when the right side is absolute. Here the
    // component is joined below the folder instead, and normalising removes a doubled separator
    // before the comparison.
    EXPECT_EQ(AppendPathComponent("/data", "/etc/x").lexically_normal(), "/data/etc/x");
}

namespace {

class RebuildingFile : public TBE_File {
public:
    explicit RebuildingFile(bool succeeds) : succeeds_(succeeds) {}
    bool Rebuild(int mode) override
    {
        modes.push_back(mode);
        return succeeds_;
    }
    std::vector<int> modes;

private:
    bool succeeds_;
};

// Writes the id it holds at the moment of opening into the log, which makes the order of SetId and
// Open visible. The log belongs to the archive, which must outlive the dictionary.
class OpenRecorder : public TBEDictionary {
public:
    explicit OpenRecorder(std::vector<std::string>& log) : log_(log) {}
    void Open(const std::filesystem::path& path, bool writable, int option) override
    {
        log_.push_back(path.string() + " id " + std::to_string(id_) + (writable ? " writable " : " read-only ") +
                       std::to_string(option));
    }
    void Flush() override {}
    void SetId(int id) override { id_ = id; }
    int Id() const override { return id_; }

private:
    std::vector<std::string>& log_;
    int id_ = 0;
};

class DictionaryArchive : public TBE_Archive {
public:
    void SetUseFuzzy(bool) override {}
    void SetAllowFuzzyMatchOfAnyFormality(bool) override {}
    void SetFuzzyThreshold(int) override {}
    void SetMatchOption(int) override {}
    std::unique_ptr<TBEDictionary> NewDictionary(TBEFile_Helper& given) override
    {
        helper = &given;
        return std::make_unique<OpenRecorder>(opened);
    }
    std::vector<std::string> opened;
    TBEFile_Helper* helper = nullptr;
};

} // namespace

TEST(MortarTBEFile_Helper, AnswersYesAndReportsAFailedRebuild)
{
    MortarTBEFile_Helper& helper = TheMortarTBEFile_Helper();
    EXPECT_EQ(helper.Ask(3, u"question", u""), 1);
    RebuildingFile good(true);
    helper.Rebuild(good, "memory.WQMEJ");
    EXPECT_EQ(good.modes, std::vector<int>{1});
    // The helper turns a false result into an exception that carries the path; the good file above
    // passes silently with a single call in mode 1.
    RebuildingFile bad(false);
    try {
        helper.Rebuild(bad, "memory.WQMEJ");
        ADD_FAILURE() << "a failed rebuild passed";
    } catch (const TBEFileRebuildErrorException& error) {
        EXPECT_EQ(error.Path(), "memory.WQMEJ");
    }
}

TEST(OpenTBEDictionary, OpensThroughTheInstalledArchive)
{
    // Must come before the installation: with no archive installed, opening throws.
    EXPECT_THROW(OpenTBEDictionary("memory.WQMEJ", 1002), std::logic_error);
    DictionaryArchive archive;
    InstallTBE_Archive(&archive);
    const TBEDictionaryHandle handle = OpenTBEDictionary("memory.WQMEJ", 1002);
    // The archive is a local object, so it is uninstalled as soon as the dictionary is open. The
    // handle keeps working.
    InstallTBE_Archive(nullptr);
    const TBEDictionaryHandle copy = handle;
    EXPECT_EQ(copy.use_count(), 2);
    EXPECT_EQ(handle->Id(), 1002);
    // The id in this line is 1002 and not the initial 0, so it was set before the file was opened.
    EXPECT_EQ(archive.opened, std::vector<std::string>{"memory.WQMEJ id 1002 writable 1"});
    EXPECT_EQ(archive.helper, &TheMortarTBEFile_Helper());
}
