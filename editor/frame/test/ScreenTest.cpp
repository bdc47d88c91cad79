// The staged editor as a person uses it, on an X server of its own with the Japanese
// interface: its frame looked at with ImageMagick's import, a file opened with the keys.
#include "editor/TranslatorAssistantLib.h"
#include "platform/base/test/UnderValgrind.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/registry/Registry.h"
#include "platform/registry/test/TestRegistry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace editor {
namespace {

using client::testing::WaitFor;
using client::testing::XServerSession;

// The report box for a file that cannot be opened carries this title too, so finding a window by
// it alone does not prove that the window is the frame. Tests that must tell them apart also look
// for a document name or the process id.
const QString kJapaneseTitle = QStringLiteral("Quillmark K MAX 2005 対訳翻訳");

// A test either calls StartTheEditor, which stores the frame's window id, or starts the program
// itself and assigns `frame` afterwards. WindowName and the key presses sent with --window depend
// on that id, so they come after one of the two.
class EditorOnItsOwnDisplay : public client::testing::StagedSuite {
protected:
    void TearDown() override
    {
        // The session is stopped before the base fixture tears down, so nothing the base does
        // there happens while the test's X server is still in use. A derived fixture puts its own
        // steps ahead of this call.
        screen.Stop();
        StagedSuite::TearDown();
    }

    ::testing::AssertionResult StartTheEditor()
    {
        // The program is started only if the X server and the named tools are there, because the
        // second operand is not evaluated otherwise. "import" is listed here for the tests that
        // take pictures; tests that start the screen themselves and take none leave it out.
        if (!screen.Start({"Xvfb", "xdotool", "import"}) ||
            !screen.StartProgram(
                QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string())))
            return ::testing::AssertionFailure() << "the X server or the editor did not start";
        // Waiting for the window also gives it the input focus, so keys sent afterwards without a
        // window id reach it.
        const std::optional<QString> found = screen.FocusWindowNamed(kJapaneseTitle);
        if (!found)
            return ::testing::AssertionFailure() << "no editor window appeared or it took no focus";
        frame = *found;
        return ::testing::AssertionSuccess();
    }

    QString WindowName()
    {
        // A failed query yields an empty name rather than an error. An empty name contains no file
        // name, so a wait for one simply polls again until the time runs out.
        return screen.Run("xdotool", {"getwindowname", frame}).value_or(QString());
    }

    XServerSession screen;
    // The window id as xdotool prints it, kept as text because it is handed back to xdotool as an
    // argument. It is empty until a test has found the frame.
    QString frame;
    // Holds the documents the tests write and open, so that each test's paths are its own.
    TempFolder files;
};

TEST_F(EditorOnItsOwnDisplay, TheFrameShowsAndCtrlOWithATypedPathOpensADocumentWindowNamedAfterTheFile)
{
    // The skip comes before anything is started, so a skipped test leaves no X server or editor to
    // end.
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    ASSERT_TRUE(StartTheEditor());
    // A start by the user registers the document type with the shell.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"WQDeroveravozEzuzezeve.Document"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u".tad"));
    // The frame is drawn once it has taken its place: looked at until its picture has the
    // window's size and more than a background.
    QImage picture;
    // Both values live outside the lambda so that the failure message can print what the last poll
    // saw, not a fresh measurement.
    QSize size;
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::optional<QString> geometry = screen.Run("xdotool", {"getwindowgeometry", frame});
            // Without a geometry the size becomes the invalid QSize of -1x-1, which no picture can
            // have, so a failed query counts as "not yet" and the wait goes on.
            size = geometry ? client::testing::GeometryOf(*geometry) : QSize();
            picture = screen.Grab(frame, QStringLiteral(SCREENSHOT_FOLDER "/editor-frame.png"));
            // The null check stands first because there is nothing to count in a picture that was
            // not taken. Requiring equal sizes rules out a grab made while the window was still
            // being resized, and requiring at least three colours rules out a frame with nothing
            // drawn on it.
            return !picture.isNull() && picture.size() == size && client::testing::ColourCount(picture) > 2;
        },
        XServerSession::kPatienceMs))
        << "the frame's picture is " << picture.width() << "x" << picture.height() << " of " << size.width() << "x"
        << size.height() << " with " << (picture.isNull() ? 0 : client::testing::ColourCount(picture)) << " colours";

    const std::filesystem::path text = files / "short note.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the editor is told to open it.
    std::ofstream(text) << "A lamp stood on the desk.\n";
    // The shortcut is sent to the frame by its id. The keys typed after it name no window and go
    // to whichever has the focus, which is why each dialog is first awaited and focused.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+o"}));
    // The title is compared as the dialog shows it, with half-width katakana; the full-width
    // spelling of the same word would not match.
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙを開く"))) << "no Open dialog";
    // The whole path is typed, blank included, with 20 ms between the keys, so the dialog's
    // starting folder plays no part here.
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdString(text.string())}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    // The file's properties are asked for before it is read; their dialog is taken as it is.
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("文書プロパティの選択"))) << "no property dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    // Return only dismisses the dialog; the document is read and its window named afterwards, so
    // the name is polled instead of being read once.
    EXPECT_TRUE(WaitFor([&] { return WindowName().contains(QStringLiteral("short note.txt")); },
                        XServerSession::kPatienceMs))
        << "the frame is named " << WindowName().toStdString();
}

