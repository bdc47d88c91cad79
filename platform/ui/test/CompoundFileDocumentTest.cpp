/*
 * Checks documents that live in a compound file: saving and reopening, failures on either path,
 * saving over a file that was replaced or is read-only, and Save As. NoteDocument keeps its text
 * in one stream and can be told to fail in the middle of a save. NamingDocManager answers the save
 * dialog from a variable of the fixture, and a message box hook collects what the user would have
 * been told. The tests compare whole files byte by byte to show that a refused or failed save
 * changed nothing on disk.
 */
#include "platform/ui/CompoundFileDocument.h"

#include "platform/base/test/TempFolder.h"
#include "platform/storage/CompoundFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A document of one text kept in the stream "Text" of its compound file.
class NoteDocument : public ui::CompoundFileDocument {
public:
    std::string text;
    // When set, saving throws after the stream has been written, so the failure comes with new
    // data already in the storage.
    bool failSaving = false;

protected:
    void LoadFromStorage(IStorage& storage) override
    {
        com::ComPtr<IStream> stream;
        // A storage without this stream is a valid compound file of another kind. The exception's
        // cause picks the message the user sees, "Unexpected file format."
        if (FAILED(storage.OpenStream(u"Text", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.ReleaseAndGetAddressOf()))) {
            throw ui::ArchiveException(ui::ArchiveException::badSchema);
        }
        char buffer[256];
        ULONG read = 0;
        // A single read of at most 256 bytes, so the texts used in these tests must fit in that.
        // The count that comes back sets the length, as the stream holds no terminator.
        stream->Read(buffer, sizeof buffer, &read);
        text.assign(buffer, read);
    }
    void SaveToStorage(IStorage& storage) override
    {
        com::ComPtr<IStream> stream;
        ASSERT_EQ(storage.CreateStream(u"Text", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                       stream.ReleaseAndGetAddressOf()),
                  S_OK);
        ULONG written = 0;
        stream->Write(text.data(), static_cast<ULONG>(text.size()), &written);
        if (failSaving) {
            throw std::runtime_error("the disk went away");
        }
    }
};

// A document manager whose save dialog answers with a set name, or cancels.
class NamingDocManager : public ui::DocManager {
public:
    // Both arguments are kept by reference, so a test can change the answer and read the count
    // after the manager has been handed to the application.
    explicit NamingDocManager(std::optional<std::filesystem::path>& answer, int& asked) : answer_(answer), asked_(asked)
    {
    }
    std::optional<std::filesystem::path> DoPromptFileName(const std::filesystem::path&, unsigned, bool,
                                                          const ui::DocTemplate*) override
    {
        // Counted before answering, so a cancelled dialog counts as well.
        ++asked_;
        return answer_;
    }

private:
    std::optional<std::filesystem::path>& answer_;
    int& asked_;
};

// Writes a compound file with one "Text" stream, as another program would.
void WriteNoteAsAnotherProgram(const std::filesystem::path& path, const std::string& text)
{
    // The document is local, so it and any storage it holds are gone before the test opens or
    // inspects the file.
    NoteDocument other;
    other.text = text;
    ASSERT_TRUE(other.OnSaveDocument(path));
}

class CompoundFileDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.SetDocManager(std::make_unique<NamingDocManager>(dialogAnswer, dialogAsked));
        // The hook answers in place of a real box, which would wait for a user, and keeps the text
        // for the test to compare.
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            reported.push_back(request.text);
            return ui::IDOK;
        });
    }
    // The hook refers to this fixture and must not outlive it.
    void TearDown() override { ui::SetMessageBoxHook({}); }

    ui::Application app;
    TempFolder folder;
    std::optional<std::filesystem::path> dialogAnswer;
    int dialogAsked = 0;
    std::vector<QString> reported;
};

TEST_F(CompoundFileDocumentTest, ADocumentSavedIsReadBackWhole)
{
    NoteDocument saved;
    // Characters outside ASCII show that the bytes come back unchanged.
    saved.text = "約束 ñ";
    ASSERT_TRUE(saved.OnSaveDocument(folder / "note.cfd"));
    EXPECT_FALSE(saved.IsModified());
    NoteDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(folder / "note.cfd"));
    EXPECT_EQ(opened.text, "約束 ñ");
    EXPECT_TRUE(reported.empty());
}

