// The status window of a running print job, from the editor's template 113 in the interface
// language: the document's name, the printer, the port or file it prints to and the page
// being printed, with Cancel, which ends the job after the current page.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/Printing.h"

#include <filesystem>

namespace editor {

// Where a job goes: a printer's port, or a file (named by its title).
struct PrintDestination {
    QString printerName;
    QString port;
    std::filesystem::path file;
};

class MyPrintingDialog final : public ui::Dialog, public ui::PrintStatus {
public:
    MyPrintingDialog(const QString& documentName, const PrintDestination& destination, QWidget* parent);

    void ShowPage(unsigned page) override;
    // Lets the window's events run, so that Cancel is seen; true once it was pressed.
    bool Cancelled() override;

    // The window's title becomes the application's name; the window is centred over its owner.
    bool OnInitDialog() override;
    // Marks the job aborted and closes the window.
    void OnCancel() override;

private:
    QString documentName_;
    PrintDestination destination_;
    bool aborted_ = false;
};

} // namespace editor
