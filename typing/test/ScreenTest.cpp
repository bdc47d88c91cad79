// The TypingTranslator program on an X server of the test's own, used as a person would
// with the keyboard: the pop-up found by its title, text typed into it shows in blue and
// only in blue, and Esc empties it and then hides it. Without an engine in the test's
// registry nothing is translated; with the staged suite, Return shows the engine's
// translation in black and Up opens the list of a word's alternatives.
#include "typing/IMETransPrefFile.h"
#include "typing/PopupGeometry.h"
#include "typing/TypistLib.h"

#include "client/engine/test/StagedSuite.h"

#include "client/engine/test/XServerSession.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace typing {
namespace {

constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
// The icon bar's width: the typing area starts there.
constexpr int kTypingAreaLeft = 116;

bool WaitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(kPatienceMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return true;
}

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

bool IsBlack(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The pixels of the typing area left of `end` that the test asks about.
int Count(const QImage& picture, bool (*kind)(QRgb), int end = INT_MAX)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = kTypingAreaLeft + 2; x < std::min(end, picture.width() - 2); ++x)
            count += kind(picture.pixel(x, y)) ? 1 : 0;
    return count;
}

// The column after the rightmost pixel of a kind: the caret blinks beyond the text.
int EndOf(const QImage& picture, bool (*kind)(QRgb))
{
    int end = kTypingAreaLeft;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = kTypingAreaLeft; x < picture.width(); ++x)
            if (kind(picture.pixel(x, y)))
                end = std::max(end, x + 1);
    return end;
}

int EndOfBlue(const QImage& picture)
{
    return EndOf(picture, IsBlue);
}

TEST(TypistOnTheScreen, TypedTextShowsInBlueAndEscEmptiesThenHides)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    TestRegistry registry;
    client::XQCommonPrefsFile common;
    common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
    common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
    client::testing::XServerSession screen;
    ASSERT_TRUE(screen.Start());
    ASSERT_TRUE(screen.StartProgram(QStringLiteral(TYPING_PROGRAM)));
    const std::optional<QString> window = screen.FocusWindowNamed(QStringLiteral("Quillmark K MAX 2005 Typist"));
    ASSERT_TRUE(window) << "the pop-up did not appear";
    const QString folder = QStringLiteral(SCREENSHOT_FOLDER "/");

    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", "The boy reads a book."}));
    QImage typed;
    EXPECT_TRUE(WaitFor([&] {
        typed = screen.Grab(*window, folder + "typing-typed.png");
        return !typed.isNull() && Count(typed, IsBlue) > 20;
    })) << "no blue text in the pop-up";
    EXPECT_EQ(Count(typed, IsBlack, EndOfBlue(typed)), 0) << "typed text is blue only";
    EXPECT_GT(typed.width(), kTypingAreaLeft + 50) << "the pop-up grew with its text";

    ASSERT_TRUE(screen.Run("xdotool", {"key", "Escape"}));
    QImage emptied;
    EXPECT_TRUE(WaitFor([&] {
        emptied = screen.Grab(*window, folder + "typing-emptied.png");
        return !emptied.isNull() && Count(emptied, IsBlue) == 0;
    })) << "Esc did not empty the pop-up";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Escape"}));
    EXPECT_TRUE(WaitFor([&] {
        const std::optional<QString> visible =
            screen.Run("xdotool", {"search", "--onlyvisible", "--name", "Quillmark K MAX 2005 Typist"});
        return !visible || visible->isEmpty();
    })) << "the pop-up is still shown";
    screen.Stop();
}

constexpr std::u16string_view kSentence = u"The boy reads a book.";
const QString kTitle = QStringLiteral("Quillmark K MAX 2005 Typist");

