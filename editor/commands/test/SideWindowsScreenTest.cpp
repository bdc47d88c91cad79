// The side windows as a person uses them, on an X server of the test's own: the staged editor
// in a copy of the staged registry whose English-to-Japanese engine is the test engine
// program, opening a document this test translated and saved with that engine. Ctrl+U finds
// the misspelling "recieve" and shows it in the undefined-word find dialog, the corrected
// word typed into "Change To:" replaces it on Alt+C, and Ctrl+K with the caret on a word the
// engine translated from its dictionary shows the word properties window with its rows
// filled. A save by the editor, read back by the document's own reader, holds the correction.
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/RunToEnd.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/test/ScriptedView.h"
#include "platform/base/test/UnderValgrind.h"

#include "client/engine/FeaturesSupportedHelper.h"
#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {
namespace {

using client::testing::WaitFor;
using client::testing::XServerSession;

const QString kJapaneseTitle = QStringLiteral("Quillmark K MAX 2005 対訳翻訳");
const QString kFindDialog = QStringLiteral("未知語検索");
const QString kWordProperties = QStringLiteral("辞書ソース表示");

// The test engine gives a sentence "Entry N M." one dictionary entry, from its word "Entry" to
// the same word in the translation; the lexicon beside it knows every other word but one.
const std::u16string kEntrySentence = u"Entry 1 2 words.";
const std::u16string kMisspelt = u" We recieve letters.";
const std::u16string kCorrected = u" We receive letters.";

bool IsText(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Whether the part of the picture given in fractions of its size holds text.
bool TextIn(const QImage& picture, double left, double top, double right, double bottom)
{
    const int x0 = static_cast<int>(left * picture.width());
    const int x1 = static_cast<int>(right * picture.width());
    const int y0 = static_cast<int>(top * picture.height());
    const int y1 = static_cast<int>(bottom * picture.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (IsText(picture.pixel(x, y)))
                return true;
    return false;
}

// The find dialog's word display (control 1006) and its "Change To:" box (1007), in
// fractions of the dialog's 262 by 76 units.
bool ShowsTheWord(const QImage& dialog)
{
    return TextIn(dialog, 92.0 / 262, 7.0 / 76, 198.0 / 262, 17.0 / 76) &&
           TextIn(dialog, 92.0 / 262, 39.0 / 76, 198.0 / 262, 49.0 / 76);
}

// The value column of the word properties window's rows, in fractions of its 200 by 54 units.
bool RowHoldsText(const QImage& window, int top)
{
    return TextIn(window, 58.0 / 200, (top + 1.0) / 54, 196.0 / 200, (top + 9.0) / 54);
}

bool IsSelectionBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 110 && qGreen(pixel) < 180;
}

// The first line of the source pane: the rows below the bars, in the left half of the window
// (the find dialog may cover the right half of the picture).
constexpr int kLineTop = 50;
constexpr int kLineBottom = 100;

// The columns of the first line holding a pixel that passes the test.
template <typename Test>
std::vector<int> LineColumns(const QImage& picture, Test test)
{
    std::vector<int> columns;
    for (int x = 0; x < picture.width() / 2; ++x) {
        for (int y = kLineTop; y < kLineBottom && y < picture.height(); ++y) {
            if (test(x, y)) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

// The columns of the first line where two pictures of the same size differ.
std::vector<int> DifferingColumns(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return {-1};
    return LineColumns(a, [&](int x, int y) { return a.pixel(x, y) != b.pixel(x, y); });
}

// Whether the first line differs from the one first shown, and only within [from, to]: the
// columns of the word that was found.
bool ChangedOnlyWithin(const QImage& shown, const QImage& opened, int from, int to)
{
    const std::vector<int> columns = DifferingColumns(opened, shown);
    return !columns.empty() &&
           std::all_of(columns.begin(), columns.end(), [&](int x) { return x >= from && x <= to; });
}

ino_t FileIdentity(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class SideWindowsOnItsOwnDisplay : public client::testing::StagedSuite {
protected:
    void SetUp() override
    {
        StagedSuite::SetUp();
        if (RunningUnderValgrind())
            GTEST_SKIP() << kQtProcessStartUnderValgrind;
        RegisterTranslationInterfaces();
        com::RegisterInterfaceDescription(IScanForUndefinedWords::Description);
        // The registry copy's English-to-Japanese engine becomes the test engine program.
        ASSERT_EQ(RunToEnd(TEST_ENGINE_PATH, "-RegServer"), 0);
        TranslatorAssistantPrefFile prefs;
        prefs.WriteInt("MainWindowLeft", 0);
        prefs.WriteInt("MainWindowTop", 0);
        prefs.WriteInt("MainWindowWidth", 1000);
        prefs.WriteInt("MainWindowHeight", 700);
        prefs.WriteString("DefaultView", "RawSource");
        // A search that finds nothing more beeps instead of raising an alert over the dialog.
        prefs.WriteInt("FindNextUndefinedWordNotFoundAlertNotification", 0);
    }
    void TearDown() override
    {
        screen.Stop();
        StagedSuite::TearDown();
    }

    // The two sentences translated by the test engine program and saved as a document file.
    void WriteTranslatedDocument(const std::filesystem::path& path)
    {
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(u"EngineEnJa.TranslationEngine", &clsid), S_OK);
        com::ComPtr<IDispatch> engine;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, engine.ReleaseAndGetVoidAddress()),
                  S_OK);
        DocumentWithEngine document(engine.Get());
        // The engine's features as the editor asks them: among them the dictionary sources.
        document.featuresCache = std::make_unique<client::IFeaturesSupportedHelperCache>(engine.Get());
        document.AddSentences({kEntrySentence, kMisspelt});
        ASSERT_EQ(document.Sources(), (std::vector<std::u16string>{kEntrySentence, kMisspelt}));
        // The one word the engine does not know, found from the start.
        const std::size_t second = document.Sentence(1).GetSrcStart();
        ASSERT_EQ(document.FindNextUndefinedWord(0), std::make_pair(second + 4, second + 11));
        document.OnTranslateAllRemaining();
        ASSERT_TRUE(document.IdleUntil([&] { return !document.translationRunActive && !document.backgroundTranslator; }));
        ASSERT_EQ(document.Translations(), (std::vector<std::u16string>{u"<Entry 1 2 words.>", u"< We recieve letters.>"}));
        ASSERT_EQ(document.Sentence(0).GetDictSourceInfo().size(), 1u) << "the first sentence has no dictionary entry";
        ASSERT_TRUE(document.OnSaveDocument(path));
    }

    bool Keys(const QStringList& keys) { return screen.Run("xdotool", QStringList{"key"} + keys).has_value(); }
    QImage Picture(const QString& window, const char* name)
    {
        return screen.Grab(window, QStringLiteral(SCREENSHOT_FOLDER "/") + QString::fromLatin1(name) + ".png");
    }
    // The picture once it satisfies the test, or the last one taken.
    template <typename Test>
    QImage PictureOnce(const QString& window, const char* name, Test test)
    {
        QImage picture;
        WaitFor(
            [&] {
                picture = Picture(window, name);
                return !picture.isNull() && test(picture);
            },
            XServerSession::kPatienceMs);
        return picture;
    }

    XServerSession screen;
    TempFolder files;
};

TEST_F(SideWindowsOnItsOwnDisplay, TheMisspellingIsFoundCorrectedAndTheWordsDictionaryIsShown)
{
    const std::filesystem::path path = files / "letters.tad";
    ASSERT_NO_FATAL_FAILURE(WriteTranslatedDocument(path));
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "import"}));
    ASSERT_TRUE(screen.StartProgram(
        QString::fromStdString((client::testing::StageFolder() / "bin" / "BilingualEditor").string()),
        {QString::fromStdString(path.string())}));
    const std::optional<QString> frame = screen.FocusWindowNamed(kJapaneseTitle);
    ASSERT_TRUE(frame) << "no editor window; the editor said: " << screen.ProgramOutput().value_or("").toStdString();
    const QImage opened = screen.GrabOnceDrawn(*frame, QStringLiteral(SCREENSHOT_FOLDER "/side-opened.png"), 8);
    ASSERT_FALSE(opened.isNull());

