// The open and save file dialogs of the class library: filters given as
// "description|patterns|description|patterns||" (patterns separated by ';'), the flags
// that the file must exist, that replacing a file is asked about, and that the read-only
// choice is hidden, a title, a default extension that follows the chosen type, and room
// for a program's own controls below the dialog's. A hook may answer in place of the dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;

class FileDialog {
public:
    FileDialog(bool open, QString defaultExt, std::filesystem::path fileName, unsigned flags, const QString& filter,
               QWidget* parent = nullptr);
    virtual ~FileDialog() = default;

    void SetTitle(const QString& title) { title_ = title; }
    // A widget of the program's, shown below the dialog's own controls (the dialog takes it).
    void SetExtraControls(QWidget* controls) { extra_ = controls; }

    // IDOK with a name chosen, IDCANCEL.
    int DoModal();
    const std::filesystem::path& GetPathName() const { return path_; }
    // The chosen type, from 1; set beforehand to preselect one.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    const QString& DefaultExt() const { return defaultExt_; }

    // The chosen type changed; the default follows its first pattern's extension.
    virtual void OnTypeChange();

    bool IsOpen() const { return open_; }
    unsigned Flags() const { return flags_; }
    const QString& Title() const { return title_; }
    // The filters as Qt shows them ("description (patterns)").
    const QStringList& NameFilters() const { return nameFilters_; }

    // Answers in place of the dialog: sets the chosen path (and type) and says whether the
    // user chose one. Tests install it; empty shows the dialog again.
    using Hook = std::function<bool(FileDialog& dialog)>;
    static Hook SetHook(Hook hook);
    void Choose(const std::filesystem::path& path, int filterIndex);

private:
    bool open_;
    QString defaultExt_;
    std::filesystem::path path_;
    unsigned flags_;
    QStringList nameFilters_;
    std::vector<QStringList> patterns_;
    int filterIndex_ = 1;
    QString title_;
    QWidget* parent_;
    QWidget* extra_ = nullptr;
};

} // namespace ui