TEST_F(CompoundFileDocumentTest, AFailedSaveLeavesTheEarlierFileAsItWas)
{
    NoteDocument document;
    document.text = "first";
    ASSERT_TRUE(document.OnSaveDocument(folder / "note.cfd"));
    // Taken after the good save, as the state that the failed one has to leave in place.
    const std::string before = ReadWholeFile(folder / "note.cfd");
    document.text = "second";
    document.failSaving = true;
    document.SetModifiedFlag();
    EXPECT_FALSE(document.OnSaveDocument(folder / "note.cfd"));
    // The flag stays set after a failed save, so the changes still count as unsaved.
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadWholeFile(folder / "note.cfd"), before);
    // The user gets the general message, not the text of the runtime_error.
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The document could not be saved.")});
}

TEST_F(CompoundFileDocumentTest, AFileThatCannotBeReadIsReportedByItsCause)
{
    WriteWholeFile(folder / "plain.txt", "not a compound file");
    NoteDocument document;
    EXPECT_FALSE(document.OnOpenDocument(folder / "plain.txt"));
    EXPECT_FALSE(document.OnOpenDocument(folder / "absent.cfd"));
    {
        // A compound file without the document's stream: its format is not the expected one.
        com::ComPtr<IStorage> bare = storage::CreateCompoundFile(folder / "bare.cfd", STGM_CREATE | STGM_READWRITE |
                                                                                          STGM_SHARE_EXCLUSIVE);
    }
    EXPECT_FALSE(document.OnOpenDocument(folder / "bare.cfd"));
    // Three failures, three causes: a file that is no compound file gets the general message, a
    // missing file is named, and a missing stream is reported as a wrong format.
    EXPECT_EQ(reported, (std::vector<QString>{QStringLiteral("The document could not be opened."),
                                              QStringLiteral("absent.cfd was not found, or its path is not valid."),
                                              QStringLiteral("Unexpected file format.")}));
}

TEST_F(CompoundFileDocumentTest, AnOpenedFileIsKeptWritableAndSavedIntoItsOwnStorage)
{
    WriteNoteAsAnotherProgram(folder / "note.cfd", "first");
    NoteDocument document;
    ASSERT_TRUE(document.OnOpenDocument(folder / "note.cfd"));
    ASSERT_NE(document.RootStorage(), nullptr);
    // Only the address is kept, to compare after the save; the document still owns the storage.
    IStorage* const opened = document.RootStorage();
    EXPECT_FALSE(document.IsStorageReadOnly());
    document.text = "second";
    ASSERT_TRUE(document.OnSaveDocument(folder / "note.cfd"));
    EXPECT_EQ(document.RootStorage(), opened) << "saved into the storage it was opened with";
    NoteDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "note.cfd"));
    EXPECT_EQ(reopened.text, "second");
    // One entry in the folder means that saving left no temporary file beside the document.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(CompoundFileDocumentTest, ASaveOverAFileAnotherProgramReplacedIsRefusedAndLeavesThatFile)
{
    WriteNoteAsAnotherProgram(folder / "note.cfd", "first");
    {
        // The inner scope destroys the document before the files are read again, so anything it
        // might write on closing would show up below.
        NoteDocument document;
        ASSERT_TRUE(document.OnOpenDocument(folder / "note.cfd"));
        // The file is replaced while the document still holds the one it opened, so the path now
        // leads to content the document has never seen.
        WriteNoteAsAnotherProgram(folder / "note.cfd", "theirs");
        const std::string theirs = ReadWholeFile(folder / "note.cfd");
        document.text = "mine";
        document.SetModifiedFlag();
        EXPECT_FALSE(document.OnSaveDocument(folder / "note.cfd"));
        EXPECT_TRUE(document.IsModified());
        // The refusal has to come before anything is written to the path; otherwise the other
        // program's text would be lost.
        EXPECT_EQ(ReadWholeFile(folder / "note.cfd"), theirs);
        EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The document could not be saved.")});
        // Save As to another name still works and takes the document there.
        ASSERT_TRUE(document.DoSave(folder / "mine.cfd"));
        EXPECT_EQ(document.GetPathName(), folder / "mine.cfd");
        EXPECT_EQ(ReadWholeFile(folder / "note.cfd"), theirs);
    }
    NoteDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "note.cfd"));
    EXPECT_EQ(reopened.text, "theirs") << "closing the document wrote nothing";
    // The same document object opens a second file, which replaces the text it read from the
    // first.
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "mine.cfd"));
    EXPECT_EQ(reopened.text, "mine");
}

