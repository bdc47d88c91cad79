/*
 * Prints the raw source and translation layouts in two ways. PrintPages calls the print hooks
 * directly and paints into a RecordingDevice, which shows page counts and the pictures of
 * sentence-end marks; PrintToPdf runs the print command and reads the text back with pdftotext.
 * While a job runs the pane may show a copy of the store instead of the document's own. Several
 * tests therefore note the store, selection, scroll position and markers beforehand and compare
 * them after the end hook has run.
 */
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/SentinalEOSMarker.h"
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/TADocView_Raw_Trans.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/FailingPrintFile.h"
#include "editor/views/test/RawLayoutFixture.h"
#include "editor/views/test/RecordingDevice.h"

#include "editor/document/EditorResources.h"
#include "editor/document/SentenceDatabase.h"

#include "platform/base/test/TempFolder.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/View.h"
#include "platform/ui/Printing.h"
#include "platform/ui/test/ProgramOutput.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

// The first and third source sentences hold a U+2225 grouping mark and the second has none, so
// text with and without marks is printed in one job.
const std::vector<std::pair<std::u16string, std::u16string>> kSentences = {
    {u"Alpha\u2225beta one.", u"一。"},
    {u" Gamma two.", u"二。"},
    {u" Delta\u2225three.", u"三。"},
};

class RawLayoutPrinting : public RawLayoutFixture {
protected:
    void SetUp() override
    {
        UseEditorResources();
        controller.document.SetTitle(QStringLiteral("Printed"));
        // Without the header, any text found on a page comes from the layout itself.
        WritePreference("PrintHeaderWhenPrinting", false);
    }
    void TearDown() override { ui::AppPrinter().setOutputFileName(QString()); }

public:
    // Opens either side behind the common base type. It is public because the RawSide cases call
    // it from lambdas outside the class.
    template <typename Layout>
    std::unique_ptr<TADocView_RawImpl> OpenSide()
    {
        auto layout = std::make_unique<Layout>();
        layout->SetController(&controller, nullptr);
        return layout;
    }

protected:
    std::unique_ptr<TADocView_Raw_Src> Open()
    {
        auto layout = std::make_unique<TADocView_Raw_Src>();
        layout->SetController(&controller, nullptr);
        return layout;
    }
    textkit::TextStore& source() { return controller.document.database.GetSrcTextStore(); }

    // Runs the layout's print hooks into the recording device for pages 1..last (as far as the
    // layout goes on); the pages printed.
    unsigned PrintPages(TADocView_RawImpl& layout, QSize page, unsigned first, unsigned last)
    {
        // A new device for each run, so that pictures and texts are those of the latest call and
        // do not add up.
        device = std::make_unique<RecordingDevice>(page);
        QPainter painter(device.get());
        ui::PrintInfo info;
        info.preview = true;
        info.drawRect = QRect(QPoint(0, 0), page);
        EXPECT_TRUE(layout.OnPreparePrinting(info));
        layout.OnBeginPrinting(painter, info);
        unsigned printed = 0;
        // Follows the order of a real job: prepare, begin, then OnPrepareDC and OnPrint for every
        // page, and end. Starting with a number above 1 asks directly for a later page.
        for (unsigned number = first; number <= last; ++number) {
            info.currentPage = number;
            // Set again for each page, because OnPrepareDC answers that a page does not exist by
            // clearing it.
            info.continuePrinting = true;
            layout.OnPrepareDC(painter, &info);
            if (!info.continuePrinting)
                break;
            layout.OnPrint(painter, info);
            ++printed;
        }
        // Taken after the pages have been laid out, so a count that the layout corrects on the way
        // is seen.
        maxPage = info.maxPage;
        // Runs after an early stop as well, since this hook gives the pane its own store back.
        layout.OnEndPrinting(painter, info);
        return printed;
    }
    std::string PrintToPdf(TADocView_RawImpl& layout)
    {
        // The name is set for every call, because a finished job clears it.
        ui::AppPrinter().setOutputFileName(QString::fromStdString((folder / "raw.pdf").string()));
        EXPECT_TRUE(layout.RunPrintCommand(kPrintDirectCommand));
        return ProgramOutput({"pdftotext", (folder / "raw.pdf").string(), "-"});
    }
    // Counts the pages of the file that the last print command wrote under this name, or gives -1
    // when pdfinfo reports no count.
    int PdfPages()
    {
        const QString info = QString::fromStdString(ProgramOutput({"pdfinfo", (folder / "raw.pdf").string()}));
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)$"), QRegularExpression::MultilineOption).match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // Gives the start of each sentence-end marker that belongs to the layout's pane. The cast
    // leaves out the pane's other markers, and the range goes one past the text so that a marker
    // at its very end is found too.
    std::vector<std::size_t> MarkPositions(const TADocView_RawImpl& layout)
    {
        std::vector<std::size_t> positions;
        for (textkit::Marker* marker :
             source().CollectMarkersInRange(0, source().GetLength() + 1, layout.GetPane()->GetMarkerOwner())) {
            if (dynamic_cast<SentinalEOSMarker*>(marker) != nullptr)
                positions.push_back(marker->GetStart());
        }
        // Sorted so that two results can be compared whatever order the store gives its markers
        // in.
        std::sort(positions.begin(), positions.end());
        return positions;
    }
    // A zero in the source store ends a sentence, so this is the number of marks a full set must
    // have.
    std::size_t NulCount()
    {
        const std::u16string text = controller.document.database.GetSrcTextStore().GetText();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\0'));
    }

