// The term extractor's windows as its object uses them: the two settings dialogs, run
// modally, and the progress window of its runs. Both need a QApplication whose GUI thread is
// the caller's; without one there is no dialog and no progress window.
#pragma once

#include "termextract/server/ProgressWindow.h"
#include "termextract/TermSettings.h"

#include <memory>

namespace termextract {

enum class SettingsDialogKind { Full, Ver1 };

// The dialog's end code (1 OK, 2 Cancel), or -1 when it cannot be made; on OK its values
// replace `settings`.
int RunSettingsDialog(SettingsDialogKind kind, TermSettings& settings);

// A hidden progress window on the caller's thread, or null.
std::shared_ptr<ProgressWindow> MakeProgressWindow();

} // namespace termextract