// A person moves the Open dialog to a folder by typing its path, then names a file of it
// alone; Save As then names a copy alone in the folder it shows, the document's.
TEST_F(EditorOnItsOwnDisplay, ANameTypedAloneIntoTheOpenAndSaveAsDialogsIsAFileOfTheFolderTheyShow)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path text = files / "bare note.txt";
    std::ofstream(text) << "A lamp stood on the desk.\n";
    ASSERT_TRUE(StartTheEditor());
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+o"}));
    // The id is kept, not just tested, because the picture taken further down is of this dialog
    // and not of the frame.
    const std::optional<QString> open = screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙを開く"));
    ASSERT_TRUE(open) << "no Open dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdString(files.Path().string())}));
    // Confirming a folder leaves the dialog open and moves it there. The bare name typed next
    // therefore goes into the same dialog, without another wait for its window.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QStringLiteral("bare note.txt")}));
    // The picture is a record for a person to look at. Nothing is asserted about it, so the test's
    // outcome rests on the document window and the saved file.
    screen.GrabOnceDrawn(*open, QStringLiteral(SCREENSHOT_FOLDER "/editor-open-bare-name.png"));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("文書プロパティの選択"))) << "no property dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    EXPECT_TRUE(WaitFor([&] { return WindowName().contains(QStringLiteral("bare note.txt")); },
                        XServerSession::kPatienceMs))
        << "the frame is named " << WindowName().toStdString();

    // The dialogs took the focus away from the frame, so it is given back before the menu is used.
    // With --sync xdotool returns once the focus has really changed, and the next key cannot
    // overtake it.
    ASSERT_TRUE(screen.Run("xdotool", {"windowfocus", "--sync", frame}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "alt+f"}));
    // No window is named here: the letter has to reach the File menu that Alt+F has just opened,
    // where it picks Save As.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "a"}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙ名を付けて保存"))) << "no Save As dialog";
    // Selecting everything in the name field first makes the typed name replace what stands there
    // instead of being added to it.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+a"}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QStringLiteral("kept copy")}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    // The name is typed without an extension, so "kept copy" has to become "kept copy.tad" on the
    // way to the file and into the window's name.
    const std::filesystem::path copy = files / "kept copy.tad";
    EXPECT_TRUE(WaitFor([&] { return WindowName().contains(QStringLiteral("kept copy.tad")); },
                        XServerSession::kPatienceMs))
        << "the frame is named " << WindowName().toStdString();
    // The frame's name says what the document is called but not where it went. Only the file's
    // presence in `files` shows that the bare name was resolved against the document's folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(copy)) << "nothing was written in the folder the dialog showed";
}

