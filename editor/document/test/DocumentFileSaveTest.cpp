// Saving that never costs the previous version: a save cut short by a full disk leaves the
// old file, a save over a file another program replaced is refused with the lock-violation
// message, a read-only file is saved under a new name; the save question, the failure
// messages in both languages, emptying the document and the style checks of an open.
#include "DatabaseInvariants.h"
#include "DocumentFileTestSupport.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/FileSizeLimit.h"
#include "client/engine/TranslationStyleStore.h"
#include "common/services/FileException.h"
#include "platform/base/Process.h"
#include "platform/storage/CompoundFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace editor::testing {
namespace {

// A save dialog that answers with a set name, or cancels.
class AnsweringDocManager : public ui::DocManager {
public:
    std::optional<std::filesystem::path> DoPromptFileName(const std::filesystem::path&, unsigned, bool,
                                                          const ui::DocTemplate*) override
    {
        // The count lets a test tell a dialog that was cancelled from one that was never opened,
        // since both can end in a failed save.
        ++asked;
        return answer;
    }
    int asked = 0;
    // While this is empty the dialog counts as cancelled. It is separate from the fixture's own
    // answer, which is the button pressed in message boxes.
    std::optional<std::filesystem::path> answer;
};

// Expected both when the file was replaced by another program and when the storage reports a lock
// violation.
const QString kLockViolation =
    QStringLiteral("This document cannot be saved.\r\nProbably the document file has been already opened.");

// Runs each test with an application whose save dialog and message boxes are answered by the
// fixture, so nothing waits for a user. Each message box is recorded in boxes, and tests that go
// through several cases clear that list between them.
class DocumentFileSaveTest : public DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        auto owned = std::make_unique<AnsweringDocManager>();
        // The raw pointer is taken before ownership moves to app and is valid as long as app keeps
        // this manager.
        manager = owned.get();
        app.SetDocManager(std::move(owned));
        // The hook captures the fixture and reads answer at the moment a box is shown, so a test
        // can change the button between two calls.
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    void TearDown() override
    {
        // The hook is removed first because it refers to this fixture, which is destroyed after
        // TearDown; a box shown later would reach a dead object.
        ui::SetMessageBoxHook({});
        DocumentFileTest::TearDown();
    }
    // A saved three-sentence document at `path`, opened in `document`.
    void SaveAndOpen(TranslatorAssistantDoc& document, const std::filesystem::path& path)
    {
        {
            // The document that writes the file is destroyed at the end of this block, so the one
            // under test opens a file that its writer has let go.
            TranslatorAssistantDoc saved;
            ASSERT_TRUE(saved.OnNewDocument());
            FillThreeSentences(saved);
            ASSERT_TRUE(saved.OnSaveDocument(path));
        }
        ASSERT_TRUE(document.OnOpenDocument(path));
        // The path is set separately after the open, so that a later DoFileSave has a file to save
        // to instead of having to ask for a name.
        document.SetPathName(path, false);
    }
    std::vector<QString> Texts() const
    {
        std::vector<QString> texts;
        for (const ui::MessageBoxRequest& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    ui::Application app;
    AnsweringDocManager* manager = nullptr;
    std::vector<ui::MessageBoxRequest> boxes;
    // The button returned for each message box. OK suits plain messages; tests of the save
    // question set Yes, No or Cancel.
    int answer = ui::IDOK;
};

TEST_F(DocumentFileSaveTest, ASaveCutShortByAFullDiskLeavesTheOldFileWhole)
{
    TranslatorAssistantDoc document;
    SaveAndOpen(document, folder / "doc.tad");
    const std::string before = ReadWholeFile(folder / "doc.tad");
    const auto content = ContentOf(document);
    // Each text has 300000 UTF-16 units, or 600000 bytes, so the new content needs about 1.2
    // million bytes more than the old file and cannot fit under the limit set below.
    document.database.AppendSentence({std::u16string(300000, u'x'), std::u16string(300000, u'y'), {}, {}});
    document.SetModifiedFlag();
    {
        // The limit allows 4096 bytes beyond the old size, so writing can begin but not finish. It
        // lasts until the end of this block, which gives the second save its room.
        FileSizeLimit limit(before.size() + 4096);
        EXPECT_FALSE(document.OnSaveDocument(folder / "doc.tad"));
    }
    // The flag has to stay set after a failed save, or closing the document would drop the changes
    // without a question.
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadWholeFile(folder / "doc.tad"), before);
    // The folder holds one entry, doc.tad itself, so the failed save has left no partial or
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "nothing beside it";
    ASSERT_EQ(boxes.size(), 1u);
    // Once there is room, the same document saves.
    ASSERT_TRUE(document.OnSaveDocument(folder / "doc.tad"));
    TranslatorAssistantDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "doc.tad"));
    // Three sentences from the original file and the large one appended, which shows that the
    // failed attempt did not harm the document in memory.
    EXPECT_EQ(reopened.database.GetSentenceCount(), 4u);
    EXPECT_EQ(ContentOf(reopened).back().source.size(), 300000u);
}

