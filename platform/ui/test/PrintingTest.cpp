/*
 * Print jobs and previews run against a view that logs each printing hook, so the tests can
 * compare the exact order of prepare, begin, per-page and end calls. The fixture swaps in a fake
 * status window, which can cancel, and a message hook that collects reported errors. Jobs print to
 * a file in a temporary folder; failing, cancelled and empty ones must leave an earlier file
 * untouched. The preview tests put the same kind of view in a frame, drive the preview by commands
 * and check that the frame gets its view back.
 */
#include "platform/ui/Printing.h"

#include "platform/base/test/FileSizeLimit.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/Document.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/View.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/test/ProgramOutput.h"
#include "platform/ui/test/ProgramResources.h"

#include <QAction>
#include <QCoreApplication>

#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// A view that records the printing hooks in order and may end the job at a page, or give it
// up when it begins (page 0) or at a page.
class RecordingView : public ui::View {
public:
    std::vector<std::string> log;
    // Pages count from 1, so 0 ends the job at none.
    unsigned endAtPage = 0;
    std::optional<unsigned> giveUpAtPage;

    bool OnPreparePrinting(ui::PrintInfo& info) override
    {
        log.push_back("prepare");
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(QPainter&, ui::PrintInfo& info) override
    {
        // An empty optional equals no number, so a view without giveUpAtPage carries on; a value
        // of 0 gives up here, before any page.
        info.abandoned = giveUpAtPage == 0u;
        log.push_back("begin");
    }
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override
    {
        // The base goes first so that it cannot overwrite what is set on info below.
        View::OnPrepareDC(painter, info);
        if (info->currentPage == endAtPage) {
            info->continuePrinting = false;
        }
        if (info->currentPage == giveUpAtPage) {
            info->abandoned = true;
        }
        // Logged even when the job ends or is given up here, so such a page shows as "dc" with no
        // "print" after it.
        log.push_back("dc " + std::to_string(info->currentPage));
    }
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override
    {
        painter.drawText(info.drawRect, QStringLiteral("page %1").arg(info.currentPage));
        log.push_back("print " + std::to_string(info.currentPage));
    }
    void OnEndPrinting(QPainter&, ui::PrintInfo&) override { log.push_back("end"); }
};

// A status window that records its job's name and cancels after a given page.
class FakeStatus : public ui::PrintStatus {
public:
    FakeStatus(unsigned cancelAfter, std::vector<QString>& names, const QString& name) : cancelAfter_(cancelAfter)
    {
        // The name goes to the fixture's list, since the status window itself is gone when the
        // test looks.
        names.push_back(name);
    }
    void ShowPage(unsigned page) override { page_ = page; }
    // Relies on ShowPage being called before the first question: with no cancel page set both
    // numbers start at 0, and only a page number from 1 up makes them differ.
    bool Cancelled() override { return page_ == cancelAfter_; }

private:
    unsigned cancelAfter_;
    unsigned page_ = 0;
};

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.SetTitle(QStringLiteral("A rather long document title that goes on"));
        document.AddView(view);
        // cancelAfter is read when a job makes its status window, so a test can still set it after
        // SetUp.
        ui::SetPrintStatusFactory([this](const QString& name) {
            return std::make_unique<FakeStatus>(cancelAfter, jobNames, name);
        });
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            reported.push_back(request.text);
            return ui::IDOK;
        });
    }
    void TearDown() override
    {
        // view is declared after document and therefore destroyed first, so the document has to
        // let go of it here.
        document.RemoveView(view);
        ui::SetPrintStatusFactory({});
        ui::SetMessageBoxHook({});
    }

    // The page count pdfinfo reads from the file; -1 when it cannot read one.
    static int PdfPages(const std::filesystem::path& path)
    {
        const QString info = QString::fromStdString(ProgramOutput({"pdfinfo", path.string()}));
        // With MultilineOption ^ and $ match at line ends, so the one line is found within the
        // whole output; "Pages: 3" gives 3.
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)$"), QRegularExpression::MultilineOption).match(info);
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }

    ui::Document document;
    RecordingView view;
    TempFolder folder;
    unsigned cancelAfter = 0;
    std::vector<QString> jobNames;
    std::vector<QString> reported;
};

