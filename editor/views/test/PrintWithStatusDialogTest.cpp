/*
 * Runs print jobs and previews on a scripted view and checks the order of the print hooks, the
 * finished PDF, the status window's texts and the reported messages. PagedLayout gives its page
 * count while the job is prepared, then logs every hook, reads the status window on page one and
 * may click Cancel. The printer's output file name, the interface language and the message box
 * hook outlive a single test, so whatever a test or fixture changes is put back at its end.
 * Finished files are read with the pdftotext and pdfinfo programs.
 */
#include "editor/views/PrintWithStatusDialog.h"

#include "editor/document/EditorResources.h"
#include "editor/views/AccessProtectionOverrideHacker.h"
#include "editor/views/MyLocalizedPreviewView.h"
#include "editor/views/MyPrintingDialog.h"

#include "common/prefs/UILanguage.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printing.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/View.h"
#include "platform/ui/test/ProgramOutput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

// PrintWithStatusDialog gives no access to its window, so it is looked up among the application's
// top-level widgets. Hidden dialogs are passed over, and null means that no job shows its status.
MyPrintingDialog* ShownStatusWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<MyPrintingDialog*>(widget); dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// A layout window of a given number of pages whose print hooks record what they saw, the
// status window's lines among it; it may press the status window's Cancel on a page.
class PagedLayout : public ui::View, public AccessProtectionOverrideHacker {
public:
    unsigned pages = 3;
    unsigned command = kPrintDirectCommand;
    // Pages count from 1, so the default 0 matches none and the job runs to its end.
    unsigned cancelOnPage = 0;
    std::vector<std::string> log;
    std::vector<QString> statusLines;
    QString pageDescription;

    unsigned GetCurrentMessage() const override { return command; }
    bool OnPreparePrinting(ui::PrintInfo& info) override
    {
        // The page count is put into info before PrepareLayoutPrinting receives it.
        info.SetMaxPage(pages);
        const bool prepared = PrepareLayoutPrinting(*this, info);
        // Copied here because info belongs to the job, while the tests read the description after
        // the job is over.
        pageDescription = info.pageDescription;
        return prepared;
    }
    void OnBeginPrinting(QPainter&, ui::PrintInfo&) override { log.push_back("begin"); }
    void OnEndPrinting(QPainter&, ui::PrintInfo&) override { log.push_back("end"); }
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override { ui::View::OnPrepareDC(painter, info); }
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(16);
        painter.setFont(font);
        painter.drawText(QPoint(50, 50), QStringLiteral("page %1 text").arg(info.currentPage));
        // Logged before the Cancel check below, so a page on which the job is cancelled still
        // appears in the log.
        log.push_back("print " + std::to_string(info.currentPage));
        // Reading on the first page alone keeps statusLines at three entries however many pages
        // are printed; without a visible status window it stays empty.
        if (info.currentPage == 1) {
            if (MyPrintingDialog* status = ShownStatusWindow()) {
                // Fields 201 to 203 hold the document's name, the printer and the place the output
                // goes to, in that order.
                for (int field = 201; field <= 203; ++field)
                    statusLines.push_back(status->GetDlgItemText(field));
            }
        }
        if (info.currentPage == cancelOnPage) {
            if (MyPrintingDialog* status = ShownStatusWindow())
                qobject_cast<QPushButton*>(status->GetDlgItem(2))->click();
        }
    }
};

class PrintWithStatusDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEditorResources();
        // Forty characters, longer than the 31 that the job's name keeps, so the cut can be seen
        // in the status window.
        document.SetTitle(QString(40, QLatin1Char('d')));
        document.AddView(layout);
        // Messages are recorded and answered with OK, so that no box waits for a user during the
        // test.
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            reported.push_back(request.text);
            return ui::IDOK;
        });
    }
    void TearDown() override
    {
        // The layout is declared after the document and so destroyed before it; taking it out here
        // keeps the document from holding a view that is gone.
        document.RemoveView(layout);
        // The hook captures this fixture and must not outlive it.
        ui::SetMessageBoxHook({});
        // A job that fails can leave its file name set, which would send the next test's output to
        // this test's folder.
        ui::AppPrinter().setOutputFileName(QString());
        client::UILanguageIndex = client::eUILanguageEnglish;
    }
    void PrintToFile(const std::filesystem::path& path) const
    {
        ui::AppPrinter().setOutputFileName(QString::fromStdString(path.string()));
    }
    static std::string PdfText(const std::filesystem::path& path) { return ProgramOutput({"pdftotext", path.string(), "-"}); }
    // Reads the page count from the "Pages:" line of pdfinfo. It gives -1 when there is no such
    // line, so an unreadable file cannot be taken for one with a valid count.
    static int PdfPages(const std::filesystem::path& path)
    {
        const QString info = QString::fromStdString(ProgramOutput({"pdfinfo", path.string()}));
        // The multiline option lets ^ and $ match at each line of the output rather than only at
        // its two ends.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)$"), QRegularExpression::MultilineOption).match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    ui::Document document;
    PagedLayout layout;
    TempFolder folder;
    std::vector<QString> reported;
};