TEST_F(DocumentFileSaveTest, ASaveOverAFileAnotherProgramReplacedIsRefusedAndLeavesThatFile)
{
    const std::filesystem::path path = folder / "shared.tad";
    {
        // The block ends the document's life before the last checks, so they also cover what
        // closing it does to the file at the old path.
        TranslatorAssistantDoc document;
        SaveAndOpen(document, path);
        // Another program writes its own version and renames it over the file.
        WriteWholeFile(folder / "theirs.tmp", "the other program's file");
        // The rename runs in a separate process and replaces the directory entry: the path now
        // names a different file from the one the document opened. Both names are in the same
        // folder, so the contents are not copied.
        base::Process mover = base::Process::Start("mv", {(folder / "theirs.tmp").string(), path.string()});
        // The exit code must be 0, otherwise the file was not replaced and the refusal below would
        // be tested against the document's own file.
        ASSERT_EQ(mover.Wait(), std::optional<int>(0));
        document.SetModifiedFlag();
        EXPECT_FALSE(document.DoFileSave());
        EXPECT_EQ(Texts(), std::vector<QString>{kLockViolation});
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(ReadWholeFile(path), "the other program's file");
        // Save As remains.
        manager->answer = folder / "mine.tad";
        // The document in memory is still complete, so saving to a new name works and moves the
        // document's path there.
        EXPECT_TRUE(document.DoSave({}));
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(document.GetPathName(), folder / "mine.tad");
    }
    EXPECT_EQ(ReadWholeFile(path), "the other program's file") << "also after the document closed";
    TranslatorAssistantDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(folder / "mine.tad"));
    EXPECT_EQ(reopened.database.GetSentenceCount(), 3u);
}

TEST_F(DocumentFileSaveTest, AReadOnlyDocumentOpensAndItsSaveGoesToSaveAs)
{
    const std::filesystem::path path = folder / "kept.tad";
    TranslatorAssistantDoc document;
    {
        TranslatorAssistantDoc saved;
        ASSERT_TRUE(saved.OnNewDocument());
        FillThreeSentences(saved);
        ASSERT_TRUE(saved.OnSaveDocument(path));
    }
    // Write permission is removed only after the writing document is gone, and before the document
    // under test opens the file.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = ReadWholeFile(path);
    ASSERT_TRUE(document.OnOpenDocument(path));
    document.SetPathName(path, false);
    EXPECT_TRUE(document.IsStorageReadOnly());
    EXPECT_EQ(document.database.GetSentenceCount(), 3u);
    document.SetModifiedFlag();
    // With no answer set the dialog is cancelled, and that makes the whole save return false. The
    // count of 1 proves that the dialog was reached.
    EXPECT_FALSE(document.DoFileSave()) << "the Save As dialog was cancelled";
    EXPECT_EQ(manager->asked, 1);
    manager->answer = folder / "copy.tad";
    EXPECT_TRUE(document.DoFileSave());
    EXPECT_EQ(manager->asked, 2);
    EXPECT_EQ(ReadWholeFile(path), before);
    // Read-only storage leads to the dialog without a message box, unlike a replaced file, which
    // is refused with a message.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(document.GetPathName(), folder / "copy.tad");
}