TEST_F(EditorOnItsOwnDisplay, AFileNamedInQuotesOnTheCommandLineOpensInItsDocumentWindow)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    // Japanese characters and blanks in one name test both the decoding of the argument and that
    // it is not split at the blanks.
    const std::filesystem::path text = files / "名前 と blank.txt";
    std::ofstream(text) << "A lamp stood on the desk.\n";
    // The file is opened, its properties asked for, before the frame shows.
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool"}));
    // QProcess passes the arguments without a shell, so the quotation marks are part of the
    // argument: the editor receives "/folder/名前 と blank.txt" with both marks and has to take them
    // off itself. StartTheEditor is not used because it passes no argument and waits for the
    // frame, which does not show until the property dialog is answered.
    ASSERT_TRUE(screen.StartProgram(
        QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string()),
        {QStringLiteral("\"%1\"").arg(QString::fromStdString(text.string()))}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("文書プロパティの選択"))) << "no property dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    const std::optional<QString> found = screen.FocusWindowNamed(kJapaneseTitle);
    ASSERT_TRUE(found) << "no editor window appeared";
    // WindowName reads this member, so it is set before the wait below begins.
    frame = *found;
    EXPECT_TRUE(WaitFor([&] { return WindowName().contains(QStringLiteral("名前 と blank.txt")); },
                        XServerSession::kPatienceMs))
        << "the frame is named " << WindowName().toStdString();
}

// A translation document saved under the name with one window in the side-by-side layout.
std::filesystem::path SavedDocument(const std::filesystem::path& path)
{
    // The file is made in this process, without a running editor. Tests open the resulting .tad
    // without answering a property dialog, unlike the .txt files above. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value; a failure is recorded and
    // the path is returned all the same.
    TranslatorAssistantDoc document;
    testing::ScriptedView view(nullptr);
    // The view stands in for a window and supplies the layout name, which is set before the
    // document is saved.
    view.layoutName = "SideBySide";
    document.AddView(view);
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_TRUE(document.OnSaveDocument(path));
    // The view is declared after the document and so is destroyed first; taking it out here keeps
    // the document from holding a view that no longer exists.
    document.RemoveView(view);
    return path;
}

// What one start of the editor showed: whether a window of its was visible, the frame's
// name once shown, and its exit status (0 when it ended by itself or when asked to end).
struct StartSeen {
    // A start that fails altogether leaves all three members at their defaults: nothing shown, no
    // name and no status.
    bool shown = false;
    QString frameName;
    // Without a value when the program was still running at the end of the wait or did not exit
    // normally, so a comparison with 0 fails in both cases.
    std::optional<int> exitStatus;
};

class EditorStartsOnItsOwnDisplay : public EditorOnItsOwnDisplay {
protected:
    QString Editor() const
    {
        return QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string());
    }

    // The results of the deletions are not looked at: a key that is not there is already in the
    // wanted state, as it is before the first start.
    static void ForgetTheShellRegistration()
    {
        for (const char16_t* key : {u".tad", u"WQDeroveravozEzuzezeve.Document"})
            RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
    }

    static bool ShellRegistered()
    {
        // Both the extension and the document type have to be present. With just one of them the
        // shell counts as not registered.
        return KeyExists(HKEY_CLASSES_ROOT, u".tad") && KeyExists(HKEY_CLASSES_ROOT, u"WQDeroveravozEzuzezeve.Document");
    }

    std::optional<int> ExitStatus()
    {
        QProcess& program = screen.Program();
        // The state is checked first because waitForFinished returns false for a process that has
        // already ended, which would otherwise be taken for a timeout.
        if (program.state() != QProcess::NotRunning && !program.waitForFinished(XServerSession::kPatienceMs))
            return std::nullopt;
        // An end by a signal is not a normal exit and gives no value, so an editor killed by the
        // termination request is told apart from one that handled it and returned 0.
        return program.exitStatus() == QProcess::NormalExit ? std::optional<int>(program.exitCode()) : std::nullopt;
    }

    // Starts the editor with the arguments. One that should show is looked at until its frame
    // is named after `document`, then asked to end; one that should not is watched until it
    // ends by itself, every visible window of its noted meanwhile.
    StartSeen Start(const QStringList& arguments, bool showing, const QString& document)
    {
        StartSeen seen;
        if (!screen.StartProgram(Editor(), arguments))
            return seen;
        // The search goes by process id and not by title, so a window of any name counts, a
        // message box included.
        const QStringList visible = {"search", "--onlyvisible", "--pid", QString::number(screen.Program().processId())};
        if (!showing) {
            WaitFor(
                [&] {
                    // Once a window was seen the flag stays set and the search is no longer run,
                    // so a window that appeared briefly and closed again still counts as shown.
                    seen.shown = seen.shown || screen.Run("xdotool", visible).has_value();
                    return screen.Program().state() == QProcess::NotRunning;
                },
                XServerSession::kPatienceMs);
            seen.exitStatus = ExitStatus();
            return seen;
        }
        const std::optional<QString> window = screen.AwaitVisibleWindow({"--pid", QString::number(screen.Program().processId())});
        seen.shown = window.has_value();
        if (window) {
            WaitFor(
                [&] {
                    // Each poll overwrites the name, so if the document's name never appears the
                    // caller gets the last one read and can print it.
                    seen.frameName = screen.Run("xdotool", {"getwindowname", *window}).value_or(QString());
                    return seen.frameName.contains(document);
                },
                XServerSession::kPatienceMs);
        }
        // On Unix this sends SIGTERM. An exit status of 0 afterwards means that the editor took
        // the request and ended in order.
        screen.Program().terminate();
        seen.exitStatus = ExitStatus();
        return seen;
    }
};

