#include "platform/ui/Printing.h"

#include "platform/ui/Document.h"
#include "platform/ui/LayerStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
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
// and renamed into place when the job ends. The file is written through a device of the
// job's own, so that a write that fails part-way (a full disk) is seen and the earlier file
// of that name is left as it was.
class Target {
public:
    explicit Target(const std::filesystem::path& file) : file_(file)
    {
        if (file.empty())
            return;
        partial_ = file;
        partial_ += ".printing";
        std::error_code error;
        std::filesystem::remove(partial_, error);
        output_.setFileName(QString::fromStdString(partial_.string()));
        if (!output_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        // The paper and resolution a PDF printer of the application would have.
        const QPrinter paper(QPrinter::HighResolution);
        writer_ = std::make_unique<QPdfWriter>(&output_);
        writer_->setResolution(paper.resolution());
        writer_->setPageLayout(paper.pageLayout());
    }
    ~Target() { Discard(); }

    // The device drawn on; null when the file could not be made.
    QPagedPaintDevice* Device()
    {
        if (partial_.empty())
            return &AppPrinter();
        return writer_.get();
    }
    void SetDocName(const QString& name)
    {
        if (writer_ != nullptr)
            writer_->setTitle(name);
        else
            AppPrinter().setDocName(name);
    }
    int Resolution() const { return writer_ != nullptr ? writer_->resolution() : AppPrinter().resolution(); }
    QSizeF PageSize() const
    {
        if (writer_ != nullptr)
            return writer_->pageLayout().paintRectPixels(writer_->resolution()).size();
        return AppPrinter().pageRect(QPrinter::DevicePixel).size();
    }
    // Whether what was printed so far reached the file or the printer.
    bool Failed() const
    {
        if (writer_ != nullptr)
            return output_.error() != QFileDevice::NoError;
        return AppPrinter().printerState() == QPrinter::Error;
    }
    // Puts the new file in place once everything of it is written; false when that failed.
    bool Keep()
    {
        if (partial_.empty())
            return !Failed();
        const bool written = output_.flush() && !Failed();
        output_.close();
        if (!written)
            return false;
        std::error_code error;
        std::filesystem::rename(partial_, file_, error);
        if (error)
            return false;
        partial_.clear();
        return true;
    }
    void Discard()
    {
        if (partial_.empty())
            return;
        output_.close();
        std::error_code error;
        std::filesystem::remove(partial_, error);
        partial_.clear();
    }

private:
    std::filesystem::path file_;
    std::filesystem::path partial_;
    QFile output_;
    std::unique_ptr<QPdfWriter> writer_;
};

// Runs the pages of the range that the document has; the number printed when the job went to
// its end (or a hook ended it), nothing when it was cancelled, given up or failed on the way.
std::optional<unsigned> PrintPages(View& view, PrintInfo& info, QPainter& painter, Target& target, PrintStatus& status)
{
    unsigned printed = 0;
    const unsigned last = std::min(info.toPage, info.maxPage);
    for (unsigned page = info.fromPage; page <= last && info.continuePrinting && !info.abandoned; ++page) {
        info.currentPage = page;
        view.OnPrepareDC(painter, &info);
        if (!info.continuePrinting || info.abandoned) {
            break;
        }
        if (printed > 0 && !target.Device()->newPage()) {
            return std::nullopt;
        }
        ++printed;
        status.ShowPage(page);
        painter.save();
        view.OnPrint(painter, info);
        painter.restore();
        if (status.Cancelled() || target.Failed()) {
            return std::nullopt;
        }
    }
    if (info.abandoned) {
        return std::nullopt;
    }
    return printed;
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
    target.SetDocName(jobName);
    QPainter painter;
    if (target.Device() == nullptr || !painter.begin(target.Device())) {
        AppMessageBox(kIdpFailedToStartPrint, MB_ICONEXCLAMATION);
        return false;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = target.Resolution() / (screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
    painter.scale(scale, scale);
    const QSizeF page = target.PageSize() / scale;
    info.drawRect = QRect(QPoint(0, 0), page.toSize());
    info.continuePrinting = true;
    view.OnBeginPrinting(painter, info);
    const std::unique_ptr<PrintStatus> status = MakeStatus(jobName);
    const std::optional<unsigned> printed = PrintPages(view, info, painter, target, *status);
    view.OnEndPrinting(painter, info);
    painter.end();
    if (!printed || *printed == 0) {
        // A job that printed no page (its range lies past the document's end) replaces no file.
        const bool failed = target.Failed();
        target.Discard();
        if (failed) {
            AppMessageBox(kIdpFailedToStartPrint, MB_ICONEXCLAMATION);
        }
        return printed.has_value();
    }
    if (!target.Keep()) {
        AppMessageBox(kIdpFailedToStartPrint, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

} // namespace ui
