// The staged editor as a person uses it, on an X server of its own with the Japanese
// interface: its frame looked at with ImageMagick's import, a file opened with the keys.
#include "editor/TranslatorAssistantLib.h"

#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/registry/test/TestRegistry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

namespace editor {
namespace {

using client::testing::WaitFor;
using client::testing::XServerSession;

const QString kJapaneseTitle = QStringLiteral("Quillmark K MAX 2005 対訳翻訳");

class EditorOnItsOwnDisplay : public client::testing::StagedSuite {
protected:
    void TearDown() override
    {
        screen.Stop();
        StagedSuite::TearDown();
    }

    ::testing::AssertionResult StartTheEditor()
    {
        if (!screen.Start({"Xvfb", "xdotool", "import"}) ||
            !screen.StartProgram(
                QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string())))
            return ::testing::AssertionFailure() << "the X server or the editor did not start";
        const std::optional<QString> found = screen.FocusWindowNamed(kJapaneseTitle);
        if (!found)
            return ::testing::AssertionFailure() << "no editor window appeared or it took no focus";
        frame = *found;
        return ::testing::AssertionSuccess();
    }

    QString WindowName()
    {
        return screen.Run("xdotool", {"getwindowname", frame}).value_or(QString());
    }

    XServerSession screen;
    QString frame;
    TempFolder files;
};

TEST_F(EditorOnItsOwnDisplay, TheFrameShowsAndCtrlOWithATypedPathOpensADocumentWindowNamedAfterTheFile)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    ASSERT_TRUE(StartTheEditor());
    // A start by the user registers the document type with the shell.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"WQDeroveravozEzuzezeve.Document"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u".tad"));
    // The frame is drawn once it has taken its place: looked at until its picture has the
    // window's size and more than a background.
    QImage picture;
    QSize size;
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::optional<QString> geometry = screen.Run("xdotool", {"getwindowgeometry", frame});
            size = geometry ? client::testing::GeometryOf(*geometry) : QSize();
            picture = screen.Grab(frame, QStringLiteral(SCREENSHOT_FOLDER "/editor-frame.png"));
            return !picture.isNull() && picture.size() == size && client::testing::ColourCount(picture) > 2;
        },
        XServerSession::kPatienceMs))
        << "the frame's picture is " << picture.width() << "x" << picture.height() << " of " << size.width() << "x"
        << size.height() << " with " << (picture.isNull() ? 0 : client::testing::ColourCount(picture)) << " colours";

    const std::filesystem::path text = files / "short note.txt";
    std::ofstream(text) << "A lamp stood on the desk.\n";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+o"}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙを開く"))) << "no Open dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdString(text.string())}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    // The file's properties are asked for before it is read; their dialog is taken as it is.
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("文書プロパティの選択"))) << "no property dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    EXPECT_TRUE(WaitFor([&] { return WindowName().contains(QStringLiteral("short note.txt")); },
                        XServerSession::kPatienceMs))
        << "the frame is named " << WindowName().toStdString();
}

TEST_F(EditorOnItsOwnDisplay, AFileNamedInQuotesOnTheCommandLineOpensInItsDocumentWindow)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    const std::filesystem::path text = files / "名前 と blank.txt";
    std::ofstream(text) << "A lamp stood on the desk.\n";
    // The file is opened, its properties asked for, before the frame shows.
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool"}));
    ASSERT_TRUE(screen.StartProgram(
        QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string()),
        {QStringLiteral("\"%1\"").arg(QString::fromStdString(text.string()))}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("文書プロパティの選択"))) << "no property dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    const std::optional<QString> found = screen.FocusWindowNamed(kJapaneseTitle);
    ASSERT_TRUE(found) << "no editor window appeared";
    frame = *found;
    EXPECT_TRUE(WaitFor([&] { return WindowName().contains(QStringLiteral("名前 と blank.txt")); },
                        XServerSession::kPatienceMs))
        << "the frame is named " << WindowName().toStdString();
}

// The variables of this process that programs it starts through the object layer take up,
// set for the test's X server and restored afterwards.
class DisplayOfThisProcess {
public:
    explicit DisplayOfThisProcess(const QProcessEnvironment& screen)
    {
        for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            if (screen.contains(QString::fromLatin1(name)))
                ::setenv(name, screen.value(QString::fromLatin1(name)).toLocal8Bit().constData(), 1);
            else
                ::unsetenv(name);
        }
    }
    ~DisplayOfThisProcess()
    {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(EditorOnItsOwnDisplay, TheEditorStartedForAnotherProgramShowsItsWindowWithTheRequest)
{
    if (RUNNING_ON_VALGRIND)
        GTEST_SKIP() << "valgrind reports the waitid probe with which Qt starts its first process";
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool"}));
    const DisplayOfThisProcess display(screen.Environment());
    com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
    com::ComPtr<IMTWorkbenchApplication> application;
    ASSERT_EQ(CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr,
                               CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                               application.ReleaseAndGetVoidAddress()),
              S_OK);
    const std::optional<pid_t> editor = client::testing::ServerStartedFor("BilingualEditor", registryFolder.Path());
    ASSERT_TRUE(editor) << "the object layer started no editor";
    const QStringList visibleWindows = {"search", "--onlyvisible", "--pid", QString::number(*editor)};
    EXPECT_FALSE(screen.Run("xdotool", visibleWindows)) << "the editor started for automation shows a window";

    EXPECT_EQ(application->TranslateText(com::Bstr(u"English to Japanese").Get(), com::Bstr(u"").Get(),
                                         com::Bstr(u"The boy reads a book.").Get()),
              S_OK);
    std::optional<QString> shown;
    EXPECT_TRUE(WaitFor(
        [&] {
            shown = screen.Run("xdotool", visibleWindows);
            return shown.has_value();
        },
        XServerSession::kPatienceMs))
        << "no window of the editor was shown";
    if (shown) {
        const std::optional<QString> name = screen.Run("xdotool", {"getwindowname", shown->split('\n').first()});
        EXPECT_TRUE(name.value_or(QString()).startsWith(kJapaneseTitle)) << name.value_or(QString()).toStdString();
    }
    application.Reset();
    ::kill(*editor, SIGTERM);
}

} // namespace
} // namespace editor