TEST_F(EditorStartsOnItsOwnDisplay, EachCommandLineGivesItsShowStateShellRegistrationDocumentAndExitStatus)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path plain = SavedDocument(files / "plain.tad");
    const std::filesystem::path blanks = SavedDocument(files / "名前 と blank.tad");
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool"}));
    // In each row `shown` is both the expectation and the way Start watches the program: true
    // waits for a frame and then asks it to end, false waits for it to end by itself. The four
    // switches are expected to show nothing, to leave the document type unregistered and to exit
    // with 0.
    const struct {
        const char* name;
        QStringList arguments;
        bool shown;
        bool registersTheShell;
        QString document;
    } cases[] = {
        {"no arguments", {}, true, true, QStringLiteral("無題")},
        {"a .tad", {QString::fromStdString(plain.string())}, true, true, QStringLiteral("plain.tad")},
        {"a quoted path", {QStringLiteral("\"%1\"").arg(QString::fromStdString(blanks.string()))}, true, true,
         QStringLiteral("名前 と blank.tad")},
        {"-Embedding", {QStringLiteral("-Embedding")}, false, false, {}},
        {"/Automation", {QStringLiteral("/Automation")}, false, false, {}},
        {"-RegServer", {QStringLiteral("-RegServer")}, false, false, {}},
        {"/UnregServer", {QStringLiteral("/UnregServer")}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The starts share one registry. Without this the keys written by the first three rows
        // would still be there for "-Embedding", which is expected to register nothing.
        ForgetTheShellRegistration();
        const StartSeen seen = Start(c.arguments, c.shown, c.document);
        EXPECT_EQ(seen.shown, c.shown);
        EXPECT_EQ(ShellRegistered(), c.registersTheShell);
        if (c.shown) {
            EXPECT_TRUE(seen.frameName.startsWith(kJapaneseTitle)) << seen.frameName.toStdString();
            EXPECT_TRUE(seen.frameName.contains(c.document)) << seen.frameName.toStdString();
        }
        // Comparing with an optional makes a missing status a failure as well, so a hang or a
        // crash cannot pass for an exit with 0.
        EXPECT_EQ(seen.exitStatus, std::optional<int>(0));
    }
}

TEST_F(EditorStartsOnItsOwnDisplay, ANamedFileThatCannotBeOpenedIsReportedAndTheOthersOpen)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::filesystem::path first = SavedDocument(files / "first.tad");
    const std::filesystem::path second = SavedDocument(files / "second.tad");
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool"}));
    // The missing file stands between two good ones, so the test shows both that an earlier
    // success is kept and that the failure does not stop the files after it.
    ASSERT_TRUE(screen.StartProgram(Editor(), {QString::fromStdString(first.string()),
                                               QString::fromStdString((files / "missing.tad").string()),
                                               QString::fromStdString(second.string())}));
    const QString pid = QString::number(screen.Program().processId());
    // The frame shows once every file was tried, so the window with the program's title
    // before it is the report.
    const std::optional<QString> report = screen.FocusWindowNamed(kJapaneseTitle);
    ASSERT_TRUE(report) << "nothing was reported";
    // Report and frame share the title, but the frame would also carry the name of the last
    // document. A first window without "second.tad" is therefore taken for the report.
    EXPECT_FALSE(screen.Run("xdotool", {"getwindowname", *report}).value_or(QString()).contains("second.tad"))
        << "the frame showed before the report";
    // Return dismisses the report, which has the focus since it was found.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    // The search asks for the file name as well as the process, so the report cannot be taken for
    // the frame while it is closing.
    const std::optional<QString> shown = screen.AwaitVisibleWindow({"--pid", pid, "--name", "second.tad"});
    ASSERT_TRUE(shown) << "the frame did not show the last file opened";
    frame = *shown;
    ASSERT_TRUE(screen.Run("xdotool", {"windowfocus", "--sync", frame}));
    // Ctrl+F6 moves to the next document window. With just first.tad and second.tad open, one step
    // from the second has to arrive at the first.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+F6"}));
    EXPECT_TRUE(WaitFor([&] { return WindowName().contains(QStringLiteral("first.tad")); }, XServerSession::kPatienceMs))
        << "the next window is " << WindowName().toStdString();
    EXPECT_FALSE(WindowName().contains(QStringLiteral("missing.tad")));
    screen.Program().terminate();
    ASSERT_TRUE(screen.Program().waitForFinished(XServerSession::kPatienceMs));
    EXPECT_EQ(screen.Program().exitCode(), 0);
}

