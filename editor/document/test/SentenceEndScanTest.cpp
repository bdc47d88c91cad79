// Cutting an imported text into sentences over the test engine's scripted sentence-end
// finder: the rounds and the end of each round found again, the line ends, the progress
// dialog only for long texts, Cancel, the answers that do not advance through the text, and
// the main window disabled under the wait cursor while the text is cut.
#include "DocumentFileTestSupport.h"

#include "editor/document/AnyProgressDialog.h"
#include "editor/document/MyMemoryTranslationSource.h"

#include "client/framework/AppBase.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using Ends = std::vector<std::uint32_t>;

// The visible progress dialog, or null.
AnyProgressDialog* VisibleProgressDialog()
{
    // A dialog that still exists but is hidden does not count, so null means that nothing is on
    // the screen, whether the dialog was never made or has already gone.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<AnyProgressDialog*>(window);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// A finder that ends a sentence after every '.', and at the end of the text it read.
HRESULT EndAfterPeriods(const std::u16string& text, unsigned, Ends& ends)
{
    // An end is the offset just past the period: "Aa. Bb." gives 3 and 7. The space after a period
    // therefore opens the next sentence.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'.')
            ends.push_back(static_cast<std::uint32_t>(i + 1));
    }
    // Text after the last period is closed at the text's length, so "Aa. B" gives 3 and 5. A text
    // that ends in a period already has that end and gets no second one, since a repeated end
    // makes the scan fail. An empty text gives no ends.
    if (!text.empty() && (ends.empty() || ends.back() != text.size()))
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    return S_OK;
}

// An application whose main window the scan disables.
class ScanApplication : public client::AppBase {
public:
    bool StartApplication() override { return true; }
};

// The finder is held both by enJa and by the fixture, so a test scripts the very object that the
// scan asks. A test sets findNextEndsTimed before it calls SetTextAndScanSentenceEnds, which has
// finished its rounds when it returns.
class SentenceEndScanTest : public DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        finder = client::testing::TestSentenceEndFinder::Create();
        enJa->sentenceEndFinder = finder;
        document.emplace();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override
    {
        document.reset();
        DocumentFileTest::TearDown();
    }

    std::vector<std::u16string> Sentences() const
    {
        std::vector<std::u16string> texts;
        const SentenceDatabase& database = document->database;
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i)
            texts.push_back(database.GetSentence(i).GetSrcText());
        return texts;
    }
    // Answers the rounds in turn, each with the text it expects to be shown; an empty list
    // of ends once the script is used up.
    void Script(std::vector<std::pair<std::u16string, Ends>> rounds)
    {
        // The rounds and the position in them live inside the callable. Copying findNextEndsTimed
        // therefore copies the position too, and a copy goes on from where the original stood at
        // that moment.
        finder->findNextEndsTimed = [rounds = std::move(rounds), next = std::size_t{0}](
                                        const std::u16string& text, unsigned, Ends& ends) mutable {
            if (next >= rounds.size())
                return S_OK;
            // A mismatch is recorded and the round still answered; the ASSERT macros cannot be
            // used here because the callable returns a value.
            EXPECT_EQ(text, rounds[next].first) << "round " << next;
            ends = rounds[next++].second;
            return S_OK;
        };
    }

    com::ComPtr<client::testing::TestSentenceEndFinder> finder;
    // Optional, so that the document is made after the base fixture and the finder are set up, and
    // is gone before the base fixture is torn down.
    std::optional<TranslatorAssistantDoc> document;
};

TEST_F(SentenceEndScanTest, CutsTheTextWithLineEndsGivenAsCRLFAndTakenBackAsLF)
{
    // The finder sees 19 characters, each line end counting as two, and answers 4, 10 and 19.
    // Those offsets belong to the CR LF text and would be wrong in the LF text: the second
    // sentence, from 4 to 10, is six characters there but five in the database.
    finder->findNextEndsTimed = EndAfterPeriods;
    ASSERT_TRUE(document->SetTextAndScanSentenceEnds(u"One.\nTwo.\n\nThree"));
    EXPECT_EQ(Sentences(), (std::vector<std::u16string>{u"One.", u"\nTwo.", u"\n\nThree"}));
    ASSERT_FALSE(finder->timedQuestions.empty());
    EXPECT_EQ(finder->timedQuestions.front(), u"One.\r\nTwo.\r\n\r\nThree");
    EXPECT_EQ(finder->timedQuestions.back(), u"") << "the scan ends when the text is used up";
    // A scanned sentence has its end settled but no translation yet, hence the one flag clear and
    // the other set.
    for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = document->database.GetSentence(i);
        EXPECT_FALSE(sentence.flags & SentenceInfo::kEndsUnchecked) << i;
        EXPECT_TRUE(sentence.flags & SentenceInfo::kNeedsTranslation) << i;
    }
}