TEST_F(PrintWithStatusDialogTest, PrintsEveryPageToTheChosenFileWithTheStatusWindowsLines)
{
    PrintToFile(folder / "out.pdf");
    EXPECT_TRUE(PrintWithStatusDialog(layout, layout));
    EXPECT_EQ(layout.log, (std::vector<std::string>{"begin", "print 1", "print 2", "print 3", "end"}));
    EXPECT_EQ(PdfPages(folder / "out.pdf"), 3);
    const std::string text = PdfText(folder / "out.pdf");
    for (const char* page : {"page 1 text", "page 2 text", "page 3 text"})
        EXPECT_NE(text.find(page), std::string::npos) << page;
    ASSERT_EQ(layout.statusLines.size(), 3u);
    EXPECT_EQ(layout.statusLines[0], QString(31, QLatin1Char('d'))) << "the job's name is the title cut to 31";
    EXPECT_EQ(layout.statusLines[1], ui::AppPrinter().printerName());
    EXPECT_EQ(layout.statusLines[2], QStringLiteral("to out.pdf"));
    // The description is a pattern whose %u places are still unfilled; its first line is for one
    // page and its second for a range.
    EXPECT_EQ(layout.pageDescription, QStringLiteral("Page %u\nPages %u-%u\n"));
    EXPECT_TRUE(ui::AppPrinter().outputFileName().isEmpty()) << "the file belongs to the job alone";
    EXPECT_EQ(ShownStatusWindow(), nullptr);
    EXPECT_TRUE(reported.empty());
}

