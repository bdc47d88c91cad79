// The document's undefined words with a scripted engine: the search for the next word from
// a source position (later sentences too, a word at the very end of the text), the export
// of each distinct word once (and its "&Stop") with the main window disabled while it runs,
// the search under the wait cursor, and the background scan that marks queued
// sentences while the scanner window shows the document: the engine's bad answers, an
// engine gone during a scan, the window closed during a scan, and a sentence split and
// changed without notices while it was scanned.
#include "editor/commands/BackgroundUndefWordsScanner.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/commands/test/UndefinedWordsFixture.h"
#include "editor/commands/BackgroundWorker.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/StagedSuite.h"
#include "client/framework/AppBase.h"

#include "platform/com/Activation.h"
#include "platform/ui/FrameWindow.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>
#include <sstream>

namespace editor::testing {
namespace {

using MarkList = std::vector<std::vector<UndefWordInfo>>;
using Range = std::optional<std::pair<std::size_t, std::size_t>>;

// Positions given to the search count from the start of the whole source text, while the marks of
// a scan count from the start of their sentence. At() turns an offset within a sentence into the
// first kind.
class DocUndefinedWordsTest : public UndefinedWordsTest {
protected:
    // The range of the characters at `offset` of sentence `index`, `length` long.
    Range At(std::size_t index, std::size_t offset, std::size_t length) const
    {
        // Reads the sentence's start from the database, so the sentences must have been added
        // before a table of cases is built with it. With length 0 it serves to name a position.
        const std::size_t start = document->database.GetSentence(index).GetSrcStart() + offset;
        return std::make_pair(start, start + length);
    }
    void QueueAll()
    {
        for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
            document->database.QueueUndefinedWordScan(i);
    }
    // Waits for both, since a queued sentence need not have a worker yet, and an empty queue alone
    // does not tell that the last worker has delivered its marks.
    bool ScanEnds()
    {
        return document->IdleUntil([&] {
            return !document->undefinedWordScanner && document->database.CountUndefinedWordScansQueued() == 0;
        });
    }
};

// A word counts when it begins at or after the position. From 4 the search finds "zqxw" at 4; from
// 5, inside that word, it goes on to "blorp" at 13. From 14 it moves to the next sentence, which
// starts at 20, and finds "recieve" at 26. The last word ends with the text itself, at 45.
TEST_F(DocUndefinedWordsTest, FindsTheNextWordAtOrAfterThePositionInThisOrALaterSentence)
{
    document->AddSentences({u"One zqxw two blorp. ", u"Three recieve. ", u"Last blorp"});
    struct Case {
        std::size_t position;
        Range expected;
    };
    const Case cases[] = {
        {At(0, 0, 0)->first, At(0, 4, 4)},   {At(0, 4, 0)->first, At(0, 4, 4)},
        {At(0, 5, 0)->first, At(0, 13, 5)},  {At(0, 14, 0)->first, At(1, 6, 7)},
        {At(1, 7, 0)->first, At(2, 5, 5)},   {At(2, 6, 0)->first, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(document->FindNextUndefinedWord(c.position), c.expected) << "from " << c.position;
}

// A position behind the text is an ordinary search without a result. It does not throw, and it
// does not begin again at the start, where "zqxw" would be found.
TEST_F(DocUndefinedWordsTest, AFindPastTheTextFindsNothing)
{
    document->AddSentences({u"One zqxw."});
    EXPECT_EQ(document->FindNextUndefinedWord(100000), std::nullopt);
}

// The engine's own code does not reach the caller: E_UNEXPECTED goes in and E_FAIL comes out. The
// exception is the bare HRESULT, caught by value.
TEST_F(DocUndefinedWordsTest, AFailedSearchIsThrownAsEFail)
{
    document->AddSentences({u"One zqxw."});
    engine->answer = [](const std::u16string&, int, UINT&, UINT&) { return E_UNEXPECTED; };
    try {
        document->FindNextUndefinedWord(0);
        // Reached only if nothing was thrown. Without it the test would pass when the search
        // reports no failure.
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
}

// An engine that does not offer the scan is told apart from one whose search fails: the caller
// gets E_NOINTERFACE instead of E_FAIL, and can ask beforehand with EngineScansUndefinedWords.
TEST_F(DocUndefinedWordsTest, AnEngineWithoutTheScanIsRefused)
{
    // Declared before the document that uses it, so the document is destroyed first.
    const com::ComPtr<ScriptedEngine> other = ScriptedEngine::Create();
    DocumentWithEngine plain(static_cast<ITranslationEngine3*>(other.Get()));
    plain.AddSentences({u"One zqxw."});
    EXPECT_FALSE(plain.EngineScansUndefinedWords());
    try {
        plain.FindNextUndefinedWord(0);
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
}

// "recieve" stands in all three sentences and is written where it first occurs, so the output
// follows the order of the text. "blorp" has no character after it, which tests the search at the
// limit of the text.
TEST_F(DocUndefinedWordsTest, TheExportWritesEachWordOnceAlsoOneAtTheVeryEnd)
{
    document->AddSentences({u"I recieve it. ", u"You recieve zqxw. ", u"They recieve blorp"});
    std::ostringstream output;
    document->WriteAllUndefinedWords(output);
    EXPECT_EQ(output.str(), "recieve\nzqxw\nblorp\n");
}

TEST_F(DocUndefinedWordsTest, StopEndsTheExportAfterTheCurrentSearch)
{
    document->AddSentences({u"A zqxw. ", u"A blorp. ", u"A recieve."});
    engine->answer = [this](const std::u16string& text, int, UINT& offset, UINT& length) {
        // The click is asked for while the second sentence is being searched. That search still
        // completes and its word is written; the third sentence is not searched, and "recieve" is
        // missing from the output.
        if (text == u"A blorp. ")
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    for (QWidget* window : QApplication::topLevelWidgets())
                        if (window->isVisible() && window->windowTitle() == "Exporting Undefined Words")
                            for (QPushButton* button : window->findChildren<QPushButton*>())
                                button->click();
                },
                Qt::QueuedConnection);
        std::tie(offset, length) = engine->FirstUnknownWord(text);
        return S_OK;
    };
    std::ostringstream output;
    document->WriteAllUndefinedWords(output);
    EXPECT_EQ(output.str(), "zqxw\nblorp\n");
}

TEST_F(DocUndefinedWordsTest, AFailedSearchEndsTheExportWithEFail)
{
    document->AddSentences({u"A zqxw. ", u"A blorp."});
    // The first answer marks "zqxw", at offset 2 with length 4, and the next search fails. Words
    // written before a failure stay in the output.
    engine->answer = [](const std::u16string&, int call, UINT& offset, UINT& length) {
        offset = 2;
        length = 4;
        return call == 0 ? S_OK : E_FAIL;
    };
    std::ostringstream output;
    try {
        document->WriteAllUndefinedWords(output);
        ADD_FAILURE() << "no failure";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_FAIL);
    }
    EXPECT_EQ(output.str(), "zqxw\n");
}

// An application whose main window the export disables.
class MainWindowApplication : public client::AppBase {
public:
    bool StartApplication() override { return true; }
};

// What one engine call saw of the program while the work that made it ran.
struct SeenDuringCall {
    bool mainWindowEnabled = false;
    bool waitCursor = false;
    bool operator==(const SeenDuringCall&) const = default;
};

// Gives the program a main window, so that a test can see from inside each engine call how the
// export and the search treat it. The export disables the window and shows no wait cursor; the
// search does the opposite.
class DocUndefinedWordsInMainWindowTest : public DocUndefinedWordsTest {
protected:
    void SetUp() override
    {
        DocUndefinedWordsTest::SetUp();
        app.SetMainWindow(&frame);
    }
    void TearDown() override
    {
        // The application must let go of the window while it still exists. `frame` is declared
        // after `app`, so it is destroyed before it.
        app.SetMainWindow(nullptr);
        DocUndefinedWordsTest::TearDown();
    }
    // Each call from now on records what it saw and answers the first unknown word, the
    // call numbered `failing` (counted from now, from 0) failing with `failure` instead.
    // The calls run on the engine's thread while the user-interface thread waits for them.
    void Watch(int failing, HRESULT failure)
    {
        seen.clear();
        // The engine numbers its calls over its whole life, so the reads made so far are
        // subtracted. After 4 reads, with `failing` 1, it is call 5 that fails. The value -1
        // matches no call, since the difference starts at 0.
        engine->answer = [this, failing, failure, first = static_cast<int>(engine->Reads().size())](
                             const std::u16string& text, int call, UINT& offset, UINT& length) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            // Recorded before the failure is decided, so that the failing call appears in the list
            // too.
            seen.push_back({frame.isEnabled(), cursor != nullptr && cursor->shape() == Qt::WaitCursor});
            if (call - first == failing)
                return failure;
            std::tie(offset, length) = engine->FirstUnknownWord(text);
            return S_OK;
        };
    }

    MainWindowApplication app;
    ui::FrameWindow frame;
    std::vector<SeenDuringCall> seen;
};

TEST_F(DocUndefinedWordsInMainWindowTest, TheExportRunsWithTheMainWindowDisabledAndEnablesItHoweverItEnds)
{
    struct Case {
        const char* name;
        int failing;
        const char* written;
        std::size_t calls;
    };
    // A sentence is searched again after each word until nothing more is found, so two sentences
    // with one word each take 4 calls. A failure ends the export at once: at the second search
    // "zqxw" is already written, at the first nothing is.
    const Case cases[] = {
        {"finished", -1, "zqxw\nblorp\n", 4},
        {"failed at the second search", 1, "zqxw\n", 2},
        {"failed at the first search", 0, "", 1},
    };
    document->AddSentences({u"A zqxw. ", u"A blorp."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watch(c.failing, E_FAIL);
        std::ostringstream output;
        HRESULT thrown = S_OK;
        try {
            document->WriteAllUndefinedWords(output);
        } catch (HRESULT hr) {
            thrown = hr;
        }
        EXPECT_EQ(thrown, c.failing < 0 ? S_OK : E_FAIL);
        EXPECT_EQ(output.str(), c.written);
        // The number of calls is checked together with what they saw, so a call made before the
        // window was disabled would show up here.
        EXPECT_EQ(seen, std::vector<SeenDuringCall>(c.calls, SeenDuringCall{false, false}));
        EXPECT_TRUE(frame.isEnabled()) << "enabled again at the end";
    }
}

TEST_F(DocUndefinedWordsInMainWindowTest, TheSearchRunsUnderTheWaitCursorGoneHoweverItEnds)
{
    struct Case {
        const char* name;
        int failing;
        std::size_t from;
        Range found;
        HRESULT thrown;
        std::size_t calls;
    };
    document->AddSentences({u"One two. ", u"Three blorp."});
    // Built after the sentences were added, because At() reads their positions from the database.
    const Case cases[] = {
        {"found in a later sentence", -1, 0, At(1, 6, 5), S_OK, 2},
        {"nothing after the position", -1, At(1, 7, 0)->first, std::nullopt, S_OK, 2},
        {"a failed search", 1, 0, std::nullopt, E_FAIL, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine fails with another code than the one expected from the search, which shows
        // again that the caller gets E_FAIL.
        Watch(c.failing, E_UNEXPECTED);
        Range found;
        HRESULT thrown = S_OK;
        try {
            found = document->FindNextUndefinedWord(c.from);
        } catch (HRESULT hr) {
            thrown = hr;
        }
        EXPECT_EQ(thrown, c.thrown);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(seen, std::vector<SeenDuringCall>(c.calls, SeenDuringCall{true, true}));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor has gone";
    }
}

// Here the exception comes from an engine that offers no scan, not from a failing call, and the
// cursor must be restored on this way out as well.
TEST_F(DocUndefinedWordsInMainWindowTest, TheWaitCursorGoesAlsoWhenTheEngineCannotSearch)
{
    const com::ComPtr<ScriptedEngine> other = ScriptedEngine::Create();
    DocumentWithEngine plain(static_cast<ITranslationEngine3*>(other.Get()));
    plain.AddSentences({u"One zqxw."});
    HRESULT thrown = S_OK;
    try {
        plain.FindNextUndefinedWord(0);
    } catch (HRESULT hr) {
        thrown = hr;
    }
    EXPECT_EQ(thrown, E_NOINTERFACE);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The scan takes the queued sentences and leaves the rest alone: the last one contains "zqxw" but
// was not queued and gets no mark. Offsets count within the sentence, so "recieve" in "A recieve."
// is {2, 7}.
TEST_F(DocUndefinedWordsTest, TheBackgroundScanMarksTheQueuedSentencesWhileTheWindowShows)
{
    document->AddSentences({u"One zqxw two blorp. ", u"Nothing here. ", u"A recieve.", u"Not queued zqxw."});
    for (std::size_t i = 0; i < 3; ++i)
        document->database.QueueUndefinedWordScan(i);
    ASSERT_TRUE(ScanEnds());
    EXPECT_EQ(Marks(), (MarkList{{{4, 4}, {13, 5}}, {}, {{2, 7}}, {}}));
    // The window is told the number of queued sentences once at the start. Progress then comes as
    // 1 and 2, without a 3 for the last sentence.
    EXPECT_EQ(scansStarted, (std::vector<std::size_t>{3}));
    EXPECT_EQ(progress, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(document->undefinedWordsChanged);
    EXPECT_FALSE(document->engineInErrorState);
}

TEST_F(DocUndefinedWordsTest, NoScanStartsWhileTheWindowIsHiddenOrShowsAnotherDocument)
{
    document->AddSentences({u"One zqxw."});
    QueueAll();
    scannerShown = false;
    for (int pass = 0; pass < 3; ++pass)
        document->OnIdle();
    EXPECT_FALSE(document->undefinedWordScanner);
    EXPECT_TRUE(engine->Reads().empty());
    // A sentence queued while the window is not shown stays queued. This differs from closing the
    // window during a scan, which empties the queue.
    EXPECT_EQ(document->database.CountUndefinedWordScansQueued(), 1u);
}

// A bad answer ends the scan of its sentence, keeps the marks already found and does not put the
// engine in the error state. "zqxw" stands at 3 and "blorp" at 11.
TEST_F(DocUndefinedWordsTest, BadAnswersEndTheSentencesScanWithTheWordsFoundSoFar)
{
    struct Case {
        const char* name;
        HRESULT hr;
        UINT offset, length;
        std::vector<UndefWordInfo> expected;
    };
    const std::vector<Case> cases = {
        {"a failure", E_FAIL, 0, 0, {{3, 4}}},
        {"a word past the text", S_OK, 9, 5, {{3, 4}}},
        {"an empty word is passed over", S_OK, 2, 0, {{3, 4}, {11, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case brings no marks over from the one before. The engine is
        // kept, so its calls are counted from the reads made so far.
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        document->AddSentences({u"aa zqxw bb blorp cc"});
        engine->answer = [&, first = engine->Reads().size()](const std::u16string& text, int call, UINT& offset,
                                                              UINT& length) {
            if (static_cast<std::size_t>(call) == first + 1) {
                offset = c.offset;
                length = c.length;
                return c.hr;
            }
            std::tie(offset, length) = engine->FirstUnknownWord(text);
            return S_OK;
        };
        QueueAll();
        ASSERT_TRUE(ScanEnds());
        EXPECT_EQ(Marks(), (MarkList{c.expected}));
        EXPECT_FALSE(document->engineInErrorState);
    }
}

// These codes tell that the engine itself is lost, so the whole background work stops in the error
// state, unlike with E_FAIL, which costs just the rest of one sentence.
TEST_F(DocUndefinedWordsTest, AnEngineThatHasGoneDuringAScanStopsTheWorkWithErrorKeepingTheEarlierMarks)
{
    const std::pair<const char*, HRESULT> gone[] = {
        {"disconnected", RPC_E_DISCONNECTED},
        {"server died", RPC_E_SERVER_DIED},
        {"server died before the call", RPC_E_SERVER_DIED_DNE},
        {"object not connected", CO_E_OBJNOTCONNECTED},
    };
    for (const auto& [name, hr] : gone) {
        SCOPED_TRACE(name);
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
        GetErrorLoggingWindow().Clear();
        document->AddSentences({u"One zqxw. ", u"Two blorp zqxw. ", u"Three recieve."});
        // Cleared so that the later check shows that the marks of the first sentence were
        // announced in this case.
        document->undefinedWordsChanged = false;
        // The first sentence takes two calls, one for "zqxw" and one that finds nothing more. The
        // third call finds "blorp" in the second sentence and the fourth fails. The second
        // sentence is therefore incomplete and gets no mark at all, not even for "blorp".
        engine->answer = [&, failing = static_cast<int>(engine->Reads().size()) + 3](
                             const std::u16string& text, int call, UINT& offset, UINT& length) {
            if (call >= failing)
                return hr;
            std::tie(offset, length) = engine->FirstUnknownWord(text);
            return S_OK;
        };
        QueueAll();
        ASSERT_TRUE(document->IdleUntil([&] { return document->engineInErrorState; }));
        EXPECT_FALSE(document->undefinedWordScanner);
        EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
        EXPECT_EQ(Marks(), (MarkList{{{4, 4}}, {}, {}}));
        EXPECT_TRUE(document->undefinedWordsChanged);
        // Waits for the thread to end before the log is read and the next case clears it.
        EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
        const std::vector<std::u16string>& lines = GetErrorLoggingWindow().Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), u"Unknown Scanning Undefined Words Error"), lines.end());
    }
}

TEST_F(DocUndefinedWordsTest, ClosingTheWindowDuringAScanDropsItAndEveryQueuedScan)
{
    document->AddSentences({u"One zqxw.", u"Two blorp."});
    QueueAll();
    // Holds the engine's first call, so the window closes while a scan is certainly under way.
    engine->holdCall = 0;
    ASSERT_TRUE(document->IdleUntil([&] { return engine->held.IsSet(); }));
    scannerShown = false;
    // One idle step notices that the window has gone, drops the worker and empties the queue,
    // including the second sentence, whose scan had not begun.
    document->OnIdle();
    EXPECT_FALSE(document->undefinedWordScanner);
    EXPECT_EQ(document->database.CountUndefinedWordScansQueued(), 0u);
    EXPECT_TRUE(document->undefinedWordsChanged);
    engine->release.Set();
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    // The engine has answered by now. This step would store the late marks if the document still
    // listened to the dropped worker.
    document->OnIdle();
    EXPECT_EQ(Marks(), (MarkList{{}, {}}));
}

TEST_F(DocUndefinedWordsTest, ASentenceSplitAndChangedWithoutNoticesWhileScannedIsScannedAgain)
{
    document->AddSentences({u"One zqxw. Two blorp."});
    QueueAll();
    engine->holdCall = 0;
    ASSERT_TRUE(document->IdleUntil([&] { return engine->held.IsSet(); }));
    // With tracking off the running scan is not told of the split or the new text. When its result
    // comes, the document has to find out by itself that it belongs to a text that is no longer
    // there.
    document->database.SetTracking(false);
    document->database.SplitSentenceAtSrcPos(10);
    document->Sentence(0).SetSrcText(u"Now a zqxw. ");
    document->database.SetTracking(true);
    // The split's ends stand as the user made them.
    document->Sentence(0).SetEndsUnchecked(false);
    document->Sentence(1).SetEndsUnchecked(false);
    // The second half is queued by hand. The first is not, so its marks can come only from the
    // document scanning it again.
    document->database.QueueUndefinedWordScan(1);
    engine->release.Set();
    ASSERT_TRUE(ScanEnds());
    EXPECT_EQ(document->Sources(), (std::vector<std::u16string>{u"Now a zqxw. ", u"Two blorp."}));
    // The scan of the old text would have put "zqxw" at 4. The mark at 6 belongs to the new text
    // "Now a zqxw. ".
    EXPECT_EQ(Marks(), (MarkList{{{6, 4}}, {{4, 5}}}));
}

TEST_F(DocUndefinedWordsTest, AnEngineGoneBeforeTheScanStartsStopsTheBackgroundWorkWithError)
{
    document->AddSentences({u"One zqxw."});
    // Asked while the engine is still being served, which shows that the failure below is due to
    // the engine going away and not to a missing scan.
    ASSERT_TRUE(document->EngineScansUndefinedWords());
    QueueAll();
    serving->End();
    // The failure already shows in the idle step that tries to start the scan, so there is no
    // worker to wait for.
    document->OnIdle();
    EXPECT_FALSE(document->undefinedWordScanner);
    EXPECT_TRUE(document->engineInErrorState);
    EXPECT_EQ(document->GetBackgroundStatusText(), "Error");
}

// Uses no fixture, so it sets up COM, the apartment and the idle kick itself and undoes them at
// the end.
TEST(BackgroundUndefWordsScanner, AWorkerWithoutAnEngineFailsAndLogsIt)
{
    // S_OK and not S_FALSE: the thread must not have been initialized already, or the apartment
    // would be one left by something else.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    {
        const ui::GuiApartment apartment;
        // The kick does nothing here because no document waits for idle steps; the test watches
        // the scanner's state directly.
        SetBackgroundIdleKick([] {});
        GetErrorLoggingWindow().Clear();
        BackgroundUndefWordsScanner scanner(nullptr);
        scanner.SetSentence(0, u"zqxw");
        EXPECT_EQ(scanner.GetState(), BackgroundUndefWordsScanner::eNoWorker);
        scanner.Start();
        // Start returns before the worker has failed, since the failure happens on the worker's
        // own thread.
        EXPECT_TRUE(client::testing::WaitFor(
            [&] { return scanner.GetState() == BackgroundUndefWordsScanner::eFailed; }));
        EXPECT_TRUE(client::testing::WaitFor([] { return GetErrorLoggingWindow().Lines().size() == 1; }));
        EXPECT_EQ(GetErrorLoggingWindow().Lines(),
                  (std::vector<std::u16string>{u"HRESULT=E_INVALIDARG error in BackgroundScanningThread"}));
        // The thread must have ended before the kick is taken away and the scanner goes out of
        // scope. The inner block ends before CoUninitialize, so both it and the apartment are gone
        // while COM is still initialized.
        EXPECT_TRUE(client::testing::WaitFor([] { return BackgroundWorker::RunningThreads() == 0; }));
        SetBackgroundIdleKick(nullptr);
        GetErrorLoggingWindow().Clear();
    }
    CoUninitialize();
}

} // namespace
} // namespace editor::testing