TEST_F(DocumentFileSaveTest, TheSaveQuestion)
{
    struct Case {
        const char* what;
        bool modified;
        bool automation;
        int answer;
        // Whether a message box must appear at all.
        bool asked;
        // What SaveModified returns: true lets the caller go on, false stops it. No therefore
        // gives true although nothing is written, and Cancel gives false.
        bool result;
        // Whether asked.tad exists afterwards, which tells Yes and No apart, as both return true.
        bool saved;
    };
    const Case cases[] = {
        {"unmodified", false, false, ui::IDYES, false, true, false},
        {"automation", true, true, ui::IDYES, false, true, false},
        {"modified, Yes", true, false, ui::IDYES, true, true, true},
        {"modified, No", true, false, ui::IDNO, true, true, false},
        {"modified, Cancel", true, false, ui::IDCANCEL, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        answer = c.answer;
        // A file left by the Yes case would otherwise make the following No and Cancel cases look
        // saved.
        std::filesystem::remove(folder / "asked.tad");
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        // Gives the document a path without writing anything, so the file can only come from
        // SaveModified. The question shows just the file name, not the folder.
        document.SetPathName(folder / "asked.tad", false);
        document.SetModifiedFlag(c.modified);
        if (c.automation)
            TranslatorAssistantDoc::AutomationDocument() = &document;
        EXPECT_EQ(document.SaveModified(), c.result);
        ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes[0].text, QStringLiteral("Save changes to asked.tad?"));
            EXPECT_EQ(boxes[0].type, ui::MB_YESNOCANCEL | ui::MB_ICONEXCLAMATION);
            EXPECT_EQ(boxes[0].helpId, ui::kIdpAskToSave);
        }
        EXPECT_EQ(std::filesystem::exists(folder / "asked.tad"), c.saved);
        // AutomationDocument gives access to a shared pointer. It is cleared while the document
        // still exists, so that it neither outlives it nor silences the question in the next case.
        TranslatorAssistantDoc::AutomationDocument() = nullptr;
    }
}

TEST_F(DocumentFileSaveTest, TheSaveQuestionNamesTitleOrUntitledInTheInterfaceLanguage)
{
    // Answering No leaves the document modified, so the second SaveModified below asks again and
    // two boxes are recorded.
    answer = ui::IDNO;
    client::testing::LanguageScope japanese(1);
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    document.SetTitle(QStringLiteral("memo"));
    document.SetModifiedFlag();
    EXPECT_TRUE(document.SaveModified());
    // With neither path nor title, the question falls back to the string for an untitled document.
    document.SetTitle(QString());
    EXPECT_TRUE(document.SaveModified());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("memo の変更内容を保存しますか？"));
    EXPECT_EQ(boxes[1].text, ui::LoadStringOrEmpty(ui::kIdsUntitled) + QString::fromUtf8(" の変更内容を保存しますか？"));
}

