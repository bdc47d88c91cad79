// The re-check of a range of sentence ends with the scripted finder of a test engine in an
// apartment of its own: which sentences are marked, the refusal while a background scan
// runs, the progress dialog above 100 sentences over the main window disabled under the
// wait cursor, blank sentences removed, a scan grown over the next sentence and stopped by
// a locked one, and a failing scan.
#include "editor/commands/BackgroundScanner.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/ScriptedFinderFixture.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/framework/AppBase.h"
#include "platform/ui/FrameWindow.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace editor::testing {
namespace {

using Ends = std::vector<std::uint32_t>;
using Texts = std::vector<std::u16string>;

// Each test gets a document of its own on the proxy of the scripted engine. Tests fill it with
// sentences, run the re-check on a range and compare the resulting source texts, the marks left
// behind and the questions the finder was asked.
class RecheckSentenceEndsTest : public ScriptedFinderTest {
protected:
    void SetUp() override
    {
        ScriptedFinderTest::SetUp();
        // The base set-up comes first because the document is built from engineProxy.
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the document goes while the engine behind the proxy is still set
        // up.
        document.reset();
        ScriptedFinderTest::TearDown();
    }
    // Counts the sentences that still carry the unchecked mark. Tests expect 0 not just after a
    // completed re-check but also after a refused or failed one, so a mark set for the scan must
    // not outlive the call.
    std::size_t UncheckedCount() const
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            count += (document->Sentence(i).flags & SentenceInfo::kEndsUnchecked) ? 1 : 0;
        return count;
    }

    std::unique_ptr<DocumentWithEngine> document;
};

TEST_F(RecheckSentenceEndsTest, SentencesOfTheRangeAreCutAgain)
{
    document->AddSentences({u"Before. ", u"One. Two. ", u"Three. Four.", u"After. Not checked."});
    // The range is given by first and last index, both included. Sentences 1 and 2 become four, so
    // four records grow to six, while sentence 3 stays whole although its text holds two ends.
    EXPECT_TRUE(document->RecheckSentenceEnds(1, 2, false));
    EXPECT_EQ(document->Sources(), (Texts{u"Before. ", u"One. ", u"Two. ", u"Three. ", u"Four.", u"After. Not checked."}));
    EXPECT_EQ(UncheckedCount(), 0u);
    // The re-check puts a scanner into the document for its own use and must leave none there,
    // since a scanner found in place makes the next re-check refuse.
    EXPECT_FALSE(document->sentenceEndScanner);
    EXPECT_TRUE(document->contentChanged);
}

TEST_F(RecheckSentenceEndsTest, UserEndsAreKeptUnlessAlsoUserEndsIsAsked)
{
    document->AddSentences({u"One. Two. ", u"Three. Four."});
    document->Sentence(0).SetUserSentenceEnd(true);
    document->Sentence(1).SetUserSentenceEnd(true);
    // With false as the last argument both sentences are passed over because of their user-set
    // end. The empty list of questions shows that the finder was not even asked about them.
    EXPECT_TRUE(document->RecheckSentenceEnds(0, 1, false));
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two. ", u"Three. Four."}));
    EXPECT_TRUE(TimedQuestions().empty());
    EXPECT_EQ(UncheckedCount(), 0u);
    EXPECT_TRUE(document->Sentence(1).flags2 & SentenceInfo::kUserSentenceEnd);

    // With true the same range is cut, and the user mark on the first sentence is cleared along
    // with it.
    EXPECT_TRUE(document->RecheckSentenceEnds(0, 1, true));
    EXPECT_EQ(document->Sources(), (Texts{u"One. ", u"Two. ", u"Three. ", u"Four."}));
    EXPECT_FALSE(document->Sentence(0).flags2 & SentenceInfo::kUserSentenceEnd);
}

TEST_F(RecheckSentenceEndsTest, ARunningBackgroundScanRefusesTheRecheck)
{
    document->AddSentences({u"One. Two."});
    // The presence of a scanner in the document is what stands for a running scan here; nothing
    // has to be queued in it. The refusal must come before any sentence is marked or any question
    // asked.
    document->sentenceEndScanner = std::make_unique<BackgroundScanner>(engineProxy.Get(), nullptr);
    EXPECT_FALSE(document->RecheckSentenceEnds(0, 0, true));
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two."}));
    EXPECT_EQ(UncheckedCount(), 0u);
    EXPECT_TRUE(TimedQuestions().empty());
}

// An application whose main window the re-check disables.
class RecheckApplication : public client::AppBase {
public:
    bool StartApplication() override { return true; }
};

// What a look from inside the re-check's first wait for the scanner saw.
struct SeenDuringRecheck {
    // Tells whether the look took place at all. The other defaults equal what is expected for 100
    // sentences, so without this check that round would pass even if the timer had never fired.
    bool looked = false;
    int dialogs = 0;
    bool dialogEnabled = false;
    bool mainWindowEnabled = true;
    bool waitCursor = false;
};

