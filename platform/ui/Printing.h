// Printing a view in the class library's order: OnPreparePrinting (which may show the print
// dialog), OnBeginPrinting, then for each page OnPrepareDC (which may end the job) and
// OnPrint, then OnEndPrinting. One unit of the view is one screen pixel, scaled to the
// printer. The job is named after the document, cut to 31 units between characters. While it runs a
// modeless status window shows the page; its Cancel ends the job after the current page.
// A job printed to a file writes a new file and renames it into place when it ends, so an
// aborted job, one whose file fails part-way (a full disk) and one whose range holds no page
// of the document leave an earlier file of that name as it was.
#pragma once

#include "platform/ui/PrintInfo.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

namespace ui {

class View;

// The status window of a running job.
class PrintStatus {
public:
    virtual ~PrintStatus() = default;
    virtual void ShowPage(unsigned page) = 0;
    // True once the user asked to cancel.
    virtual bool Cancelled() = 0;
};

// Makes the status window of a job; tests put their own in place (empty restores the window).
using PrintStatusFactory = std::function<std::unique_ptr<PrintStatus>(const QString& jobName)>;
PrintStatusFactory SetPrintStatusFactory(PrintStatusFactory factory);

// The job name for a document title: its first 31 UTF-16 units, or 30 when the 31st
// would split a surrogate pair.
QString PrintJobName(const QString& title);

// Prints the view's pages from info.fromPage to info.toPage, as far as info.maxPage; false
// when the job did not start, failed (reported) or was cancelled.
bool PrintDocumentView(View& view, PrintInfo& info);

// The printer the application prints on, which Print Setup (57606) chooses.
QPrinter& AppPrinter();
// Print Setup: the printer dialog for the application's printer; false when cancelled.
bool DoPrintSetup();

} // namespace ui
