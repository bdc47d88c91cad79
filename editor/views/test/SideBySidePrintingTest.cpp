/*
 * Prints the side-by-side layout either into a device that records what is drawn or through the
 * application's printer into a PDF read back with command-line tools. A recorded job follows a
 * fixed order: prepare and begin, then for a page ask whether it exists and draw it, then end,
 * which drops the job's state. Pages are laid out as they are asked for, so the list of page
 * starts grows during the job and must be copied before it ends. Several tests compute the
 * expected rows again from single row heights and compare them with that list or with the recorded
 * rules.
 */
#include "editor/views/PrintHelpers.h"
#include "editor/views/PrintWithStatusDialog.h"
#include "editor/views/test/FailingPrintFile.h"
#include "editor/views/test/RecordingDevice.h"
#include "editor/views/test/SideBySideFixture.h"

#include "editor/document/EditorResources.h"

#include "client/framework/ApplicationInfo.h"
#include "common/prefs/UILanguage.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/Printing.h"
#include "platform/ui/test/ProgramOutput.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using Sentences = std::vector<std::pair<std::u16string, std::u16string>>;

const QSize kPage(600, 400);
const QColor kGrey(0x80, 0x80, 0x80);

std::u16string Number(int value)
{
    return QString::number(value).toStdU16String();
}

// Counts from 1, so the text with number 2 is sentence index 1. The words after the number matter
// to the searches: "Source sentence 1 of" is not found in "Source sentence 10 of".
Sentences Numbered(int count)
{
    Sentences sentences;
    for (int i = 1; i <= count; ++i)
        sentences.emplace_back(u" Source sentence " + Number(i) + u" of the test.", u"訳文 " + Number(i) + u" です。");
    return sentences;
}

// A program's global object that counts the out-of-memory reports.
class CountingApplicationInfo final : public client::ApplicationInfo {
public:
    const char* GetInternalName() override { return "Quillmark Printing Test"; }
    void ReportOutOfMemory() override { ++outOfMemoryReports; }

    int outOfMemoryReports = 0;
};