TEST_F(PrintWithStatusDialogTest, CancelDuringPageTwoEndsTheJobAfterItAndLeavesTheEarlierFile)
{
    // A file with known content stands at the target beforehand, so the test can tell whether a
    // cancelled job touched it.
    WriteWholeFile(folder / "out.pdf", "earlier");
    layout.pages = 4;
    layout.cancelOnPage = 2;
    PrintToFile(folder / "out.pdf");
    EXPECT_FALSE(PrintWithStatusDialog(layout, layout));
    // Cancel is pressed while page 2 is being printed: that page is completed, pages 3 and 4 are
    // not begun, and the end hook still runs.
    EXPECT_EQ(layout.log, (std::vector<std::string>{"begin", "print 1", "print 2", "end"}));
    EXPECT_EQ(ReadWholeFile(folder / "out.pdf"), "earlier");
    // A single entry in the folder means that the cancelled job left no partial file beside the
    // earlier one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(PrintWithStatusDialogTest, AShellRequestForAnUnknownPrinterStartsNoJobWhileItLasts)
{
    const QString printer = QStringLiteral("No Such Printer");
    // The test needs a name that no installed printer has, so this is checked before relying on
    // it.
    ASSERT_FALSE(QPrinterInfo::availablePrinterNames().contains(printer));
    const QString before = ui::AppPrinter().printerName();
    {
        // The request is in force for as long as the object lives; the inner block ends it before
        // the second job below.
        const ShellPrintRequest request({printer, QStringLiteral("driver"), QStringLiteral("lp9")});
        PrintToFile(folder / "shell.pdf");
        EXPECT_FALSE(PrintWithStatusDialog(layout, layout));
        EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The print job could not be started.")});
        EXPECT_TRUE(layout.log.empty()) << "not one of the layout's hooks ran";
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
        // The unknown printer must not stay selected after the failed start.
        EXPECT_EQ(ui::AppPrinter().printerName(), before);
    }
    EXPECT_TRUE(PrintWithStatusDialog(layout, layout)) << "without the request the job prints as asked";
    // The file name given inside the block is still set after the failed job, so the second one
    // writes to shell.pdf.
    EXPECT_EQ(PdfPages(folder / "shell.pdf"), 3);
    // The one message is that of the first job; the second added none.
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(PrintWithStatusDialogTest, CancelOnTheFirstPageLeavesNoFile)
{
    layout.cancelOnPage = 1;
    PrintToFile(folder / "new.pdf");
    EXPECT_FALSE(PrintWithStatusDialog(layout, layout));
    EXPECT_EQ(layout.log, (std::vector<std::string>{"begin", "print 1", "end"}));
    // With no earlier file to keep, a job cancelled on its first page has to leave the folder
    // empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PrintWithStatusDialogTest, AJapaneseJobHasTheJapaneseLines)
{
    client::UILanguageIndex = client::eUILanguageJapanese;
    PrintToFile(folder / "ja.pdf");
    EXPECT_TRUE(PrintWithStatusDialog(layout, layout));
    ASSERT_EQ(layout.statusLines.size(), 3u);
    // The Japanese text puts the file's name before the particle, so the whole phrase has to come
    // from the language's resources and not just one word of it.
    EXPECT_EQ(layout.statusLines[2], QStringLiteral("ja.pdf へ"));
    EXPECT_EQ(layout.pageDescription, QStringLiteral("%u ページ\n%u-%u ページ\n"));
    EXPECT_EQ(PdfPages(folder / "ja.pdf"), 3);
}

// One combination of interface language and destination, with the texts the status window should
// then show. The texts are UTF-8 and are converted with QString::fromUtf8 when compared.
struct StatusCase {
    int language;
    bool toFile;
    const char* caption;
    const char* portLine;
    const char* pageLine;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << "language " << c.language << (c.toFile ? " to a file" : " to a port");
}

class StatusWindowTexts : public ::testing::TestWithParam<StatusCase> {
protected:
    void SetUp() override { UseEditorResources(); }
    void TearDown() override { client::UILanguageIndex = client::eUILanguageEnglish; }
};

TEST_P(StatusWindowTexts, NameTheDocumentThePrinterWhereTheJobGoesAndThePage)
{
    const StatusCase& c = GetParam();
    client::UILanguageIndex = c.language;
    ui::View owner;
    // An empty path means that the job goes to the port. With a path, only the file's name is
    // expected in the window: "/tmp/some folder/report.pdf" gives "to report.pdf".
    const PrintDestination destination{QStringLiteral("Office Laser"), QStringLiteral("lp0"),
                                       c.toFile ? std::filesystem::path("/tmp/some folder/report.pdf") : std::filesystem::path()};
    MyPrintingDialog status(QStringLiteral("Letter"), destination, &owner);
    // The page line, field 204, is filled by this call; the other three come from the
    // constructor's arguments.
    status.ShowPage(12);
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.GetDlgItemText(201), QStringLiteral("Letter"));
    EXPECT_EQ(status.GetDlgItemText(202), QStringLiteral("Office Laser"));
    EXPECT_EQ(status.GetDlgItemText(203), QString::fromUtf8(c.portLine));
    EXPECT_EQ(status.GetDlgItemText(204), QString::fromUtf8(c.pageLine));
    const auto* cancel = qobject_cast<QPushButton*>(status.GetDlgItem(2));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8(c.caption));
    EXPECT_FALSE(status.Cancelled());
    // Cancelling hides the window but does not destroy it, so whoever runs the job can still ask
    // Cancelled() afterwards.
    status.OnCancel();
    EXPECT_TRUE(status.Cancelled());
    EXPECT_FALSE(status.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, StatusWindowTexts,
                         ::testing::Values(StatusCase{0, false, "Cancel", "on lp0", "Page 12"},
                                           StatusCase{0, true, "Cancel", "to report.pdf", "Page 12"},
                                           StatusCase{1, false, "キャンセル", "lp0 を使用", "12 ページ"},
                                           StatusCase{1, true, "キャンセル", "report.pdf へ", "12 ページ"}));

TEST(PreviewToolBarId, FollowsTheInterfaceLanguage)
{
    const std::pair<int, unsigned> cases[] = {{0, 111u}, {1, 112u}, {2, 30723u}};
    // The index changes between calls, so PreviewToolBarId() has to read it each time; a result
    // kept from the first call would fail at the second case.
    for (const auto& [language, bar] : cases) {
        client::UILanguageIndex = language;
        EXPECT_EQ(PreviewToolBarId(), bar) << language;
    }
    client::UILanguageIndex = client::eUILanguageEnglish;
}

// A preview of the layout in a frame of its own, in the interface language of the case.
class LocalizedPreview : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        client::UILanguageIndex = GetParam();
        // Allocated on the heap because setCentralWidget() makes the frame its owner, which
        // deletes it; a member would be deleted twice.
        layout = new PagedLayout();
        document.AddView(*layout);
        frame.setCentralWidget(layout);
        frame.SetActiveView(layout, false);
        frame.resize(500, 400);
        frame.show();
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            reported.push_back(request.text);
            return ui::IDOK;
        });
    }
    void TearDown() override
    {
        // The layout has to be alive here, so a test that opens a preview closes it first and gets
        // the layout back as the central widget.
        document.RemoveView(*layout);
        ui::SetMessageBoxHook({});
        client::UILanguageIndex = client::eUILanguageEnglish;
    }
    // Needs a tool bar in the frame, which means an open preview: findChild() gives null
    // otherwise.
    QString NumPageText() const
    {
        return frame.findChild<ui::ToolBar*>()->CommandButton(ui::AFX_ID_PREVIEW_NUMPAGE)->text();
    }
    bool NumPageEnabled() const
    {
        return frame.findChild<ui::ToolBar*>()->CommandButton(ui::AFX_ID_PREVIEW_NUMPAGE)->isEnabled();
    }
    // Sends the command along the frame's route as a tool bar click would. A failed ASSERT leaves
    // only this method, so the calling test goes on.
    void Run(unsigned command)
    {
        ASSERT_TRUE(ui::RunCommand(frame.Route(), command, ui::CommandSource::ToolBar)) << command;
        // The buttons are updated by idle processing, which does not happen by itself in a test,
        // so it is run here before their state is read.
        frame.OnIdleUpdateCmdUI();
    }

    ui::Document document;
    ui::FrameWindow frame;
    PagedLayout* layout = nullptr;
    std::vector<QString> reported;
};

