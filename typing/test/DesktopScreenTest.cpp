// The staged TypingTranslator on an X server of the test's own with a window manager
// (openbox), used as a person would: another program in front, the hot key pressed there
// brings the pop-up up and active; the sentence typed, Return shows the engine's
// translation, and Return again puts exactly that translation into the other program, typed,
// whose window is active again and shows the text while the pop-up is hidden;
// a pinned pop-up stays shown above it. A terminal gets a blank for each
// line end, and a paste into the suite's own program, which it records as a paste, leaves
// the clipboard as it was. The target's pictures are kept in the build folder.
#include "typing/IMETransPrefFile.h"
#include "typing/TypistLib.h"
#include "typing/test/ChangedWidth.h"
#include "typing/test/OpenboxDesktop.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/base/test/TempFolder.h"

#include "client/engine/test/XServerSession.h"
#include "client/framework/AppBase.h"
#include "common/prefs/SharedPrefFiles.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/desktop/TopLevelWindows.h"
#include "platform/ui/SingleInstance.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace typing {
namespace {

using client::testing::WaitFor;

constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
constexpr std::u16string_view kSentence = u"The boy reads a book.";
const QString kTitle = QStringLiteral("Quillmark K MAX 2005 Typist");
const QString kTargetClass = QStringLiteral("TypingTarget");

using typing::testing::End;
using typing::testing::WindowManagerRuns;

// Wider than a blinking caret: the field shows text.
constexpr int kTextWidth = 30;

using typing::testing::ChangedWidth;

class TypistCommitsOnTheDesktop : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        client::XQCommonPrefsFile common;
        common.WriteInt(client::kUseOSUserDefaultUILanguageValue, 0);
        common.WriteString(client::kCurrentUILanguageValue, std::string_view("English"));
        com::RegisterInterfaceDescriptions(TypistLib::Library);
        // The user has unpinned the pop-up: it hides when it commits.
        IMETransPrefFile().Set(kWindowPinned, false);
    }
    void TearDown() override
    {
        typist.Reset();
        End(target);
        screen.Stop();
        End(manager);
        StagedSuite::TearDown();
    }

    ::testing::AssertionResult StartDesktop()
    {
        if (!screen.Start({"Xvfb", "xdotool", "xclip", "import", "openbox"}))
            return ::testing::AssertionFailure() << "no X server";
        manager.setProcessEnvironment(screen.Environment());
        manager.start("openbox", {});
        const QString display = screen.Environment().value("DISPLAY");
        if (!manager.waitForStarted(kPatienceMs) || !WaitFor([&] { return WindowManagerRuns(display); }))
            return ::testing::AssertionFailure() << "openbox did not take the screen";
        return ::testing::AssertionSuccess();
    }
    // The test's target program with the class given; its window once it is shown.
    std::optional<QString> StartTarget(const QString& windowClass = kTargetClass)
    {
        target.setProcessEnvironment(screen.Environment());
        target.start(QStringLiteral(TYPING_TEST_TARGET), {targetFile, windowClass});
        if (!target.waitForStarted(kPatienceMs))
            return std::nullopt;
        return screen.AwaitVisibleWindow({"--classname", windowClass});
    }
    // On the started desktop: the target of that class active, the program started and the
    // hot key pressed over the target; the pop-up's window.
    std::optional<QString> BringUpOver(const QString& windowClass)
    {
        QFile::remove(targetFile);
        QFile::remove(targetFile + QStringLiteral(".pasted"));
        targetWindow = StartTarget(windowClass);
        if (!targetWindow ||
            !screen.StartProgram(
                QString::fromStdString((client::testing::StageFolder() / "bin" / "TypingTranslator").string()),
                {"/Startup"}) ||
            !ReachProgram() || !screen.Run("xdotool", {"windowactivate", "--sync", *targetWindow}))
            return std::nullopt;
        targetBefore = GrabTarget(QStringLiteral("typing-desktop-%1-before.png").arg(windowClass));
        if (!screen.Run("xdotool", {"mousemove", "--sync", "300", "200"}) ||
            !screen.Run("xdotool", {"key", "ctrl+alt+t"}))
            return std::nullopt;
        return screen.AwaitVisibleWindow({"--name", kTitle});
    }
    // The translation the pop-up holds once it is the whole of `expected` (the engine's own,
    // line ends aside).
    std::u16string AwaitTranslation(const std::u16string& expected)
    {
        const auto withoutLineEnds = [](std::u16string text) {
            std::erase_if(text, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
            return text;
        };
        std::u16string translated;
        WaitFor([&] {
            com::Bstr text;
            typist->get_TranslatedText(text.ReleaseAndGetAddressOf());
            translated = text.String();
            return withoutLineEnds(translated) == withoutLineEnds(expected);
        });
        return translated;
    }
    QString TargetText() const
    {
        QFile file(targetFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // What the target took from the clipboard; none when it took nothing.
    std::optional<QString> PastedIntoTarget() const
    {
        QFile file(targetFile + QStringLiteral(".pasted"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    }
    QImage GrabTarget(const QString& name)
    {
        return screen.GrabOnceDrawn(*targetWindow, QStringLiteral(SCREENSHOT_FOLDER "/") + name);
    }
    std::optional<QString> ActiveWindow() { return screen.Run("xdotool", {"getactivewindow"}); }
    // The program's automation object, once the program has started (asked before, the
    // object layer would start a program of its own) and its pop-up exists, with its hot key.
    bool ReachProgram()
    {
        const std::string tag = std::to_string(client::AppBase::HashString("TypingTranslator", 0x7fffffff));
        if (!WaitFor([&] { return ui::SingleInstance::AskFirst(tag, ui::ActivationRequest::QueryState, 1000).has_value(); }))
            return false;
        if (CoCreateInstance(TypistLib::CLSID_TypistApplication, nullptr, CLSCTX_LOCAL_SERVER, IID_ITypistApplication,
                             typist.ReleaseAndGetVoidAddress()) != S_OK)
            return false;
        return WaitFor([&] {
            com::Bstr title;
            return typist->get_WindowTitle(title.ReleaseAndGetAddressOf()) == S_OK;
        });
    }

    client::testing::XServerSession screen;
    QProcess manager;
    QProcess target;
    com::ComPtr<ITypistApplication> typist;
    std::optional<QString> targetWindow;
    // The target's picture before the hot key.
    QImage targetBefore;
    // The target programs write what they receive into files of the test's own folder.
    TempFolder scratch;
    const QString targetFile = QString::fromStdString((scratch / "typing-target.txt").string());
};

TEST_F(TypistCommitsOnTheDesktop, TheHotKeyOpensThePopupOverTheTargetAndReturnTwiceDeliversTheTranslation)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    ASSERT_TRUE(StartDesktop());
    const std::optional<QString> popup = BringUpOver(kTargetClass);
    ASSERT_TRUE(popup) << "the hot key brought no pop-up up";
    EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == popup; })) << "the pop-up is not active";

    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    std::u16string translated;
    ASSERT_TRUE(WaitFor([&] {
        com::Bstr text;
        typist->get_TranslatedText(text.ReleaseAndGetAddressOf());
        translated = text.String();
        return translated == expected;
    })) << QString::fromStdU16String(translated).toStdString();
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));

    EXPECT_TRUE(WaitFor([&] { return TargetText() == QString::fromStdU16String(expected); }))
        << "the target holds " << TargetText().toStdString();
    EXPECT_EQ(PastedIntoTarget(), std::nullopt) << "typed, not pasted";
    EXPECT_TRUE(WaitFor([&] { return !screen.Run("xdotool", {"search", "--onlyvisible", "--name", kTitle}); }))
        << "the pop-up is still shown";
    EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == targetWindow; })) << "the target is not active again";
    ASSERT_FALSE(targetBefore.isNull());
    const QImage after = GrabTarget(QStringLiteral("typing-desktop-%1-after.png").arg(kTargetClass));
    EXPECT_GT(ChangedWidth(targetBefore, after), kTextWidth) << "the target shows no text";
}

