// A document in the class library's manner: its title, path and modified flag, the views
// that show it, and the steps of making, opening, saving and closing it that a program's
// document overrides. Commands that no view takes come to the document (which takes Save,
// Save As and Close), then to its template. Documents belong to their template and go when
// closed.
#pragma once

#include "platform/ui/CommandTarget.h"

#include <QObject>
#include <QString>

#include <exception>
#include <filesystem>
#include <vector>

namespace ui {

class DocTemplate;
class FrameWindow;
class ViewBase;

inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_CLOSE = 57602;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;

// Whether an existing file is one the user may not write: its owner-write bit is clear or
// writing it is refused. False for a file that does not exist.
bool IsFileReadOnly(const std::filesystem::path& path);

class Document : public QObject, public CommandTarget {
    Q_OBJECT

public:
    Document();
    ~Document() override;

    const QString& GetTitle() const { return title_; }
    virtual void SetTitle(const QString& title);
    const std::filesystem::path& GetPathName() const { return path_; }
    // Sets the path and the title from its file name; adds it to the recent files.
    virtual void SetPathName(const std::filesystem::path& path, bool addToRecentFiles = true);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    DocTemplate* GetDocTemplate() const { return template_; }
    // The views that show the document, in the order they were added: windows, and panes
    // that are views of their own.
    const std::vector<ViewBase*>& Views() const { return views_; }
    void AddView(ViewBase& view);
    void RemoveView(ViewBase& view);
    // Has every view but `sender` update itself with the hint.
    void UpdateAllViews(ViewBase* sender, long hint = 0, QObject* hintObject = nullptr);

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::filesystem::path& path);
    virtual bool OnSaveDocument(const std::filesystem::path& path);
    // Closes the document's frames and the document itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    // Asks the Save-changes question when the document is modified; false when the user
    // cancelled or the save failed.
    virtual bool SaveModified();
    // Saves under `path`, or asks for a name when it is empty; `replace` makes the saved
    // file the document's path.
    virtual bool DoSave(const std::filesystem::path& path, bool replace = true);
    // Saves under the document's path; asks for a name when it has none or its file is
    // read-only.
    bool DoFileSave();
    // Whether the frame may close: asks to save when it is the document's last frame.
    virtual bool CanCloseFrame(FrameWindow& frame);
    virtual void PreCloseFrame(FrameWindow&) {}
    // Reports a load or save failure in a message box.
    virtual void ReportSaveLoadException(const std::filesystem::path& path, std::exception_ptr error, bool saving,
                                         unsigned defaultStringId);

    // This document's handlers, then its template's.
    bool OnCmdMsg(const CommandRequest& request) override;

    // Serialising a document's contents: the program's document overrides them. A failure
    // throws (a file exception, an archive exception, ...).
    virtual void Load(const std::filesystem::path& path);
    virtual void Save(const std::filesystem::path& path);

private:
    friend class DocTemplate;

    QString title_;
    std::filesystem::path path_;
    bool modified_ = false;
    DocTemplate* template_ = nullptr;
    std::vector<ViewBase*> views_;
};

} // namespace ui