// The variables of this process that programs it starts through the object layer take up,
// set for the test's X server and restored afterwards.
class DisplayOfThisProcess {
public:
    // The object has to exist before the server is started, because a child process takes its
    // environment at its start. It also has to outlive nothing but that start; the destructor then
    // puts the old values back.
    explicit DisplayOfThisProcess(const QProcessEnvironment& screen)
    {
        for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string since the pointer from getenv may become invalid
            // when the variable is changed just below. No value records that the variable was not
            // set, which differs from being set to an empty text.
            saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            // A variable that the test's screen does not define is removed, not left alone. A
            // WAYLAND_DISPLAY of the surrounding session would otherwise be passed on to the
            // editor.
            if (screen.contains(QString::fromLatin1(name)))
                ::setenv(name, screen.value(QString::fromLatin1(name)).toLocal8Bit().constData(), 1);
            else
                ::unsetenv(name);
        }
    }
    ~DisplayOfThisProcess()
    {
        for (const auto& [name, value] : saved) {
            // A variable that did not exist before is removed again instead of being left behind
            // empty.
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    // The names are string literals and live as long as the program, so keeping their pointers is
    // enough; the values are copies.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(EditorOnItsOwnDisplay, TheEditorStartedForAnotherProgramShowsItsWindowWithTheRequest)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool"}));
    // Set before CoCreateInstance, whose new server process is to draw on the test's X server.
    const DisplayOfThisProcess display(screen.Environment());
    com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
    com::ComPtr<IMTWorkbenchApplication> application;
    // CLSCTX_LOCAL_SERVER asks for the object in a process of its own, so the object layer starts
    // the editor and `screen` has no QProcess for it. That is why its process id is looked up
    // separately and it is ended with a signal.
    ASSERT_EQ(CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr,
                               CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                               application.ReleaseAndGetVoidAddress()),
              S_OK);
    const std::optional<pid_t> editor = client::testing::ServerStartedFor("BilingualEditor", registryFolder.Path());
    ASSERT_TRUE(editor) << "the object layer started no editor";
    const QStringList visibleWindows = {"search", "--onlyvisible", "--pid", QString::number(*editor)};
    // Checked before the first request, since it is the request that should bring the window up.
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
        // The search prints one window id per line and may find several, so the first line is the
        // one asked for its name.
        const std::optional<QString> name = screen.Run("xdotool", {"getwindowname", shown->split('\n').first()});
        EXPECT_TRUE(name.value_or(QString()).startsWith(kJapaneseTitle)) << name.value_or(QString()).toStdString();
    }
    // The reference is released while the editor still runs; after the signal there might be no
    // process left to receive the release.
    application.Reset();
    ::kill(*editor, SIGTERM);
}

// The editor started on the test's X server by an automation client that this process is.
class EditorServingOnItsOwnDisplay : public EditorOnItsOwnDisplay {
protected:
    // The order matters: the object is released while its server lives, the editor is then told to
    // end, the environment is restored, and the base stops the X server last. This runs after a
    // failed test too, so the tests do no cleaning up themselves.
    void TearDown() override
    {
        application.Reset();
        // Without a value when Connect failed before the process was found; there is then nothing
        // to signal.
        if (editor)
            ::kill(*editor, SIGTERM);
        display.reset();
        EditorOnItsOwnDisplay::TearDown();
    }

