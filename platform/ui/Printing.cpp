#include "platform/ui/Printing.h"

#include "platform/ui/Document.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>
#include <utility>

namespace ui {

namespace {

constexpr qsizetype kMaxJobName = 31;

// The modeless window of a running job: the page being printed and a Cancel button.
class StatusWindow : public PrintStatus {
public:
    explicit StatusWindow(const QString& jobName)
    {
        window_.setWindowTitle(jobName);
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(&page_);
        auto* cancel = new QPushButton(QObject::tr("Cancel"), &window_);
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, [this] { cancelled_ = true; });
        window_.show();
    }
    void ShowPage(unsigned page) override { page_.setText(QString::number(page)); }
    bool Cancelled() override
    {
        QCoreApplication::processEvents();
        return cancelled_;
    }

private:
    QDialog window_;
    QLabel page_;
    bool cancelled_ = false;
};

PrintStatusFactory& Factory()
{
    static PrintStatusFactory factory;
    return factory;
}

std::unique_ptr<PrintStatus> MakeStatus(const QString& jobName)
{
    return Factory() ? Factory()(jobName) : std::make_unique<StatusWindow>(jobName);
}

// Where a job prints: the application's printer, or a new file written beside the target
// and renamed into place when the job ends.
class Target {
public:
    explicit Target(const std::filesystem::path& file) : file_(file)
    {
        if (!file.empty()) {
            partial_ = file;
            partial_ += ".printing";
            own_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            own_->setOutputFormat(QPrinter::PdfFormat);
            own_->setOutputFileName(QString::fromStdString(partial_.string()));
        }
    }
    ~Target() { Discard(); }

    QPrinter& Printer() { return own_ ? *own_ : AppPrinter(); }
    // Puts the new file in place; false when that failed.
    bool Keep()
    {
        if (partial_.empty()) {
            return true;
        }
        std::error_code error;
        std::filesystem::rename(partial_, file_, error);
        partial_.clear();
        return !error;
    }
    void Discard()
    {
        if (!partial_.empty()) {
            std::error_code error;
            std::filesystem::remove(partial_, error);
            partial_.clear();
        }
    }

private:
    std::filesystem::path file_;
    std::filesystem::path partial_;
    std::unique_ptr<QPrinter> own_;
};

// Runs the pages; true when the job went to its end (or a hook ended it), false when cancelled
// or given up.
bool PrintPages(View& view, PrintInfo& info, QPainter& painter, QPrinter& printer, PrintStatus& status)
{
    bool first = true;
    for (unsigned page = info.fromPage; page <= info.toPage && info.continuePrinting && !info.abandoned; ++page) {
        info.currentPage = page;
        view.OnPrepareDC(painter, &info);
        if (!info.continuePrinting || info.abandoned) {
            break;
        }
        if (!first) {
            printer.newPage();
        }
        first = false;
        status.ShowPage(page);
        painter.save();
        view.OnPrint(painter, info);
        painter.restore();
        if (status.Cancelled()) {
            return false;
        }
    }
    return !info.abandoned;
}

} // namespace

PrintStatusFactory SetPrintStatusFactory(PrintStatusFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}

QString PrintJobName(const QString& title)
{
    qsizetype length = std::min(title.size(), kMaxJobName);
    // A cut between the two halves of a surrogate pair leaves the whole character out.
    if (length < title.size() && length > 0 && title.at(length - 1).isHighSurrogate() && title.at(length).isLowSurrogate()) {
        --length;
    }
    return title.left(length);
}

QPrinter& AppPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool DoPrintSetup()
{
    QPageSetupDialog dialog(&AppPrinter(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDocumentView(View& view, PrintInfo& info)
{
    if (!view.OnPreparePrinting(info)) {
        return false;
    }
    const QString jobName = PrintJobName(view.GetDocument() != nullptr ? view.GetDocument()->GetTitle() : QString());
    Target target(info.printToFile);
    QPrinter& printer = target.Printer();
    printer.setDocName(jobName);
    QPainter painter;
    if (!painter.begin(&printer)) {
        AppMessageBox(kIdpFailedToStartPrint, MB_ICONEXCLAMATION);
        return false;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = printer.resolution() / (screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
    painter.scale(scale, scale);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size() / scale;
    info.drawRect = QRect(QPoint(0, 0), page.toSize());
    info.continuePrinting = true;
    view.OnBeginPrinting(painter, info);
    const std::unique_ptr<PrintStatus> status = MakeStatus(jobName);
    const bool finished = PrintPages(view, info, painter, printer, *status);
    view.OnEndPrinting(painter, info);
    painter.end();
    if (!finished) {
        target.Discard();
        return false;
    }
    if (!target.Keep()) {
        AppMessageBox(kIdpFailedToStartPrint, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

} // namespace ui
