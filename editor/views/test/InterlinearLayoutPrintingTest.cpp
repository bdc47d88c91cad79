/*
 * Printing is tested along two paths. Most pagination tests drive the print hooks by hand into a
 * recording device: Begin prepares the job, Prepare asks for a page, OnPrint draws it and End
 * closes the job, all over one shared painter and print info. The file tests run the real print
 * command into a PDF and read it back with pdftotext and pdfinfo. Page starts and sentence heights
 * can be asked for only between Begin and End, because the view drops the job's state when
 * printing ends.
 */
#include "editor/views/PrintHelpers.h"
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/TADocView_InterlinearEmbeddedEditView.h"
#include "editor/views/test/FailingPrintFile.h"
#include "editor/views/test/RawLayoutFixture.h"
#include "editor/views/test/RecordingDevice.h"

#include "editor/document/EditorResources.h"

#include "platform/base/test/TempFolder.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printing.h"
#include "platform/ui/test/ProgramOutput.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using Sentences = std::vector<std::pair<std::u16string, std::u16string>>;

// Both the recording device and the draw rectangle take this size, so the fit checks can compare
// heights with kPage.height() directly.
const QSize kPage(400, 300);

// Numbers start at 1. The text after each number makes searches exact: "Source sentence 1 of" does
// not match sentence 10, and neither does "Target 1." match "Target 10.".
Sentences Numbered(int count)
{
    Sentences sentences;
    for (int i = 0; i < count; ++i) {
        const std::u16string number = QString::number(i + 1).toStdU16String();
        sentences.emplace_back(u" Source sentence " + number + u" of the test.", u"Target " + number + u".");
    }
    return sentences;
}

