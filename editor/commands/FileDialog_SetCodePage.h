// The save dialog of the text export: the file dialog with the code-page choice of dialog
// template 180 below it ("Code Page:" and the combo box 101), which offers "** AUTOMATIC **"
// first and then every installed code page in the order of its number.
#pragma once

#include "platform/base/Types.h"
#include "platform/ui/FileDialog.h"

#include <QPointer>

#include <filesystem>
#include <string>
#include <vector>

namespace ui {
class Dialog;
}

namespace client {
class ComboBox_Led;
}

namespace editor {

class FileDialog_SetCodePage : public ui::FileDialog {
public:
    // A save dialog asking before it replaces a file, titled "Export to file" in the
    // interface language, proposing the file name.
    FileDialog_SetCodePage(std::filesystem::path fileName, const QString& filter, QWidget* parent = nullptr);
    ~FileDialog_SetCodePage() override;
    FileDialog_SetCodePage(const FileDialog_SetCodePage&) = delete;
    FileDialog_SetCodePage& operator=(const FileDialog_SetCodePage&) = delete;

    // The installed code pages as decimal texts, ordered by their numbers.
    static std::vector<std::string> SortedInstalledCodePages();

    // The combo box of the code pages; null when the template could not be had.
    client::ComboBox_Led* CodePageComboBox() const { return comboBox_; }
    // The code page to write in: the system's ANSI code page (932) for the first entry or
    // no choice, else the chosen one.
    UINT ChosenCodePage() const;

private:
    std::vector<std::string> codePages_;
    QPointer<ui::Dialog> controls_;
    client::ComboBox_Led* comboBox_ = nullptr;
};

} // namespace editor