    TempFolder folder;
    std::unique_ptr<RecordingDevice> device;
    unsigned maxPage = 0;
};

// A raw layout of one side, opened on the fixture's document, and a text printed after the
// long sentence.
struct RawSide {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each case builds its
    // own layout type on the fixture it is given.
    std::unique_ptr<TADocView_RawImpl> (*open)(RawLayoutPrinting&);
    bool translation;
    const char* after;
};

void PrintTo(const RawSide& side, std::ostream* out)
{
    *out << side.name;
}

class RawLayoutPrintingSides : public RawLayoutPrinting, public ::testing::WithParamInterface<RawSide> {};

TEST_F(RawLayoutPrinting, ByDefaultPrintsTheTextWithGroupingMarksAndWithoutSentenceMarks)
{
    Fill(kSentences);
    auto layout = Open();
    const std::string text = PrintToPdf(*layout);
    EXPECT_NE(text.find("Alpha\u2225beta one."), std::string::npos) << text;
    EXPECT_NE(text.find("Delta\u2225three."), std::string::npos) << text;
    // Five pages are offered and one is taken, as the three short sentences fit on it.
    EXPECT_EQ(PrintPages(*layout, QSize(600, 800), 1, 5), 1u);
    EXPECT_TRUE(device->pictures.empty()) << "no sentence-end mark is printed";
}

struct MarksCase {
    const char* name;
    bool delimiters;
    bool separators;
    bool groupingMarksPrinted;
    // Sentence ends printed: every one (0), every one but a sentence end that ends the text
    // (1), or none (-1).
    int marks;
};

void PrintTo(const MarksCase& c, std::ostream* out)
{
    *out << c.name;
}

