// The sample program under Xvfb in the Japanese interface, as a person sees and drives it:
// its window found with xdotool, Ctrl+N typed to open a second document, and the window
// grabbed to a PNG under the build folder with ImageMagick's import.
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include "platform/ui/test/ProgramOutput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Starts the program, waits for its window, types Ctrl+N, waits for the second document's
// caption, grabs the window and prints its geometry; the program ends with the script.
const char* const kScript = R"(
QT_QPA_PLATFORM=xcb "$1" -ja &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --classname ui-sample | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+n
timeout 60 xdotool search --sync --name 'テキスト2' > /dev/null && echo "second document"
import -window "$window" "$2"
xdotool getwindowgeometry --shell "$window"
kill $program
wait $program
)";

TEST(Screenshot, TheSampleProgramShowsItsJapaneseWindowUnderXvfb)
{
    for (const char* tool : {"xvfb-run", "xdotool", "import"}) {
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            << tool << " is missing: ./x deps installs it";
    }
    const QString shot = QStringLiteral(UI_SCREENSHOT);
    QFile::remove(shot);
    const QString output = QString::fromStdString(
        ProgramOutput({"xvfb-run", "-a", "sh", "-c", kScript, "sh", UI_SAMPLE_PROGRAM, shot.toStdString()}));
    EXPECT_TRUE(output.contains(QStringLiteral("second document"))) << "Ctrl+N opened a second document";
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("WIDTH=%1\n").arg(image.width())));
    EXPECT_TRUE(output.contains(QStringLiteral("HEIGHT=%1\n").arg(image.height())));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 8u) << "the window is not blank";
}

} // namespace