TEST_F(CompoundFileDocumentTest, SaveAsCreatesTheFileAtTheNewPathAndLeavesTheOpenedOne)
{
    WriteNoteAsAnotherProgram(folder / "note.cfd", "first");
    const std::string before = ReadWholeFile(folder / "note.cfd");
    NoteDocument document;
    ASSERT_TRUE(document.OnOpenDocument(folder / "note.cfd"));
    document.text = "copy";
    // A path other than the opened one makes this a Save As: the new file gets the text and the
    // opened file keeps its bytes.
    ASSERT_TRUE(document.OnSaveDocument(folder / "copy.cfd"));
    EXPECT_EQ(ReadWholeFile(folder / "note.cfd"), before);
    document.text = "copy again";
    // The second save goes to a file the document has itself just created, and it must not be
    // mistaken for a foreign one.
    ASSERT_TRUE(document.OnSaveDocument(folder / "copy.cfd"));
    NoteDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "copy.cfd"));
    EXPECT_EQ(reopened.text, "copy again");
}

TEST_F(CompoundFileDocumentTest, AReadOnlyFileOpensForReadingAndItsSaveGoesToSaveAs)
{
    WriteNoteAsAnotherProgram(folder / "locked.cfd", "kept");
    // Mode 0444 takes the write permission away from the owner too.
    ASSERT_EQ(::chmod((folder / "locked.cfd").c_str(), 0444), 0);
    const std::string before = ReadWholeFile(folder / "locked.cfd");
    NoteDocument document;
    ASSERT_TRUE(document.OnOpenDocument(folder / "locked.cfd"));
    // The test opened the document directly, so it gives it its path itself before DoFileSave is
    // used.
    document.SetPathName(folder / "locked.cfd", false);
    EXPECT_TRUE(document.IsStorageReadOnly());
    EXPECT_EQ(document.text, "kept");
    document.text = "changed";
    document.SetModifiedFlag();
    // Cancelled: nothing is saved.
    EXPECT_FALSE(document.DoFileSave());
    // The dialog appeared although the document has a path, because its storage is read-only. The
    // answer is still empty here, which stands for Cancel.
    EXPECT_EQ(dialogAsked, 1);
    // A name chosen in the dialog takes the save; the read-only file stays as it was.
    dialogAnswer = folder / "elsewhere.cfd";
    EXPECT_TRUE(document.DoFileSave());
    EXPECT_EQ(dialogAsked, 2);
    // After the save the document belongs to the chosen file, no longer to the read-only one.
    EXPECT_EQ(document.GetPathName(), folder / "elsewhere.cfd");
    EXPECT_EQ(ReadWholeFile(folder / "locked.cfd"), before);
    // Choosing the read-only file itself is refused as access denied.
    dialogAnswer = folder / "locked.cfd";
    // An empty path makes DoSave ask for a name, and the answer is the protected file.
    EXPECT_FALSE(document.DoSave({}));
    EXPECT_EQ(ReadWholeFile(folder / "locked.cfd"), before);
    // Just one report in the whole test: neither the cancelled dialog nor the successful Save As
    // shows a message, only the refused save does.
    ASSERT_EQ(reported.size(), 1u);
    NoteDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "elsewhere.cfd"));
    EXPECT_EQ(reopened.text, "changed");
}

TEST_F(CompoundFileDocumentTest, AFailedOpenLetsTheStorageGo)
{
    {
        // Created for exclusive use, so the pointer has to be released at the end of this scope
        // before a document can open the file.
        com::ComPtr<IStorage> bare = storage::CreateCompoundFile(folder / "bare.cfd", STGM_CREATE | STGM_READWRITE |
                                                                                          STGM_SHARE_EXCLUSIVE);
    }
    NoteDocument document;
    EXPECT_FALSE(document.OnOpenDocument(folder / "bare.cfd"));
    // A storage kept after the failure would go on holding the file although the document shows
    // nothing from it.
    EXPECT_EQ(document.RootStorage(), nullptr);
}

TEST(IsFileReadOnlyTest, TellsFilesTheUserMayNotWrite)
{
    TempFolder folder;
    WriteWholeFile(folder / "open.txt", "x");
    WriteWholeFile(folder / "locked.txt", "x");
    ASSERT_EQ(::chmod((folder / "locked.txt").c_str(), 0444), 0);
    EXPECT_FALSE(ui::IsFileReadOnly(folder / "open.txt"));
    EXPECT_TRUE(ui::IsFileReadOnly(folder / "locked.txt"));
    // A file that does not exist and an empty path both count as not read-only, so a new name is
    // no reason to send a save elsewhere.
    EXPECT_FALSE(ui::IsFileReadOnly(folder / "absent.txt"));
    EXPECT_FALSE(ui::IsFileReadOnly({}));
}

} // namespace
