// The staged editor's side-by-side layout as a person uses it, on an X server of its own:
// three sentences handed to its automation object, the window's picture read for the aligned
// sentence bands and their numbers, the highlights a click and Ctrl+Right put in both panes,
// and a Save As from the keyboard read back by the document's own loader; and a document
// named on the command line printed to a file from the print dialog with the keys, and a
// shell request to print on a printer that does not exist.
#include "editor/TranslatorAssistantLib.h"
#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/views/TADocView_SideBySide.h"
#include "editor/views/TranslatorAssistantView.h"
#include "editor/views/test/RawLayoutFixture.h"
#include "platform/base/test/UnderValgrind.h"

#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/test/ProgramOutput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace editor {
namespace {

using client::testing::WaitFor;
using client::testing::XServerSession;

const QString kJapaneseTitle = QStringLiteral("Quillmark K MAX 2005 対訳翻訳");
constexpr std::array<std::u16string_view, 3> kSentences = {u"The boy reads a book.", u"The girl writes a letter.",
                                                           u"The man opens the door."};

// A horizontal rule a pane draws under each sentence: its row and the columns it spans.
struct Rule {
    int y, left, right;
};

bool IsDark(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 90;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool IsNeutralGrey(QRgb pixel)
{
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return high - low <= 8 && low >= 90 && high <= 215;
}

const QRgb kWhite = qRgb(255, 255, 255);

// The runs of at least `minimum` equal, light, non-white pixels with white just above and
// below their middle: the rules of both panes, which stand level when the sentences are
// aligned (the bars' edges have no white beside them).
std::vector<Rule> RulesOf(const QImage& picture, int minimum)
{
    std::vector<Rule> rules;
    for (int y = 1; y + 1 < picture.height(); ++y) {
        int start = 0;
        for (int x = 1; x <= picture.width(); ++x) {
            if (x < picture.width() && picture.pixel(x, y) == picture.pixel(start, y))
                continue;
            const QRgb colour = picture.pixel(start, y);
            const int middle = (start + x) / 2;
            if (x - start >= minimum && colour != kWhite && qGray(colour) > 180 &&
                picture.pixel(middle, y - 1) == kWhite && picture.pixel(middle, y + 1) == kWhite)
                rules.push_back({y, start, x - 1});
            start = x;
        }
    }
    return rules;
}

// Whether any pixel of the rectangle satisfies `test`.
template <typename Test>
bool AnyIn(const QImage& picture, const QRect& area, Test test)
{
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (test(picture.pixel(x, y)))
                return true;
    return false;
}

// The rows of the rectangle holding a pixel that satisfies `test`.
template <typename Test>
std::set<int> RowsIn(const QImage& picture, const QRect& area, Test test)
{
    std::set<int> rows;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (test(picture.pixel(x, y))) {
                rows.insert(y);
                break;
            }
    return rows;
}

// The top of the pane that drew the rule: the white column just inside the rule's end,
// followed up to the pane's edge.
int PaneTop(const QImage& picture, const Rule& rule)
{
    int top = rule.y - 1;
    while (top > 0 && picture.pixel(rule.right - 1, top - 1) == kWhite)
        --top;
    return top;
}

// The panes' rules as found in a picture: the left pane's and the right pane's, each in order
// from the top.
struct PaneRules {
    std::vector<Rule> source, translation;
};

PaneRules SplitRules(const QImage& picture)
{
    PaneRules panes;
    for (const Rule& rule : RulesOf(picture, 250)) {
        if (rule.right < picture.width() / 2 + 40)
            panes.source.push_back(rule);
        else if (rule.left > picture.width() / 2 - 40)
            panes.translation.push_back(rule);
    }
    return panes;
}

// The printed document: numbered sentences short enough for one row of their column, each
// with its translation, in fonts of the document's own, so that the editor and the test lay
// them out alike.
constexpr int kPrintedSentences = 80;

std::u16string PrintedSource(int number)
{
    return u"Sentence " + QString::number(number).toStdU16String() + u" says hello.";
}

std::u16string PrintedTranslation(int number)
{
    return u"第" + QString::number(number).toStdU16String() + u"文の訳です。";
}

bool WritePrintedDocument(const std::filesystem::path& path)
{
    TranslatorAssistantDoc document;
    // The document's window, whose layout the file records; it goes before the document.
    TranslatorAssistantView window(nullptr);
    document.AddView(window);
    if (!document.OnNewDocument())
        return false;
    for (int i = 1; i <= kPrintedSentences; ++i) {
        document.database.AppendSentence({(i == 1 ? u"" : u" ") + PrintedSource(i), PrintedTranslation(i), {}, {}})
            .SetMachineTranslated(true);
    }
    document.sourceFont.faceName = u"DejaVu Sans";
    document.sourceFont.height = -16;
    document.sourceFont.weight = 400;
    document.translationFont = document.sourceFont;
    document.translationFont.faceName = u"IPAGothic";
    const bool saved = document.OnSaveDocument(path) && window.GetLayoutName() == "SideBySide";
    document.RemoveView(window);
    return saved;
}

// A host over a document as the editor shows it: in the document's own fonts.
class DocumentController final : public testing::FakeController {
public:
    textkit::LogFont GetSourceFont() override { return document.GetSourceFont(); }
    textkit::LogFont GetTranslationFont() override { return document.GetTranslationFont(); }
};

// The number of pages of `page` (in the job's units) the side-by-side layout lays the
// document out on; 0 when it cannot be read.
unsigned LaidOutPages(const std::filesystem::path& path, QSize page)
{
    DocumentController controller;
    if (!controller.document.OnOpenDocument(path))
        return 0;
    TADocView_SideBySide layout;
    layout.SetController(&controller, nullptr);
    QPicture picture;
    QPainter painter(&picture);
    ui::PrintInfo info;
    info.preview = true;
    info.drawRect = QRect(QPoint(0, 0), page);
    layout.OnPreparePrinting(info);
    layout.OnBeginPrinting(painter, info);
    unsigned pages = 0;
    for (info.continuePrinting = true; info.continuePrinting && pages < 1000;) {
        info.currentPage = pages + 1;
        layout.OnPrepareDC(painter, &info);
        pages += info.continuePrinting ? 1 : 0;
    }
    layout.OnEndPrinting(painter, info);
    return pages;
}

// A field of pdfinfo's report on the file ("Pages", "Page size").
QString PdfInfoField(const std::filesystem::path& path, const QString& field)
{
    const QString report = QString::fromStdString(ProgramOutput({"pdfinfo", path.string()}));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^") + field + QStringLiteral(":\\s*(.*)$"),
                           QRegularExpression::MultilineOption)
            .match(report);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

class SideBySideOnItsOwnDisplay : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
        TranslatorAssistantPrefFile prefs;
        prefs.WriteInt("MainWindowLeft", 0);
        prefs.WriteInt("MainWindowTop", 0);
        prefs.WriteInt("MainWindowWidth", 1000);
        prefs.WriteInt("MainWindowHeight", 700);
        prefs.WriteString("DefaultView", "SideBySide");
    }
    void TearDown() override
    {
        application.Reset();
        screen.Stop();
        StagedSuite::TearDown();
    }