    // The X server, the editor's object and the editor that serves it.
    ::testing::AssertionResult Connect()
    {
        // Each step needs the one before: the environment comes from the running X server, the
        // editor takes it up when the object is created, and its process can be looked up only
        // once it has been started.
        if (!screen.Start({"Xvfb", "xdotool"}))
            return ::testing::AssertionFailure() << "the X server did not start";
        display.emplace(screen.Environment());
        com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
        const HRESULT made = CoCreateInstance(TranslatorAssistantLib::CLSID_DeroveravozEzuzezeveApplication, nullptr,
                                              CLSCTX_LOCAL_SERVER, IID_IMTWorkbenchApplication,
                                              application.ReleaseAndGetVoidAddress());
        if (made != S_OK)
            return ::testing::AssertionFailure() << "no object: 0x" << std::hex << static_cast<unsigned>(made);
        editor = client::testing::ServerStartedFor("BilingualEditor", registryFolder.Path());
        if (!editor)
            return ::testing::AssertionFailure() << "the object layer started no editor";
        return ::testing::AssertionSuccess();
    }

    // S_OK says that the request was taken, not that the translation is finished. Tests follow it
    // with TranslationBecomes, which polls for the text.
    HRESULT Translate(std::u16string_view text)
    {
        return application->TranslateText(com::Bstr(u"English to Japanese").Get(), com::Bstr(u"").Get(),
                                          com::Bstr(text).Get());
    }

    std::u16string Translation()
    {
        com::Bstr text;
        // A failed call gives a text of its own, so it is not mistaken for the empty translation
        // that a test expects once the document is closed.
        return application->GetTranslatedText(text.ReleaseAndGetAddressOf()) == S_OK ? text.String() : u"<failed>";
    }

    ::testing::AssertionResult TranslationBecomes(const std::u16string& expected)
    {
        // The last text read is kept outside the lambda so that a timeout reports what was
        // actually there.
        std::u16string seen;
        if (WaitFor([&] { return (seen = Translation()) == expected; }, XServerSession::kPatienceMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the translation is " << QString::fromStdU16String(seen).toStdString();
    }

    // The editor's frame once shown, focused.
    ::testing::AssertionResult FindTheFrame()
    {
        // The editor shows no window until it has had a request, so this follows a first
        // Translate. Tests call it again after a dialog to give the focus back to the frame.
        const std::optional<QString> found =
            screen.AwaitVisibleWindow({"--pid", QString::number(*editor), "--name", kJapaneseTitle});
        if (!found || !screen.Run("xdotool", {"windowfocus", "--sync", *found}))
            return ::testing::AssertionFailure() << "the editor's frame did not show";
        frame = *found;
        return ::testing::AssertionSuccess();
    }

    // Taking a condition rather than a name lets a test wait for a document's name to go away as
    // well as to appear.
    bool FrameNameBecomes(const std::function<bool(const QString&)>& wanted)
    {
        return WaitFor([&] { return wanted(WindowName()); }, XServerSession::kPatienceMs);
    }

    // Empty until the X server has started, because the environment it copies does not exist
    // earlier.
    std::optional<DisplayOfThisProcess> display;
    com::ComPtr<IMTWorkbenchApplication> application;
    std::optional<pid_t> editor;
};

// The part of the frame's name by which the tests recognise the document that the client's
// requests go to.
const QString kClientDocument = QStringLiteral("アドイン文書");

TEST_F(EditorServingOnItsOwnDisplay, TwoRequestsShareOneClientDocumentAndAfterItIsClosedANewOneIsMade)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    // The expected texts are obtained for the same sentences and not written out here, so the test
    // compares the editor's answer with the engine's and does not depend on particular wording.
    const std::u16string first = EnginesOwnTranslation(u"The boy reads a book.");
    const std::u16string second = EnginesOwnTranslation(u"The girl writes a letter.");
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Translate(u"The boy reads a book."), S_OK);
    ASSERT_TRUE(FindTheFrame());
    EXPECT_TRUE(TranslationBecomes(first));
    EXPECT_EQ(Translate(u"The girl writes a letter."), S_OK);
    EXPECT_TRUE(TranslationBecomes(second)) << "the second text replaces the first";
    EXPECT_TRUE(FrameNameBecomes([](const QString& name) { return name.contains(kClientDocument); }))
        << "the frame is named " << WindowName().toStdString();