TEST_F(DocumentFileSaveTest, FailuresAreReportedByTheirCauseInBothLanguages)
{
    struct Case {
        const char* what;
        // Holding the error as an exception_ptr lets one table mix class types with plain HRESULT
        // values.
        std::exception_ptr error;
        bool saving;
        std::optional<QString> english; // none: nothing shown
        QString japanese;
    };
    // The argument is taken by its exact type, so the stored exception keeps that type. The result
    // codes are cast to HRESULT for this reason: the type of the constant decides which handler
    // catches it.
    const auto thrown = [](auto error) { return std::make_exception_ptr(error); };
    // Messages about opening start with the file's title on a line of its own, those about saving
    // do not. Different causes may share a text: a short read reads like a corrupted file, and a
    // replaced file like a lock violation. A storage error that brings its own words has them
    // added as a last line, and a result code without a text of its own is shown in hexadecimal.
    const Case cases[] = {
        {"a user exception", thrown(ui::UserException()), false, std::nullopt, {}},
        {"a failure told already", thrown(SilentErrorException()), true, std::nullopt, {}},
        {"another program replaced the file", thrown(static_cast<HRESULT>(STG_E_NOTCURRENT)), true, kLockViolation,
         QString::fromUtf8("ﾄﾞｷｭﾒﾝﾄを保存できません。\r\nﾄﾞｷｭﾒﾝﾄはすでに開かれている可能性があります。")},
        {"a lock violation", thrown(ui::OleException(STG_E_LOCKVIOLATION)), true, kLockViolation,
         QString::fromUtf8("ﾄﾞｷｭﾒﾝﾄを保存できません。\r\nﾄﾞｷｭﾒﾝﾄはすでに開かれている可能性があります。")},
        {"a missing section", thrown(WorkspaceFileCorrupted_NoSubStreamFound()), false,
         QStringLiteral("file.tad\r\nWorkspace file corrupted: important section missing."),
         QString::fromUtf8("file.tad\r\nこの文書ファイルは壊れています。重要なセクションが見つかりません。")},
        {"a corrupted file", thrown(WorkspaceFileCorrupted()), false, QStringLiteral("file.tad\r\nWorkspace file corrupted."),
         QString::fromUtf8("file.tad\r\nこの文書ファイルは壊れています。")},
        {"a short read", thrown(static_cast<HRESULT>(CONVERT10_E_STG_FMT)), false,
         QStringLiteral("file.tad\r\nWorkspace file corrupted."), QString::fromUtf8("file.tad\r\nこの文書ファイルは壊れています。")},
        {"a storage failure with the layer's words", thrown(ui::OleException(STG_E_DOCFILECORRUPT, QStringLiteral("sector loop"))),
         false, QStringLiteral("file.tad\r\nWorkspace file corrupted.\r\nsector loop"),
         QString::fromUtf8("file.tad\r\nこの文書ファイルは壊れています。\r\nsector loop")},
        {"an unknown result code", thrown(static_cast<HRESULT>(E_UNEXPECTED)), true,
         QStringLiteral("Failed to save document. (Error code 0x8000FFFF)"),
         QString::fromUtf8("ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。（エラーコード 0x8000FFFF）")},
        {"a corrupt record file", thrown(client::CorruptFile("file.tad")), false,
         QStringLiteral("file.tad\r\nWorkspace file corrupted."), QString::fromUtf8("file.tad\r\nこの文書ファイルは壊れています。")},
        {"another file failure", thrown(client::FileException("file.tad", 5)), false,
         QStringLiteral("file.tad\r\nError accessing that file; it appears corrupted."),
         QString::fromUtf8("file.tad\r\nアクセス中にエラーが発生しました。この文書ファイルは壊れている可能性があります。")},
        {"anything else on opening", thrown(std::runtime_error("?")), false, QStringLiteral("file.tad\r\nFailed to open document."),
         QString::fromUtf8("file.tad\r\nﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。")},
        {"anything else on saving", thrown(std::runtime_error("?")), true, QStringLiteral("Failed to save document."),
         QString::fromUtf8("ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。")},
    };
    TranslatorAssistantDoc document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int language : {0, 1}) {
            boxes.clear();
            client::testing::LanguageScope scope(language);
            // The last argument is the general message for the direction, here matching the saving
            // flag.
            document.ReportSaveLoadException(folder / "file.tad", c.error, c.saving,
                                             c.saving ? ui::kIdpFailedToSaveDocument : ui::kIdpFailedToOpenDocument);
            // Errors that are to stay silent must show nothing in either language, so there is no
            // text to compare.
            if (!c.english) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, language == 0 ? *c.english : c.japanese);
            EXPECT_EQ(boxes[0].type, ui::MB_ICONEXCLAMATION);
        }
    }
}

