/*
 * Changes the system clipboard under a window that watches it and checks what reaches the source
 * pane. A change sets the source text at once, while the translation waits for the next idle pass,
 * so the tests look at the text first and call Idle before they count translations. The program's
 * own copies must not come back as new source text.
 */
#include "quick/test/WindowFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/FrameWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace quick {
namespace {

using testing::WindowFixture;

// Puts text on the clipboard as another program would: without this program's own mark.
void CopyInAnotherProgram(const std::u16string& text)
{
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(QString::fromStdU16String(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

class ClipboardWatchTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The copy and the preference come before the first use of Window() here, so neither is a
        // change made during a test.
        CopyInAnotherProgram(u"Before the window.");
        GlancePrefFile().Set(kSrcFromClipboard, true);
        Window().SetSourceText(u"Old text.");
        Idle();
        // Drops what the idle pass may have translated of the old text, so tests count from zero.
        engine->translations.clear();
    }
};

TEST_F(ClipboardWatchTest, AnotherProgramsTextBecomesTheSourceAndIsTranslatedAtTheNextIdlePass)
{
    ASSERT_TRUE(window->WatchesClipboard());
    window->Frame()->hide();
    CopyInAnotherProgram(u"The boy reads a book.");
    EXPECT_EQ(window->GetSourceText(), u"The boy reads a book.");
    EXPECT_TRUE(window->Frame()->isVisible()) << "brought forward";
    EXPECT_TRUE(engine->translations.empty()) << "not before the idle pass";
    Idle();
    ASSERT_EQ(engine->translations.size(), 1u);
    EXPECT_EQ(Last().ReadAll().front(), u"The boy reads a book.");
}

TEST_F(ClipboardWatchTest, WithoutBringingForwardAHiddenWindowStaysHidden)
{
    // Set with no LoadPreferences after it, so the value must be read when the clipboard changes.
    GlancePrefFile().Set(kBringAppToFront, false);
    window->Frame()->hide();
    CopyInAnotherProgram(u"The boy read a book.");
    EXPECT_EQ(window->GetSourceText(), u"The boy read a book.");
    EXPECT_FALSE(window->Frame()->isVisible());
}

TEST_F(ClipboardWatchTest, TheProgramsOwnContentAnImageAndAnEmptyTextChangeNothing)
{
    // Three changes with nothing to take: text with the program's mark, content without text, and
    // text of length 0.
    ui::WriteClipboardText(QStringLiteral("Own text."));
    QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    CopyInAnotherProgram(u"");
    EXPECT_EQ(window->GetSourceText(), u"Old text.");
    Idle();
    EXPECT_TRUE(engine->translations.empty());
}

TEST_F(ClipboardWatchTest, ACopyFromEitherPaneIsSkippedOnceAndTheNextChangeIsTaken)
{
    for (MainWindowEditView* pane : {window->SourcePane(), window->ResultPane()}) {
        pane->SetPaneText(u"Pane words.");
        pane->SetSelection(0, 5);
        pane->Copy();
        ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Pane "));
        // If the copy were taken, the source would read "Pane ". It keeps the full pane text in
        // the first round and the old text in the second.
        EXPECT_EQ(window->GetSourceText(), window->SourcePane() == pane ? u"Pane words." : u"Old text.");
        CopyInAnotherProgram(u"Red fox.");
        EXPECT_EQ(window->GetSourceText(), u"Red fox.");
        window->SetSourceText(u"Old text.");
    }
}

TEST_F(ClipboardWatchTest, TextOfAnySizeAndContentIsTaken)
{
    std::u16string large;
    // The phrase has 22 units, so the loop stops at 45,455 copies, 1,000,010 units.
    while (large.size() < 1'000'000)
        large += u"The boy reads a book. ";
    struct Case {
        std::u16string copied;
        std::u16string source;
    };
    // The explicit length 12 keeps the part after the null character in the copied string; the
    // source is expected to end before that character, at 6 units. Unpaired surrogates must pass
    // unchanged.
    const std::vector<Case> cases{
        {std::u16string(u"before\0after", 12), u"before"},
        {u"lone \xD800 surrogate \xDC00", u"lone \xD800 surrogate \xDC00"},
        {u"少年は本を読む。", u"少年は本を読む。"},
        {large, large},
    };
    for (const Case& entry : cases) {
        CopyInAnotherProgram(entry.copied);
        // Compared inside EXPECT_TRUE so that a failure prints the size, not a million characters.
        EXPECT_TRUE(window->GetSourceText() == entry.source) << entry.copied.size();
    }
}

TEST_F(ClipboardWatchTest, TurningTheModeOffStopsTheWatch)
{
    window->SetSrcFromClipboard(false);
    // The changed setting is loaded before the watch is checked, here and when it is turned on
    // again.
    window->LoadPreferences();
    EXPECT_FALSE(window->WatchesClipboard());
    CopyInAnotherProgram(u"Red fox.");
    EXPECT_EQ(window->GetSourceText(), u"Old text.");
    window->SetSrcFromClipboard(true);
    window->LoadPreferences();
    EXPECT_TRUE(window->WatchesClipboard());
    window->DestroyFrame();
    EXPECT_FALSE(window->WatchesClipboard()) << "the watch goes with the frame";
}

} // namespace
} // namespace quick
