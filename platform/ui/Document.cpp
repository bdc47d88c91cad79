#include "platform/ui/Document.h"

#include "platform/ui/Application.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ViewBase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace ui {

namespace {

QString FileTitle(const std::filesystem::path& path)
{
    return QString::fromStdString(path.filename().string());
}

// The string for a failure the exception tells of: its own text, or the number of the
// string that says it; nothing for a failure the user was already told of.
struct FailureText {
    std::optional<QString> text;
    unsigned stringId;
    bool silent = false;
};

FailureText Describe(std::exception_ptr error, bool saving, unsigned defaultStringId)
{
    FailureText failure{std::nullopt, defaultStringId};
    try {
        std::rethrow_exception(error);
    } catch (const UserException&) {
        failure.silent = true;
    } catch (const ArchiveException& e) {
        if (e.cause == ArchiveException::endOfFile || e.cause == ArchiveException::badIndex ||
            e.cause == ArchiveException::badClass || e.cause == ArchiveException::badSchema) {
            failure.stringId = kIdpFailedInvalidFormat;
        }
    } catch (const FileException& e) {
        failure.text = e.ErrorMessage();
        if (e.cause == FileException::fileNotFound || e.cause == FileException::badPath) {
            failure.stringId = kIdpFailedInvalidPath;
        } else if (e.cause == FileException::accessDenied) {
            failure.stringId = saving ? kIdpFailedAccessWrite : kIdpFailedAccessRead;
        } else if (e.cause == FileException::diskFull) {
            failure.stringId = kIdpFailedDiskFull;
        }
    } catch (...) {
    }
    return failure;
}

} // namespace

bool IsFileReadOnly(const std::filesystem::path& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    return (st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// The file commands a document takes: save, save under another name, close.
Document::Document()
{
    OnCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { DoSave({}); });
    OnCommand(ID_FILE_CLOSE, [this] {
        if (SaveModified()) {
            OnCloseDocument();
        }
    });
}

Document::~Document()
{
    for (ViewBase* view : views_) {
        view->document_ = nullptr;
    }
}

void Document::SetTitle(const QString& title)
{
    title_ = title;
    std::set<FrameWindow*> frames;
    for (ViewBase* view : views_) {
        if (FrameWindow* frame = view->GetParentFrame()) {
            frames.insert(frame);
        }
    }
    for (FrameWindow* frame : frames) {
        frame->OnUpdateFrameTitle();
    }
}

void Document::SetPathName(const std::filesystem::path& path, bool addToRecentFiles)
{
    path_ = std::filesystem::absolute(path).lexically_normal();
    SetTitle(FileTitle(path_));
    if (Application* application = Application::Instance(); application != nullptr && addToRecentFiles) {
        application->AddToRecentFileList(path_);
    }
}

void Document::AddView(ViewBase& view)
{
    views_.push_back(&view);
    view.document_ = this;
}

void Document::RemoveView(ViewBase& view)
{
    std::erase(views_, &view);
    view.document_ = nullptr;
}

void Document::UpdateAllViews(ViewBase* sender, long hint, QObject* hintObject)
{
    for (ViewBase* view : views_) {
        if (view != sender) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

bool Document::OnNewDocument()
{
    DeleteContents();
    path_.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::filesystem::path& path)
{
    DeleteContents();
    try {
        Load(path);
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), false, kIdpFailedToOpenDocument);
        DeleteContents();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const std::filesystem::path& path)
{
    try {
        Save(path);
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), true, kIdpFailedToSaveDocument);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void Document::Load(const std::filesystem::path&) {}

void Document::Save(const std::filesystem::path&) {}

void Document::OnCloseDocument()
{
    std::set<FrameWindow*> frames;
    for (ViewBase* view : std::vector<ViewBase*>(views_)) {
        if (FrameWindow* frame = view->GetParentFrame()) {
            frames.insert(frame);
        }
        RemoveView(*view);
    }
    for (FrameWindow* frame : frames) {
        frame->DestroyFrame();
    }
    DeleteContents();
    if (template_ != nullptr) {
        template_->RemoveDocument(*this);
    } else {
        deleteLater();
    }
}

bool Document::SaveModified()
{
    if (!IsModified()) {
        return true;
    }
    QString name = path_.empty() ? title_ : FileTitle(path_);
    if (name.isEmpty()) {
        name = LoadStringOrEmpty(kIdsUntitled);
    }
    const QString question = LoadStringOrEmpty(kIdpAskToSave).replace(QStringLiteral("%1"), name);
    switch (AppMessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION, kIdpAskToSave)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    default:
        return true;
    }
}

bool Document::DoSave(const std::filesystem::path& path, bool replace)
{
    std::filesystem::path target = path;
    if (target.empty()) {
        Application* application = Application::Instance();
        DocManager* manager = application != nullptr ? application->GetDocManager() : nullptr;
        if (manager == nullptr) {
            return false;
        }
        const std::filesystem::path suggested = path_.empty() ? std::filesystem::path(title_.toStdString()) : path_;
        const auto chosen = manager->DoPromptFileName(suggested, kIdsSaveFile, false, template_);
        if (!chosen) {
            return false;
        }
        target = *chosen;
    }
    if (!OnSaveDocument(target)) {
        return false;
    }
    if (replace) {
        SetPathName(target);
    }
    return true;
}

bool Document::DoFileSave()
{
    if (IsFileReadOnly(path_))
        return DoSave({});
    return DoSave(path_);
}

bool Document::CanCloseFrame(FrameWindow& frame)
{
    for (ViewBase* view : views_) {
        if (view->GetParentFrame() != &frame) {
            return true;
        }
    }
    return SaveModified();
}

void Document::ReportSaveLoadException(const std::filesystem::path& path, std::exception_ptr error, bool saving,
                                       unsigned defaultStringId)
{
    const FailureText failure = Describe(error, saving, defaultStringId);
    if (failure.silent) {
        return;
    }
    QString text = failure.text.value_or(LoadStringOrEmpty(failure.stringId));
    text.replace(QStringLiteral("%1"), FileTitle(path));
    AppMessageBox(text, MB_ICONEXCLAMATION, failure.stringId);
}

bool Document::OnCmdMsg(const CommandRequest& request)
{
    return HandleOwn(request) || (template_ != nullptr && template_->OnCmdMsg(request));
}

} // namespace ui
