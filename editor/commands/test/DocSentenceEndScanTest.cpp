// The document's idle steps of the sentence-end scan with the scripted finder of a test
// engine in an apartment of its own: sentences cut where the finder finds ends, a scan
// grown over the following sentences and stopped by a locked or user-ended one, blank
// sentences, the pause after a keystroke, the foreground scan of a long sentence, failures
// that stop the background work, a run changed without notices while it is scanned, and
// the status text.
#include "editor/commands/BackgroundScanner.h"
#include "editor/commands/LastKeystrokeTime.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/ScriptedFinderFixture.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "common/prefs/UILanguage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace editor::testing {
namespace {

using Ends = std::vector<std::uint32_t>;
using Texts = std::vector<std::u16string>;

// Each test drives a document on the fixture's engine proxy. Sentences go in, their ends are
// marked as unchecked, and idle steps run until EndsSettled() holds. The outcome is then read
// twice: from the document's sentences, and from the texts the scripted finder was asked about,
// which show how often and with what text the scan went to the engine.
class DocSentenceEndScanTest : public ScriptedFinderTest {
protected:
    void SetUp() override
    {
        ScriptedFinderTest::SetUp();
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
    }
    void TearDown() override
    {
        // The document was built on the base fixture's engine proxy, so it goes before the base
        // takes its part down.
        document.reset();
        ScriptedFinderTest::TearDown();
    }
    // Sentences with their ends to be checked, scanned until none is left.
    Texts ScanAll(const Texts& sources)
    {
        document->AddSentences(sources);
        document->MarkAllEndsUnchecked();
        // ASSERT_TRUE needs a function returning void, so this helper uses EXPECT_TRUE. After a
        // timeout it still returns the sentences as they stand.
        EXPECT_TRUE(document->IdleUntil([&] { return document->EndsSettled(); }));
        return document->Sources();
    }
    bool Logged(const std::u16string& line)
    {
        // The line may arrive after the state it reports, so the log is polled. The whole line has
        // to match, not a part of it.
        return Eventually([&] {
            const std::vector<std::u16string>& lines = GetErrorLoggingWindow().Lines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }

    // Tests that loop over cases replace this with a new document for each round.
    std::unique_ptr<DocumentWithEngine> document;
};

TEST_F(DocSentenceEndScanTest, SentencesAreCutWhereTheFinderFindsEnds)
{
    EXPECT_EQ(ScanAll({u"One. Two. Three."}), (Texts{u"One. ", u"Two. ", u"Three."}));
    // All three pieces are queued for translation, including the first one, which begins where the
    // old sentence began.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(document->Sentence(i).flags & SentenceInfo::kNeedsTranslation);
    EXPECT_TRUE(document->contentChanged);
}

TEST_F(DocSentenceEndScanTest, CrLfAndLfTextsGiveTheSameBoundaries)
{
    EXPECT_EQ(ScanAll({u"One.\nTwo.\nThree."}), (Texts{u"One.\n", u"Two.\n", u"Three."}));
    // The finder is asked with CR LF where the document holds a single LF. "One.\r\n" is 6
    // characters to the finder but "One.\n" is 5 in the document, so its ends have to be mapped
    // back. Unmapped, the cuts would drift by one character per line break.
    EXPECT_EQ(TimedQuestions().front(), u"One.\r\nTwo.\r\nThree.");
}

TEST_F(DocSentenceEndScanTest, ALastSentenceConsumedWholeIsAppliedAtOnce)
{
    EXPECT_EQ(ScanAll({u"Only one."}), (Texts{u"Only one."}));
    // One question is enough here: the end found is the end of the text and no sentence follows,
    // so there is nothing to grow over and no second, final scan.
    EXPECT_EQ(TimedQuestions(), (Texts{u"Only one."}));
}

TEST_F(DocSentenceEndScanTest, NoEndLeavesTheSentenceAndClearsItsFlag)
{
    EXPECT_EQ(ScanAll({u"no end here"}), (Texts{u"no end here"}));
    // The flag has to go even though nothing was cut. If it stayed, the sentence would remain due
    // for a scan and the ends would not settle.
    EXPECT_FALSE(document->Sentence(0).flags & SentenceInfo::kEndsUnchecked);
}

TEST_F(DocSentenceEndScanTest, AScanGrowsOverTheFollowingSentenceWhenItFindsNoInnerEnd)
{
    EXPECT_EQ(ScanAll({u"Alpha ", u"beta. Gamma."}), (Texts{u"Alpha beta. ", u"Gamma."}));
    // "Alpha " has no end, so the next sentence is drawn in and the joined text is asked about.
    // The cut after "Alpha beta. ", 12 characters, leaves "Gamma.", which is then scanned by
    // itself.
    EXPECT_EQ(TimedQuestions(), (Texts{u"Alpha ", u"Alpha beta. Gamma.", u"Gamma."}));
}

TEST_F(DocSentenceEndScanTest, GrowthStopsAtALockedOrUserEndedSentence)
{
    for (const bool locked : {true, false}) {
        // Both rounds share one finder, so the questions of the first round must not count in the
        // second.
        finder->timedQuestions.clear();
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        document->AddSentences({u"Alpha ", u"beta. "});
        document->MarkAllEndsUnchecked();
        if (locked)
            document->Sentence(1).SetLocked(true);
        else
            document->Sentence(1).SetUserSentenceEnd(true);
        ASSERT_TRUE(document->IdleUntil([&] { return document->EndsSettled(); }));
        EXPECT_EQ(document->Sources(), (Texts{u"Alpha ", u"beta. "})) << locked;
        // The text is scanned once more as final, without the stopping sentence.
        EXPECT_EQ(TimedQuestions(), (Texts{u"Alpha ", u"Alpha "})) << locked;
    }
}

TEST_F(DocSentenceEndScanTest, UserSetEndsNeedNoEngineCall)
{
    document->AddSentences({u"One. Two.", u"Three. Four."});
    document->MarkAllEndsUnchecked();
    document->Sentence(0).SetUserSentenceEnd(true);
    document->Sentence(1).SetUserSentenceEnd(true);
    // One idle step settles both sentences, as there is no answer to wait for. Their inner full
    // stops stay uncut because a user-set end exempts the sentence from the scan.
    document->OnIdle();
    EXPECT_TRUE(document->EndsSettled());
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two.", u"Three. Four."}));
    EXPECT_TRUE(TimedQuestions().empty());
}

TEST_F(DocSentenceEndScanTest, ABlankMiddleSentenceIsRemovedAndABlankLastOneKept)
{
    document->AddSentences({u"One. ", u" \n ", u"Two. ", u"  "});
    document->MarkAllEndsUnchecked();
    // With its end already checked, the first sentence starts no scan that could grow over the
    // blank one behind it.
    document->Sentence(0).SetEndsUnchecked(false);
    // The locked sentence keeps the blank last one from being drawn into its scan.
    document->Sentence(2).SetLocked(true);
    ASSERT_TRUE(document->IdleUntil([&] { return document->EndsSettled(); }));
    // The blank sentence's record goes; its white space stays in front of the next one.
    EXPECT_EQ(document->Sources(), (Texts{u"One. ", u" \n Two. ", u"  "}));
    // The blank middle sentence is merged and the locked one is passed over without a question.
    // Just the blank last sentence reaches the finder, and it survives although no end is found in
    // it.
    EXPECT_EQ(TimedQuestions(), (Texts{u"  "}));
}

TEST_F(DocSentenceEndScanTest, ScansWaitForAPauseInTyping)
{
    document->AddSentences({u"One. Two."});
    document->MarkAllEndsUnchecked();
    // The pause needed is 500 on the clock that now stands for: at 499 the scan is refused, and
    // one step later it starts.
    SetLastKeystrokeTime(now - 499);
    const int before = kicks;
    document->StartSentenceEndScan();
    EXPECT_FALSE(document->sentenceEndScanner);
    // A refused start still raises kicks. The count is compared with its value just before the
    // call, since earlier steps may have raised it too.
    EXPECT_GT(kicks, before);
    now += 1;
    document->StartSentenceEndScan();
    EXPECT_TRUE(document->sentenceEndScanner);
    EXPECT_TRUE(document->IdleUntil([&] { return document->EndsSettled(); }));
}

TEST_F(DocSentenceEndScanTest, NoScanStartsWhileATranslationRuns)
{
    document->AddSentences({u"One. Two."});
    document->MarkAllEndsUnchecked();
    // The presence of a translator object is enough to hold the scan back; this one has no work to
    // do.
    document->backgroundTranslator = std::make_unique<BackgroundJob>();
    document->StartSentenceEndScan();
    EXPECT_FALSE(document->sentenceEndScanner);
    document->backgroundTranslator.reset();
    document->StartSentenceEndScan();
    EXPECT_TRUE(document->sentenceEndScanner);
    EXPECT_TRUE(document->IdleUntil([&] { return document->EndsSettled(); }));
}

// One length on each side of the limit, with the route the scan has to take for it.
struct LengthCase {
    std::size_t length;
    bool background;
};

TEST_F(DocSentenceEndScanTest, ASentenceOver16000CharactersIsScannedInTheForeground)
{
    // The foreground scan asks for one end at a time, and an end of 0 with S_OK means that there
    // is none.
    finder->findNextEnd = [](const std::u16string& text, unsigned, unsigned& end) {
        const Ends ends = FullStopEnds(text);
        end = ends.empty() ? 0 : ends.front();
        return S_OK;
    };
    for (const LengthCase c : {LengthCase{16000, true}, LengthCase{16001, false}}) {
        finder->timedQuestions.clear();
        finder->endQuestions.clear();
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        const std::u16string first = std::u16string(8000, u'a') + u". ";
        // The first part has 8002 characters. For 16000 the second gets 7997 letters and a full
        // stop, 7998 in all, so the sum hits the wanted length exactly.
        const std::u16string second = std::u16string(c.length - first.size() - 1, u'b') + u".";
        EXPECT_EQ(ScanAll({first + second}), (Texts{first, second})) << c.length;
        // Exactly one of the two question lists may fill. For 16001 the 7999 characters left after
        // the cut would be short enough for the background, yet no timed question appears: the
        // foreground scan finishes the rest itself.
        EXPECT_EQ(TimedQuestions().empty(), !c.background) << c.length;
        EXPECT_EQ(finder->endQuestions.empty(), c.background) << c.length;
    }
}

TEST_F(DocSentenceEndScanTest, AForegroundScanWithoutAnyEndKeepsTheSentenceAndItsUserEnd)
{
    finder->findNextEnd = [](const std::u16string&, unsigned, unsigned& end) {
        end = 0;
        return S_OK;
    };
    // One character over the 16000 that still go to the background.
    const std::u16string text(16001, u'x');
    document->AddSentences({text, u"next"});
    document->Sentence(0).SetEndsUnchecked(true);
    document->Sentence(0).SetUserSentenceEnd(true);
    document->OnIdle();
    EXPECT_TRUE(document->EndsSettled());
    EXPECT_EQ(document->Sources(), (Texts{text, u"next"}));
    EXPECT_TRUE(document->Sentence(0).flags2 & SentenceInfo::kUserSentenceEnd);
}

TEST_F(DocSentenceEndScanTest, AFailingForegroundScanKeepsWhatItFoundAndStopsAllChecking)
{
    int calls = 0;
    finder->findNextEnd = [&calls](const std::u16string&, unsigned, unsigned& end) {
        end = 8002;
        // The second call fails but also leaves 8002 in end. The scan has to go by the result
        // code, or it would act on a value that comes with a failure.
        return ++calls == 1 ? S_OK : E_FAIL;
    };
    const std::u16string first = std::u16string(8000, u'a') + u". ";
    const std::u16string rest(9000, u'b');
    document->AddSentences({first + rest, u"Other. Sentence."});
    document->MarkAllEndsUnchecked();
    document->OnIdle();
    EXPECT_TRUE(document->EndsSettled());
    // The cut found before the failure stays. "Other. Sentence." has an inner end but remains
    // whole although the ends count as settled, so the failure also ended the checking of
    // sentences not yet reached.
    EXPECT_EQ(document->Sources(), (Texts{first, rest, u"Other. Sentence."}));
}

TEST_F(DocSentenceEndScanTest, AnEndOfZeroStopsTheBackgroundWorkWithTheStatusError)
{
    AnswerTimed([](const std::u16string&, Ends& ends) {
        // The call succeeds, but an end of 0 would cut off an empty sentence and make no progress.
        // In the background scan it counts as an error, unlike the 0 of the foreground finder.
        ends = {0};
        return S_OK;
    });
    document->AddSentences({u"One. Two."});
    document->MarkAllEndsUnchecked();
    ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
    EXPECT_FALSE(document->sentenceEndScanner);
    EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
    EXPECT_TRUE(Logged(u"Unknown internal error in BackgroundScanningThread"));
    EXPECT_TRUE(Logged(u"Unknown Scanning Error"));
    EXPECT_EQ(document->Sources(), (Texts{u"One. Two."}));
    // Stopped: no scan starts again until the background state is reset.
    document->OnIdle();
    EXPECT_FALSE(document->sentenceEndScanner);
}

TEST_F(DocSentenceEndScanTest, ARunChangedWithoutNoticesWhileScannedIsScannedAgain)
{
    // Manual reset keeps both events set: IdleUntil can poll the first one repeatedly, and the
    // second stays open once the test has released the answer.
    base::Event answering(base::Event::ResetMode::Manual);
    base::Event answer(base::Event::ResetMode::Manual);
    std::atomic<int> answered{0};
    AnswerTimed([&](const std::u16string& text, Ends& ends) {
        // Just the first question is held back. The scans that follow the change are answered at
        // once, or the test would hang.
        if (answered++ == 0) {
            answering.Set();
            answer.Wait();
        }
        ends = FullStopEnds(text);
        return S_OK;
    });
    document->AddSentences({u"A. B. C."});
    document->MarkAllEndsUnchecked();
    ASSERT_TRUE(document->IdleUntil([&] { return answering.IsSet(); }));
    // The sentence is split while its old text is scanned, and its pieces changed.
    document->database.SetTracking(false);
    // The split gives "A. " and "B. C.", which are then overwritten. The held answer belongs to
    // "A. B. C.", whose first end is at 3; applied to the new text it would cut "Alpha. " after
    // "Alp".
    document->database.SplitSentenceAtSrcPos(3);
    document->Sentence(0).SetSrcText(u"Alpha. ");
    document->Sentence(1).SetSrcText(u"Beta. Gamma.");
    document->database.SetTracking(true);
    answer.Set();
    ASSERT_TRUE(document->IdleUntil([&] { return document->EndsSettled(); }));
    EXPECT_EQ(document->Sources(), (Texts{u"Alpha. ", u"Beta. ", u"Gamma."}));
}

// A row's arrange step may set several states at once. The row then passes only if the
// higher-ranking one is shown.
struct StatusCase {
    const char* english;
    const char* japanese;
    std::function<void(DocumentWithEngine&)> arrange;
};

TEST_F(DocSentenceEndScanTest, TheStatusTextNamesTheFirstBackgroundStateThatHolds)
{
    // The rows run from the lowest rank to the highest: idle, translating, the undefined-word
    // scan, the sentence-end scan, error. Both scans read "Scanning" in English, so just the
    // Japanese text tells which of them won.
    const StatusCase cases[] = {
        {"Idle", "待機中", [](DocumentWithEngine&) {}},
        {"Translating", "翻訳中", [](DocumentWithEngine& d) { d.translationRunActive = true; }},
        {"Translating", "翻訳中", [](DocumentWithEngine& d) { d.backgroundTranslator = std::make_unique<BackgroundJob>(); }},
        {"Scanning", "未知語検索中",
         [](DocumentWithEngine& d) {
             d.undefinedWordScanner = std::make_unique<BackgroundJob>();
             d.translationRunActive = true;
         }},
        {"Scanning", "スキャン中",
         [](DocumentWithEngine& d) {
             d.sentenceEndScanner = std::make_unique<BackgroundScanner>(nullptr, nullptr);
             d.undefinedWordScanner = std::make_unique<BackgroundJob>();
         }},
        {"Error", "エラー",
         [](DocumentWithEngine& d) {
             d.engineInErrorState = true;
             d.sentenceEndScanner = std::make_unique<BackgroundScanner>(nullptr, nullptr);
         }},
    };
    // The language is a global setting, so it is kept here and put back at the end; otherwise
    // later tests would run in Japanese.
    const int language = client::UILanguageIndex;
    for (const StatusCase& c : cases) {
        // A new document for each row keeps the states of earlier rows from adding up.
        DocumentWithEngine shown(engineProxy.Get());
        c.arrange(shown);
        client::UILanguageIndex = client::eUILanguageEnglish;
        EXPECT_EQ(shown.GetBackgroundStatusText(), c.english);
        client::UILanguageIndex = client::eUILanguageJapanese;
        EXPECT_EQ(shown.GetBackgroundStatusText(), c.japanese);
    }
    // Having no engine outranks even the error state, which is set here to show it.
    DocumentWithEngine engineless(nullptr);
    engineless.engineInErrorState = true;
    client::UILanguageIndex = client::eUILanguageEnglish;
    EXPECT_EQ(engineless.GetBackgroundStatusText(), "Not Started");
    client::UILanguageIndex = client::eUILanguageJapanese;
    EXPECT_EQ(engineless.GetBackgroundStatusText(), "未翻訳");
    client::UILanguageIndex = language;
}

} // namespace
} // namespace editor::testing