    ::testing::AssertionResult StartTheEditor()
    {
        if (!screen.Start({"Xvfb", "xdotool", "import", "xclip"}) ||
            !screen.StartProgram(
                QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string())))
            return ::testing::AssertionFailure() << "the X server or the editor did not start";
        const std::optional<QString> found = screen.FocusWindowNamed(kJapaneseTitle);
        if (!found)
            return ::testing::AssertionFailure() << "no editor window appeared";
        frame = *found;
        if (CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr,
                             CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                             application.ReleaseAndGetVoidAddress()) != S_OK)
            return ::testing::AssertionFailure() << "the editor's automation object was not reached";
        if (client::testing::ServerStartedFor("BilingualEditor", registryFolder.Path()))
            return ::testing::AssertionFailure() << "the object layer started a second editor";
        return ::testing::AssertionSuccess();
    }

    // The editor started on the server with the command line.
    bool StartTheEditorWith(const QStringList& arguments)
    {
        return screen.Start({"Xvfb", "xdotool", "import", "xclip", "pdftotext", "pdfinfo"}) &&
               screen.StartProgram(
                   QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string()),
                   arguments);
    }

    // The editor started on the server with the document named on its command line, its
    // window (named after the document) focused.
    ::testing::AssertionResult StartTheEditorOn(const std::filesystem::path& document)
    {
        if (!StartTheEditorWith({QString::fromStdString(document.string())}))
            return ::testing::AssertionFailure() << "the X server or the editor did not start";
        const std::optional<QString> found =
            screen.FocusWindowNamed(QString::fromStdString(document.stem().string()));
        if (!found) {
            screen.Grab(QStringLiteral("root"), QStringLiteral(SCREENSHOT_FOLDER "/side-by-side-print-start.png"));
            const bool ended = screen.Program().state() == QProcess::NotRunning;
            return ::testing::AssertionFailure()
                   << "no editor window showed the document (the screen: " SCREENSHOT_FOLDER
                      "/side-by-side-print-start.png)"
                   << (ended ? ("; the editor ended with " + std::to_string(screen.Program().exitCode()) + ": " +
                                screen.Program().readAll().toStdString())
                             : std::string());
        }
        frame = *found;
        return ::testing::AssertionSuccess();
    }

    // Reads the client document's translation until it is `expected`.
    ::testing::AssertionResult TranslationBecomes(const std::u16string& expected)
    {
        std::u16string seen;
        const bool equal = WaitFor(
            [&] {
                com::Bstr text;
                if (application->GetTranslatedText(text.ReleaseAndGetAddressOf()) != S_OK)
                    return false;
                seen = text.String();
                return seen == expected;
            },
            XServerSession::kPatienceMs);
        if (equal)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the editor's translation is "
                                             << QString::fromStdU16String(seen).toStdString();
    }

    // The window's picture once `ready` holds for it, grabbed again within the bound only
    // until painting has caught up.
    template <typename Ready>
    QImage GrabWhen(const QString& name, Ready ready)
    {
        QImage picture;
        WaitFor(
            [&] {
                picture = screen.Grab(frame, QStringLiteral(SCREENSHOT_FOLDER "/") + name);
                return !picture.isNull() && ready(picture);
            },
            XServerSession::kPatienceMs);
        return picture;
    }

    XServerSession screen;
    QString frame;
    com::ComPtr<IMTWorkbenchApplication> application;
    TempFolder files;
};