TEST_F(PrintingTest, TheHooksRunInOrderForEachPageAndThePagesReachTheFile)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) << "pdfinfo is missing: ./x deps installs it";
    ui::PrintInfo info;
    info.SetMaxPage(3);
    info.printToFile = folder / "out.pdf";
    EXPECT_TRUE(ui::PrintDocumentView(view, info));
    EXPECT_EQ(view.log, (std::vector<std::string>{"prepare", "begin", "dc 1", "print 1", "dc 2", "print 2", "dc 3",
                                                  "print 3", "end"}));
    EXPECT_EQ(PdfPages(folder / "out.pdf"), 3);
    // Whatever the outcome of a job, no file of this name may stay beside the target.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf.printing"));
    // The title is cut to 31 characters, in the middle of "that".
    EXPECT_EQ(jobNames, std::vector<QString>{QStringLiteral("A rather long document title th")});
    EXPECT_EQ(ui::PrintJobName(QStringLiteral("short")), QStringLiteral("short"));
}

TEST(PrintJobName, CutsTheTitleBetweenCharacters)
{
    const QString thirty(30, QLatin1Char('a'));
    // One character outside the basic plane, which takes two QString units.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    struct Case {
        QString title;
        QString job;
    };
    // The limit is 31 units. Thirty letters and the clef make 32, and a cut at 31 would split the
    // pair, so only the letters stay. Twenty-nine letters and the clef make exactly 31 and are
    // kept whole.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("short"), QStringLiteral("short")},
        {QString(40, QLatin1Char('x')), QString(31, QLatin1Char('x'))},
        {thirty + clef, thirty},
        {thirty + clef + QStringLiteral("tail"), thirty},
        {QString(29, QLatin1Char('a')) + clef + QStringLiteral("tail"), QString(29, QLatin1Char('a')) + clef},
        {thirty + QStringLiteral("b") + clef, thirty + QStringLiteral("b")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::PrintJobName(c.title), c.job) << c.title.toStdString();
    }
}

TEST_F(PrintingTest, OnPrepareDcEndsTheJob)
{
    struct Case {
        unsigned maxPage;
        unsigned endAt;
        int pages;
    };
    // Ending at page 3 of 5 prints pages 1 and 2; ending at page 1 prints none. With an unknown
    // last page and no end set by the test, the job stops after one page. All three count as
    // successful.
    const Case cases[] = {{5, 3, 2}, {ui::kUnknownLastPage, 0, 1}, {2, 1, 0}};
    int round = 0;
    for (const Case& c : cases) {
        view.log.clear();
        view.endAtPage = c.endAt;
        ui::PrintInfo info;
        info.SetMaxPage(c.maxPage);
        // A file of its own for each case, so no round meets the output of the one before.
        info.printToFile = folder / ("ended" + std::to_string(++round) + ".pdf");
        EXPECT_TRUE(ui::PrintDocumentView(view, info));
        // Matches entries that begin with "print"; "prepare" does not.
        EXPECT_EQ(std::count_if(view.log.begin(), view.log.end(), [](const std::string& s) { return s.rfind("print", 0) == 0; }),
                  c.pages)
            << "case " << round;
        EXPECT_EQ(view.log.back(), "end");
    }
}

TEST_F(PrintingTest, ACancelledJobLeavesTheEarlierFileAsItWas)
{
    WriteWholeFile(folder / "out.pdf", "earlier");
    // The question after page 2 is the first to be answered with yes, so page 2 is still printed
    // and page 3 is not begun.
    cancelAfter = 2;
    ui::PrintInfo info;
    info.SetMaxPage(4);
    info.printToFile = folder / "out.pdf";
    EXPECT_FALSE(ui::PrintDocumentView(view, info));
    EXPECT_EQ(view.log, (std::vector<std::string>{"prepare", "begin", "dc 1", "print 1", "dc 2", "print 2", "end"}))
        << "the job ends after the page being printed";
    EXPECT_EQ(ReadWholeFile(folder / "out.pdf"), "earlier");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf.printing"));
}

TEST_F(PrintingTest, AFileThatCannotBeWrittenWholeEndsTheJobAndLeavesTheEarlierFile)
{
    WriteWholeFile(folder / "out.pdf", "earlier");
    ui::PrintInfo info;
    info.SetMaxPage(2000);
    info.printToFile = folder / "out.pdf";
    {
        // The limit covers the job alone and ends with this scope. The 2000 pages are there to
        // outgrow it, so the failure comes in the middle of the job and not at its start.
        const FileSizeLimit full(40000);
        EXPECT_FALSE(ui::PrintDocumentView(view, info));
    }
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log.back(), "end") << "the end hook runs";
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "print 2000"), 0) << "the job went on after the failure";
    EXPECT_GT(std::count(view.log.begin(), view.log.end(), "print 1"), 0);
    // Compared inside EXPECT_TRUE, so a failure prints the message and not the contents of the
    // file.
    EXPECT_TRUE(ReadWholeFile(folder / "out.pdf") == "earlier") << "the earlier file was replaced";
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf.printing"));
    EXPECT_EQ(reported.size(), 1u) << "the failure is reported";
}