TEST_F(TypistCommitsOnTheDesktop, APinnedPopupDeliversAndStaysShownAboveTheTarget)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    IMETransPrefFile().Set(kWindowPinned, true);
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    ASSERT_TRUE(StartDesktop());
    const std::optional<QString> popup = BringUpOver(kTargetClass);
    ASSERT_TRUE(popup) << "the hot key brought no pop-up up";
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == popup; })) << "the pop-up is not active";
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_EQ(AwaitTranslation(expected), expected);
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));

    EXPECT_TRUE(WaitFor([&] { return TargetText() == QString::fromStdU16String(expected); }))
        << "the target holds " << TargetText().toStdString();
    EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == targetWindow; })) << "the target is not active again";
    const std::string display = screen.Environment().value("DISPLAY").toStdString();
    const std::uint64_t popupId = popup->toULongLong();
    const std::uint64_t targetId = targetWindow->toULongLong();
    const std::optional<std::vector<desktop::TopLevelWindow>> stacking = desktop::ReadX11Stacking(display);
    ASSERT_TRUE(stacking);
    const auto place = [&](std::uint64_t id) {
        return std::find_if(stacking->begin(), stacking->end(), [&](const desktop::TopLevelWindow& w) { return w.id == id; });
    };
    ASSERT_NE(place(popupId), stacking->end()) << "the pop-up is not listed";
    ASSERT_NE(place(targetId), stacking->end()) << "the target is not listed";
    EXPECT_TRUE(place(popupId)->viewable) << "the pinned pop-up is hidden";
    EXPECT_TRUE(place(popupId)->keptAbove) << "the pinned pop-up is not kept above other windows";
    EXPECT_LT(place(popupId) - stacking->begin(), place(targetId) - stacking->begin())
        << "the pinned pop-up is below the target";
}