TEST_F(SideBySideOnItsOwnDisplay, AlignedSentencesHighlightsOfTheCaretsWordAndASaveAsFromTheKeys)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    std::vector<std::u16string> expected;
    std::u16string source;
    std::u16string joined;
    for (std::u16string_view sentence : kSentences) {
        expected.push_back(EnginesOwnTranslation(sentence));
        ASSERT_TRUE(client::testing::HoldsJapanese(expected.back())) << "the staged engine gave no Japanese";
        // Each translation keeps the white space that follows its sentence in the source.
        source += (source.empty() ? u"" : u" ") + std::u16string(sentence);
        joined += (joined.empty() ? u"" : u" ") + expected.back();
    }
    ASSERT_TRUE(StartTheEditor());
    ASSERT_EQ(application->TranslateText(com::Bstr(u"English to Japanese").Get(), com::Bstr(u"").Get(),
                                         com::Bstr(source).Get()),
              S_OK);
    ASSERT_TRUE(TranslationBecomes(joined));

    // Three rules in each pane, level with each other, under text in both panes.
    const QImage shown = GrabWhen("side-by-side-translated.png", [](const QImage& picture) {
        const PaneRules panes = SplitRules(picture);
        return panes.source.size() >= 3 && panes.source.size() == panes.translation.size();
    });
    const PaneRules panes = SplitRules(shown);
    ASSERT_GE(panes.source.size(), 3u) << "the picture shows no three sentences in the source pane";
    ASSERT_EQ(panes.source.size(), panes.translation.size());
    int bandTop = PaneTop(shown, panes.source[0]);
    ASSERT_EQ(bandTop, PaneTop(shown, panes.translation[0])) << "the panes start at other heights";
    const int paneTop = bandTop;
    for (std::size_t i = 0; i < 3; ++i) {
        const Rule& left = panes.source[i];
        const Rule& right = panes.translation[i];
        EXPECT_EQ(left.y, right.y) << "sentence " << i + 1 << " ends at other heights";
        EXPECT_TRUE(AnyIn(shown, QRect(QPoint(left.left, bandTop), QPoint(left.right - 40, left.y - 1)), IsDark))
            << "no source text in sentence " << i + 1;
        EXPECT_TRUE(AnyIn(shown, QRect(QPoint(right.left, bandTop), QPoint(right.right - 40, right.y - 1)), IsDark))
            << "no translation in sentence " << i + 1;
        // The number, right-aligned at the rule's end, which stops short of it; at the same
        // heights in both panes.
        const std::set<int> leftNumber =
            RowsIn(shown, QRect(QPoint(left.right + 1, left.y - 12), QPoint(left.right + 12, left.y + 12)),
                   IsNeutralGrey);
        const std::set<int> rightNumber =
            RowsIn(shown, QRect(QPoint(right.right + 1, right.y - 12), QPoint(right.right + 12, right.y + 12)),
                   IsNeutralGrey);
        EXPECT_FALSE(leftNumber.empty()) << "no number under sentence " << i + 1;
        EXPECT_EQ(leftNumber, rightNumber) << "the numbers of sentence " << i + 1 << " stand at other heights";
        bandTop = left.y + 1;
    }
    const Rule& first = panes.source[0];
    const Rule& firstRight = panes.translation[0];
    const QRect sourceArea(QPoint(first.left, paneTop), QPoint(first.right, panes.source[2].y));
    const QRect translationArea(QPoint(firstRight.left, paneTop), QPoint(firstRight.right, panes.translation[2].y));
    EXPECT_FALSE(AnyIn(shown, sourceArea, IsRed)) << "a highlight before the caret was put";
    EXPECT_FALSE(AnyIn(shown, translationArea, IsRed)) << "a highlight before the caret was put";

    // The first source row: the topmost dark row of the first band in the source pane.
    const std::set<int> textRows =
        RowsIn(shown, QRect(QPoint(first.left + 2, paneTop), QPoint(first.right - 40, first.y - 1)), IsDark);
    ASSERT_FALSE(textRows.empty());
    const int row = *textRows.begin() + 4;
    ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", frame, QString::number(first.left + 3),
                                       QString::number(row), "click", "1"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+Right"}));
    const QImage highlighted = GrabWhen("side-by-side-highlighted.png", [&](const QImage& picture) {
        return AnyIn(picture, sourceArea, IsRed) && AnyIn(picture, translationArea, IsRed);
    });
    EXPECT_TRUE(AnyIn(highlighted, sourceArea, IsRed)) << "no highlight of the word in the source pane";
    EXPECT_TRUE(AnyIn(highlighted, translationArea, IsRed)) << "no highlight of the word's translation";
    const QRect laterSources(QPoint(first.left, first.y + 1), QPoint(first.right, panes.source[2].y));
    EXPECT_FALSE(AnyIn(highlighted, laterSources, IsRed)) << "a highlight outside the first sentence";

    // Save As from the keys, the path typed into the dialog.
    const std::filesystem::path saved = files / "three sentences.tad";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+s"}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙ名を付けて保存"))) << "no Save As dialog";
    ASSERT_TRUE(screen.PasteIntoFocusedField(QString::fromStdString(saved.string())))
        << "the dialog's name field does not hold the path";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_TRUE(WaitFor(
        [&] {
            return screen.Run("xdotool", {"getwindowname", frame})
                .value_or(QString())
                .contains(QStringLiteral("three sentences"));
        },
        XServerSession::kPatienceMs))
        << "the window was not named after the saved file";
    ASSERT_TRUE(std::filesystem::exists(saved));

    TranslatorAssistantDoc document;
    ASSERT_TRUE(document.OnOpenDocument(saved));
    ASSERT_EQ(document.database.GetSentenceCount(), kSentences.size());
    for (std::size_t i = 0; i < kSentences.size(); ++i)
        EXPECT_EQ(document.database.GetSentence(i).GetTrgTextTrimmed(), expected[i]) << "sentence " << i + 1;
}

