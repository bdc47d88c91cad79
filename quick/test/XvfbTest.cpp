// The staged InstantTranslator as a person uses it, on an X server of its own: typed into
// with xdotool, looked at in screenshots taken with ImageMagick's import. The pictures are
// kept in the build folder.
#include "quick/GlanceLib.h"
#include "quick/GlancePrefFile.h"
#include "quick/SourceAndTranslationWriter.h"
#include "client/engine/test/StagedSuite.h"

#include "client/engine/test/XServerSession.h"

#include "common/services/test/RealTexts.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Marshal.h"
#include "platform/desktop/test/SelectionOwner.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/text/Conversion.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace quick {
namespace {

using client::testing::WaitFor;

constexpr int kPatienceMs = client::testing::XServerSession::kPatienceMs;
constexpr std::u16string_view kSentence = u"The boy reads a book.";

// Where the result pane starts: the first column, along the middle row, of a run of its
// grey wider than a scroll bar (whose trough may share the colour).
int ResultPaneLeft(const QImage& picture)
{
    constexpr int kWiderThanAScrollBar = 30;
    const QColor grey(0xDF, 0xDF, 0xDF);
    const int y = picture.height() / 2;
    int run = 0;
    for (int x = 0; x < picture.width(); ++x) {
        run = picture.pixelColor(x, y) == grey ? run + 1 : 0;
        if (run == kWiderThanAScrollBar)
            return x - run + 1;
    }
    return picture.width();
}

// Where the panes start: below the menu bar, whose colour runs down the window's last
// column (where no menu title reaches) to the panes' frame.
int PanesTop(const QImage& picture)
{
    const QColor menuBar = picture.pixelColor(picture.width() - 2, 0);
    int y = 0;
    while (y < picture.height() && picture.pixelColor(picture.width() - 2, y) == menuBar)
        ++y;
    return y;
}

// How many pixels of a kind one pane of a picture holds, below the menu bar and above the
// status bar: the source pane left of the result pane's grey, the result pane from it on.
int Count(const QImage& picture, bool resultPane, const std::function<bool(QColor)>& kind)
{
    const int split = ResultPaneLeft(picture);
    int count = 0;
    for (int y = PanesTop(picture); y < picture.height() - 40; ++y)
        for (int x = resultPane ? split : 0; x < (resultPane ? picture.width() : split); ++x)
            count += kind(picture.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool IsDark(QColor c)
{
    return qGray(c.rgb()) < 90;
}
bool IsRed(QColor c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}
bool IsBlue(QColor c)
{
    return c.blue() > 150 && c.red() < 110 && c.green() < 110;
}

class AsAPersonUsesIt : public client::testing::StagedSuite {
protected:
    void TearDown() override
    {
        // Asked to end (SIGTERM), the program ends in order and takes its runtime files with it.
        screen.Stop();
        StagedSuite::TearDown();
    }

    // Starts an X server and the staged program on it, and finds and focuses its window. The
    // environment is taken now: the staged registry's copy is this test's.
    ::testing::AssertionResult StartTheProgramOnItsOwnDisplay()
    {
        if (!screen.Start({"Xvfb", "xdotool"}) ||
            !screen.StartProgram(QString::fromStdString((client::testing::StageFolder() / "bin" / "InstantTranslator").string())))
            return ::testing::AssertionFailure() << "the X server or the program did not start";
        const std::optional<QString> found = screen.FocusWindowNamed("Quillmark K MAX 2005");
        if (!found)
            return ::testing::AssertionFailure() << "no window appeared or it took no focus";
        windowId = *found;
        return ::testing::AssertionSuccess();
    }

    // The program's automation object, through which the tests read its panes.
    com::ComPtr<IGlanceApplication2> Automation()
    {
        com::RegisterInterfaceDescriptions(GlanceLib::Library);
        com::ComPtr<IGlanceApplication2> glance;
        EXPECT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                                   IID_IGlanceApplication2, glance.ReleaseAndGetVoidAddress()),
                  S_OK);
        return glance;
    }

    // Waits until the source pane holds `source` and the result pane `translation`.
    ::testing::AssertionResult WaitForPanes(IGlanceApplication2* glance, std::u16string_view source,
                                            std::u16string_view translation)
    {
        std::u16string shownSource, shownTranslation;
        const bool shown = WaitFor(
            [&] {
                com::Bstr text;
                glance->get_SourceText(text.ReleaseAndGetAddressOf());
                shownSource = text.String();
                glance->get_TranslatedText(text.ReleaseAndGetAddressOf());
                shownTranslation = text.String();
                return shownSource == source && shownTranslation == translation;
            },
            kPatienceMs);
        if (shown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the panes hold " << QString::fromStdU16String(shownSource).toStdString()
                                             << " / " << QString::fromStdU16String(shownTranslation).toStdString();
    }

    // The status bar: the window's bottom rows.
    static QImage StatusStrip(const QImage& picture)
    {
        constexpr int kStatusBarHeight = 20;
        // In one format: a picture of few colours may be read back with a palette.
        return picture.isNull() ? QImage()
                                : picture.copy(0, picture.height() - kStatusBarHeight, picture.width(), kStatusBarHeight)
                                      .convertToFormat(QImage::Format_RGB32);
    }

    QImage Grab(const QString& name) { return screen.Grab(windowId, QStringLiteral(SCREENSHOT_FOLDER "/") + name); }

    client::testing::XServerSession screen;
    QString windowId;
};

TEST_F(AsAPersonUsesIt, TypedTextIsTranslatedAndTheCaretsWordIsUnderlinedInBothPanes)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    GlancePrefFile().Set(kUseSplitterHandV, true);
    ASSERT_TRUE(StartTheProgramOnItsOwnDisplay());

    const QImage before = Grab("quick-before.png");
    ASSERT_FALSE(before.isNull()) << "no screenshot";
    EXPECT_EQ(Count(before, true, IsDark), 0) << "the result pane is empty before typing";

    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    com::ComPtr<IGlanceApplication2> glance;
    ASSERT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                               IID_IGlanceApplication2, glance.ReleaseAndGetVoidAddress()),
              S_OK);
    std::u16string translated;
    HRESULT read = S_OK;
    EXPECT_TRUE(WaitFor(
        [&] {
            com::Bstr text;
            read = glance->get_TranslatedText(text.ReleaseAndGetAddressOf());
            translated = text.String();
            return translated == expected;
        },
        kPatienceMs))
        << "read 0x" << std::hex << static_cast<unsigned>(read) << ": " << QString::fromStdU16String(translated).toStdString();
    QImage after;
    EXPECT_TRUE(WaitFor([&] {
        after = Grab("quick-translated.png");
        return !after.isNull() && Count(after, true, IsDark) > 0;
    })) << "no text in the result pane";

    // The article has no word of its own in the translation: the caret goes on to "boy".
    ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+Home", "ctrl+Right"}));
    QImage underlined;
    EXPECT_TRUE(WaitFor([&] {
        underlined = Grab("quick-underlined.png");
        return !underlined.isNull() && Count(underlined, false, IsRed) > 0 && Count(underlined, true, IsRed) > 0 &&
               Count(underlined, false, IsBlue) > 0 && Count(underlined, true, IsBlue) > 0;
    })) << "the word and sentence underlines are not in both panes";
    glance.Reset();
}