TEST_P(LocalizedPreview, ThePageCountButtonNamesWhatItSwitchesToAndIsEnabledOnlyUnzoomed)
{
    const bool english = GetParam() == 0;
    MyLocalizedPreviewView* preview = StartPrintPreview(*layout);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame.centralWidget(), preview);
    // The button names the state it would switch to: "Two Page" while one page is shown, and "One
    // Page" while two are.
    const QString two = english ? QStringLiteral("&Two Page") : QStringLiteral("２頁表示(&T)");
    const QString one = english ? QStringLiteral("&One Page") : QStringLiteral("１頁表示(&O)");
    EXPECT_EQ(NumPageText(), two);
    EXPECT_TRUE(NumPageEnabled());
    Run(ui::AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->PagesShown(), 2);
    EXPECT_EQ(NumPageText(), one);
    EXPECT_TRUE(NumPageEnabled());
    Run(ui::AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_FALSE(NumPageEnabled()) << "zoomed in";
    Run(ui::AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_TRUE(NumPageEnabled());
    Run(ui::AFX_ID_PREVIEW_CLOSE);
    // Deletions put off with deleteLater() wait for the event loop, which is not running here.
    // Sending them by hand completes the closing before the frame is examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.centralWidget(), layout);
    EXPECT_TRUE(reported.empty());
}

TEST_P(LocalizedPreview, ADocumentOfOnePageCannotSwitchToTwo)
{
    // The count has to be set before the preview starts, because it is read while printing is
    // prepared.
    layout->pages = 1;
    ASSERT_NE(StartPrintPreview(*layout), nullptr);
    EXPECT_FALSE(NumPageEnabled());
    Run(ui::AFX_ID_PREVIEW_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedPreview, ::testing::Values(0, 1));

TEST(StartPrintPreview, AWindowOutsideAFrameIsReportedAsAFailedCommand)
{
    std::vector<QString> reported;
    ui::SetMessageBoxHook([&reported](const ui::MessageBoxRequest& request) {
        reported.push_back(request.text);
        return ui::IDOK;
    });
    ui::View loose;
    EXPECT_EQ(StartPrintPreview(loose), nullptr);
    // The hook refers to the local vector and is removed before that goes out of scope.
    ui::SetMessageBoxHook({});
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The command could not be carried out.")});
}

} // namespace
} // namespace editor::testing
