// What the export and the import show the user, over the main window: the folder chooser
// opening on the folder chosen last (read-only for the import, which makes no folders), the
// overwrite question, the alerts, the overwrite-or-new question for an imported file, and the
// copy under a modal progress dialog with an Abort button, which reports a failed copy with
// the file and the system's reason.
#pragma once

#include "styles/StyleExporter.h"
#include "styles/StyleImporter.h"

#include <QWidget>

namespace styles {

class StyleFileDialogs : public StyleExporter::Owner, public StyleImporter::Owner {
public:
    // `forImport` chooses the import's read-only folder chooser and the import's title of the
    // copy's progress.
    StyleFileDialogs(QWidget* parent, int languageIndex, bool forImport);

    std::filesystem::path BrowseForFolder(const std::u16string& title) override;
    bool AskOverwrite(const std::u16string& question) override;
    void ShowSaveError(const std::u16string& text) override;
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override;
    com::ComPtr<IDispatch> EngineOfPair(const std::string& pair) override;
    void ShowInformation(const std::u16string& text) override;
    std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter& importer, DWORD kind,
                                                     const std::u16string& displayName) override;

private:
    QWidget* parent_;
    int languageIndex_;
    bool forImport_;
};

// The object names the tests find the dialogs by.
inline constexpr const char* kStyleFolderChooserName = "StyleFolderChooser";
inline constexpr const char* kStyleCopyProgressName = "StyleCopyProgress";

} // namespace styles