TEST_F(SideBySideOnItsOwnDisplay, CtrlWWithTheCaretInAPaneClosesTheDocumentWindow)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path document = files / "closed by key.tad";
    ASSERT_TRUE(WritePrintedDocument(document));
    ASSERT_TRUE(StartTheEditorOn(document));
    const QImage shown = GrabWhen("side-by-side-before-ctrl-w.png", [](const QImage& picture) {
        return SplitRules(picture).source.size() >= 3;
    });
    const PaneRules panes = SplitRules(shown);
    ASSERT_GE(panes.source.size(), 3u) << "the picture shows no sentences in the source pane";

    // A click into the first sentence of the source pane gives that pane the focus; the
    // caret blinks there.
    const Rule& first = panes.source[0];
    ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", frame, QString::number(first.left + 20),
                                       QString::number(first.y - 8), "click", "1"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+w"}));
    const QString named = QStringLiteral("closed by key");
    EXPECT_TRUE(WaitFor([&] { return !screen.Run("xdotool", {"search", "--onlyvisible", "--name", named}); },
                        XServerSession::kPatienceMs))
        << "a window still names the document";
}

// The filled selection of the pane with the focus: the palette's highlight, a saturated blue.
bool IsSelectionFill(QRgb pixel)
{
    return qBlue(pixel) > 150 && qBlue(pixel) - qRed(pixel) > 80 && qBlue(pixel) - qGreen(pixel) > 30;
}

