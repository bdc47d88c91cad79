// How a layout's window prints and previews: the UI layer's print sequence with the editor's
// status window (printing at once for the direct print command), the print preparation the
// layouts share (the print dialog, a chosen file written anew and renamed into place, the
// page-range texts of the interface language) and the print preview with the editor's
// preview view and toolbar.
#pragma once

#include "platform/ui/PrintInfo.h"

namespace ui {
class View;
}

namespace editor {

class AccessProtectionOverrideHacker;
class MyLocalizedPreviewView;

inline constexpr unsigned kPrintCommand = 57607;
inline constexpr unsigned kPrintDirectCommand = 57608;
inline constexpr unsigned kPrintPreviewCommand = 57609;

// The printer a shell request names, with the driver and the port the command line gave.
struct ShellPrinter {
    QString printer;
    QString driver;
    QString port;
};

// While it lives, the direct print command prints on the shell's printer; when there is no
// such printer, the job does not start (message 61702).
class ShellPrintRequest {
public:
    explicit ShellPrintRequest(ShellPrinter printer);
    ~ShellPrintRequest();
    ShellPrintRequest(const ShellPrintRequest&) = delete;
    ShellPrintRequest& operator=(const ShellPrintRequest&) = delete;
};

// Prints the layout whose window is `window`; false when the job did not start, was
// declined, failed or was cancelled.
bool PrintWithStatusDialog(ui::View& window, const AccessProtectionOverrideHacker& callbacks);

// What a layout's OnPreparePrinting does: the print dialog (unless the job prints at once,
// to a file or for a preview), then the page-range texts. A file chosen in the dialog
// becomes the job's file, so that it is written anew and an earlier file of that name stays
// until the job ends well.
bool PrepareLayoutPrinting(ui::View& window, ui::PrintInfo& info);

// The preview toolbar resource of the interface language.
unsigned PreviewToolBarId();

// Starts the preview of the window in its frame; null (after the failure message) when it
// cannot start.
MyLocalizedPreviewView* StartPrintPreview(ui::View& window);

} // namespace editor