TEST_F(DocumentFileSaveTest, TheFileLayersFailuresUseTheirStringsWithTheFileTitle)
{
    struct Case {
        std::exception_ptr error;
        bool saving;
        unsigned stringId;
    };
    // The same access error maps to the read or the write message depending on saving. Failures
    // from the ui and client layers and plain result codes meet in the same strings:
    // STG_E_MEDIUMFULL and FileNoSpaceError both give the disk-full message.
    const Case cases[] = {
        {std::make_exception_ptr(ui::FileException(ui::FileException::fileNotFound, 2, folder / "file.tad")), false,
         ui::kIdpFailedInvalidPath},
        {std::make_exception_ptr(ui::FileException(ui::FileException::accessDenied, 5, folder / "file.tad")), false,
         ui::kIdpFailedAccessRead},
        {std::make_exception_ptr(ui::FileException(ui::FileException::accessDenied, 5, folder / "file.tad")), true,
         ui::kIdpFailedAccessWrite},
        {std::make_exception_ptr(static_cast<HRESULT>(STG_E_MEDIUMFULL)), true, ui::kIdpFailedDiskFull},
        {std::make_exception_ptr(client::FileNoSpaceError("file.tad")), true, ui::kIdpFailedDiskFull},
        {std::make_exception_ptr(client::FileAccessDenied("file.tad")), true, ui::kIdpFailedAccessWrite},
        {std::make_exception_ptr(ui::ArchiveException(ui::ArchiveException::endOfFile)), true, ui::kIdpFailedInvalidFormat},
    };
    TranslatorAssistantDoc document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stringId);
        boxes.clear();
        // The general message is the save one in each case, even for opening. The expected string
        // ids all differ from it, so a match proves that the cause chose the message.
        document.ReportSaveLoadException(folder / "file.tad", c.error, c.saving, ui::kIdpFailedToSaveDocument);
        ASSERT_EQ(boxes.size(), 1u);
        QString expected = ui::LoadStringOrEmpty(c.stringId);
        // A string id without text would otherwise reduce the comparison to the title line or to
        // nothing.
        ASSERT_FALSE(expected.isEmpty());
        expected.replace(QStringLiteral("%1"), QStringLiteral("file.tad"));
        // The title appears once: in place of %1 where the string has it, or else, on opening, as
        // a line in front. The stored string is loaded again for this test because the replacement
        // above has already removed %1 from expected.
        if (!c.saving && !ui::LoadStringOrEmpty(c.stringId).contains(QStringLiteral("%1")))
            expected = QStringLiteral("file.tad\r\n") + expected;
        EXPECT_EQ(boxes[0].text, expected);
        EXPECT_EQ(boxes[0].helpId, c.stringId);
    }
}