TEST_F(PrintingTest, ARangeReversedOrPastTheLastPagePrintsNoPageRunsBothHooksAndKeepsTheEarlierFile)
{
    struct Case {
        unsigned from;
        unsigned to;
    };
    // One range runs backwards, the other starts beyond the last page, 4; either way no page is
    // left to print.
    for (const Case c : {Case{3, 2}, Case{5, 9}}) {
        view.log.clear();
        ui::PrintInfo info;
        info.SetMaxPage(4);
        info.fromPage = c.from;
        info.toPage = c.to;
        info.printToFile = folder / "range.pdf";
        WriteWholeFile(folder / "range.pdf", "earlier");
        EXPECT_TRUE(ui::PrintDocumentView(view, info)) << "nothing to print is no failure";
        EXPECT_EQ(std::count_if(view.log.begin(), view.log.end(), [](const std::string& s) { return s.rfind("print", 0) == 0; }),
                  0)
            << c.from << "-" << c.to;
        // Guards the index below: prepare, begin and end are the least a job of no page logs.
        ASSERT_GE(view.log.size(), 3u);
        EXPECT_EQ(view.log[1], "begin");
        EXPECT_EQ(view.log.back(), "end");
        EXPECT_TRUE(ReadWholeFile(folder / "range.pdf") == "earlier") << "a job of no page replaced the file";
        EXPECT_FALSE(std::filesystem::exists(folder / "range.pdf.printing"));
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(PrintingTest, AJobGivenUpByTheViewFailsAndLeavesTheEarlierFileAsItWas)
{
    struct Case {
        unsigned giveUpAt;
        std::vector<std::string> log;
    };
    // Given up at 0, the job goes from begin straight to end. Given up at 2, page 1 is printed and
    // page 2 is prepared but not printed. The end hook runs in both.
    const Case cases[] = {
        {0, {"prepare", "begin", "end"}},
        {2, {"prepare", "begin", "dc 1", "print 1", "dc 2", "end"}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(folder / "out.pdf", "earlier");
        view.log.clear();
        view.giveUpAtPage = c.giveUpAt;
        ui::PrintInfo info;
        info.SetMaxPage(3);
        info.printToFile = folder / "out.pdf";
        EXPECT_FALSE(ui::PrintDocumentView(view, info)) << "given up at " << c.giveUpAt;
        EXPECT_EQ(view.log, c.log) << "given up at " << c.giveUpAt;
        EXPECT_EQ(ReadWholeFile(folder / "out.pdf"), "earlier");
        EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf.printing"));
        EXPECT_TRUE(reported.empty()) << "the view reports why it gave up";
    }
}

TEST_F(PrintingTest, AFolderThatCannotBeWrittenIsReportedAndNothingWritten)
{
    ui::PrintInfo info;
    info.SetMaxPage(1);
    info.printToFile = folder / "no" / "such" / "folder.pdf";
    EXPECT_FALSE(ui::PrintDocumentView(view, info));
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The print job could not be started.")});
    // The job fails before the begin hook, so there is no end hook either: the two come as a pair
    // or not at all.
    EXPECT_EQ(view.log, std::vector<std::string>{"prepare"});
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

// A view of three pages whose preview may be refused.
class PagedView : public RecordingView {
public:
    bool refuse = false;
    bool OnPreparePrinting(ui::PrintInfo& info) override
    {
        info.SetMaxPage(3);
        sawPreview = info.preview;
        // A refusal skips the base call, so nothing is logged and no job is prepared; sawPreview
        // is recorded before that in either case.
        return !refuse && RecordingView::OnPreparePrinting(info);
    }
    bool sawPreview = false;
};

// The program's preview, whose page-count button says what it switches to.
class LocalizedPreview : public ui::PreviewView {
public:
    LocalizedPreview(ui::View& view, ui::FrameWindow& frame) : PreviewView(view, frame)
    {
        // The text is set whenever the command's state is updated, so the button follows
        // PagesShown() without being told of a change.
        OnUpdateCommand(ui::AFX_ID_PREVIEW_NUMPAGE, [this](ui::CmdUI& item) {
            item.SetText(PagesShown() == 1 ? QStringLiteral("Two Pages") : QStringLiteral("One Page"));
        });
    }
};

TEST_F(PrintingTest, ThePreviewShowsThePagesInTheFrameAndGivesTheViewBack)
{
    ProgramResources resources;
    ui::FrameWindow frame;
    auto* paged = new PagedView();
    document.AddView(*paged);
    frame.setCentralWidget(paged);
    frame.SetActiveView(paged, false);
    frame.resize(400, 300);
    frame.show();
    auto* preview = new LocalizedPreview(*paged, frame);
    ASSERT_TRUE(preview->Start(200));
    EXPECT_TRUE(paged->sawPreview);
    EXPECT_EQ(frame.centralWidget(), preview);
    ui::ToolBar* bar = preview->PreviewToolBar();
    QAction* numPage = bar->CommandButton(ui::AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(numPage->text(), QStringLiteral("Two Pages"));
    // The preview opens on page 1, so there is nothing to go back to.
    EXPECT_FALSE(bar->CommandButton(ui::AFX_ID_PREVIEW_PREV)->isEnabled());

    EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_NUMPAGE, ui::CommandSource::ToolBar));
    // No loop is running to go idle, so the update pass that changes the button's text is made by
    // hand.
    frame.OnIdleUpdateCmdUI();
    EXPECT_EQ(preview->PagesShown(), 2);
    EXPECT_EQ(numPage->text(), QStringLiteral("One Page"));
    // Painting the preview is what runs the page hooks. There is no "end" yet, because the preview
    // stays open.
    preview->grab();
    EXPECT_EQ(paged->log, (std::vector<std::string>{"prepare", "begin", "dc 1", "print 1", "dc 2", "print 2"}));
    EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_NEXT, ui::CommandSource::ToolBar));
    // With two pages shown, Next goes from the pair 1 and 2 to page 3, the last, which is why a
    // further Next is refused.
    EXPECT_EQ(preview->CurrentPage(), 3u);
    EXPECT_FALSE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_NEXT, ui::CommandSource::ToolBar)) << "no page after";
    EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_ZOOMIN, ui::CommandSource::ToolBar));
    EXPECT_EQ(preview->Zoom(), 1);

    EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_CLOSE, ui::CommandSource::ToolBar));
    // The closed preview is deleted through a deferred event, which no running loop would deliver
    // here. The preview pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.centralWidget(), paged);
    EXPECT_TRUE(paged->isVisible());
    EXPECT_EQ(paged->log.back(), "end");
    // With the preview closed, its commands must no longer find a handler along the frame's route.
    EXPECT_FALSE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_NEXT, ui::CommandSource::Posted));
    // The frame ends with this test, before the fixture's document, so the document must drop the
    // view it was given.
    document.RemoveView(*paged);
}

