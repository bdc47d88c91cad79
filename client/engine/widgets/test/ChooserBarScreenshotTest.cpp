// The chooser status bar under Xvfb as a person sees it: the window of the bar program found
// with xdotool once it is ready, grabbed with ImageMagick's import; the pair button shows the
// "English to Japanese" picture pixel for pixel and the style button its white face. Ended
// as the script ends it, the program leaves no registry folder behind.
#include "client/engine/widgets/ChooserResources.h"

#include "platform/ui/test/ProgramOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const char* const kScript = R"(
QT_QPA_PLATFORM=xcb "$1" &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Chooser bar ready' | head -n 1)
import -window "$window" "$2"
kill $program
wait $program
)";

QPoint PlaceOf(const QString& output, const QString& button)
{
    const QRegularExpressionMatch match =
        QRegularExpression(button + QStringLiteral(" (\\d+) (\\d+)")).match(output);
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint(-1, -1);
}

// The pixels of the picture that the image shows otherwise at `at`.
int DifferentPixels(const QImage& image, const QPoint& at, const QImage& picture)
{
    int different = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            different += image.pixel(at + QPoint(x, y)) != picture.pixel(x, y) ? 1 : 0;
        }
    }
    return different;
}

TEST(ChooserBarScreenshot, TheButtonsShowThePairPictureAndTheStyleUnderXvfb)
{
    for (const char* tool : {"xvfb-run", "xdotool", "import"}) {
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            << tool << " is missing: ./x deps installs it";
    }
    const QString shot = QStringLiteral(CHOOSER_BAR_SCREENSHOT);
    QFile::remove(shot);
    const QString output = QString::fromStdString(
        ProgramOutput({"xvfb-run", "-a", "sh", "-c", kScript, "sh", CHOOSER_BAR_PROGRAM, shot.toStdString()}));
    const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull()) << output.toStdString();
    const QPoint engine = PlaceOf(output, QStringLiteral("engine"));
    const QPoint style = PlaceOf(output, QStringLiteral("style"));
    ASSERT_GE(engine.x(), 0) << output.toStdString();
    ASSERT_GE(style.x(), 0) << output.toStdString();
    const QRegularExpressionMatch registry = QRegularExpression(QStringLiteral("registry (\\S+)")).match(output);
    ASSERT_TRUE(registry.hasMatch()) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(registry.captured(1))) << "the program's registry went with it";
    const QImage picture =
        client::LoadChooserBitmap("LanguagePickerBM_EnglishJapanese").toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(image.rect().contains(QRect(engine, picture.size()))) << output.toStdString();
    EXPECT_EQ(DifferentPixels(image, engine, picture), 0);
    EXPECT_EQ(image.pixel(style + QPoint(3, 3)), qRgb(255, 255, 255)) << "the style button's white face";
}

} // namespace
