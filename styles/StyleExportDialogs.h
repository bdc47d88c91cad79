// What the export shows the user, over the main window: the folder chooser opening on the
// folder chosen last, the overwrite question, the save error, and the copy under a modal
// progress dialog with an Abort button, which reports a failed copy with the file and the
// system's reason.
#pragma once

#include "styles/StyleExporter.h"

#include <QWidget>

namespace styles {

class StyleExportDialogs : public StyleExporter::Owner {
public:
    StyleExportDialogs(QWidget* parent, int languageIndex);

    std::filesystem::path BrowseForFolder(const std::u16string& title) override;
    bool AskOverwrite(const std::u16string& question) override;
    void ShowSaveError(const std::u16string& text) override;
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override;
    com::ComPtr<IDispatch> EngineOfPair(const std::string& pair) override;

private:
    QWidget* parent_;
    int languageIndex_;
};

// The object names the tests find the export's dialogs by.
inline constexpr const char* kStyleFolderChooserName = "StyleFolderChooser";
inline constexpr const char* kStyleCopyProgressName = "StyleCopyProgress";

} // namespace styles