TEST_F(PrintingTest, APreviewPageGivenUpByTheViewIsLeftBlank)
{
    ProgramResources resources;
    ui::FrameWindow frame;
    auto* paged = new PagedView();
    paged->giveUpAtPage = 2;
    document.AddView(*paged);
    frame.setCentralWidget(paged);
    frame.SetActiveView(paged, false);
    frame.resize(400, 300);
    frame.show();
    auto* preview = new LocalizedPreview(*paged, frame);
    ASSERT_TRUE(preview->Start(200));
    EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_NUMPAGE, ui::CommandSource::ToolBar));
    preview->grab();
    // Page 2 is prepared but never drawn, while page 1 beside it is printed as usual.
    EXPECT_EQ(paged->log, (std::vector<std::string>{"prepare", "begin", "dc 1", "print 1", "dc 2"}))
        << "the page given up is not printed";
    EXPECT_TRUE(ui::RunCommand(frame.Route(), ui::AFX_ID_PREVIEW_CLOSE, ui::CommandSource::ToolBar));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    document.RemoveView(*paged);
}

TEST_F(PrintingTest, APreviewThatCannotStartIsReported)
{
    ui::FrameWindow frame;
    auto* paged = new PagedView();
    paged->refuse = true;
    frame.setCentralWidget(paged);
    frame.SetActiveView(paged, false);
    // The view's refusal has to come back as null, with one message reported and the frame still
    // showing its view.
    EXPECT_EQ(ui::DoPrintPreview(frame, 200), nullptr);
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The command could not be carried out.")});
    EXPECT_EQ(frame.centralWidget(), paged);
}

} // namespace