class RawLayoutPrintingMarks : public RawLayoutPrinting, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(RawLayoutPrintingMarks, FollowThePreferences)
{
    const MarksCase& c = GetParam();
    WritePreference("ShowDelimitersWhenPrinting", c.delimiters);
    WritePreference("ShowSentenceSeparatorsWhenPrinting", c.separators);
    Fill(kSentences);
    auto layout = Open();
    const std::string text = PrintToPdf(*layout);
    EXPECT_EQ(text.find("\u2225") != std::string::npos, c.groupingMarksPrinted) << text;
    // Finding "Alphabeta" shows that the mark alone was dropped, with no space or other character
    // left in its place.
    EXPECT_NE(text.find(c.groupingMarksPrinted ? "Alpha\u2225beta" : "Alphabeta"), std::string::npos) << text;
    EXPECT_NE(text.find("Gamma two."), std::string::npos) << text;
    PrintPages(*layout, QSize(600, 800), 1, 1);
    const std::size_t nuls = NulCount();
    // With a single zero at the end of the text, the case that leaves out the last mark would
    // expect none and could not be told from no marks at all.
    ASSERT_GT(nuls, 1u);
    const bool endsWithMark = source().GetCharAt(source().GetLength() - 1) == u'\0';
    // With three zeros of which the last ends the text, marks of 0 expects 3 pictures, 1 expects 2
    // and -1 expects none.
    const std::size_t expected = c.marks < 0 ? 0 : c.marks == 0 ? nuls : nuls - (endsWithMark ? 1 : 0);
    EXPECT_EQ(device->pictures.size(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RawLayoutPrintingSides,
    ::testing::Values(RawSide{"source", [](RawLayoutPrinting& fixture) { return fixture.OpenSide<TADocView_Raw_Src>(); },
                              false, "Closing sentence."},
                      RawSide{"translation",
                              [](RawLayoutPrinting& fixture) { return fixture.OpenSide<TADocView_Raw_Trans>(); }, true,
                              "Closing target."}));

// When sentence marks are printed but grouping marks are not, a mark that ends the text is left
// out; with both printed it is there.
INSTANTIATE_TEST_SUITE_P(Preferences, RawLayoutPrintingMarks,
                         ::testing::Values(MarksCase{"Defaults", true, false, true, -1},
                                           MarksCase{"Everything", true, true, true, 0},
                                           MarksCase{"MarksWithoutGrouping", false, true, false, 1},
                                           MarksCase{"Neither", false, false, false, -1}),
                         [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

TEST_F(RawLayoutPrinting, AfterPrintingTheSelectionFirstRowAndMarksAreAsBefore)
{
    std::vector<std::pair<std::u16string, std::u16string>> many;
    // Enough sentences for several small pages and for scrolling by ten rows. The last letter runs
    // from a to z and starts again after 26.
    for (int i = 0; i < 60; ++i)
        many.push_back({u" Sentence \u2225 number " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".", u"訳。"});
    Fill(many);
    auto layout = Open();
    TAStyledWordWrappedInteractor& pane = *layout->GetPane();
    // A selection and a scroll position away from their defaults, so that a job which merely reset
    // them would be noticed.
    pane.SetSelection(40, 52);
    pane.ScrollByRows(10);
    const std::size_t top = pane.GetTopRowPosition();
    const std::vector<std::size_t> marks = MarkPositions(*layout);
    // Every sentence end has its marker before the job, which makes the later comparison
    // meaningful.
    ASSERT_EQ(marks.size(), NulCount());
    const QRectF drawingRect = pane.GetDrawingRect();
    const std::u16string before = source().GetText();

    EXPECT_GT(PrintPages(*layout, QSize(400, 300), 1, 100), 1u);
    EXPECT_EQ(pane.GetTextStore(), &source());
    EXPECT_EQ(pane.GetSelectionStart(), 40u);
    EXPECT_EQ(pane.GetSelectionEnd(), 52u);
    EXPECT_EQ(pane.GetTopRowPosition(), top);
    EXPECT_EQ(pane.GetDrawingRect(), drawingRect);
    EXPECT_EQ(MarkPositions(*layout), marks);
    EXPECT_EQ(source().GetText(), before);
}

TEST_F(RawLayoutPrinting, RowsWrapAtThePagesWidthSoNothingOfAWideWindowIsCutOff)
{
    // The window is widened before the layout opens, so that the rows are first wrapped at this
    // width.
    controller.host.resize(1600, 300);
    std::u16string line = u"Start";
    for (int i = 0; i < 30; ++i)
        line += u" w" + QString::number(i).toStdU16String();
    Fill({{line + u" end.", u"訳。"}});
    auto layout = Open();
    // If the sentence already wrapped on the screen, the test would not show that printing wraps
    // anew at the page's width.
    ASSERT_EQ(layout->GetPane()->GetRowHeights().size(), 1u) << "one row on the screen";
    // Both ends of the sentence have to be in the file; with the screen's single long row, the end
    // would lie beyond the paper.
    const std::string text = PrintToPdf(*layout);
    EXPECT_NE(text.find("Start w0"), std::string::npos) << text;
    EXPECT_NE(text.find("w29 end."), std::string::npos) << text;
}

TEST_F(RawLayoutPrinting, PagesGoByWholeRowsAndAskingPastTheLastPagePrintsNothing)
{
    std::vector<std::pair<std::u16string, std::u16string>> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({u" Line of the raw text number " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u".", u"訳。"});
    Fill(many);
    auto layout = Open();
    // The limit of 1000 is only a ceiling: the layout is expected to stop the loop itself after
    // its last page.
    const unsigned pages = PrintPages(*layout, QSize(400, 300), 1, 1000);
    ASSERT_GT(pages, 1u);
    EXPECT_EQ(maxPage, pages);
    // A new job that begins past the end has to be stopped by OnPrepareDC at its first page.
    EXPECT_EQ(PrintPages(*layout, QSize(400, 300), pages + 1, pages + 3), 0u);
    PrintToPdf(*layout);
    EXPECT_GT(PdfPages(), 0);
}

TEST_F(RawLayoutPrinting, AFileThatFailsPartWayLeavesTheEarlierFileAndTheWindowAsItWas)
{
    std::vector<std::pair<std::u16string, std::u16string>> many;
    // Many sentences make a long job, so that it can fail after output has begun.
    for (int i = 0; i < 1500; ++i)
        many.push_back({u" Sentence \u2225 number " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".", u"訳。"});
    Fill(many);
    // Changed text is printed from a copy of the store, which the pane gives back at the end.
    WritePreference("ShowDelimitersWhenPrinting", false);
    auto layout = Open();
    TAStyledWordWrappedInteractor& pane = *layout->GetPane();
    pane.SetSelection(40, 52);
    pane.ScrollByRows(10);
    const std::size_t top = pane.GetTopRowPosition();
    const std::vector<std::size_t> marks = MarkPositions(*layout);
    const std::u16string before = source().GetText();
    const std::filesystem::path pdf = folder / "raw.pdf";
    // The output name is set inside the callback, so every run of it prints to the file being
    // examined.
    ExpectAFileFilledPartWayToKeepTheEarlierOne(pdf, [&] {
        ui::AppPrinter().setOutputFileName(QString::fromStdString(pdf.string()));
        return layout->RunPrintCommand(kPrintDirectCommand);
    });
    EXPECT_EQ(pane.GetTextStore(), &source()) << "the end-of-printing hook did not give the store back";
    EXPECT_EQ(pane.GetSelectionStart(), 40u);
    EXPECT_EQ(pane.GetSelectionEnd(), 52u);
    EXPECT_EQ(pane.GetTopRowPosition(), top);
    EXPECT_EQ(MarkPositions(*layout), marks);
    // Compared with == inside EXPECT_TRUE, so that a failure does not print the whole long text
    // twice.
    EXPECT_TRUE(source().GetText() == before);
}

TEST_P(RawLayoutPrintingSides, ASentenceTallerThanAPageGoesOnByRowsAndEverySentenceAfterItPrints)
{
    std::u16string longSentence = u" Longstart";
    // At least 100,000 characters in one sentence, far more than a page holds, so the layout has
    // to break inside it.
    while (longSentence.size() < 100000)
        longSentence += u" padding words";
    longSentence += u" Longend.";
    // The sentences after the long one show that printing goes on behind it. The length 12 keeps
    // the zero inside the text: four characters, the zero and seven more.
    std::vector<std::pair<std::u16string, std::u16string>> sentences = {
        {u" Opening sentence.", u"Opening target."},
        {longSentence, longSentence},
        {u" Marked sentence.", u"Left\u2225Right"},
        {u" Zero sentence.", std::u16string(u"Kept\0Dropped", 12)},
        {u" Closing sentence.", u"Closing target."},
    };
    Fill(sentences);
    const std::unique_ptr<TADocView_RawImpl> layout = GetParam().open(*this);
    const std::string text = PrintToPdf(*layout);
    for (const char* part : {"Longstart", "Longend."})
        EXPECT_NE(text.find(part), std::string::npos) << part << ": every row of the long sentence is printed";
    EXPECT_NE(text.find(GetParam().after), std::string::npos) << "the sentences after the long one";
    // More than ten pages shows that the long sentence was spread over pages and not cut at the
    // first.
    EXPECT_GT(PdfPages(), 10);
    // Only the translations hold these texts, so the source side is not asked for them.
    if (GetParam().translation) {
        EXPECT_NE(text.find("Left\u2225Right"), std::string::npos) << "grouping marks are printed by default";
        // The store marks sentence ends with zeros, which are not printed by default.
        EXPECT_NE(text.find("Kept"), std::string::npos);
    }
    EXPECT_EQ(text.find('\0'), std::string::npos) << "a zero was printed";
}

TEST_F(RawLayoutPrinting, WhatIsStoredWhileTheCopyIsShownIsMarkedWhenTheSideComesBack)
{
    Fill(kSentences);
    auto layout = Open();
    // Set before the job, but not yet highlighted; the update comes below, while the pane shows
    // the copy.
    controller.sourceSentences = {0, 5};
    RecordingDevice recording(QSize(600, 800));
    QPainter painter(&recording);
    ui::PrintInfo info;
    info.preview = true;
    info.drawRect = QRect(0, 0, 600, 800);
    ASSERT_TRUE(layout->OnPreparePrinting(info));
    layout->OnBeginPrinting(painter, info);
    // From here until OnEndPrinting the pane shows the job's copy, and the document's store can
    // change behind it.
    const textkit::TextStore* copy = layout->GetPane()->GetTextStore();
    ASSERT_NE(copy, &source());
    const std::u16string printed = copy->GetText();
    // The new sentence goes into the document's stores while they are not on show.
    controller.document.database.AppendSentence({u" Arrived meanwhile.", u"途中。", {}, {}});
    layout->UpdateCorrespondenceHighlights();
    // Sentences count from 0, so 3 is the one just added, which the copy does not have.
    layout->SelectSentence(3);
    EXPECT_EQ(copy->GetText(), printed) << "the copy is the job's alone";
    layout->OnEndPrinting(painter, info);
    painter.end();
    EXPECT_EQ(layout->GetPane()->GetTextStore(), &source());
    EXPECT_NE(source().GetText().find(u"Arrived meanwhile."), std::u16string::npos);
    // The markers have to include the sentence that arrived during the job, not just those there
    // when it began.
    EXPECT_EQ(MarkPositions(*layout).size(), NulCount());
    // The highlight asked for during the job is found on the document's own store once that is
    // back in the pane.
    EXPECT_EQ(layout->GetSentenceHighlight().GetStart(), 0u);
    EXPECT_EQ(layout->GetSentenceHighlight().GetEnd(), 5u);
}

TEST_F(RawLayoutPrinting, TheWindowsCommandsPrintAtOnceAndPreviewOnlyInAFrame)
{
    Fill(kSentences);
    auto layout = Open();
    std::vector<QString> reported;
    ui::SetMessageBoxHook([&reported](const ui::MessageBoxRequest& request) {
        reported.push_back(request.text);
        return ui::IDOK;
    });
    ui::AppPrinter().setOutputFileName(QString::fromStdString((folder / "raw.pdf").string()));
    EXPECT_TRUE(ui::RunCommand(*layout->GetViewWindow(), kPrintDirectCommand, ui::CommandSource::Posted));
    EXPECT_EQ(PdfPages(), 1);
    EXPECT_EQ(layout->GetCurrentMessage(), 0u) << "only while the command runs";
    // The command counts as handled although no preview opens: the layout's window is not in a
    // frame, and the user gets a message instead.
    EXPECT_TRUE(ui::RunCommand(*layout->GetViewWindow(), kPrintPreviewCommand, ui::CommandSource::Posted));
    // Removed before the check, since the hook refers to the local vector.
    ui::SetMessageBoxHook({});
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The command could not be carried out.")});
}

TEST_F(RawLayoutPrinting, ADocumentWithoutSentencesPrintsOneEmptyPageAndStaysAsItWas)
{
    auto layout = Open();
    const std::u16string before = source().GetText();
    // Three pages are offered; an empty document still prints one, with neither text nor marks on
    // it.
    EXPECT_EQ(PrintPages(*layout, QSize(600, 800), 1, 3), 1u);
    EXPECT_TRUE(device->texts.empty());
    EXPECT_TRUE(device->pictures.empty());
    EXPECT_EQ(layout->GetPane()->GetTextStore(), &source());
    EXPECT_EQ(source().GetText(), before);
}

} // namespace
} // namespace editor::testing
