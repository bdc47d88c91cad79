// Saving and closing the translation document: saving by the file's extension, the save
// prompt with the name proposed from the title, emptying the document, the steps before a
// frame closes, the question whether to save, and the message a failed open or save shows.
#include "editor/document/SentencePropertiesWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/DocumentExceptions.h"

#include "common/prefs/UILanguage.h"
#include "common/services/FileException.h"
#include "platform/ui/Application.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

namespace editor {

namespace {

// Saving runs from SaveModified or DoSave into OnSaveDocument, which picks the writer by extension
// and returns false when the document was not written. That false travels back up, so DoSave
// leaves the path name alone and SaveModified stops the close. Errors take a separate road:
// ReportSaveLoadException rethrows the stored exception inside Describe, which turns it into a
// Failure holding a text, a string number or a request for silence, and then shows one message
// box. The same road serves opening and saving, and the saving flag selects the wording.
constexpr const char* kDocumentExtension = ".tad";

bool Japanese()
{
    return client::UILanguageIndex == 1;
}

QString Localized(const char16_t* english, const char16_t* japanese)
{
    return QString::fromStdU16String(Japanese() ? japanese : english);
}

// The extension compared with `wanted` (lower case), ASCII letters without regard to case.
bool HasExtension(const std::filesystem::path& path, std::string_view wanted)
{
    // Only the last extension counts, and it includes the dot, so `wanted` must begin with one.
    // For example "report.TAD" gives ".TAD", which folds to ".tad" and matches, while "a.tmx.bak"
    // gives ".bak" and does not match ".tmx".
    const std::string extension = path.extension().string();
    // Equal lengths are required first, which also keeps wanted[i] in range in the loop below.
    if (extension.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char c = extension[i] >= 'A' && extension[i] <= 'Z' ? static_cast<char>(extension[i] - 'A' + 'a')
                                                                   : extension[i];
        if (c != wanted[i])
            return false;
    }
    return true;
}

QString FileTitle(const std::filesystem::path& path)
{
    return QString::fromStdString(path.filename().string());
}

// The wait cursor while the document is written.
class SaveCursor {
public:
    // The cast gives null when there is no application object or only a console one, and the
    // cursor is then left alone. The answer is stored so that the destructor restores only what
    // was set here.
    SaveCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. Doing it in
    // the destructor covers early returns and exceptions too.
    ~SaveCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    SaveCursor(const SaveCursor&) = delete;
    SaveCursor& operator=(const SaveCursor&) = delete;

private:
    bool shown_;
};

// The failure's text, or the number of the string that says it; nothing for a failure the
// user was told of already.
struct Failure {
    std::optional<QString> text;
    unsigned stringId;
    bool silent = false;
};

QString LockViolationText()
{
    return Localized(u"This document cannot be saved.\r\nProbably the document file has been already opened.",
                     u"ﾄﾞｷｭﾒﾝﾄを保存できません。\r\nﾄﾞｷｭﾒﾝﾄはすでに開かれている可能性があります。");
}

QString CorruptedText()
{
    return Localized(u"Workspace file corrupted.", u"この文書ファイルは壊れています。");
}

// What a result code of the storage layer means to the user.
void DescribeStatus(HRESULT status, bool saving, Failure& failure)
{
    switch (status) {
    case STG_E_LOCKVIOLATION:
    case STG_E_NOTCURRENT:
        failure.text = LockViolationText();
        return;
    case STG_E_FILEALREADYEXISTS:
        // This code gets its own wording only when opening. When saving it leaves the switch and
        // ends in the general message with the error code.
        if (!saving) {
            failure.text = Localized(u"This file is not a document of the Deroveravoz Ezuzezeve.",
                                     u"対訳翻訳の文書ファイルではありません。");
            return;
        }
        break;
    case STG_E_INVALIDHEADER:
    case STG_E_DOCFILECORRUPT:
    case CONVERT10_E_STG_FMT:
        failure.text = CorruptedText();
        return;
    case STG_E_MEDIUMFULL:
        failure.stringId = ui::kIdpFailedDiskFull;
        return;
    case STG_E_ACCESSDENIED:
        failure.stringId = saving ? ui::kIdpFailedAccessWrite : ui::kIdpFailedAccessRead;
        return;
    default:
        break;
    }
    // The longest result is "0x" plus eight digits and the terminating zero, 11 characters, so 16
    // are enough. E_FAIL while saving reads "Failed to save document. (Error code 0x80004005)" in
    // English.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
    failure.text = (saving ? Localized(u"Failed to save document.", u"ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。")
                           : Localized(u"Failed to open document.", u"ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。")) +
                   Localized(u" (Error code ", u"（エラーコード ") + QString::fromLatin1(code) +
                   Localized(u")", u"）");
}

// The type is tested at run time and the first match wins, so a class derived from one tested here
// must be placed before it to get a message of its own. Any other file exception gets the general
// text at the end.
void DescribeClientFileException(const client::FileException& error, bool saving, Failure& failure)
{
    if (dynamic_cast<const client::FileAccessDenied*>(&error) != nullptr)
        failure.stringId = saving ? ui::kIdpFailedAccessWrite : ui::kIdpFailedAccessRead;
    else if (dynamic_cast<const client::FileNoSpaceError*>(&error) != nullptr)
        failure.stringId = ui::kIdpFailedDiskFull;
    else if (dynamic_cast<const client::CorruptFile*>(&error) != nullptr)
        failure.text = CorruptedText();
    else if (dynamic_cast<const client::TooManyFilesOpened*>(&error) != nullptr)
        failure.text = Localized(u"Too many files are open.", u"開いているファイルが多すぎます。");
    else
        failure.text = Localized(u"Error accessing that file; it appears corrupted.",
                                 u"アクセス中にエラーが発生しました。この文書ファイルは壊れている可能性があります。");
}

Failure Describe(std::exception_ptr error, bool saving, unsigned defaultStringId)
{
    // The caller's default string number stays in force unless a handler below replaces it or sets
    // a text. An exception of an unknown type therefore still yields a usable message.
    Failure failure{std::nullopt, defaultStringId};
    try {
        // Rethrowing lets the handlers sort the stored exception by type. `error` must hold one,
        // as rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(error);
    } catch (const ui::UserException&) {
        failure.silent = true;
    } catch (const SilentErrorException&) {
        failure.silent = true;
    } catch (const ui::ArchiveException& e) {
        // Other archive causes keep the default string.
        if (e.cause == ui::ArchiveException::endOfFile || e.cause == ui::ArchiveException::badIndex ||
            e.cause == ui::ArchiveException::badClass || e.cause == ui::ArchiveException::badSchema)
            failure.stringId = ui::kIdpFailedInvalidFormat;
    } catch (const ui::FileException& e) {
        // The exception's own message is preferred. The causes are looked at only when it has
        // none, and a cause not listed keeps the default string.
        failure.text = e.ErrorMessage();
        if (!failure.text) {
            if (e.cause == ui::FileException::fileNotFound || e.cause == ui::FileException::badPath)
                failure.stringId = ui::kIdpFailedInvalidPath;
            else if (e.cause == ui::FileException::accessDenied)
                failure.stringId = saving ? ui::kIdpFailedAccessWrite : ui::kIdpFailedAccessRead;
            else if (e.cause == ui::FileException::diskFull)
                failure.stringId = ui::kIdpFailedDiskFull;
        }
    } catch (const ui::OleException& e) {
        DescribeStatus(e.status, saving, failure);
        // The storage layer's own words follow, for what the user's words cannot tell.
        if (const std::optional<QString> detail = e.ErrorMessage(); detail && failure.text &&
                                                                    e.status != STG_E_NOTCURRENT)
            failure.text = *failure.text + QStringLiteral("\r\n") + *detail;
    } catch (HRESULT status) {
        // A handler for a plain value matches that exact type without conversion, so only a code
        // thrown as an HRESULT arrives here.
        DescribeStatus(status, saving, failure);
    } catch (const WorkspaceFileCorrupted_NoSubStreamFound&) {
        // The narrower failure is tried before the general one, because handlers are checked in
        // order and the first that fits is taken.
        failure.text = Localized(u"Workspace file corrupted: important section missing.",
                                 u"この文書ファイルは壊れています。重要なセクションが見つかりません。");
    } catch (const WorkspaceFileCorrupted&) {
        failure.text = CorruptedText();
    } catch (const client::FileException& e) {
        DescribeClientFileException(e, saving, failure);
    } catch (...) {
    }
    return failure;
}

} // namespace

bool TranslatorAssistantDoc::OnSaveDocument(const std::filesystem::path& path)
{
    // The document's own format goes to the base class outside the try below, so this method does
    // not report its exceptions.
    if (HasExtension(path, kDocumentExtension))
        return ui::CompoundFileDocument::OnSaveDocument(path);
    if (HasExtension(path, ".tmx")) {
        try {
            // Exceptions from the export are reported here and turned into false. A plain false
            // from ExportTMX passes on without a message.
            return ExportTMX(path);
        } catch (...) {
            ReportSaveLoadException(path, std::current_exception(), true, ui::kIdpFailedToSaveDocument);
            return false;
        }
    }
    // Every imported format is saved under a name the user chooses.
    if (GetDocumentHooks().postSaveAs)
        GetDocumentHooks().postSaveAs();
    // The answer is false even though a save-as may have been requested: nothing has been written
    // yet, and the caller must not take the document as saved.
    return false;
}

// An empty `path` makes the method ask for a name, and a given one is used as it stands. `replace`
// tells a real save, after which the document takes on the new name, from a saved copy, after
// which it keeps its old one.
bool TranslatorAssistantDoc::DoSave(const std::filesystem::path& path, bool replace)
{
    std::filesystem::path name = path;
    if (name.empty()) {
        name = GetPathName();
        if (replace && name.empty()) {
            QString title = GetTitle();
            // The proposed name stops at the first of # % ; / or a backslash. A title "Q3/Q4 plan"
            // has the slash at index 2, so it is cut to "Q3" and proposed as "Q3.tad".
            const qsizetype cut = title.indexOf(QRegularExpression(QStringLiteral("[#%;/\\\\]")));
            if (cut >= 0)
                title.truncate(cut);
            name = title.toStdString() + kDocumentExtension;
        }
        ui::Application* app = ui::Application::Instance();
        ui::DocManager* manager = app != nullptr ? app->GetDocManager() : nullptr;
        // Without a document manager nobody can be asked for a name, so the save counts as not
        // done.
        if (manager == nullptr)
            return false;
        const std::optional<std::filesystem::path> chosen = manager->DoPromptFileName(
            name, replace ? ui::kIdsSaveFile : ui::kIdsSaveFileCopy, false, GetDocTemplate());
        if (!chosen)
            return false;
        name = *chosen;
    }
    {
        // The block ends the wait cursor as soon as writing is over. It begins after the prompt,
        // so the user does not choose a name under it.
        const SaveCursor wait;
        if (!OnSaveDocument(name))
            return false;
    }
    // The name is taken over only after a successful write, so a failed save leaves the document
    // tied to its former file.
    if (replace)
        SetPathName(name);
    return true;
}

void TranslatorAssistantDoc::ClearSentences()
{
    // Sentences go from the end down to index 0, which stays because the lines below empty and
    // reuse it. With three sentences, indexes 2 and 1 are removed.
    while (database.GetSentenceCount() > 1)
        database.RemoveSentence(database.GetSentenceCount() - 1);
    SentenceInfo& sentence = database.GetSentence(0);
    sentence.SetLocked(false);
    sentence.SetPostEdited(false);
    // The remaining text is emptied through the two text stores of the database, each over its
    // full length.
    textkit::TextStore& source = database.GetSrcTextStore();
    source.Replace(0, source.GetLength(), u"");
    textkit::TextStore& translation = database.GetTrgTextStore();
    translation.Replace(0, translation.GetLength(), u"");
    sentence.SetPostEdited(false);
    sentence.SetMachineTranslated(false);
    sentence.SetUseSourceAsTranslation(false);
}

void TranslatorAssistantDoc::DeleteContents()
{
    ClearSentences();
    // The history is cleared last, so that no step of the emptying above can remain in it to be
    // undone.
    database.ClearUndoHistory();
}

bool TranslatorAssistantDoc::CanCloseFrame(ui::FrameWindow& frame)
{
    return ui::CompoundFileDocument::CanCloseFrame(frame);
}

// The print preview and the properties window are dealt with before the base class takes its own
// closing steps.
void TranslatorAssistantDoc::PreCloseFrame(ui::FrameWindow& frame)
{
    if (GetDocumentHooks().closePrintPreview)
        GetDocumentHooks().closePrintPreview(frame);
    // The closing document's selection goes from the sentence properties window.
    if (SentencePropertiesWindow::Exists())
        SentencePropertiesWindow::Get().Update({});
    ui::CompoundFileDocument::PreCloseFrame(frame);
}

// True means that closing may go on, not that anything was saved: an unmodified document and the
// answer No both give true. The document that AutomationDocument returns is never asked about.
bool TranslatorAssistantDoc::SaveModified()
{
    if (!IsModified() || AutomationDocument() == this)
        return true;
    QString name = GetPathName().empty() ? GetTitle() : FileTitle(GetPathName());
    if (name.isEmpty())
        name = ui::LoadStringOrEmpty(ui::kIdsUntitled);
    // The name is put in by plain replacement, and inserted text is not searched again, so a file
    // name that itself contains "%1" stays intact.
    const QString question = Localized(u"Save changes to %1?", u"%1 の変更内容を保存しますか？").replace(QStringLiteral("%1"), name);
    switch (ui::AppMessageBox(question, ui::MB_YESNOCANCEL | ui::MB_ICONEXCLAMATION, ui::kIdpAskToSave)) {
    case ui::IDCANCEL:
        return false;
    case ui::IDYES:
        // The result of the save is the answer, so a save that fails or is called off also keeps
        // the document from closing.
        return DoFileSave();
    default:
        return true;
    }
}

void TranslatorAssistantDoc::ReportSaveLoadException(const std::filesystem::path& path, std::exception_ptr error,
                                                     bool saving, unsigned defaultStringId)
{
    const Failure failure = Describe(error, saving, defaultStringId);
    if (failure.silent)
        return;
    QString text;
    bool named = false;
    if (failure.text) {
        text = *failure.text;
    } else if (failure.stringId == ui::kIdpFailedToOpenDocument) {
        text = Localized(u"Failed to open document.", u"ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。");
    } else if (failure.stringId == ui::kIdpFailedToSaveDocument) {
        text = Localized(u"Failed to save document.", u"ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。");
    } else {
        const QString pattern = ui::LoadStringOrEmpty(failure.stringId);
        // Whether the pattern has a place for the name is noted before it is filled in, since
        // afterwards that can no longer be seen. It keeps the name from appearing twice in the
        // message of a failed open.
        named = pattern.contains(QStringLiteral("%1"));
        text = QString(pattern).replace(QStringLiteral("%1"), FileTitle(path));
    }
    // A failed open names the file it could not read.
    if (!saving && !named)
        text = FileTitle(path) + QStringLiteral("\r\n") + text;
    ui::AppMessageBox(text, ui::MB_ICONEXCLAMATION, failure.stringId);
}

} // namespace editor