// Holds one job at a time: the device, painter and print info are shared by the helpers, and a new
// Begin replaces what the last job left in them.
class SideBySidePrinting : public SideBySideFixture {
protected:
    void SetUp() override
    {
        UseEditorResources();
        controller.document.SetTitle(QStringLiteral("Side by side"));
        // Header and margins are turned off so that rows start at the top of the page and may use
        // its full height. A test that wants the header turns it on again before it prints.
        WritePreference("PrintHeaderWhenPrinting", false);
        WritePreference("UseMarginsWhenPrinting", false);
    }
    void TearDown() override
    {
        // The printer is shared by the whole program, so a file name left in it would carry over
        // into later tests.
        ui::AppPrinter().setOutputFileName(QString());
        layout.reset();
    }
    TADocView_SideBySide& OpenWith(const Sentences& sentences)
    {
        Fill(sentences);
        layout = Open();
        return *layout;
    }
    // Begins a job into a fresh recording device.
    void Begin()
    {
        // A fresh device holds records of this job alone. The one it replaces must no longer be
        // painted on, as Qt does not allow a paint device to be destroyed under an active painter;
        // End sees to that.
        device = std::make_unique<RecordingDevice>(kPage);
        painter.begin(device.get());
        // Starting from a new info keeps the page number and flags of an earlier job out of this
        // one.
        info = ui::PrintInfo();
        info.preview = true;
        info.drawRect = QRect(QPoint(0, 0), pageSize);
        // A failed ASSERT returns from Begin alone; the test that called it goes on.
        ASSERT_TRUE(layout->OnPreparePrinting(info));
        layout->OnBeginPrinting(painter, info);
    }
    bool Prepare(unsigned page)
    {
        info.currentPage = page;
        // Set to true before the call, so a false afterwards comes from the layout and means that
        // the page does not exist. Pages count from 1.
        info.continuePrinting = true;
        layout->OnPrepareDC(painter, &info);
        return info.continuePrinting;
    }
    void End()
    {
        // The hook runs while the painter is still active. The device is kept after the painter
        // ends, so that a test can read the records of a finished job.
        layout->OnEndPrinting(painter, info);
        painter.end();
    }
    // Prints the page into a fresh device: what it records.
    const RecordingDevice& PrintPage(unsigned page)
    {
        // The reference returned is to the fixture's device and holds until the next Begin, which
        // replaces it. Tests that print again or measure rows afterwards take what they need from
        // it first.
        Begin();
        EXPECT_TRUE(Prepare(page)) << "page " << page;
        layout->OnPrint(painter, info);
        End();
        return *device;
    }
    std::vector<std::uint32_t> AllPageStarts()
    {
        Begin();
        unsigned page = 1;
        // Asking for page after page until one is refused makes the layout go through the whole
        // document. The limit of 1000 ends the loop should no page be refused.
        while (Prepare(page) && page < 1000)
            ++page;
        // Copied before End, since the state goes with the job. Entry n is the index of the first
        // sentence on page n + 1.
        std::vector<std::uint32_t> starts = layout->GetPrintState()->pageStarts;
        End();
        return starts;
    }
    // The row's height on a page of its own, space below it included.
    int RowHeight(std::size_t index)
    {
        // Measures with the fixture's painter, so it has to be called between Begin and End. The
        // pair is forced, which gives the full height even of one that is taller than the page,
        // where an unforced call would give 0.
        return layout->PrintSentencePair(index, 0, 0, kPage.height(), kPage.width(), painter, true, false);
    }
    std::filesystem::path PdfPath() const { return folder / "side-by-side.pdf"; }
    bool PrintToPdf()
    {
        // The name is set for each call, and the result is that of the print command, so a failed
        // job can be told from a finished one.
        ui::AppPrinter().setOutputFileName(QString::fromStdString(PdfPath().string()));
        return layout->RunPrintCommand(kPrintDirectCommand);
    }
    std::string PdfText() const { return ProgramOutput({"pdftotext", PdfPath().string(), "-"}); }
    int PdfPages() const
    {
        const QString text = QString::fromStdString(ProgramOutput({"pdfinfo", PdfPath().string()}));
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)$"), QRegularExpression::MultilineOption).match(text);
        // A result of -1 cannot be taken for a page count, so a tool that fails or prints no such
        // line makes the comparison fail.
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    // The texts drawn, in order, joined; where a piece of exactly `text`, and the first piece
    // holding `part`, were drawn.
    static QString Joined(const RecordingDevice& recorded)
    {
        QString joined;
        for (const DrawnText& text : recorded.texts)
            joined += text.text;
        return joined;
    }
    static std::optional<QPointF> DrawnAlone(const RecordingDevice& recorded, const QString& text)
    {
        for (const DrawnText& drawn : recorded.texts) {
            // Needs the whole piece to be equal, as a sentence number such as "1" may also occur
            // within the text of a sentence.
            if (drawn.text == text)
                return drawn.at;
        }
        return std::nullopt;
    }
    static std::optional<QPointF> WhereDrawn(const RecordingDevice& recorded, const QString& part)
    {
        for (const DrawnText& text : recorded.texts) {
            if (text.text.contains(part))
                return text.at;
        }
        return std::nullopt;
    }
    // The grey rules between rows: one unit high, across the page.
    static std::vector<QRectF> RowRules(const RecordingDevice& recorded)
    {
        std::vector<QRectF> rules;
        for (const FilledRect& fill : recorded.fills) {
            // The height separates these rules from other fills, such as the backgrounds of the
            // columns.
            if (fill.colour == kGrey && fill.rect.height() == 1)
                rules.push_back(fill.rect);
        }
        return rules;
    }

    std::unique_ptr<TADocView_SideBySide> layout;
    // The page the recorded jobs lay out.
    QSize pageSize = kPage;
    std::unique_ptr<RecordingDevice> device;
    QPainter painter;
    ui::PrintInfo info;
    TempFolder folder;
};