// Real English no one in the project wrote, the GNU licence as Debian installs it, put in the
// source pane of the program on its own display: its result pane gives back the engine's own
// translation of the whole text, in Japanese.
TEST_F(AsAPersonUsesIt, AWholeLicenceInTheSourcePaneComesBackAsTheEnginesTranslation)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const realtext::InstalledText& licence = realtext::InstalledTexts().front();
    const std::optional<std::u16string> text = realtext::ReadInstalledText(licence);
    if (!text)
        GTEST_SKIP() << licence.path << " is not installed";
    for (const char* tool : {"Xvfb", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    const std::u16string expected = EnginesOwnTranslation(*text);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    ASSERT_TRUE(StartTheProgramOnItsOwnDisplay());

    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    com::ComPtr<IGlanceApplication2> glance;
    ASSERT_EQ(CoCreateInstance(GlanceLib::CLSID_GlanceApplication, nullptr, CLSCTX_LOCAL_SERVER,
                               IID_IGlanceApplication2, glance.ReleaseAndGetVoidAddress()),
              S_OK);
    ASSERT_EQ(glance->put_SourceText(com::Bstr(*text).Get()), S_OK);
    std::u16string translated;
    EXPECT_TRUE(WaitFor(
        [&] {
            com::Bstr shown;
            glance->get_TranslatedText(shown.ReleaseAndGetAddressOf());
            translated = shown.String();
            return translated == expected;
        },
        kPatienceMs))
        << "the result pane holds " << translated.size() << " characters, the engine gave " << expected.size();
    glance.Reset();
}

// Another program holds a sentence as its selection; the hot key set in the preferences
// brings it into the program, which shows it with the engine's own translation.
TEST_F(AsAPersonUsesIt, TheHotKeyTranslatesTheSelectionOfAnotherProgram)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    for (const char* tool : {"Xvfb", "xdotool", "xclip"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    ASSERT_TRUE(std::filesystem::exists(client::testing::StageFolder() / "bin" / "SelectionGrabber"));
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    GlancePrefFile prefs;
    prefs.Set(kUseHotKey, true);
    prefs.Set(kHotKey, 0x0651);
    ASSERT_TRUE(StartTheProgramOnItsOwnDisplay());
    com::ComPtr<IGlanceApplication2> glance = Automation();
    ASSERT_TRUE(glance);
    EXPECT_TRUE(WaitForPanes(glance.Get(), u"", u""));

    ASSERT_TRUE(desktop::test::OwnPrimaryAsAnotherClient(screen.Environment().value("DISPLAY").toStdString(),
                                                         QString::fromStdU16String(std::u16string(kSentence)).toStdString()));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+alt+q"}));
    EXPECT_TRUE(WaitForPanes(glance.Get(), kSentence, expected));
    glance.Reset();
}

// With the clipboard watched, a sentence another program copies is translated; a copy made
// in the program's own result pane is not taken as the source.
TEST_F(AsAPersonUsesIt, CopiedTextIsTranslatedAndTheProgramsOwnCopyIsNot)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    for (const char* tool : {"Xvfb", "xdotool", "xclip"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    constexpr std::u16string_view kCopied = u"The boy read a book.";
    const std::u16string expected = EnginesOwnTranslation(kCopied);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    GlancePrefFile().Set(kSrcFromClipboard, true);
    GlancePrefFile().Set(kUseSplitterHandV, true);
    ASSERT_TRUE(StartTheProgramOnItsOwnDisplay());
    com::ComPtr<IGlanceApplication2> glance = Automation();
    ASSERT_TRUE(glance);

    QProcess copier;
    copier.setProcessEnvironment(screen.Environment());
    copier.start("xclip", {"-selection", "clipboard"});
    copier.write(QString::fromStdU16String(std::u16string(kCopied)).toUtf8());
    copier.closeWriteChannel();
    ASSERT_TRUE(copier.waitForFinished(kPatienceMs));
    EXPECT_TRUE(WaitForPanes(glance.Get(), kCopied, expected));

    // The result pane, on the right, takes the focus; its whole text is copied.
    const std::optional<QString> geometry = screen.Run("xdotool", {"getwindowgeometry", "--shell", windowId});
    ASSERT_TRUE(geometry);
    int width = 0, height = 0;
    for (const QString& line : geometry->split('\n')) {
        if (line.startsWith("WIDTH="))
            width = line.mid(6).toInt();
        if (line.startsWith("HEIGHT="))
            height = line.mid(7).toInt();
    }
    ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", windowId, QString::number(width * 3 / 4),
                                QString::number(height / 3), "click", "1"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+a", "ctrl+c"}));
    const std::optional<QString> copied = screen.Run("xclip", {"-o", "-selection", "clipboard"});
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->toStdU16String(), expected) << "the copy was made";
    EXPECT_TRUE(WaitForPanes(glance.Get(), kCopied, expected)) << "the program's own copy was taken";
    glance.Reset();
}

// The context menu opened with the keyboard on a translated word ends with the word's
// alternatives; choosing one with the keys puts it into the translation.
TEST_F(AsAPersonUsesIt, TheKeyboardsContextMenuOnAWordListsItsAlternativesAndTakesOne)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    const std::size_t book = expected.find(u"本");
    ASSERT_NE(book, std::u16string::npos) << "the staged engine translated \"book\" otherwise";
    GlancePrefFile().Set(kUseSplitterHandV, true);
    ASSERT_TRUE(StartTheProgramOnItsOwnDisplay());
    com::ComPtr<IGlanceApplication2> glance = Automation();
    ASSERT_TRUE(glance);
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdU16String(std::u16string(kSentence))}));
    ASSERT_TRUE(WaitForPanes(glance.Get(), kSentence, expected));

    // The caret goes before "book"; the menu's last item is the alternatives' submenu, whose
    // first entry is the current translation and whose second is the next alternative.
    ASSERT_TRUE(screen.Run("xdotool", {"key", "ctrl+Home"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--repeat", "16", "--delay", "20", "Right"}));
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Menu"}));
    QImage shown;
    EXPECT_TRUE(WaitFor([&] {
        const std::optional<QString> menus = screen.Run("xdotool", {"search", "--onlyvisible", "--class", "InstantTranslator"});
        return menus && menus->split('\n').size() > 1;
    })) << "no context menu appeared";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--delay", "100", "Up", "Right"}));
    screen.Run("import", {"-window", "root", QStringLiteral(SCREENSHOT_FOLDER "/quick-alternatives.png")});
    ASSERT_TRUE(screen.Run("xdotool", {"key", "--delay", "100", "Down", "Return"}));
    std::u16string chosen = expected;
    chosen.replace(book, 1, u"ブック");
    EXPECT_TRUE(WaitForPanes(glance.Get(), kSentence, chosen));
    glance.Reset();
}

// Save As from the keyboard: the File menu and its item by their keys, the file's name typed
// into the dialog; the page written holds the source and the engine's translation.
TEST_F(AsAPersonUsesIt, SaveAsDrivenByKeysWritesThePageWithBothTexts)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    for (const char* tool : {"Xvfb", "xdotool"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is needed";
    const std::u16string expected = EnginesOwnTranslation(kSentence);
    ASSERT_TRUE(client::testing::HoldsJapanese(expected)) << "the staged engine gave no Japanese";
    ASSERT_TRUE(StartTheProgramOnItsOwnDisplay());
    com::ComPtr<IGlanceApplication2> glance = Automation();
    ASSERT_TRUE(glance);
    ASSERT_TRUE(WaitForPanes(glance.Get(), u"", u""));
    // Save As waits for the translation to end, as a person waits for the status pane to
    // read idle again: its strip as it is before anything is translated.
    QImage idle;
    ASSERT_TRUE(WaitFor([&] {
        const QImage before = StatusStrip(Grab("quick-save-as-idle.png"));
        const bool settled = !before.isNull() && before == idle;
        idle = before;
        return settled;
    })) << "the status bar did not settle";
    ASSERT_EQ(glance->put_SourceText(com::Bstr(kSentence).Get()), S_OK);
    ASSERT_TRUE(WaitForPanes(glance.Get(), kSentence, expected));
    EXPECT_TRUE(WaitFor([&] { return StatusStrip(Grab("quick-save-as-translated.png")) == idle; }))
        << "the status pane did not return to idle";

    const TempFolder saved;
    const std::filesystem::path page = saved / "both.htm";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "alt+f"}));
    // The item's key goes to the menu only once the menu is shown, a window of its own.
    const auto visibleWindows = [&] {
        const std::optional<QString> found =
            screen.Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(screen.Program().processId())});
        return found ? found->split('\n', Qt::SkipEmptyParts).size() : 0;
    };
    ASSERT_TRUE(WaitFor([&] { return visibleWindows() >= 2; }, kPatienceMs)) << "the File menu did not open";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "a"}));
    const std::optional<QString> dialog = screen.AwaitVisibleWindow({"--name", "Save As"});
    ASSERT_TRUE(dialog) << "no Save As dialog appeared";
    const QString dialogId = *dialog;
    ASSERT_TRUE(screen.Run("xdotool", {"windowfocus", "--sync", dialogId}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", QString::fromStdString(page.string())}));
    // Kept for people to look at, as the other pictures.
    screen.Run("import", {"-window", dialogId, QStringLiteral(SCREENSHOT_FOLDER "/quick-save-as.png")});
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));

    std::string written;
    EXPECT_TRUE(WaitFor(
        [&] {
            written = std::filesystem::exists(page) ? ReadWholeFile(page) : std::string();
            return written.ends_with("</html>\r\n");
        },
        kPatienceMs))
        << "no page was written";
    EXPECT_TRUE(written.starts_with("<html>\r\n"));
    EXPECT_NE(written.find("    " + text::ToUtf8(kSentence) + "\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("    " + text::ToUtf8(EscapeHtml(expected)) + "\r\n"), std::string::npos) << written;
    glance.Reset();
}

} // namespace
} // namespace quick