TEST_F(SentenceEndScanTest, TheLastEndOfARoundIsFoundAgainWithTheTextThatFollows)
{
    // Round one answers 3 and 7, but only 3 is used: the next round starts at 3 and finds the end
    // of " Bb." again as 4. Of 4 and 8 again only 4 is used. In round three the single end 4 is
    // used, as nothing would advance otherwise, and the empty text ends the scan.
    Script({{u"Aa. Bb. Cc.", {3, 7}}, {u" Bb. Cc.", {4, 8}}, {u" Cc.", {4}}, {u"", {}}});
    std::vector<unsigned> budgets;
    // Copied before the first round, so the script still stands at its beginning when the
    // recording wrapper calls it.
    auto scripted = finder->findNextEndsTimed;
    finder->findNextEndsTimed = [&](const std::u16string& text, unsigned millisec, Ends& ends) {
        budgets.push_back(millisec);
        return scripted(text, millisec, ends);
    };
    ASSERT_TRUE(document->SetTextAndScanSentenceEnds(u"Aa. Bb. Cc."));
    EXPECT_EQ(Sentences(), (std::vector<std::u16string>{u"Aa.", u" Bb.", u" Cc."}));
    EXPECT_EQ(budgets, (std::vector<unsigned>(4, 1000)));
}

TEST_F(SentenceEndScanTest, ARoundReadsAtMostOneBlockOfTheText)
{
    finder->findNextEndsTimed = EndAfterPeriods;
    // The first block holds no period, so the finder gives the block's length as its only end, and
    // a round's only end is kept. The remaining 12001 - 10240 = 1761 characters make the second
    // sentence.
    const std::u16string text = std::u16string(12000, u'a') + u".";
    ASSERT_TRUE(document->SetTextAndScanSentenceEnds(text));
    ASSERT_GE(finder->timedQuestions.size(), 2u);
    EXPECT_EQ(finder->timedQuestions[0], text.substr(0, MyMemoryTranslationSource::kBlockLength));
    EXPECT_EQ(Sentences(), (std::vector<std::u16string>{text.substr(0, 10240), text.substr(10240)}))
        << "a sentence longer than a block is cut at the block's end";
}

TEST_F(SentenceEndScanTest, TheDialogShowsOnlyForTextsLongerThan16000Characters)
{
    // The limit is measured after the line ends are widened: the second text has 15997 characters
    // as written and 16001 with its four line ends as CR LF. Exactly 16000 stays without the
    // dialog.
    const struct {
        std::u16string text;
        bool shown;
    } cases[] = {
        {std::u16string(15991, u'a') + u".\n\n\n\n", false}, // 16000 with CR LF
        {std::u16string(15992, u'a') + u".\n\n\n\n", true},  // 16001 with CR LF
        {std::u16string(16000, u'a') + u".", true},
        {std::u16string(16000, u'a'), false},
    };
    for (const auto& c : cases) {
        document->ClearSentences();
        bool shown = false;
        finder->findNextEndsTimed = [&](const std::u16string& text, unsigned millisec, Ends& ends) {
            // Looked for from inside the finder, because the dialog is gone by the time the scan
            // returns. One sighting in one round is enough.
            shown = shown || VisibleProgressDialog() != nullptr;
            return EndAfterPeriods(text, millisec, ends);
        };
        ASSERT_TRUE(document->SetTextAndScanSentenceEnds(c.text));
        EXPECT_EQ(shown, c.shown) << c.text.size();
        EXPECT_EQ(VisibleProgressDialog(), nullptr) << "the dialog goes at the end";
        // Where the cuts fall does not matter here; joined together the sentences must give the
        // text back with nothing lost, repeated or left as CR LF.
        std::u16string joined;
        for (const std::u16string& sentence : Sentences())
            joined += sentence;
        EXPECT_EQ(joined, c.text);
    }
}

TEST_F(SentenceEndScanTest, CancelKeepsTheSentencesFoundSoFarAndFails)
{
    // Ten characters a sentence make 30000 in all, enough for the dialog to show. The changing
    // letter makes neighbouring sentences differ, so a lost or repeated one shows up when the
    // joined text is compared.
    std::u16string text;
    for (int i = 0; i < 3000; ++i)
        text += u"Sentence" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".";
    int round = 0;
    std::vector<std::u16string> firstRound;
    finder->findNextEndsTimed = [&](const std::u16string& asked, unsigned millisec, Ends& ends) {
        if (++round == 2) {
            AnyProgressDialog* dialog = VisibleProgressDialog();
            EXPECT_NE(dialog, nullptr);
            // The expectation above does not stop the test, so the click needs its own check for
            // null.
            if (dialog != nullptr)
                qobject_cast<QPushButton*>(dialog->GetDlgItem(ui::IDCANCEL))->click();
        }
        // Round two still answers with good ends after the click, but they are not used: the count
        // below is that of round one alone.
        return EndAfterPeriods(asked, millisec, ends);
    };
    EXPECT_FALSE(document->SetTextAndScanSentenceEnds(text));
    EXPECT_EQ(round, 2) << "no round after Cancel";
    // The first round read one block and left its last sentence for the next round.
    const std::vector<std::u16string> sentences = Sentences();
    // One block of 10240 characters gives 1024 ends; the last is held back for the next round,
    // which leaves 1023 sentences or 10230 characters.
    EXPECT_EQ(sentences.size(), 10240u / 10u - 1);
    std::u16string joined;
    for (const std::u16string& sentence : sentences)
        joined += sentence;
    EXPECT_EQ(joined, text.substr(0, joined.size()));
    EXPECT_EQ(VisibleProgressDialog(), nullptr);
}