// What to expect with or without sentence numbers: the vertical rules from left to right and the
// left edges of the two columns.
struct ColumnCase {
    bool numbers;
    std::vector<qreal> rules;
    qreal sourceLeft;
    qreal translationLeft;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// output, in place of the bytes of the struct.
void PrintTo(const ColumnCase& c, std::ostream* out)
{
    *out << (c.numbers ? "with" : "without") << " sentence numbers";
}

class SideBySidePrintingColumns : public SideBySidePrinting, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SideBySidePrintingColumns, TheRulesAndColumnsStandWhereTheNumbersLeaveThem)
{
    const ColumnCase& c = GetParam();
    WritePreference("PrintSentenceNumber", c.numbers);
    OpenWith({{u"Alpha beta.", u"Gamma delta."}, {u" Second.", u"Last."}});
    const RecordingDevice& page = PrintPage(1);
    std::vector<qreal> verticals;
    // The header is off, so the lines on the page should be the column rules alone, each from the
    // top edge to the bottom.
    for (const QLineF& line : page.lines) {
        EXPECT_EQ(line.x1(), line.x2()) << "only vertical lines";
        EXPECT_EQ(line.y1(), 0);
        EXPECT_EQ(line.y2(), kPage.height());
        verticals.push_back(line.x1());
    }
    EXPECT_EQ(verticals, c.rules);
    const std::optional<QPointF> source = WhereDrawn(page, QStringLiteral("Alpha"));
    const std::optional<QPointF> translation = WhereDrawn(page, QStringLiteral("Gamma"));
    // Both must have been drawn before their positions are read below, as an empty optional has no
    // value to read.
    ASSERT_TRUE(source && translation);
    EXPECT_EQ(source->x(), c.sourceLeft);
    EXPECT_EQ(translation->x(), c.translationLeft);
    const std::optional<QPointF> one = DrawnAlone(page, QStringLiteral("1"));
    const std::optional<QPointF> two = DrawnAlone(page, QStringLiteral("2"));
    EXPECT_EQ(one.has_value(), c.numbers);
    EXPECT_EQ(two.has_value(), c.numbers);
    if (one && two) {
        for (const QPointF& number : {*one, *two}) {
            EXPECT_LT(number.x(), 40) << "right-aligned left of 40";
            EXPECT_GT(number.x(), 20);
        }
        EXPECT_GT(one->y(), source->y() - 12) << "level with its row";
        EXPECT_GT(two->y(), one->y() + 12) << "the second number stands in the second row";
    }
}

// Page 600 wide: with numbers the text starts at 70 and the column rule stands at
// ((600 - 70) >> 1) + 70 = 335, the source column ending 10 before it (70 + 265 - 10 = 325)
// and the translation starting 10 after it; without, the rule stands at 300 and the columns
// start at 0 and 0 + 300 - 10 + 20 = 310.
INSTANTIATE_TEST_SUITE_P(Preference, SideBySidePrintingColumns,
                         ::testing::Values(ColumnCase{true, {50, 335}, 70, 345},
                                           ColumnCase{false, {300}, 0, 310}));

TEST_F(SideBySidePrinting, APageEndsBeforeTheFirstRowThatDoesNotFit)
{
    OpenWith(Numbered(40));
    const std::vector<std::uint32_t> starts = AllPageStarts();
    ASSERT_GT(starts.size(), 2u);
    EXPECT_EQ(starts.front(), 0u);
    Begin();
    // Adds up the rows of each page again. A row's height includes space below it, of which 7
    // units may hang over the page's end, and 4 units separate rows. With rows of 40, the ninth
    // starts at 8 * 44 = 352 and fits, as 352 + 33 = 385; the tenth would need 396 + 33 = 429 of
    // 400.
    for (std::size_t page = 0; page < starts.size(); ++page) {
        const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : 40;
        // A page must take at least one sentence, or the job would make no progress.
        ASSERT_LT(starts[page], end);
        int top = 0;
        for (std::size_t i = starts[page]; i < end; ++i) {
            EXPECT_LE(top + RowHeight(i) - 7, kPage.height()) << "sentence " << i << " fits on page " << page + 1;
            top += RowHeight(i) + 4;
        }
        if (end < 40) {
            // The other half of the rule: the first sentence of the next page really did not fit
            // here, so no page ends too early.
            EXPECT_GT(top + RowHeight(end) - 7, kPage.height()) << "sentence " << end << " starts page " << page + 2;
        }
    }
    End();
}