TEST_F(RecheckSentenceEndsTest, AboveAHundredSentencesTheDialogShowsOverTheMainWindowDisabledUnderTheWaitCursor)
{
    RecheckApplication app;
    ui::FrameWindow frame;
    // Makes the frame the main window of the application, which is the window the re-check has to
    // disable.
    app.SetMainWindow(&frame);
    // Both sides of the limit: 100 sentences run without a dialog, 101 bring it up.
    for (const std::size_t count : {std::size_t{100}, std::size_t{101}}) {
        SCOPED_TRACE(count);
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        document->AddSentences(Texts(count, u"Same. "));
        SeenDuringRecheck seen;
        // A zero timer fires once events are processed, which first happens while the re-check
        // waits for its scanner. That gives a view of the windows in the middle of an otherwise
        // blocking call.
        QTimer::singleShot(0, [&seen, &frame] {
            seen.looked = true;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() && widget->windowTitle() == "Sentence End Finder") {
                    ++seen.dialogs;
                    seen.dialogEnabled = widget->isEnabled();
                }
            }
            seen.mainWindowEnabled = frame.isEnabled();
            // Qt returns null when no override cursor is set, which is the expected state for 100
            // sentences.
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen.waitCursor = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        });
        EXPECT_TRUE(document->RecheckSentenceEnds(0, count - 1, false));
        const bool dialog = count > 100;
        ASSERT_TRUE(seen.looked);
        EXPECT_EQ(seen.dialogs, dialog ? 1 : 0);
        EXPECT_EQ(seen.dialogEnabled, dialog) << "the dialog takes its Cancel";
        EXPECT_EQ(seen.mainWindowEnabled, !dialog);
        EXPECT_EQ(seen.waitCursor, dialog);
        EXPECT_EQ(document->database.GetSentenceCount(), count);
        EXPECT_EQ(UncheckedCount(), 0u);
        EXPECT_TRUE(frame.isEnabled()) << "enabled again at the end";
        // Null means that each override cursor that was set has also been restored; one left over
        // would keep the wait cursor on the whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible() && widget->windowTitle() == "Sentence End Finder");
    }
    // The frame is declared after the application and so is destroyed before it. Taking it out
    // here keeps the application from holding a pointer to a dead window.
    app.SetMainWindow(nullptr);
}

TEST_F(RecheckSentenceEndsTest, ABlankSentenceBeforeTheLastIsRemoved)
{
    document->AddSentences({u"One. ", u"   ", u"Two."});
    EXPECT_TRUE(document->RecheckSentenceEnds(1, 1, false));
    // The record goes; its white space stays in front of the next sentence.
    EXPECT_EQ(document->Sources(), (Texts{u"One. ", u"   Two."}));
    // A sentence of nothing but white space is settled without asking the finder.
    EXPECT_TRUE(TimedQuestions().empty());
}

TEST_F(RecheckSentenceEndsTest, AScanThatNeedsMoreTextGrowsUntilALockedSentence)
{
    document->AddSentences({u"Alpha ", u"beta. ", u"Gamma. Delta."});
    // The lock is what stops the growth: sentence 2 may not be joined to the text being scanned.
    document->Sentence(2).SetLocked(true);
    EXPECT_TRUE(document->RecheckSentenceEnds(0, 0, false));
    EXPECT_EQ(document->Sources(), (Texts{u"Alpha beta. ", u"Gamma. Delta."}));
    // The first question holds sentence 0 alone, the second adds sentence 1. The third repeats
    // that text instead of adding \"Gamma. Delta.\", because the locked sentence comes next.
    EXPECT_EQ(TimedQuestions(), (Texts{u"Alpha ", u"Alpha beta. ", u"Alpha beta. "}));
    EXPECT_EQ(UncheckedCount(), 0u);
}

TEST_F(RecheckSentenceEndsTest, AFailingScanEndsTheRecheckWithItsMessage)
{
    // Replaces the scripted answer, so that each question about a text fails.
    AnswerTimed([](const std::u16string&, Ends&) { return E_FAIL; });
    document->AddSentences({u"One. Two. ", u"Three. Four."});
    EXPECT_FALSE(document->RecheckSentenceEnds(0, 1, false));
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two. ", u"Three. Four."}));
    // A failure has to clean up like a success: sentences untouched, no marks, no scanner left. It
    // is reported in the error window and does not put the engine into its error state.
    EXPECT_EQ(UncheckedCount(), 0u);
    EXPECT_FALSE(document->sentenceEndScanner);
    const std::vector<std::u16string>& lines = GetErrorLoggingWindow().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"Unknown Batch Scanning Error"), lines.end());
    EXPECT_FALSE(document->engineInErrorState);
}

TEST_F(RecheckSentenceEndsTest, AFinderThatAlwaysNeedsMoreTextEndsAtTheLastSentence)
{
    // Success with an empty list of ends means that no end was found and more text is needed.
    AnswerTimed([](const std::u16string&, Ends& ends) {
        ends.clear();
        return S_OK;
    });
    document->AddSentences({u"One ", u"two ", u"three"});
    EXPECT_TRUE(document->RecheckSentenceEnds(0, 2, false));
    EXPECT_EQ(document->Sources(), (Texts{u"One ", u"two ", u"three"}));
    // Each start grows up to the last sentence, is then left as it is, and the scan moves on to
    // the next one. Three sentences give 3 + 2 + 1 = 6 questions, so the loop ends even with a
    // finder that never finds an end.
    EXPECT_EQ(TimedQuestions(), (Texts{u"One ", u"One two ", u"One two three", u"two ", u"two three", u"three"}));
}

} // namespace
} // namespace editor::testing