// The staged program with the staged locator and engine, in the staged registry's copy.
class TypistOnTheScreenWithTheEngine : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        client::XQCommonPrefsFile common;
        common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
        common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
        com::RegisterInterfaceDescriptions(TypistLib::Library);
    }
    void TearDown() override
    {
        typist.Reset();
        screen.Stop();
        StagedSuite::TearDown();
    }

    // The windows of the program that are shown.
    QStringList VisibleWindows()
    {
        const std::optional<QString> found = screen.Run(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(screen.Program().processId())});
        return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    QImage Grab(const QString& window, const char* name) { return screen.Grab(window, folder + name); }

    // Presses a key and waits until the pop-up's picture passes the check.
    ::testing::AssertionResult PressAndSee(const char* key, const char* name, const std::function<bool(const QImage&)>& check)
    {
        if (!screen.Run("xdotool", {"key", key}))
            return ::testing::AssertionFailure() << "xdotool could not press " << key;
        QImage picture;
        if (WaitFor([&] {
                picture = Grab(popup, name);
                return !picture.isNull() && check(picture);
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "after " << key << " the pop-up does not show what it should (" << name
                                             << ")";
    }

    client::testing::XServerSession screen;
    com::ComPtr<ITypistApplication> typist;
    QString popup;
    const QString folder = QStringLiteral(SCREENSHOT_FOLDER "/");
};

TEST_F(TypistOnTheScreenWithTheEngine, ReturnShowsTheTranslationInBlackAndUpOpensTheWordsAlternatives)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    ASSERT_TRUE(screen.Start());
    ASSERT_TRUE(screen.StartProgram(QString::fromStdString((client::testing::StageFolder() / "bin" / "TypingTranslator").string())));
    const std::optional<QString> window = screen.FocusWindowNamed(kTitle);
    ASSERT_TRUE(window) << "the pop-up did not appear";
    popup = *window;

    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    QImage typed;
    EXPECT_TRUE(WaitFor([&] {
        typed = Grab(popup, "typing-engine-typed.png");
        return !typed.isNull() && Count(typed, IsBlue) > 20;
    })) << "no blue text in the pop-up";
    EXPECT_EQ(Count(typed, IsBlack, EndOfBlue(typed)), 0) << "typed text is blue only";

    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_EQ(CoCreateInstance(TypistLib::CLSID_TypistApplication, nullptr, CLSCTX_LOCAL_SERVER, IID_ITypistApplication,
                               typist.ReleaseAndGetVoidAddress()),
              S_OK);
    std::u16string translated;
    EXPECT_TRUE(WaitFor([&] {
        com::Bstr text;
        typist->get_TranslatedText(text.ReleaseAndGetAddressOf());
        translated = text.String();
        return translated == expected;
    })) << QString::fromStdU16String(translated).toStdString();
    QImage shown;
    EXPECT_TRUE(WaitFor([&] {
        shown = Grab(popup, "typing-engine-translated.png");
        return !shown.isNull() && Count(shown, IsBlack) > 20 && Count(shown, IsBlue) == 0;
    })) << "the translation is not shown in black only";
    // One row of text: the typing area is as wide as the text and 50 more, within 40 to 400.
    const int textRight = EndOf(shown, IsBlack) - kTypingAreaLeft;
    const int areaWidth = shown.width() - kTypingAreaLeft;
    EXPECT_GE(areaWidth, textRight + kTextWidthSlack) << "the text's right edge " << textRight;
    EXPECT_LE(areaWidth, textRight + kTextWidthSlack + 12) << "the text's right edge " << textRight;
    EXPECT_LE(areaWidth, kWrapWidth + 12);

    // Up: the list of the selected word's alternatives opens in a window of its own.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Up"}));
    QString list;
    EXPECT_TRUE(WaitFor([&] {
        for (const QString& found : VisibleWindows())
            if (found != popup)
                list = found;
        return !list.isEmpty();
    })) << "no list of alternatives appeared";
    if (!list.isEmpty()) {
        const QImage alternatives = Grab(list, "typing-engine-alternatives.png");
        ASSERT_FALSE(alternatives.isNull());
        int dark = 0;
        for (int y = 0; y < alternatives.height(); ++y)
            for (int x = 0; x < alternatives.width(); ++x)
                dark += IsBlack(alternatives.pixel(x, y)) ? 1 : 0;
        EXPECT_GT(dark, 50) << "the list shows no words";
    }

    // Escape closes the list, gives the typed text back in blue, empties the pop-up and hides it.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Escape"}));
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows() == QStringList{popup}; })) << "the list is still shown";
    EXPECT_TRUE(PressAndSee("Escape", "typing-engine-typed-back.png",
                            [](const QImage& picture) { return Count(picture, IsBlue) > 20; }));
    EXPECT_TRUE(PressAndSee("Escape", "typing-engine-emptied.png", [](const QImage& picture) {
        return Count(picture, IsBlue) == 0 && Count(picture, IsBlack, picture.width()) == 0;
    }));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Escape"}));
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows().isEmpty(); })) << "a window of the program is still shown";
}

} // namespace
} // namespace typing