TEST_F(SideBySidePrinting, APairTallerThanThePageIsPrintedAloneAndTheNextStartsThePageAfter)
{
    Sentences sentences = Numbered(3);
    std::u16string longText;
    for (int i = 0; i < 600; ++i)
        longText += u" word";
    // Index 1 is the sentence numbered 2. Only its translation is long, so the height of the pair
    // comes from the taller column.
    sentences[1].second = longText + u".";
    OpenWith(sentences);
    // Page 1 stops after the first sentence because the long pair does not fit below it, and the
    // third sentence starts page 3 although it is short.
    EXPECT_EQ(AllPageStarts(), (std::vector<std::uint32_t>{0, 1, 2}));
    Begin();
    EXPECT_GT(RowHeight(1), kPage.height());
    EXPECT_EQ(layout->PrintSentencePair(1, 0, 0, kPage.height(), kPage.width(), painter, false, false), 0)
        << "unless forced, a pair that does not fit is not laid out";
    End();
    const RecordingDevice& second = PrintPage(2);
    const QString text = Joined(second);
    EXPECT_TRUE(text.contains(QStringLiteral("Source sentence 2 of"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("word"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("sentence 3"))) << text.toStdString();
    EXPECT_TRUE(Joined(PrintPage(3)).contains(QStringLiteral("Source sentence 3 of")));
}

// The texts are those expected on paper, with the mark U+2225 kept or left out according to the
// preference.
struct DelimiterCase {
    bool delimiters;
    const char16_t* source;
    const char16_t* translation;
};

void PrintTo(const DelimiterCase& c, std::ostream* out)
{
    *out << (c.delimiters ? "with" : "without") << " grouping marks";
}

class SideBySidePrintingDelimiters : public SideBySidePrinting, public ::testing::WithParamInterface<DelimiterCase> {};

TEST_P(SideBySidePrintingDelimiters, BothColumnsFollowThePreference)
{
    WritePreference("ShowDelimitersWhenPrinting", GetParam().delimiters);
    // The same mark stands in both texts, so a preference applied to one column alone would show.
    OpenWith({{u"A\u2225B", u"C\u2225D"}});
    const QString text = Joined(PrintPage(1));
    EXPECT_TRUE(text.contains(QString::fromStdU16String(GetParam().source))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdU16String(GetParam().translation))) << text.toStdString();
    EXPECT_EQ(text.contains(QChar(0x2225)), GetParam().delimiters) << text.toStdString();
    EXPECT_EQ(controller.document.database.GetSentence(0).GetSrcText(), u"A\u2225B") << "the document keeps its marks";
}

INSTANTIATE_TEST_SUITE_P(Preference, SideBySidePrintingDelimiters,
                         ::testing::Values(DelimiterCase{true, u"A\u2225B", u"C\u2225D"},
                                           DelimiterCase{false, u"AB", u"CD"}));

TEST_F(SideBySidePrinting, ARuleFollowsEveryRowButTheDocumentsLast)
{
    OpenWith(Numbered(30));
    const std::vector<std::uint32_t> starts = AllPageStarts();
    ASSERT_GE(starts.size(), 2u);
    const RecordingDevice& first = PrintPage(1);
    std::vector<QRectF> rules = RowRules(first);
    // Page 1 holds the sentences before starts[1], and each has a rule below it, the last row on
    // the page included, because the document goes on.
    ASSERT_EQ(rules.size(), starts[1]) << "every row on a page before the last";
    Begin();
    int y = 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The rule takes the last unit of the row's height, and the next row starts 4 units after
        // it. With rows of 40 the first rule is at 39, the next row runs from 44 to 84, and the
        // second rule is at 83.
        y += RowHeight(i);
        EXPECT_EQ(rules[i], QRectF(0, y - 1, kPage.width(), 1)) << "below row " << i;
        y += 4;
    }
    End();
    const unsigned last = static_cast<unsigned>(starts.size());
    rules = RowRules(PrintPage(last));
    // The last page holds 30 - starts.back() rows, and the document's last one has no rule, hence
    // one less.
    EXPECT_EQ(rules.size(), 30 - starts.back() - 1) << "none below the document's last row";
}

TEST_F(SideBySidePrinting, TheColumnsBackgroundIsThePaintersBackground)
{
    OpenWith({{u"Alpha.", u"Gamma."}});
    Begin();
    // Set after Begin, since QPainter::begin resets the painter to its defaults, and before the
    // page is drawn.
    painter.setBackground(QColor(0xF0, 0xE0, 0xD0));
    ASSERT_TRUE(Prepare(1));
    layout->OnPrint(painter, info);
    End();
    std::vector<QRectF> backgrounds;
    for (const FilledRect& fill : device->fills) {
        if (fill.colour == QColor(0xF0, 0xE0, 0xD0))
            backgrounds.push_back(fill.rect);
    }
    ASSERT_EQ(backgrounds.size(), 2u) << "one for each column";
    // The edges are those of the layout with sentence numbers: the source from 70 to 325 and the
    // translation from 345 to the page's right side.
    EXPECT_EQ(backgrounds[0].left(), 70);
    EXPECT_EQ(backgrounds[0].right(), 325);
    EXPECT_EQ(backgrounds[1].left(), 345);
    EXPECT_EQ(backgrounds[1].right(), kPage.width());
}

