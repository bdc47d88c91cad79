// The editor's options sheet: the "Editing", "Automatic", "Printing", "Alerts" and "Error
// Handling" pages over the editor's preference file, with the program's icon. Pages write
// what they show as they are left and on OK; Cancel undoes nothing already written.
#pragma once

#include "client/framework/PropertySheetBase.h"

#include <functional>
#include <vector>

namespace editor {

class TranslatorAssistantDoc;

// The sheet's caption in the interface language.
QString AppPrefsCaption();

class AppPrefsDlg : public client::PropertySheetBase {
public:
    AppPrefsDlg(const QString& caption, QWidget* parent);
};

// The application's options command: runs the sheet modally over the main window and, after
// OK, refreshes every view of each document the application then has open. Answers the
// sheet's end code (1 OK, 2 Cancel).
int RunApplicationOptions(QWidget* mainWindow,
                          const std::function<std::vector<TranslatorAssistantDoc*>()>& openDocuments);

} // namespace editor