    // Find Undefined Word from the start of the document: the word selected in the source.
    ASSERT_TRUE(Keys({"ctrl+Home", "ctrl+u"}));
    const std::optional<QString> dialog = screen.FocusWindowNamed(kFindDialog);
    ASSERT_TRUE(dialog) << "no undefined-word find dialog";
    const QImage found = PictureOnce(*dialog, "side-find-dialog", ShowsTheWord);
    ASSERT_TRUE(ShowsTheWord(found)) << "the find dialog shows no word";
    const auto selectedColumns = [](const QImage& picture) {
        return LineColumns(picture, [&](int x, int y) { return IsSelectionBlue(picture.pixel(x, y)); });
    };
    const QImage selected = PictureOnce(*frame, "side-found",
                                        [&](const QImage& picture) { return !selectedColumns(picture).empty(); });
    const std::vector<int> word = selectedColumns(selected);
    ASSERT_FALSE(word.empty()) << "the found word is not selected in the source";

    // The corrected word into "Change To:", clicked at the box's middle, and Alt+C.
    const int boxX = found.width() * 145 / 262;
    const int boxY = found.height() * 44 / 76;
    ASSERT_TRUE(screen.Run("xdotool", {"mousemove", "--window", *dialog, QString::number(boxX), QString::number(boxY),
                                       "click", "1"}));
    ASSERT_TRUE(Keys({"ctrl+a"}));
    ASSERT_TRUE(screen.Run("xdotool", {"type", "--delay", "20", "receive"}));
    ASSERT_TRUE(Keys({"alt+c"}));