TEST_F(DocumentFileSaveTest, EmptyingLeavesOneEmptySentenceWithoutMarks)
{
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    FillThreeSentences(document);
    // Sets each mark beforehand, so that a flag left over from the old sentences would show in the
    // check below.
    for (std::size_t i = 0; i < 3; ++i)
        document.database.GetSentence(i).flags = 0xFF;
    document.ClearSentences();
    ASSERT_EQ(document.database.GetSentenceCount(), 1u);
    const SentenceInfo& sentence = document.database.GetSentence(0);
    EXPECT_TRUE(sentence.IsEmpty());
    // Only these four marks are required to be clear; the check says nothing about the other bits.
    EXPECT_EQ(sentence.flags & (SentenceInfo::kLocked | SentenceInfo::kPostEdited | SentenceInfo::kMachineTranslated |
                                SentenceInfo::kUseSourceAsTranslation),
              0);
    // The one remaining sentence is empty, so it adds no characters to either text store.
    EXPECT_EQ(document.database.GetSrcTextStore().GetLength(), 0u);
    EXPECT_EQ(document.database.GetTrgTextStore().GetLength(), 0u);
    EXPECT_EQ(InvariantFaults(document.database), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentFileSaveTest, ClosingAFrameClosesItsPrintPreviewFirst)
{
    std::vector<std::string> steps;
    // The hook stands in for the preview and records its call, so the test can tell that the
    // preview is closed without any save question having appeared.
    GetDocumentHooks().closePrintPreview = [&](ui::FrameWindow&) {
        steps.push_back("preview closed");
        return true;
    };
    answer = ui::IDNO;
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    ui::FrameWindow frame;
    auto* view = new LayoutView;
    // As its parent, the frame deletes the view. The frame is declared after the document and is
    // destroyed first, so the view has to be removed from the document before the test ends.
    view->setParent(&frame);
    document.AddView(*view);
    document.SetModifiedFlag();
    // This step closes the preview but does not ask about saving; the question comes with
    // CanCloseFrame, which the empty list of boxes before it confirms.
    document.PreCloseFrame(frame);
    EXPECT_EQ(steps, std::vector<std::string>{"preview closed"});
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(document.CanCloseFrame(frame)) << "No: close without saving";
    ASSERT_EQ(boxes.size(), 1u);
    document.RemoveView(*view);
}

TEST_F(DocumentFileSaveTest, OpeningChecksTheStoredStyleAndResetsAnOlderDocuments)
{
    struct Case {
        const char* what;
        const char* name;
        const char* storedStyle;
        std::string style;
        std::u16string alert;
    };
    const Case cases[] = {
        {"a current document with a stored style", "kept.tad", "Formal", "Formal", u""},
        {"a current document whose style is gone", "gone.tad", "Vanished", "",
         u"The translation style [ ^1 ] this document used before cannot be found."},
        {"an older version's document", "old.wsp", "Formal", "", u"This document comes from an older version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            TranslatorAssistantDoc saved;
            ASSERT_TRUE(saved.OnNewDocument());
            FillThreeSentences(saved);
            // A style other than Formal is stored first, so that it exists while the document
            // selects it and writes its name to the file.
            if (std::string(c.storedStyle) != "Formal") {
                StoreStyle(c.storedStyle, {{u"Speed", u"4"}});
                saved.SetCurrentOptionName(kEnJa, c.storedStyle);
            }
            ASSERT_TRUE(saved.OnSaveDocument(folder / "tmp.tad"));
            // The old.wsp case has the same kind of content as kept.tad and differs in name alone,
            // so the extension is what makes the open treat it as an older document and drop the
            // stored Formal.
            std::filesystem::rename(folder / "tmp.tad", folder / c.name);
        }
        if (std::string(c.storedStyle) == "Vanished")
            client::DeleteTranslationStyle("Quillmark E to J Translation Engine 1", "Vanished");
        // Alerts raised while the file was being prepared are dropped, so the counts below belong
        // to the open.
        alerts.shown.clear();
        TranslatorAssistantDoc document;
        ASSERT_TRUE(document.OnOpenDocument(folder / c.name));
        EXPECT_EQ(document.GetCurrentOptionName(kEnJa), c.style);
        EXPECT_EQ(document.database.GetSentenceCount(), 3u);
        EXPECT_FALSE(document.engineInErrorState);
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.shown.empty());
        } else {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].templateId, 302);
            // Only the first 20 characters are searched for. For the missing style that is "The
            // translation styl", which stops before the ^1 placeholder, so the comparison does not
            // depend on what is shown in its place.
            EXPECT_NE(alerts.shown[0].text.find(c.alert.substr(0, 20)), std::u16string::npos)
                << std::string(alerts.shown[0].text.begin(), alerts.shown[0].text.end());
        }
    }
}

TEST_F(DocumentFileSaveTest, TheStyleCheckIsExactAndFollowsTheStore)
{
    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_TRUE(document.TranslationStyleExists("Formal"));
    EXPECT_FALSE(document.TranslationStyleExists("formal")) << "case counts";
    EXPECT_FALSE(document.TranslationStyleExists("Formal "));
    EXPECT_FALSE(document.TranslationStyleExists("Casual"));
    // The same document has just reported Casual as absent; finding it now proves that the check
    // does not hold on to an earlier result.
    StoreStyle("Casual", {{u"Speed", u"5"}});
    EXPECT_TRUE(document.TranslationStyleExists("Casual"));
}

} // namespace
} // namespace editor::testing
