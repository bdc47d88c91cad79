#include "editor/views/PrintWithStatusDialog.h"

#include "editor/document/EditorResources.h"
#include "editor/views/AccessProtectionOverrideHacker.h"
#include "editor/views/MyLocalizedPreviewView.h"
#include "editor/views/MyPrintingDialog.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printing.h"
#include "platform/ui/View.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <optional>
#include <utility>

namespace editor {
namespace {

constexpr unsigned kEnglishPreviewBar = 111;
constexpr unsigned kJapanesePreviewBar = 112;
constexpr unsigned kOtherPreviewBar = 30723;

std::optional<ShellPrinter>& RequestedPrinter()
{
    static std::optional<ShellPrinter> printer;
    return printer;
}

// The printing system names a printer by its queue, which is also where its jobs go, unless
// the shell named the port.
QString PortOf(const QPrinter& printer, bool direct)
{
    const std::optional<ShellPrinter>& requested = RequestedPrinter();
    return direct && requested && !requested->port.isEmpty() ? requested->port : printer.printerName();
}

// The shell's printer as the application's printer for one job, the printer before it back
// afterwards.
class ShellPrinterChosen {
public:
    ShellPrinterChosen() = default;
    ~ShellPrinterChosen()
    {
        if (previous_)
            ui::AppPrinter().setPrinterName(*previous_);
    }
    ShellPrinterChosen(const ShellPrinterChosen&) = delete;
    ShellPrinterChosen& operator=(const ShellPrinterChosen&) = delete;

    // False when the printing system knows no printer of that name.
    bool Choose(const QString& name)
    {
        const QPrinterInfo printer = QPrinterInfo::printerInfo(name);
        if (printer.isNull())
            return false;
        previous_ = ui::AppPrinter().printerName();
        ui::AppPrinter().setPrinterName(printer.printerName());
        return true;
    }

private:
    std::optional<QString> previous_;
};

// The editor's status window for the jobs that run while it lives; the factory before it
// comes back afterwards.
class StatusWindowInstalled {
public:
    StatusWindowInstalled(ui::View& window, const ui::PrintInfo& info)
        : previous_(ui::SetPrintStatusFactory([&window, &info](const QString& jobName) {
              const QPrinter& printer = ui::AppPrinter();
              const PrintDestination destination{printer.printerName(), PortOf(printer, info.direct),
                                                 info.printToFile};
              return std::make_unique<MyPrintingDialog>(jobName, destination, &window);
          }))
    {
    }
    ~StatusWindowInstalled() { ui::SetPrintStatusFactory(std::move(previous_)); }
    StatusWindowInstalled(const StatusWindowInstalled&) = delete;
    StatusWindowInstalled& operator=(const StatusWindowInstalled&) = delete;

private:
    ui::PrintStatusFactory previous_;
};

} // namespace

ShellPrintRequest::ShellPrintRequest(ShellPrinter printer)
{
    RequestedPrinter() = std::move(printer);
}

ShellPrintRequest::~ShellPrintRequest()
{
    RequestedPrinter().reset();
}

bool PrintWithStatusDialog(ui::View& window, const AccessProtectionOverrideHacker& callbacks)
{
    ui::PrintInfo info;
    info.direct = callbacks.GetCurrentMessage() == kPrintDirectCommand;
    ShellPrinterChosen printer;
    if (info.direct && RequestedPrinter() && !printer.Choose(RequestedPrinter()->printer)) {
        ui::AppMessageBox(ui::kIdpFailedToStartPrint, ui::MB_ICONEXCLAMATION);
        return false;
    }
    const StatusWindowInstalled status(window, info);
    return ui::PrintDocumentView(window, info);
}

bool PrepareLayoutPrinting(ui::View& window, ui::PrintInfo& info)
{
    if (!window.DoPreparePrinting(info))
        return false;
    QPrinter& printer = ui::AppPrinter();
    if (!info.preview && info.printToFile.empty() && !printer.outputFileName().isEmpty()) {
        info.printToFile = printer.outputFileName().toStdString();
        printer.setOutputFileName(QString());
    }
    info.pageDescription = client::UILanguageIndex == client::eUILanguageEnglish
                               ? QStringLiteral("Page %u\nPages %u-%u\n")
                               : QStringLiteral("%u ページ\n%u-%u ページ\n");
    return true;
}

unsigned PreviewToolBarId()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return kEnglishPreviewBar;
    case client::eUILanguageJapanese:
        return kJapanesePreviewBar;
    default:
        return kOtherPreviewBar;
    }
}

MyLocalizedPreviewView* StartPrintPreview(ui::View& window)
{
    UseEditorResources();
    ui::FrameWindow* frame = window.GetParentFrame();
    auto preview = frame != nullptr ? std::make_unique<MyLocalizedPreviewView>(window, *frame) : nullptr;
    if (preview == nullptr || !preview->Start(PreviewToolBarId())) {
        ui::AppMessageBox(ui::kIdpCommandFailure, ui::MB_OK);
        return nullptr;
    }
    return preview.release();
}

} // namespace editor