TEST_F(SentenceEndScanTest, AnswersThatDoNotAdvanceEndTheScanAsAFailure)
{
    // These are the second round's answers, given to " Bb. Cc.", which is 8 characters long: 8
    // would be a proper end and 9 is the first beyond it. The largest 32-bit value is there
    // because adding it to the 3 characters already used would wrap round to 2.
    const struct {
        const char* what;
        Ends second;
        HRESULT result;
    } cases[] = {
        {"an end of 0", {0}, S_OK},
        {"an end of 0 among others", {0, 4}, S_OK},
        {"the same end twice", {4, 4, 8}, S_OK},
        {"ends going back", {8, 4}, S_OK},
        {"an end beyond the text read", {9}, S_OK},
        {"an end far beyond the text", {0xFFFFFFFFu}, S_OK},
        {"a failing answer", {}, E_FAIL},
    };
    for (const auto& c : cases) {
        document->ClearSentences();
        int round = 0;
        finder->findNextEndsTimed = [&](const std::u16string&, unsigned, Ends& ends) {
            // The first round is good, so every case fails with one sentence already stored.
            ends = ++round == 1 ? Ends{3} : c.second;
            return round == 1 ? S_OK : c.result;
        };
        EXPECT_FALSE(document->SetTextAndScanSentenceEnds(u"Aa. Bb. Cc.")) << c.what;
        EXPECT_EQ(round, 2) << c.what;
        // A bad answer is dropped whole: in 4, 4, 8 the first 4 is a proper end, yet " Bb." is not
        // stored.
        EXPECT_EQ(Sentences(), (std::vector<std::u16string>{u"Aa."})) << c.what;
    }
}

TEST_F(SentenceEndScanTest, TheMainWindowIsDisabledAndTheCursorBusyWhileTheTextIsCut)
{
    ScanApplication app;
    ui::FrameWindow frame;
    app.SetMainWindow(&frame);
    // The failing finder answers once and ends the scan, so this case checks that the window and
    // the cursor are restored on the way out of a failure as well.
    const struct {
        const char* what;
        std::u16string text;
        HRESULT result;
        bool succeeds;
        bool dialog;
    } cases[] = {
        {"a short text", u"Aa. Bb. Cc.", S_OK, true, false},
        {"a text under the dialog", std::u16string(20000, u'a') + u". Bb.", S_OK, true, true},
        {"a failing finder", u"Aa. Bb.", E_FAIL, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        document->ClearSentences();
        std::vector<bool> enabled;
        std::vector<bool> waiting;
        bool dialogSeen = false;
        // Starts true and can only fall, so the cases without a dialog pass the check below.
        bool dialogEnabled = true;
        finder->findNextEndsTimed = [&](const std::u16string& text, unsigned millisec, Ends& ends) {
            // The states are recorded here because they hold only during the scan; after it the
            // frame is enabled and the cursor is back.
            enabled.push_back(frame.isEnabled());
            const QCursor* cursor = QGuiApplication::overrideCursor();
            waiting.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
            if (AnyProgressDialog* dialog = VisibleProgressDialog()) {
                dialogSeen = true;
                dialogEnabled = dialogEnabled && dialog->isEnabled();
            }
            return c.result == S_OK ? EndAfterPeriods(text, millisec, ends) : c.result;
        };
        EXPECT_EQ(document->SetTextAndScanSentenceEnds(c.text), c.succeeds);
        // Without a single round the two comparisons below would compare empty lists and pass.
        ASSERT_FALSE(enabled.empty());
        EXPECT_EQ(enabled, std::vector<bool>(enabled.size(), false)) << "disabled in every round";
        EXPECT_EQ(waiting, std::vector<bool>(waiting.size(), true)) << "the wait cursor in every round";
        EXPECT_EQ(dialogSeen, c.dialog);
        EXPECT_TRUE(dialogEnabled) << "the progress dialog takes its Cancel";
        EXPECT_TRUE(frame.isEnabled()) << "enabled again at the end";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // The frame is destroyed before the application, being declared after it, so the application
    // must let go of it first.
    app.SetMainWindow(nullptr);
}

TEST_F(SentenceEndScanTest, AnEngineWithoutASentenceEndFinderFails)
{
    // Only the engine's reference is dropped; the fixture's own keeps the finder alive. With no
    // round run, the document is left with one empty sentence rather than none.
    enJa->sentenceEndFinder.Reset();
    EXPECT_FALSE(document->SetTextAndScanSentenceEnds(u"Aa. Bb."));
    EXPECT_EQ(Sentences(), (std::vector<std::u16string>{u""}));
}

} // namespace
} // namespace editor::testing