class InterlinearPrinting : public RawLayoutFixture {
protected:
    // Header and margins are off by default, which leaves the full page height to the sentences. A
    // test that wants either one writes the preference before it opens the view.
    void SetUp() override
    {
        UseEditorResources();
        controller.document.SetTitle(QStringLiteral("Interlinear"));
        WritePreference("PrintHeaderWhenPrinting", false);
        WritePreference("UseMarginsWhenPrinting", false);
    }
    void TearDown() override
    {
        // The printer keeps its file name between calls, so the name is cleared here to stop a
        // later test from printing into this test's folder.
        ui::AppPrinter().setOutputFileName(QString());
        layout.reset();
    }
    TADocView_Interlinear& Open(const Sentences& sentences)
    {
        // The document is filled before the view exists, so the view is built over the finished
        // text.
        Fill(sentences);
        layout = std::make_unique<TADocView_Interlinear>();
        layout->SetController(&controller, nullptr);
        return *layout;
    }
    // Begins a job into the recording device.
    void Begin()
    {
        // The painter must be active on the device before the hooks run, since they receive it for
        // measuring and drawing.
        painter.begin(&device);
        info.preview = true;
        info.drawRect = QRect(QPoint(0, 0), kPage);
        // ASSERT needs a function returning void, and it leaves only Begin when it fails.
        ASSERT_TRUE(layout->OnPreparePrinting(info));
        layout->OnBeginPrinting(painter, info);
    }
    bool Prepare(unsigned page)
    {
        info.currentPage = page;
        // Reset before each request, so the returned value is the view's answer for this page and
        // not one left over from the page before.
        info.continuePrinting = true;
        layout->OnPrepareDC(painter, &info);
        return info.continuePrinting;
    }
    void End()
    {
        // The hook runs while the painter is still active; only then is the painter ended.
        layout->OnEndPrinting(painter, info);
        painter.end();
    }
    // The page starts of the whole job.
    std::vector<std::uint32_t> AllPageStarts()
    {
        Begin();
        unsigned page = 1;
        // The view ends the loop by refusing a page. The limit of 1000 stops a pagination that
        // never ends from hanging the test.
        while (Prepare(page) && page < 1000)
            ++page;
        // Copied before End, after which GetPrintPageStarts returns null.
        std::vector<std::uint32_t> starts = *layout->GetPrintPageStarts();
        End();
        return starts;
    }
    // The sentence's height on a page without its gap after it.
    int Height(std::size_t index)
    {
        // With the top at 0, the returned value is the sentence's height plus the gap after it.
        // The painter and the draw rectangle come from Begin, so a job must be open.
        return layout->PrintSentence(index, 0, info.drawRect, painter, true, false) - TADocView_Interlinear::kSentenceGap;
    }
    std::string PrintToPdf()
    {
        // The file name has to be set before the command, which prints without asking for one.
        ui::AppPrinter().setOutputFileName(QString::fromStdString((folder / "interlinear.pdf").string()));
        EXPECT_TRUE(layout->RunPrintCommand(kPrintDirectCommand));
        return ProgramOutput({"pdftotext", (folder / "interlinear.pdf").string(), "-"});
    }
    int PdfPages()
    {
        const QString text = QString::fromStdString(ProgramOutput({"pdfinfo", (folder / "interlinear.pdf").string()}));
        // The multiline option lets ^ and $ match at the one line wanted: "Pages:   3" among the
        // other lines gives 3. Without a match the result is -1, which fails the page count
        // checks.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)$"), QRegularExpression::MultilineOption).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    std::unique_ptr<TADocView_Interlinear> layout;
    RecordingDevice device{kPage};
    // Declared after the device and therefore destroyed before it, as a painter must not outlive
    // what it paints on.
    QPainter painter;
    ui::PrintInfo info;
    TempFolder folder;
};

// Checks the breaks from both sides: everything on a page fits, and the first sentence of the next
// page would not have fitted. Either check alone would accept pages that are too full or too
// empty.
TEST_F(InterlinearPrinting, APageEndsBeforeTheFirstSentenceThatDoesNotFit)
{
    Open(Numbered(30));
    const std::vector<std::uint32_t> starts = AllPageStarts();
    ASSERT_GT(starts.size(), 2u);
    EXPECT_EQ(starts.front(), 0u);
    // AllPageStarts has closed its own job, so measuring needs a new one.
    Begin();
    const int gap = TADocView_Interlinear::kSentenceGap;
    for (std::size_t page = 0; page < starts.size(); ++page) {
        const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : 30;
        // Page starts must rise strictly, so no page is empty.
        ASSERT_LT(starts[page], end);
        int top = 0;
        for (std::size_t i = starts[page]; i < end; ++i) {
            // The last sentence's gap is not counted: with sentences of 40 and a gap of 10, a page
            // of 90 would hold two, since 40 + 10 + 40 fits.
            EXPECT_LE(top + Height(i), kPage.height()) << "sentence " << i << " fits on page " << page + 1;
            top += Height(i) + gap;
        }
        // The last page has no following sentence to measure.
        if (end < 30) {
            EXPECT_GT(top + Height(end), kPage.height()) << "sentence " << end << " would not fit on page " << page + 1;
        }
    }
    End();
}

TEST_F(InterlinearPrinting, ASentenceTallerThanAPageIsPrintedAloneAndTheNextStartsAPage)
{
    Sentences sentences = Numbered(3);
    std::u16string longText;
    for (int i = 0; i < 400; ++i)
        longText += u" word";
    sentences[1].first = longText + u".";
    Open(sentences);
    const std::vector<std::uint32_t> starts = AllPageStarts();
    // The long sentence gets page two to itself although it overflows, so it neither joins
    // sentence 0 nor blocks sentence 2.
    EXPECT_EQ(starts, (std::vector<std::uint32_t>{0, 1, 2}));
    Begin();
    // Confirms the premise: 400 words really are taller than the page.
    EXPECT_GT(Height(1), kPage.height());
    End();
}

TEST_F(InterlinearPrinting, AskingForPageThreeFirstLaysOutOnlyPagesOneAndTwo)
{
    Open(Numbered(60));
    Begin();
    ASSERT_TRUE(Prepare(3));
    // Laying out page two yields the start of page three, so three starts are known while the rest
    // of the 60 sentences stay unmeasured.
    EXPECT_EQ(layout->GetPrintPageStarts()->size(), 3u);
    End();
    EXPECT_EQ(layout->GetPrintPageStarts(), nullptr) << "the job's state goes with it";
}

TEST_F(InterlinearPrinting, PagesPastTheLastPrintNothing)
{
    Open(Numbered(4));
    Begin();
    EXPECT_TRUE(Prepare(1));
    EXPECT_FALSE(Prepare(2));
    // The last page becomes known when page two is refused. Page seven then checks a request that
    // skips ahead.
    EXPECT_EQ(info.maxPage, 1u);
    EXPECT_FALSE(Prepare(7));
    End();
}

// Page one is granted even with nothing to draw, so the job still has a page, and OnPrint must
// cope with an empty document.
TEST_F(InterlinearPrinting, ADocumentWithoutSentencesPrintsOneEmptyPage)
{
    Open({});
    Begin();
    EXPECT_TRUE(Prepare(1));
    layout->OnPrint(painter, info);
    EXPECT_FALSE(Prepare(2));
    End();
    EXPECT_TRUE(device.texts.empty());
}

TEST_F(InterlinearPrinting, WithoutMarginsTheFirstSentenceStartsBelowTheHeadersRule)
{
    WritePreference("PrintHeaderWhenPrinting", true);
    Open(Numbered(2));
    Begin();
    ASSERT_TRUE(Prepare(1));
    layout->OnPrint(painter, info);
    // Taken before End, while the painter is still active on the device.
    const QRect rect = GetPrintableRect(painter, info.drawRect);
    End();
    ASSERT_EQ(device.lines.size(), 1u);
    const qreal rule = device.lines[0].y1();
    EXPECT_EQ(rect.top(), static_cast<int>(rule) + 2);
    ASSERT_GT(device.texts.size(), 2u) << "the header's two texts and the sentences'";
    EXPECT_EQ(device.texts[0].text, QStringLiteral("Interlinear"));
    // Texts 0 and 1 belong to the header, so the sentences begin at index 2.
    for (std::size_t i = 2; i < device.texts.size(); ++i)
        EXPECT_GT(device.texts[i].at.y(), rule) << device.texts[i].text.toStdString();
}

TEST_F(InterlinearPrinting, PrintsEverySentenceToAFile)
{
    Open(Numbered(40));
    const std::string text = PrintToPdf();
    for (int i = 1; i <= 40; ++i) {
        EXPECT_NE(text.find("Source sentence " + std::to_string(i) + " of"), std::string::npos) << i;
        EXPECT_NE(text.find("Target " + std::to_string(i) + "."), std::string::npos) << i;
    }
    EXPECT_GT(PdfPages(), 1);
}

TEST_F(InterlinearPrinting, AFileThatFailsPartWayLeavesTheEarlierFileAndTheWindowAsItWas)
{
    // Enough sentences for the output to run out of room while the job is under way.
    Open(Numbered(400));
    const SentenceSelection chosen{eSelectionSource, 200, 2, 5, 1};
    // Opens far from the first sentence, so a failed job that reset the scroll position or the
    // selection would show up below.
    layout->OpenView(&chosen);
    // Read back from the view and not taken from the requested range, because opening may settle
    // on a different one.
    const SentenceSelection selection = layout->GetSelection();
    ASSERT_NE(selection.side, eSelectionNone);
    const std::uint32_t first = layout->GetFirstVisibleSentence();
    const TADocView_Interlinear::ScrollInfo scroll = layout->GetScrollInfo();
    const std::filesystem::path pdf = folder / "interlinear.pdf";
    ExpectAFileFilledPartWayToKeepTheEarlierOne(pdf, [&] {
        ui::AppPrinter().setOutputFileName(QString::fromStdString(pdf.string()));
        return layout->RunPrintCommand(kPrintDirectCommand);
    });
    EXPECT_EQ(layout->GetPrintPageStarts(), nullptr) << "the end-of-printing hook did not run";
    EXPECT_EQ(layout->GetSelection(), selection);
    EXPECT_EQ(layout->GetFirstVisibleSentence(), first);
    EXPECT_TRUE(layout->GetScrollInfo() == scroll);
}

TEST_F(InterlinearPrinting, ALongSentenceDelimitersAndZerosInTranslationsPrintWithEverySentenceAfterThem)
{
    std::u16string longSentence = u" Longstart";
    while (longSentence.size() < 100000)
        longSentence += u" padding words";
    // After the three inserts the order is 1, long, marked, zero, 2, 3. Sentences 2 and 3
    // therefore show that printing goes on after the difficult ones.
    Sentences sentences = Numbered(3);
    sentences.insert(sentences.begin() + 1, {longSentence, u"Long target."});
    sentences.insert(sentences.begin() + 2, {u" Marked sentence.", u"Left\u2225Right"});
    // The explicit length of 12 keeps the zero and what follows it; built from the literal alone,
    // the string would end at "Kept".
    sentences.insert(sentences.begin() + 3, {u" Zero sentence.", std::u16string(u"Kept\0Dropped", 12)});
    WritePreference("ShowDelimitersWhenPrinting", false);
    Open(sentences);
    const std::string text = PrintToPdf();
    EXPECT_NE(text.find("Longstart"), std::string::npos);
    EXPECT_NE(text.find("LeftRight"), std::string::npos) << "the delimiter is left out when printing";
    EXPECT_EQ(text.find("\u2225"), std::string::npos);
    EXPECT_NE(text.find("Kept"), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos) << "a zero was printed";
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(text.find("Source sentence " + std::to_string(i) + " of"), std::string::npos) << i;
        EXPECT_NE(text.find("Target " + std::to_string(i) + "."), std::string::npos) << i;
    }
    // Sentence 1 comes before the long one and others come after it, which makes at least three
    // pages.
    EXPECT_GE(PdfPages(), 3) << "the long sentence alone on its page";
}

