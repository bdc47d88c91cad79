/*
 * Shows the progress of a print job and collects the user's request to cancel it. The printing
 * code calls ShowPage and polls Cancelled; a press of Cancel is only recorded in aborted_, which
 * is never cleared, so one dialog serves one job.
 */
#include "editor/views/MyPrintingDialog.h"

#include "editor/document/EditorResources.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>

namespace editor {
namespace {

constexpr unsigned kTemplate = 113;
constexpr int kDocumentField = 201;
constexpr int kPrinterField = 202;
constexpr int kPortField = 203;
constexpr int kPageField = 204;

bool English()
{
    return client::UILanguageIndex == client::eUILanguageEnglish;
}

QString PortLine(const PrintDestination& destination)
{
    // A file takes precedence over the port, and only its last path component is shown:
    // "/tmp/out.pdf" reads "to out.pdf" in English.
    if (!destination.file.empty()) {
        const QString title = QString::fromStdString(destination.file.filename().string());
        return (English() ? QStringLiteral("to %1") : QStringLiteral("%1 へ")).arg(title);
    }
    return (English() ? QStringLiteral("on %1") : QStringLiteral("%1 を使用")).arg(destination.port);
}

} // namespace

MyPrintingDialog::MyPrintingDialog(const QString& documentName, const PrintDestination& destination, QWidget* parent)
    : ui::Dialog(EditorDialogTemplate(kTemplate), parent), documentName_(documentName), destination_(destination)
{
    // The name and destination are stored before this call because OnInitDialog reads them to fill
    // the fields.
    Create();
}

bool MyPrintingDialog::OnInitDialog()
{
    if (ui::Application* application = ui::Application::Instance())
        setWindowTitle(application->AppName());
    // The owner's centre is taken in screen coordinates and half the dialog's own size is
    // subtracted, which gives the top left corner. Without an owner the position is left alone.
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    SetDlgItemText(kDocumentField, documentName_);
    SetDlgItemText(kPrinterField, destination_.printerName);
    SetDlgItemText(kPortField, PortLine(destination_));
    return ui::Dialog::OnInitDialog();
}

void MyPrintingDialog::ShowPage(unsigned page)
{
    SetDlgItemText(kPageField, (English() ? QStringLiteral("Page %1") : QStringLiteral("%1 ページ")).arg(page));
    // Paints at once instead of queuing an update, so the page number appears even while the job
    // keeps the event loop waiting.
    repaint();
}

bool MyPrintingDialog::Cancelled()
{
    // A waiting click on Cancel is delivered here and runs OnCancel, so the flag must be read
    // after this call.
    QCoreApplication::processEvents();
    return aborted_;
}

void MyPrintingDialog::OnCancel()
{
    aborted_ = true;
    hide();
}

} // namespace editor
