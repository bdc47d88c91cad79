// The document's commands as a person uses them, on an X server of the test's own: the staged
// editor in a copy of the staged registry whose English-to-Japanese engine is the test engine
// program, which writes each sentence as "<sentence>" and holds the one beginning with
// "Hold". While it is held, the user types into the first sentence and sets an end inside
// the second; once it is let go, every sentence is translated where it now stands. Then a
// lock, a bookmark and the jump to it, and a save read back by the document's own reader.
#include "editor/commands/test/RunToEnd.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"
#include "platform/base/test/UnderValgrind.h"

#include "client/engine/test/EngineHoldChannel.h"
#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "platform/base/test/TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace editor::testing {
namespace {

using client::testing::WaitFor;
using client::testing::XServerSession;

const QString kJapaneseTitle = QStringLiteral("Quillmark K MAX 2005 対訳翻訳");
const QString kPropertyDialog = QStringLiteral("文書プロパティの選択");
const QString kSaveDialog = QStringLiteral("ﾌｧｲﾙ名を付けて保存");
constexpr int kStatusStripHeight = 22;

// The columns in which two pictures of the status bar differ, as runs [from, to).
std::vector<std::pair<int, int>> DifferingColumns(const QImage& a, const QImage& b)
{
    std::vector<std::pair<int, int>> runs;
    if (a.size() != b.size())
        return runs;
    for (int x = 0; x < a.width(); ++x) {
        bool differs = false;
        for (int y = 0; y < a.height() && !differs; ++y)
            differs = a.pixel(x, y) != b.pixel(x, y);
        if (!differs)
            continue;
        if (!runs.empty() && runs.back().second == x)
            runs.back().second = x + 1;
        else
            runs.emplace_back(x, x + 1);
    }
    return runs;
}

bool SameColumns(const QImage& a, const QImage& b, std::pair<int, int> columns)
{
    if (a.size() != b.size())
        return false;
    for (int x = columns.first; x < columns.second; ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

QImage StatusStrip(const QImage& window)
{
    return window.copy(0, window.height() - kStatusStripHeight, window.width(), kStatusStripHeight);
}

bool IsSelectionBlue(QRgb pixel) { return qBlue(pixel) > 150 && qRed(pixel) < 110 && qGreen(pixel) < 180; }
bool IsText(QRgb pixel) { return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

// Whether the panes at the status bar's right (the message pane is at its left) show text.
bool PanesHoldText(const QImage& strip)
{
    for (int y = 0; y < strip.height(); ++y)
        for (int x = strip.width() / 2; x < strip.width(); ++x)
            if (IsText(strip.pixel(x, y)))
                return true;
    return false;
}

// The rows of the left half below the bars holding text or the selection's colour.
struct LeftPaneRows {
    int lastText = -1;
    int firstSelected = -1;
    int lastSelected = -1;
};

LeftPaneRows ReadLeftPane(const QImage& window)
{
    LeftPaneRows rows;
    const int top = 50;
    for (int y = top; y < window.height() - kStatusStripHeight; ++y) {
        for (int x = 12; x < window.width() / 2 - 20; ++x) {
            const QRgb pixel = window.pixel(x, y);
            if (IsText(pixel))
                rows.lastText = y;
            if (IsSelectionBlue(pixel)) {
                if (rows.firstSelected < 0)
                    rows.firstSelected = y;
                rows.lastSelected = y;
            }
        }
    }
    return rows;
}

std::u16string WithoutLineEnds(std::u16string text)
{
    std::erase_if(text, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
    return text;
}

class DocumentCommandsOnItsOwnDisplay : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        if (RunningUnderValgrind())
            GTEST_SKIP() << kQtProcessStartUnderValgrind;
        // The registry copy's English-to-Japanese engine becomes the test engine program.
        ASSERT_EQ(RunToEnd(TEST_ENGINE_PATH, "-RegServer"), 0);
    }
    void TearDown() override
    {
        screen.Stop();
        StagedSuite::TearDown();
    }

    // Keys pressed as the user presses them, into the window that has the focus.
    bool Keys(const QStringList& keys) { return screen.Run("xdotool", QStringList{"key"} + keys).has_value(); }
    QImage Picture(const char* name)
    {
        return screen.Grab(frame, QStringLiteral(SCREENSHOT_FOLDER "/") + QString::fromLatin1(name) + ".png");
    }

    // The editor's sentences are cut at line ends, and the engine is given each with CR LF:
    // the held sentence is the one after a line end.
    client::testing::EngineHoldChannel hold{"\r\nHold"};
    XServerSession screen;
    QString frame;
    TempFolder files;
};

TEST_F(DocumentCommandsOnItsOwnDisplay, EditsDuringATranslationLocksAndBookmarksAreKeptAndSaved)
{
    const std::filesystem::path text = files / "five.txt";
    std::ofstream(text) << "Alpha one.\nBeta two words here.\nHold three.\nDelta four.\nEcho five.";
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "import", "xclip"}));
    ASSERT_TRUE(screen.StartProgram(
        QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string()),
        {QString::fromStdString(text.string())}));
    ASSERT_TRUE(screen.FocusWindowNamed(kPropertyDialog)) << "no property dialog";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    const std::optional<QString> found = screen.FocusWindowNamed(kJapaneseTitle);
    ASSERT_TRUE(found) << "no editor window";
    frame = *found;
    // The status bar's panes are written on idle, after the window has drawn itself: its
    // first look is taken once they show their texts.
    QImage opened;
    ASSERT_TRUE(WaitFor(
        [&] {
            opened = Picture("commands-opened");
            return !opened.isNull() && PanesHoldText(StatusStrip(opened));
        },
        XServerSession::kPatienceMs))
        << "the status bar's panes never showed their texts";
    // Everything selected: the status bar as it stands while nothing is translated. The
    // selection is drawn before the idle pass that writes it into the status bar, so the
    // look is taken once the sentence pane has changed too.
    ASSERT_TRUE(Keys({"ctrl+a"}));
    QImage idle;
    ASSERT_TRUE(WaitFor(
        [&] {
            idle = Picture("commands-selected");
            return !idle.isNull() && ReadLeftPane(idle).firstSelected >= 0 &&
                   !DifferingColumns(StatusStrip(opened), StatusStrip(idle)).empty();
        },
        XServerSession::kPatienceMs))
        << "the document's text was never drawn selected with the status bar showing it";

    ASSERT_TRUE(Keys({"ctrl+y"}));
    ASSERT_TRUE(hold.WaitUntilHeld()) << "the third sentence was never held";
    // With the selection as it was, only the state pane differs: "translating" for "waiting".
    QImage translating;
    std::vector<std::pair<int, int>> differing;
    ASSERT_TRUE(WaitFor(
        [&] {
            translating = Picture("commands-held");
            differing = DifferingColumns(StatusStrip(idle), StatusStrip(translating));
            return !differing.empty();
        },
        XServerSession::kPatienceMs))
        << "the status bar shows no translation running";
    const std::pair<int, int> statePane = {differing.front().first, differing.back().second};

    // The caret to the text's start, a word typed; then into the second sentence, after
    // "Beta ", and an end set there.
    ASSERT_TRUE(Keys({"Left"}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", "Now "}));
    ASSERT_TRUE(Keys({"Down", "Home", "Right", "Right", "Right", "Right", "Right", "ctrl+Return"}));
    hold.Release();
    QImage done;
    EXPECT_TRUE(WaitFor(
        [&] {
            done = Picture("commands-done");
            return SameColumns(StatusStrip(idle), StatusStrip(done), statePane);
        },
        XServerSession::kPatienceMs))
        << "the status bar never showed the waiting state again";

    // The first sentence locked; the last bookmarked; F2 from the first selects it.
    ASSERT_TRUE(Keys({"ctrl+a", "Left", "ctrl+g"}));
    ASSERT_TRUE(Keys({"ctrl+a", "Right", "ctrl+F2"}));
    ASSERT_TRUE(Keys({"ctrl+a", "Left"}));
    const LeftPaneRows before = ReadLeftPane(Picture("commands-caret"));
    EXPECT_LT(before.firstSelected, 0) << "a selection before F2";
    ASSERT_TRUE(Keys({"F2"}));
    LeftPaneRows after;
    EXPECT_TRUE(WaitFor(
        [&] {
            after = ReadLeftPane(Picture("commands-bookmark"));
            return after.firstSelected >= 0;
        },
        XServerSession::kPatienceMs))
        << "F2 selected nothing";
    EXPECT_GE(after.lastSelected, after.lastText - 20) << "the selection is not on the last sentence";

    const std::filesystem::path saved = files / "saved.tad";
    ASSERT_TRUE(Keys({"ctrl+s"}));
    const std::optional<QString> dialog = screen.FocusWindowNamed(kSaveDialog);
    ASSERT_TRUE(dialog) << "no save dialog";
    ASSERT_TRUE(screen.PasteIntoFocusedField(QString::fromStdString(saved.string())))
        << "the dialog's name field does not hold the path";
    ASSERT_TRUE(screen.Run("xdotool", {"key", "Return"}));
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(saved); }, XServerSession::kPatienceMs))
        << "nothing was saved";
    // The editor writes a new file and renames it into place, so the name shows the whole
    // file; it keeps the file open while the document is, so it is read once the editor ends.
    screen.Stop();
    TranslatorAssistantDoc document;
    ScriptedView view;
    document.AddView(view);
    ASSERT_TRUE(document.OnOpenDocument(saved));
    std::vector<std::u16string> sources;
    std::vector<std::u16string> translations;
    std::vector<std::uint8_t> flags;
    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = document.database.GetSentence(i);
        sources.push_back(WithoutLineEnds(sentence.GetSrcText()));
        translations.push_back(WithoutLineEnds(sentence.GetTrgText()));
        flags.push_back(sentence.flags);
    }
    EXPECT_EQ(sources, (std::vector<std::u16string>{u"Now Alpha one.", u"Beta ", u"two words here.", u"Hold three.",
                                                    u"Delta four.", u"Echo five."}));
    std::vector<std::u16string> expected;
    for (const std::u16string& source : sources)
        expected.push_back(u"<" + source + u">");
    EXPECT_EQ(translations, expected) << "every sentence translated from its text, the held one in its own place";
    ASSERT_EQ(flags.size(), 6u);
    EXPECT_TRUE(flags[0] & SentenceInfo::kLocked);
    EXPECT_EQ(std::count_if(flags.begin(), flags.end(), [](std::uint8_t f) { return (f & SentenceInfo::kLocked) != 0; }),
              1);
    EXPECT_TRUE(flags[5] & SentenceInfo::kBookMarked);
    EXPECT_TRUE(document.database.GetSentence(1).flags2 & SentenceInfo::kUserSentenceEnd) << "the end set by the user";
}

} // namespace
} // namespace editor::testing