TEST_F(SideBySidePrinting, PagesPastTheLastPrintNothing)
{
    OpenWith(Numbered(3));
    Begin();
    EXPECT_TRUE(Prepare(1));
    EXPECT_FALSE(Prepare(2));
    // The number of the last page becomes known when page 2 is asked for and refused, as the three
    // sentences have then all been placed.
    EXPECT_EQ(info.maxPage, 1u);
    EXPECT_FALSE(Prepare(9));
    EXPECT_FALSE(Prepare(0));
    End();
    EXPECT_EQ(layout->GetPrintState(), nullptr) << "the job's state goes with it";
}

TEST_F(SideBySidePrinting, AskingForPageThreeFirstLaysOutOnlyPagesOneAndTwo)
{
    OpenWith(Numbered(60));
    Begin();
    ASSERT_TRUE(Prepare(3));
    // Three entries are enough to know where page 3 begins. The next sentence to lay out is that
    // first one of page 3, so nothing of page 3 or after it has been worked on.
    EXPECT_EQ(layout->GetPrintState()->pageStarts.size(), 3u);
    EXPECT_EQ(layout->GetPrintState()->nextSentence, layout->GetPrintState()->pageStarts[2]);
    End();
}

TEST_F(SideBySidePrinting, AnEmptyDocumentPrintsOnePageWithTheNumberOfItsEmptySentence)
{
    OpenWith({});
    // Even with nothing filled in, the database holds one empty sentence, which is why the page
    // shows the number 1. As the last row it gets no rule.
    ASSERT_EQ(controller.document.database.GetSentenceCount(), 1u);
    const RecordingDevice& page = PrintPage(1);
    EXPECT_EQ(Joined(page), QStringLiteral("1"));
    EXPECT_TRUE(RowRules(page).empty());
    Begin();
    EXPECT_FALSE(Prepare(2));
    End();
}

TEST_F(SideBySidePrinting, WithoutMarginsTheFirstRowStartsBelowTheHeadersRule)
{
    // Written after SetUp turned the header off and before the job begins.
    WritePreference("PrintHeaderWhenPrinting", true);
    OpenWith({{u"Alpha beta.", u"Gamma delta."}});
    const RecordingDevice& page = PrintPage(1);
    ASSERT_FALSE(page.lines.empty());
    const QLineF& rule = page.lines.front();
    EXPECT_EQ(rule.y1(), rule.y2()) << "the header's rule comes first";
    ASSERT_GE(page.texts.size(), 2u);
    EXPECT_EQ(page.texts[0].text, QStringLiteral("Side by side"));
    const std::optional<QPointF> source = WhereDrawn(page, QStringLiteral("Alpha"));
    ASSERT_TRUE(source);
    EXPECT_GT(source->y(), rule.y1());
    for (std::size_t i = 1; i < page.lines.size(); ++i)
        EXPECT_EQ(page.lines[i].y1(), rule.y1() + 2) << "the column rules start below the header";
}

TEST_F(SideBySidePrinting, PrintsBothTextsOfEverySentenceToAFileAsItPaginates)
{
    OpenWith(Numbered(45));
    ASSERT_TRUE(PrintToPdf());
    // The printer's page in the job's units, as the print job scales it.
    QPrinter& printer = ui::AppPrinter();
    // QPrinter takes a name ending in .pdf as a request for PDF output, so the resolution and page
    // size read next are those of such a file.
    printer.setOutputFileName(QString::fromStdString(PdfPath().string()));
    // Converts from printer dots to the units of the layout. At 1200 dots and a screen of 96 per
    // inch the scale is 12.5, and a page 10000 dots wide becomes 800 units.
    const double scale = printer.resolution() / QGuiApplication::primaryScreen()->logicalDotsPerInch();
    // Begin reads this size, so the recorded job below breaks its pages where the PDF job did and
    // the two counts can be compared.
    pageSize = (printer.pageRect(QPrinter::DevicePixel).size() / scale).toSize();
    const std::size_t pages = AllPageStarts().size();
    const std::string text = PdfText();
    for (int i = 1; i <= 45; ++i) {
        EXPECT_NE(text.find("Source sentence " + std::to_string(i) + " of"), std::string::npos) << i;
        EXPECT_NE(text.find("訳文 " + std::to_string(i) + " です"), std::string::npos) << i;
    }
    EXPECT_GT(pages, 1u);
    EXPECT_EQ(PdfPages(), static_cast<int>(pages)) << "as many pages as the layout lays out on the printer's page";
}