// Counts the pixels of the rectangle that satisfy `test`.
template <typename Test>
int CountIn(const QImage& picture, const QRect& area, Test test)
{
    int count = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(picture.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST_F(SideBySideOnItsOwnDisplay, SelectAllFromTheKeysSelectsTheTextOfThePaneClickedInto)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path document = files / "select all.tad";
    ASSERT_TRUE(WritePrintedDocument(document));
    ASSERT_TRUE(StartTheEditorOn(document));
    const QImage shown = GrabWhen("side-by-side-before-select-all.png", [](const QImage& picture) {
        return SplitRules(picture).translation.size() >= 3;
    });
    const PaneRules panes = SplitRules(shown);
    ASSERT_GE(panes.translation.size(), 3u) << "the picture shows no sentences in the translation pane";
    ASSERT_GE(panes.source.size(), 3u) << "the picture shows no sentences in the source pane";
    const Rule& source = panes.source[0];
    const Rule& translation = panes.translation[0];
    // The first three sentences of each pane.
    const auto band = [&](const Rule& rule) {
        const int top = PaneTop(shown, rule);
        return QRect(rule.left, top, rule.right - rule.left, 3 * (rule.y - top));
    };
    const QRect sourceBand = band(source);
    const QRect translationBand = band(translation);
    ASSERT_EQ(CountIn(shown, sourceBand, IsSelectionFill) + CountIn(shown, translationBand, IsSelectionFill), 0)
        << "a selection shows before the keys";

    // A click into the first translation gives the translation pane the focus, so the frame's
    // Select All (its key Ctrl+A) goes to that pane.
    ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", frame, QString::number(translation.left + 20),
                                       QString::number(translation.y - 8), "click", "1"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+a"}));
    const QImage selected = GrabWhen("side-by-side-select-all.png", [&](const QImage& picture) {
        return CountIn(picture, translationBand, IsSelectionFill) > 200;
    });
    EXPECT_GT(CountIn(selected, translationBand, IsSelectionFill), 200)
        << "the translation pane shows no filled selection (" SCREENSHOT_FOLDER "/side-by-side-select-all.png)";
    EXPECT_EQ(CountIn(selected, sourceBand, IsSelectionFill), 0) << "the source pane filled a selection too";
}

TEST_F(SideBySideOnItsOwnDisplay, ADocumentPrintedToAFileFromThePrintDialogHoldsEverySentenceOnTheLayoutsPages)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path document = files / "printed table.tad";
    ASSERT_TRUE(WritePrintedDocument(document));
    ASSERT_TRUE(StartTheEditorOn(document));

    // Ctrl+P, the dialog's output file put in (Alt+F is the field's key), Return prints.
    const std::filesystem::path pdf = files / "printed table.pdf";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+p"}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("^Print$"))) << "no print dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "alt+f"}));
    ASSERT_TRUE(screen.PasteIntoFocusedField(QString::fromStdString(pdf.string())))
        << "the dialog's output file field does not hold the path";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    // The job writes a file of its own and renames it into place whole.
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(pdf); }, XServerSession::kPatienceMs))
        << "no file was printed";

    const std::string text = ProgramOutput({"pdftotext", pdf.string(), "-"});
    for (int i = 1; i <= kPrintedSentences; ++i) {
        EXPECT_NE(text.find(QString::fromStdU16String(PrintedSource(i)).toStdString()), std::string::npos)
            << "sentence " << i;
        EXPECT_NE(text.find(QString::fromStdU16String(PrintedTranslation(i)).toStdString()), std::string::npos)
            << "translation " << i;
    }

    // The same document laid out here on the same paper, in the job's units.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    ASSERT_EQ(PdfInfoField(pdf, QStringLiteral("Page size")).section(QLatin1Char(' '), 0, 2),
              QStringLiteral("%1 x %2").arg(paper.width()).arg(paper.height()))
        << "the editor printed on other paper than the test lays out";
    const double scale = printer.resolution() / QGuiApplication::primaryScreen()->logicalDotsPerInch();
    const unsigned pages = LaidOutPages(document, (printer.pageRect(QPrinter::DevicePixel).size() / scale).toSize());
    ASSERT_GT(pages, 1u) << "the document should fill more than a page";
    EXPECT_EQ(PdfInfoField(pdf, QStringLiteral("Pages")).toUInt(), pages);
}