// The command goes through the window's command routing instead of a direct call. The page count
// shows that the file is complete when the command returns.
TEST_F(InterlinearPrinting, TheWindowsPrintCommandPrintsAtOnce)
{
    Open(Numbered(3));
    ui::AppPrinter().setOutputFileName(QString::fromStdString((folder / "interlinear.pdf").string()));
    EXPECT_TRUE(ui::RunCommand(*layout->GetViewWindow(), kPrintDirectCommand, ui::CommandSource::Posted));
    EXPECT_EQ(PdfPages(), 1);
    EXPECT_EQ(layout->GetCurrentMessage(), 0u);
}

// One setting of the preference and the source text expected in the PDF under it.
struct DelimiterCase {
    bool delimiters;
    const char* printed;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter instead
// of dumping its bytes.
void PrintTo(const DelimiterCase& c, std::ostream* out)
{
    *out << (c.delimiters ? "with" : "without") << " grouping marks";
}

class InterlinearPrintingDelimiters : public InterlinearPrinting, public ::testing::WithParamInterface<DelimiterCase> {};

TEST_P(InterlinearPrintingDelimiters, PrintingPanesFollowThePreferenceAndTheShownPanesKeepTheMarks)
{
    WritePreference("ShowDelimitersWhenPrinting", GetParam().delimiters);
    Open({{u"Alpha\u2225beta.", u"Gamma\u2225delta."}, {u" Two.", std::u16string(u"Nul\0inside.", 11)}});
    const std::string text = PrintToPdf();
    EXPECT_NE(text.find(GetParam().printed), std::string::npos) << text;
    // Compares presence with the preference, so one line covers both cases: the mark appears
    // exactly when it is asked for.
    EXPECT_EQ(text.find("\u2225") != std::string::npos, GetParam().delimiters) << text;
    const auto& panes = layout->GetPanes();
    ASSERT_FALSE(panes.empty());
    // The pane on screen keeps the mark under either setting, so the preference affects only what
    // is printed.
    EXPECT_EQ(panes[0]->GetTextStore()->GetText(), u"Alpha\u2225beta.");
    EXPECT_FALSE(panes[0]->IsPrinting());
}

INSTANTIATE_TEST_SUITE_P(Preference, InterlinearPrintingDelimiters,
                         ::testing::Values(DelimiterCase{true, "Alpha\u2225beta."}, DelimiterCase{false, "Alphabeta."}));

} // namespace
} // namespace editor::testing