TEST_F(SideBySidePrinting, AFileThatFailsPartWayLeavesTheEarlierFileAndTheWindowAsItWas)
{
    OpenWith(Numbered(400));
    Settle(*layout);
    // The selection, the scroll bar and the top row are moved away from their starting values, so
    // that a job which reset them would be noticed.
    layout->GetSourcePane()->SetSelection(ContentStart(true, 200) + 2, ContentStart(true, 200) + 5);
    layout->GetSourcePane()->ScrollByRows(30);
    const SentenceSelection selection = layout->GetSelection();
    ASSERT_EQ(selection.sentenceIndex, 200u);
    const int scrolled = layout->GetScrollBar()->value();
    const std::size_t sourceTop = layout->GetSourcePane()->GetTopRowPosition();
    ASSERT_GT(sourceTop, 0u);
    ExpectAFileFilledPartWayToKeepTheEarlierOne(PdfPath(), [&] { return PrintToPdf(); });
    EXPECT_EQ(layout->GetPrintState(), nullptr) << "the end-of-printing hook did not run";
    EXPECT_EQ(layout->GetSelection(), selection);
    EXPECT_EQ(layout->GetScrollBar()->value(), scrolled);
    EXPECT_EQ(layout->GetSourcePane()->GetTopRowPosition(), sourceTop);
}

TEST_F(SideBySidePrinting, ALongSentenceDelimitersAndZerosInTranslationsPrintWithEverySentenceAfterThem)
{
    std::u16string longSentence = u" Longstart";
    // One pair of about 100000 characters, far more than a page holds. The sentences after it have
    // to be printed all the same.
    while (longSentence.size() < 100000)
        longSentence += u" padding words";
    Sentences sentences = Numbered(3);
    // The three insertions go in at 1, 2 and 3, which gives sentence 1, the long one, the marked
    // one, the one with the zero, and then sentences 2 and 3. The two numbered ones at the end
    // show that the job went on.
    sentences.insert(sentences.begin() + 1, {longSentence, u"長い訳文です。"});
    sentences.insert(sentences.begin() + 2, {u" Marked sentence.", u"Left\u2225Right"});
    // The length is given because the text would otherwise end at the zero: 4 characters, the zero
    // and 7 more make 12.
    sentences.insert(sentences.begin() + 3, {u" Zero sentence.", std::u16string(u"Kept\0Dropped", 12)});
    WritePreference("ShowDelimitersWhenPrinting", false);
    OpenWith(sentences);
    ASSERT_TRUE(PrintToPdf());
    const std::string text = PdfText();
    EXPECT_NE(text.find("Longstart"), std::string::npos);
    EXPECT_NE(text.find("LeftRight"), std::string::npos) << "the delimiter is left out when printing";
    EXPECT_EQ(text.find("\u2225"), std::string::npos);
    EXPECT_NE(text.find("Kept"), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos) << "a zero was printed";
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(text.find("Source sentence " + std::to_string(i) + " of"), std::string::npos) << i;
        EXPECT_NE(text.find("訳文 " + std::to_string(i) + " です"), std::string::npos) << i;
    }
    EXPECT_GE(PdfPages(), 3) << "the long pair alone on its page";
}

TEST_F(SideBySidePrinting, TheWindowsCommandsPrintAtOnceAndPreviewOnlyInAFrame)
{
    OpenWith(Numbered(3));
    std::vector<QString> reported;
    // Takes the place of the message box, which would otherwise wait for a user. The hook refers
    // to a local list, so it is removed again before the test ends.
    ui::SetMessageBoxHook([&reported](const ui::MessageBoxRequest& request) {
        reported.push_back(request.text);
        return ui::IDOK;
    });
    ui::AppPrinter().setOutputFileName(QString::fromStdString(PdfPath().string()));
    EXPECT_TRUE(ui::RunCommand(*layout->GetViewWindow(), kPrintDirectCommand, ui::CommandSource::Posted));
    EXPECT_EQ(PdfPages(), 1);
    EXPECT_EQ(layout->GetCurrentMessage(), 0u) << "only while the command runs";
    // The command counts as handled, hence the true, although the preview could not be shown
    // without a frame and the user is told so.
    EXPECT_TRUE(ui::RunCommand(*layout->GetViewWindow(), kPrintPreviewCommand, ui::CommandSource::Posted));
    ui::SetMessageBoxHook({});
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The command could not be carried out.")});
}