TEST_F(SideBySideOnItsOwnDisplay, AShellRequestToPrintOnAnUnknownPrinterIsReportedAndTheEditorEnds)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path document = files / "printed table.tad";
    ASSERT_TRUE(WritePrintedDocument(document));
    ASSERT_TRUE(StartTheEditorWith({QStringLiteral("-pt"), QString::fromStdString(document.string()),
                                    QStringLiteral("No Such Printer"), QStringLiteral("driver"), QStringLiteral("lp9")}));

    // Only the message shows, titled with the program's name; the document's window stays hidden.
    const std::optional<QString> message =
        screen.FocusWindowNamed(QStringLiteral("^") + kJapaneseTitle + QStringLiteral("$"));
    ASSERT_TRUE(message) << "no message that the job could not start";
    const QImage picture =
        screen.GrabOnceDrawn(*message, QStringLiteral(SCREENSHOT_FOLDER "/shell-print-unknown-printer.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_LT(picture.width(), 600) << "a message box, not the editor's window";
    EXPECT_FALSE(screen.Run("xdotool", {"search", "--onlyvisible", "--name", "printed table"}))
        << "the document's window was shown";

    // Its OK ends the editor, which printed nothing.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_TRUE(screen.ProgramOutput()) << "the editor did not end";
    EXPECT_EQ(screen.Program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.Path()), std::filesystem::directory_iterator()), 1)
        << "only the document is in its folder";
}

} // namespace
} // namespace editor