TEST_F(TypistCommitsOnTheDesktop, APinnedPopupWhoseTargetClosedWritesIntoNoOtherProgram)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    IMETransPrefFile().Set(kWindowPinned, true);
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    const QString otherFile = QString::fromStdString((scratch / "typing-other-target.txt").string());
    ASSERT_TRUE(StartDesktop());
    // A second program stands open with a text of its own.
    QProcess other;
    other.setProcessEnvironment(screen.Environment());
    other.start(QStringLiteral(TYPING_TEST_TARGET), {otherFile, QStringLiteral("OtherTarget")});
    ASSERT_TRUE(other.waitForStarted(kPatienceMs));
    const std::optional<QString> otherWindow =
        screen.Run("xdotool", {"search", "--sync", "--classname", "OtherTarget"});
    ASSERT_TRUE(otherWindow);
    ASSERT_TRUE(screen.Run("xdotool", {"windowactivate", "--sync", *otherWindow}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", "kept"}));
    ASSERT_TRUE(WaitFor([&] {
        QFile file(otherFile);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "kept";
    }));

    const std::optional<QString> popup = BringUpOver(kTargetClass);
    ASSERT_TRUE(popup) << "the hot key brought no pop-up up";
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == popup; })) << "the pop-up is not active";
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_EQ(AwaitTranslation(expected), expected);
    // The program the user was writing in closes; the pop-up keeps the focus.
    End(target);
    ASSERT_TRUE(WaitFor([&] { return !screen.Run("xdotool", {"search", "--classname", kTargetClass}); }));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));

    EXPECT_TRUE(WaitFor([&] {
        return screen.Run("xclip", {"-o", "-selection", "clipboard"}) == QString::fromStdU16String(expected);
    })) << "the translation is not on the clipboard";
    QFile file(otherFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept")) << "the other program got text it was not given";
    End(other);
}

struct DeliveryCase {
    const char* what;
    const char* windowClass;
    // The text goes into the pop-up from the clipboard (Ctrl+V) rather than typed.
    const char* pasted;
    // What the clipboard held before: given back after the commit.
    const char* clipboardBefore;
    // The target takes the translation as a paste rather than typed.
    bool pastedIntoTarget;
};

void PrintTo(const DeliveryCase& c, std::ostream* out)
{
    *out << c.what;
}

class TypistDelivers : public TypistCommitsOnTheDesktop, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(TypistDelivers, TheTargetsClassDecidesTheWayAndNeitherALineEndNorTheClipboardIsLost)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const DeliveryCase& c = GetParam();
    ASSERT_TRUE(StartDesktop());
    const std::optional<QString> popup = BringUpOver(QString::fromLatin1(c.windowClass));
    ASSERT_TRUE(popup) << "the hot key brought no pop-up up";
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == popup; })) << "the pop-up is not active";
    auto setClipboard = [&](const QString& text) {
        QProcess xclip;
        xclip.setProcessEnvironment(screen.Environment());
        xclip.start("xclip", {"-selection", "clipboard", "-in"});
        xclip.write(text.toUtf8());
        xclip.closeWriteChannel();
        return xclip.waitForFinished(kPatienceMs) && xclip.exitCode() == 0;
    };
    const std::u16string source =
        c.pasted != nullptr ? QString::fromUtf8(c.pasted).toStdU16String() : std::u16string(kSentence);
    const std::u16string engines = EnginesOwnTranslation(source);
    ASSERT_TRUE(client::testing::HoldsJapanese(engines)) << "the staged engine gave no Japanese";
    if (c.pasted != nullptr) {
        ASSERT_TRUE(setClipboard(QString::fromUtf8(c.pasted)));
        const auto height = [&] {
            LONG value = 0;
            typist->get_WindowRectHeight(&value);
            return value;
        };
        const LONG empty = height();
        ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+v"}));
        // The paste comes whole: once the pop-up has grown to its two lines, it holds them.
        ASSERT_TRUE(WaitFor([&] { return height() > empty; })) << "the pasted lines did not arrive";
    } else {
        ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    }
    if (c.clipboardBefore != nullptr) {
        ASSERT_TRUE(setClipboard(QString::fromUtf8(c.clipboardBefore)));
    }
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    const QString translated = QString::fromStdU16String(AwaitTranslation(engines));
    ASSERT_TRUE(client::testing::HoldsJapanese(translated.toStdU16String())) << "no translation";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));

    QString expected = translated;
    if (c.pasted != nullptr)
        expected.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    EXPECT_TRUE(WaitFor([&] { return TargetText() == expected; })) << "the target holds " << TargetText().toStdString();
    EXPECT_EQ(PastedIntoTarget(), c.pastedIntoTarget ? std::optional<QString>(expected) : std::nullopt);
    if (c.clipboardBefore != nullptr) {
        EXPECT_TRUE(WaitFor([&] {
            return screen.Run("xclip", {"-o", "-selection", "clipboard"}) == QString::fromUtf8(c.clipboardBefore);
        })) << "the clipboard does not hold what it held before";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TypistDelivers,
    ::testing::Values(DeliveryCase{"a terminal gets a blank for the line end", "xterm",
                                   "The boy reads a book.\nThe girl sings a song.", nullptr, false},
                      DeliveryCase{"the suite's own program gets a paste and the clipboard back", "InstantTranslator",
                                   nullptr, "kept on the clipboard", true}));

} // namespace
} // namespace typing