TEST_F(SideBySidePrinting, ThePrintDialogsPageTextsFollowTheInterfaceLanguage)
{
    OpenWith(Numbered(1));
    // Two lines each, one for a single page and one for a range, with the numbers left as %u to be
    // filled in later.
    const std::pair<int, const char*> cases[] = {{client::eUILanguageEnglish, "Page %u\nPages %u-%u\n"},
                                                 {client::eUILanguageJapanese, "%u ページ\n%u-%u ページ\n"}};
    for (const auto& [language, texts] : cases) {
        client::UILanguageIndex = language;
        ui::PrintInfo prepared;
        prepared.preview = true;
        // An EXPECT lets the loop go on after a failure, so the interface language, a global
        // value, is still put back at the end.
        EXPECT_TRUE(layout->OnPreparePrinting(prepared));
        EXPECT_EQ(prepared.pageDescription, QString::fromUtf8(texts)) << language;
    }
    client::UILanguageIndex = client::eUILanguageEnglish;
}

// How the job's state may fail to be made.
using FailingMaker = TADocView_SideBySide::PrintStateMaker;

// Making the state can fail by an exception or by a null result, and the job has to treat both
// alike. This is the first way; NullMaker is the second.
std::unique_ptr<SideBySidePrintState> ThrowingMaker()
{
    throw std::bad_alloc();
}

std::unique_ptr<SideBySidePrintState> NullMaker()
{
    return nullptr;
}

// A failing maker with the name its test is listed under, so that the name stays the same
// from one build to the next (a function's address does not).
struct NamedFailingMaker {
    const char* name;
    FailingMaker make;
};

void PrintTo(const NamedFailingMaker& maker, std::ostream* out) { *out << maker.name; }

class SideBySidePrintingWithoutMemory : public SideBySidePrinting,
                                        public ::testing::WithParamInterface<NamedFailingMaker> {
protected:
    void SetUp() override
    {
        SideBySidePrinting::SetUp();
        // The maker is shared by the layouts of the whole program, so the one it replaces is kept
        // here and put back in TearDown.
        previous = TADocView_SideBySide::SetPrintStateMaker(GetParam().make);
    }
    void TearDown() override
    {
        TADocView_SideBySide::SetPrintStateMaker(previous);
        SideBySidePrinting::TearDown();
    }

    FailingMaker previous = nullptr;
    CountingApplicationInfo application;
};

TEST_P(SideBySidePrintingWithoutMemory, TheJobReportsItEndsAndPrintsNothing)
{
    OpenWith(Numbered(5));
    // Gives the job an earlier file to lose, so that a failure which truncated or replaced it
    // would be seen.
    WriteWholeFile(PdfPath(), "earlier");
    EXPECT_FALSE(PrintToPdf());
    EXPECT_EQ(application.outOfMemoryReports, 1);
    EXPECT_EQ(ReadWholeFile(PdfPath()), "earlier") << "the earlier file stays";
    // The earlier file must be the one entry in the folder, so a temporary file left behind would
    // raise the count to 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1)
        << "no partial file is left";
    EXPECT_EQ(layout->GetPrintState(), nullptr);

    Begin();
    EXPECT_TRUE(info.abandoned) << "a preview's job ends too";
    EXPECT_FALSE(Prepare(1));
    // Called although the page was refused, to check that drawing without a state puts nothing on
    // the device.
    layout->OnPrint(painter, info);
    End();
    EXPECT_TRUE(device->texts.empty());
    EXPECT_TRUE(device->lines.empty());
    // One report for the PDF job and one for the recorded job; asking for a page and drawing it
    // added none.
    EXPECT_EQ(application.outOfMemoryReports, 2);
}

INSTANTIATE_TEST_SUITE_P(Failures, SideBySidePrintingWithoutMemory,
                         ::testing::Values(NamedFailingMaker{"Throwing", &ThrowingMaker},
                                           NamedFailingMaker{"Null", &NullMaker}));

} // namespace
} // namespace editor::testing
