/*
 * Checks the printing helpers: the removal of U+2225 grouping marks, the page header, the
 * printable rectangle and the reading of print preferences. Painting goes into a RecordingDevice,
 * so drawn texts and lines can be compared as data. Expected positions are worked out from the
 * screen's resolution and the system font, because both differ between machines. The rectangle
 * cases first write their preferences, then measure the header without drawing it and derive the
 * expected edges from that height.
 */
#include "editor/views/PrintHelpers.h"

#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/views/test/RecordingDevice.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/PrintInfo.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace editor::testing {
namespace {

// The cast drops a fraction before margins are derived, so 96.5 counts as 96 and half an inch as
// 48.
int ScreenDpiX()
{
    return static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

int ScreenDpiY()
{
    return static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

// Rebuilds the font the header is expected to use, the system's general font at twice its size, so
// that the test can compute text positions by itself.
QFontMetrics HeaderMetrics()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // pixelSize() is -1 for a font set in points, so the size is then converted: 9 points on a 96
    // dpi screen are 9 * 96 / 72 = 12 pixels, doubled below to 24.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : static_cast<int>(std::lround(font.pointSizeF() * ScreenDpiY() / 72.0));
    font.setPixelSize(2 * pixels);
    return QFontMetrics(font);
}

class PrintHelpers : public ::testing::Test {
protected:
    static void Write(const char* name, bool value) { TranslatorAssistantPrefFile().WriteInt(name, value ? 1 : 0); }

    TestRegistry registry;
    RecordingDevice device{QSize(800, 1000)};
};

TEST(RemoveDelimiters, LeavesOutEveryGroupingMarkAndNothingElse)
{
    EXPECT_EQ(RemoveDelimiters(u"A\u2225B\u2225\u2225C"), u"ABC");
    // The explicit lengths keep the embedded zero, at which a plain literal would end; it has to
    // survive the removal.
    EXPECT_EQ(RemoveDelimiters(std::u16string(u"x\0\u2225y", 4)), std::u16string(u"x\0y", 3));
    EXPECT_EQ(RemoveDelimiters(u"\u2225"), u"");
    EXPECT_EQ(RemoveDelimiters(u"\u2226 plain"), u"\u2226 plain");
}

TEST_F(PrintHelpers, ThePageHeaderHasTheTitleThePageNumberAndARuleAtTheFontsHeightAndATenthOfAnInch)
{
    ui::PrintInfo info;
    info.currentPage = 7;
    const QRect page(20, 0, 700, 1000);
    QPainter painter(&device);
    const int height = PrintPageHeader(painter, page, &info, QStringLiteral("Report"), true);
    painter.end();

    const QFontMetrics metrics = HeaderMetrics();
    // Integer division, as in the expected layout: at 96 dpi the rule lies 9 pixels below the
    // text's height.
    const int rule = metrics.height() + ScreenDpiY() / 10;
    EXPECT_EQ(height, rule + 2);
    ASSERT_EQ(device.lines.size(), 1u);
    EXPECT_EQ(device.lines[0], QLineF(20, rule, 720, rule));
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[0].text, QStringLiteral("Report"));
    EXPECT_EQ(device.texts[0].at, QPointF(20, metrics.ascent()));
    EXPECT_EQ(device.texts[1].text, QStringLiteral("Page 7"));
    // The page number is aligned to the right edge, 20 + 700 = 720, less its own width and a gap
    // of 5 pixels.
    EXPECT_EQ(device.texts[1].at, QPointF(720 - metrics.horizontalAdvance(QStringLiteral("Page 7")) - 5, metrics.ascent()));
}

TEST_F(PrintHelpers, MeasuringTheHeaderDrawsNothingAndWithoutPrintInformationThePageIsZero)
{
    QPainter painter(&device);
    const int measured = PrintPageHeader(painter, QRect(0, 0, 500, 500), nullptr, QStringLiteral("T"), false);
    EXPECT_TRUE(device.texts.empty());
    EXPECT_TRUE(device.lines.empty());
    // Measuring and drawing must give the same height, or room reserved from a measurement would
    // not fit the header drawn later.
    EXPECT_EQ(PrintPageHeader(painter, QRect(0, 0, 500, 500), nullptr, QStringLiteral("T"), true), measured);
    painter.end();
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[1].text, QStringLiteral("Page 0"));
}

struct RectCase {
    const char* name;
    bool header;
    bool margins;
    QRect page;
    // The margins in halves of the screen's pixels per inch, and whether the header's room is kept.
    int leftMargins;
    int topMargins;
    // Set where two margins exceed the page: at 96 dpi a page 60 wide would get 60 - 96 = -36, and
    // the expected width is 0 instead.
    bool widthZero;
    // Room for the header is expected only without margins; with both preferences on, the top
    // moves by the margin alone.
    bool headerRoom;
};

void PrintTo(const RectCase& c, std::ostream* out)
{
    *out << c.name;
}

class PrintableRect : public PrintHelpers, public ::testing::WithParamInterface<RectCase> {};

TEST_P(PrintableRect, MovesTheEdgesInByHalfAnInchOrLeavesRoomForTheHeader)
{
    const RectCase& c = GetParam();
    Write("PrintHeaderWhenPrinting", c.header);
    Write("UseMarginsWhenPrinting", c.margins);
    QPainter painter(&device);
    const int headerHeight = PrintPageHeader(painter, c.page, nullptr, QString(), false);
    const QRect printable = GetPrintableRect(painter, c.page);
    painter.end();
    const int mx = ScreenDpiX() / 2;
    const int my = ScreenDpiY() / 2;
    // MarginsOnly at 96 dpi: the page starts at (10, 20), so left is 58, top is 68 and width is
    // 800 - 96 = 704.
    const int top = c.page.top() + c.topMargins * my + (c.headerRoom ? headerHeight : 0);
    const int left = c.page.left() + c.leftMargins * mx;
    const int width = c.widthZero ? 0 : c.page.width() - 2 * c.leftMargins * mx;
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge; for
    // MarginsOnly the height is 1020 - 48 - 68 = 904.
    EXPECT_EQ(printable, QRect(left, top, width, c.page.bottom() + 1 - c.topMargins * my - top));
    EXPECT_TRUE(device.texts.empty()) << "nothing is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, PrintableRect,
    ::testing::Values(RectCase{"MarginsAndHeader", true, true, QRect(0, 0, 800, 1000), 1, 1, false, false},
                      RectCase{"MarginsOnly", false, true, QRect(10, 20, 800, 1000), 1, 1, false, false},
                      RectCase{"HeaderOnly", true, false, QRect(0, 0, 800, 1000), 0, 0, false, true},
                      RectCase{"Neither", false, false, QRect(5, 6, 700, 900), 0, 0, false, false},
                      RectCase{"NarrowerThanTwoMargins", true, true, QRect(0, 0, 60, 1000), 1, 1, true, false}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST_F(PrintHelpers, PreferencesOfAnotherTypeOrMissingTakeTheirDefaults)
{
    // The preference is stored as a string where an integer is expected, so the default true holds
    // although the text reads "0".
    TranslatorAssistantPrefFile().WriteString("UseMarginsWhenPrinting", "0");
    EXPECT_TRUE(ReadPrintPreference("UseMarginsWhenPrinting", true));
    EXPECT_FALSE(ReadPrintPreference("ShowSentenceSeparatorsWhenPrinting", false));
    Write("ShowSentenceSeparatorsWhenPrinting", true);
    EXPECT_TRUE(ReadPrintPreference("ShowSentenceSeparatorsWhenPrinting", false));
}

} // namespace
} // namespace editor::testing