    // Closing the active document (File, Close) closes the one document both requests used:
    // no document of that name is left, and the client reads an empty text.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "alt+f"}));
    // The letter goes to the File menu just opened, where it picks Close.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "c"}));
    EXPECT_TRUE(FrameNameBecomes([](const QString& name) { return !name.contains(kClientDocument); }))
        << "the frame is named " << WindowName().toStdString();
    EXPECT_TRUE(TranslationBecomes(u""));

    // With the shared document gone, the same request has to make a new one: the name comes back
    // and so does the first translation.
    EXPECT_EQ(Translate(u"The boy reads a book."), S_OK);
    EXPECT_TRUE(FrameNameBecomes([](const QString& name) { return name.contains(kClientDocument); }))
        << "the frame is named " << WindowName().toStdString();
    EXPECT_TRUE(TranslationBecomes(first));
}

TEST_F(EditorServingOnItsOwnDisplay, ADocumentTheUserOpenedIsLeftAsItIs)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::u16string expected = EnginesOwnTranslation(u"The boy reads a book.");
    const std::filesystem::path own = SavedDocument(files / "own.tad");
    // Reads the whole file in binary, so that the comparison at the end covers each byte. Calling
    // it again reads the file afresh.
    const auto bytes = [&own] {
        std::ifstream in(own, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    ASSERT_TRUE(Connect());
    ASSERT_EQ(Translate(u"The boy reads a book."), S_OK);
    ASSERT_TRUE(FindTheFrame());
    EXPECT_TRUE(TranslationBecomes(expected));
    // The user opens a document of theirs with the keys, then the client asks again.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+o"}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙを開く"))) << "no Open dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdString(own.string())}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_TRUE(FindTheFrame());
    EXPECT_TRUE(FrameNameBecomes([](const QString& name) { return name.contains(QStringLiteral("own.tad")); }))
        << "the frame is named " << WindowName().toStdString();
    // At this moment the user's document is the active one, which is the case where a request
    // could overwrite it.
    EXPECT_EQ(Translate(u"The girl writes a letter."), S_OK);
    EXPECT_TRUE(TranslationBecomes(EnginesOwnTranslation(u"The girl writes a letter.")));
    EXPECT_TRUE(FrameNameBecomes([](const QString& name) { return name.contains(kClientDocument); }))
        << "the client's document comes forward; the frame is named " << WindowName().toStdString();
    // The user's document is still open in a window of its own, its file as it was.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+F6"}));
    EXPECT_TRUE(FrameNameBecomes([](const QString& name) { return name.contains(QStringLiteral("own.tad")); }))
        << "the frame is named " << WindowName().toStdString();
    // The window alone would not show a change written to disk, so the file is compared with its
    // content from before the editor was started.
    EXPECT_EQ(bytes(), before);
}

TEST_F(EditorServingOnItsOwnDisplay, ARequestWhileAModalDialogIsOpenIsAnsweredAndTranslatedOnceItCloses)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const std::u16string first = EnginesOwnTranslation(u"The boy reads a book.");
    const std::u16string second = EnginesOwnTranslation(u"The girl writes a letter.");
    ASSERT_TRUE(Connect());
    ASSERT_EQ(Translate(u"The boy reads a book."), S_OK);
    ASSERT_TRUE(FindTheFrame());
    EXPECT_TRUE(TranslationBecomes(first));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--window", frame, "ctrl+o"}));
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙを開く"))) << "no Open dialog";
    // The call has to return while the dialog holds the user interface; an editor that waited for
    // the dialog would keep the client waiting, as nothing closes it until later.
    EXPECT_EQ(Translate(u"The girl writes a letter."), S_OK);
    // Which text is read is left open here, since the second translation is not due until the
    // dialog closes. The call just has to succeed.
    EXPECT_NE(Translation(), u"<failed>") << "the text is read while the dialog is open";
    // The request brings the frame forward; the dialog is still open and is closed with Escape.
    ASSERT_TRUE(screen.FocusWindowNamed(QStringLiteral("ﾌｧｲﾙを開く"))) << "the Open dialog went away";
    // Escape names no window and goes to the focused one, hence the renewed focus on the dialog
    // after the request brought the frame forward.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Escape"}));
    EXPECT_TRUE(TranslationBecomes(second));
}

} // namespace
} // namespace editor