    // With the caret at the start again, the source differs from the opened one in the word only.
    ASSERT_TRUE(screen.FocusWindowNamed(kJapaneseTitle));
    ASSERT_TRUE(Keys({"ctrl+Home"}));
    const auto corrected = [&](const QImage& picture) {
        return ChangedOnlyWithin(picture, opened, word.front(), word.back());
    };
    const QImage redrawn = PictureOnce(*frame, "side-corrected", corrected);
    EXPECT_TRUE(corrected(redrawn)) << "the source was not redrawn with the corrected word alone";

    // The word properties window for the translated word at the document's start.
    ASSERT_TRUE(Keys({"ctrl+Home", "ctrl+k"}));
    const std::optional<QString> properties = screen.AwaitVisibleWindow({"--name", kWordProperties});
    ASSERT_TRUE(properties) << "no word properties window";
    const auto rowsFilled = [](const QImage& picture) {
        return RowHoldsText(picture, 4) && RowHoldsText(picture, 16) && RowHoldsText(picture, 40);
    };
    const QImage shown = PictureOnce(*properties, "side-word-properties", rowsFilled);
    EXPECT_TRUE(RowHoldsText(shown, 4)) << "no word";
    EXPECT_TRUE(RowHoldsText(shown, 16)) << "no translation";
    EXPECT_TRUE(RowHoldsText(shown, 40)) << "no dictionary";

    // Saved in place: the editor writes a new file and renames it over the old one.
    const ino_t before = FileIdentity(path);
    ASSERT_TRUE(screen.FocusWindowNamed(kJapaneseTitle));
    ASSERT_TRUE(Keys({"ctrl+s"}));
    ASSERT_TRUE(WaitFor([&] { return FileIdentity(path) != before; }, XServerSession::kPatienceMs))
        << "the document was never saved";
    screen.Stop();
    TranslatorAssistantDoc reopened;
    ScriptedView view;
    reopened.AddView(view);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    std::vector<std::u16string> sources;
    for (std::size_t i = 0; i < reopened.database.GetSentenceCount(); ++i)
        sources.push_back(reopened.database.GetSentence(i).GetSrcText());
    EXPECT_EQ(sources, (std::vector<std::u16string>{kEntrySentence, kCorrected}));
    reopened.RemoveView(view);
}

} // namespace
} // namespace editor::testing
