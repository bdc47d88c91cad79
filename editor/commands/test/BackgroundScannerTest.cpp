// The background sentence-end scanner with the scripted finder of a test engine in an
// apartment of its own: the states and lengths for texts read whole or in part, the
// failures of the finder and of its answers, which are logged by name, and a scanner that
// lets its worker go while the finder still answers.
#include "editor/commands/BackgroundScanner.h"
#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/test/ScriptedFinderFixture.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "platform/com/ComObject.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace editor::testing {
namespace {

using Ends = std::vector<std::uint32_t>;
using namespace std::string_literals;

class BackgroundScannerTest : public ScriptedFinderTest {
protected:
    // Starts a scan of the text and waits until it has finished.
    BackgroundScanner::ScanState Scan(BackgroundScanner& scanner, std::u16string_view text, bool moreTextFollows)
    {
        // The text goes in before Start, because SetText lets a running worker go and puts the
        // state back to eScanNotStarted.
        scanner.SetText(text, moreTextFollows);
        scanner.Start();
        // A fatal assertion cannot stand in a function that returns a value. After a timeout the
        // caller still gets eScanRunning, so its own comparison fails too.
        EXPECT_TRUE(Eventually([&] { return scanner.GetState() != BackgroundScanner::eScanRunning; }));
        return scanner.GetState();
    }
    bool Logged(const std::u16string& line)
    {
        // A line can reach the log later than the state changes, so the log is read again on each
        // try. The whole line has to match, not a part of it.
        return Eventually([&] {
            const std::vector<std::u16string> lines = GetErrorLoggingWindow().Lines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }
};

struct ScanCase {
    std::u16string text;
    bool moreTextFollows;
    BackgroundScanner::ScanState state;
    // Lengths of the sentences in a row, not offsets: ends at 5 and 10 give {5, 5}, and the rest
    // of the text is not listed. A single 0 stands for no end found.
    Ends lengths;
};

TEST_F(BackgroundScannerTest, StatesAndLengthsFollowWhatTheFinderReadAndFound)
{
    // The s suffix of the last text keeps what follows its zero unit, and the literal is split
    // before d so that the hex escape does not take the d as a further digit. Its first sentence
    // has 6 units: A, zero, b, full stop, space and CR. The next has 4: C, the surrogate, full
    // stop and space.
    const ScanCase cases[] = {
        // The last end is only the end of the text that was read whole.
        {u"One. Two. Three.", false, BackgroundScanner::eScanDone, {5, 5}},
        {u"One. Two. Three.", true, BackgroundScanner::eScanDone, {5, 5}},
        // One end and the whole text read: final when nothing follows, else more is needed.
        {u"One. Two", false, BackgroundScanner::eScanDone, {5}},
        {u"One. Two", true, BackgroundScanner::eScanNeedsMoreText, {5}},
        {u"No end", false, BackgroundScanner::eScanDone, {0}},
        {u"No end", true, BackgroundScanner::eScanNeedsMoreText, {0}},
        {u"", true, BackgroundScanner::eScanNeedsMoreText, {0}},
        // Ends found in the CR LF text the finder reads are lengths of the LF text.
        {u"One.\nTwo.\nThree.", false, BackgroundScanner::eScanDone, {5, 5}},
        // Zero units, lone CRs and unpaired surrogates are text like any other.
        {u"A\0b. \rC\xD800. \xDC00" u"d."s, false, BackgroundScanner::eScanDone, {6, 4}},
    };
    for (const ScanCase& c : cases) {
        BackgroundScanner scanner(engineProxy.Get(), nullptr);
        EXPECT_EQ(Scan(scanner, c.text, c.moreTextFollows), c.state) << ::testing::PrintToString(c.text);
        EXPECT_EQ(scanner.GetResults(), c.lengths) << ::testing::PrintToString(c.text);
    }
    // The finder's side of the line ends: it was asked with CR LF, where the first two ends lie at
    // 6 and 12, while the lengths above count each line end as one unit.
    const std::vector<std::u16string> questions = TimedQuestions();
    EXPECT_NE(std::find(questions.begin(), questions.end(), u"One.\r\nTwo.\r\nThree."), questions.end());
}

TEST_F(BackgroundScannerTest, AFinderThatReadsPartOfTheTextLeavesTheRestForTheNextScan)
{
    // With only one piece read, a single end is final although more text follows; "One. Two" above
    // was read whole and asks for more.
    finder->timedReadsWholeSource = false;
    // 1999 letters, full stop, space and 500 letters make 2501 characters. The expected length of
    // 2000 ends right after the full stop, so the space is left for the next scan.
    const std::u16string text = std::u16string(1999, u'a') + u". " + std::u16string(500, u'b');
    BackgroundScanner scanner(engineProxy.Get(), nullptr);
    EXPECT_EQ(Scan(scanner, text, true), BackgroundScanner::eScanDone);
    EXPECT_EQ(scanner.GetResults(), Ends{2000});
    ASSERT_EQ(TimedQuestions().size(), 1u);
    EXPECT_EQ(TimedQuestions()[0], text.substr(0, BackgroundScanner::kChunkCharacters));
}

TEST_F(BackgroundScannerTest, TheDoneEventIsSetWhenTheWorkerEnds)
{
    const auto done = std::make_shared<base::Event>(base::Event::ResetMode::Manual);
    BackgroundScanner scanner(engineProxy.Get(), done);
    EXPECT_EQ(Scan(scanner, u"One. Two.", false), BackgroundScanner::eScanDone);
    // Checked without polling: the event has to be set by the time GetState reports the end. Being
    // manual-reset, it stays set until someone resets it.
    EXPECT_TRUE(done->IsSet());
}

TEST_F(BackgroundScannerTest, AFailingFinderFailsTheScanWithItsHResultLogged)
{
    AnswerTimed([](const std::u16string&, Ends&) { return E_OUTOFMEMORY; });
    BackgroundScanner scanner(engineProxy.Get(), nullptr);
    EXPECT_EQ(Scan(scanner, u"One. Two.", false), BackgroundScanner::eScanFailed);
    EXPECT_TRUE(Logged(u"HRESULT=E_OUTOFMEMORY error in BackgroundScanningThread"));
}

TEST_F(BackgroundScannerTest, AnEngineWithoutAFinderFailsTheScan)
{
    engine->sentenceEndFinder.Reset();
    // A proxy learns once which interfaces its object serves: a fresh one.
    engineProxy.Reset();
    // The old proxy is released before the apartment that serves its object is taken down, and the
    // engine is then served again without its finder.
    serving.reset();
    serving.emplace(IID_ITranslationEngine3, com::ComPtr<IUnknown>(static_cast<ITranslationEngine3*>(engine.Get())));
    ASSERT_EQ(serving->Proxy()->QueryInterface(IID_IDispatch, engineProxy.ReleaseAndGetVoidAddress()), S_OK);
    BackgroundScanner scanner(engineProxy.Get(), nullptr);
    EXPECT_EQ(Scan(scanner, u"One.", false), BackgroundScanner::eScanFailed);
    EXPECT_TRUE(Logged(u"HRESULT=E_NOINTERFACE error in BackgroundScanningThread"));
}

TEST_F(BackgroundScannerTest, NoEngineFailsTheScanWithoutWaiting)
{
    const auto done = std::make_shared<base::Event>(base::Event::ResetMode::Manual);
    BackgroundScanner scanner(nullptr, done);
    EXPECT_EQ(Scan(scanner, u"One.", false), BackgroundScanner::eScanFailed);
    EXPECT_TRUE(done->IsSet());
    EXPECT_TRUE(Logged(u"HRESULT=E_INVALIDARG error in BackgroundScanningThread"));
}

TEST_F(BackgroundScannerTest, EndsThatDoNotCutTheTextHandedOutFailTheScan)
{
    // Ends have to rise from above 0 and stay within the 9 characters of the text: 0 and a
    // repeated 4 give an empty sentence, 3 after 6 goes backwards, and 10 and 0xFFFFFFFF lie past
    // the end.
    const Ends answers[] = {{0}, {0, 4}, {4, 4}, {6, 3}, {10}, {4, 0xFFFFFFFF}};
    for (const Ends& answer : answers) {
        // S_OK makes the finder succeed, so the failure can come only from the check of the ends.
        AnswerTimed([answer](const std::u16string&, Ends& ends) {
            ends = answer;
            return S_OK;
        });
        // Each turn expects the same line, so one left from the turn before would satisfy Logged.
        GetErrorLoggingWindow().Clear();
        BackgroundScanner scanner(engineProxy.Get(), nullptr);
        EXPECT_EQ(Scan(scanner, u"One. Two.", false), BackgroundScanner::eScanFailed)
            << ::testing::PrintToString(answer);
        EXPECT_TRUE(Logged(u"Unknown internal error in BackgroundScanningThread")) << ::testing::PrintToString(answer);
    }
}

// A finder that reads the first piece of its source and answers whatever VARIANT the test
// makes.
class RawAnswerFinder final : public com::ComObject<RawAnswerFinder, ISentenceEndFinder3> {
public:
    HRESULT FindNextEnd(IDispatch*, unsigned int, IDispatch*, unsigned int*) override { return E_NOTIMPL; }
    HRESULT FindNextEndsTimed(IDispatch* translationSource, unsigned int, IDispatch*, unsigned int,
                              VARIANT* ends) override
    {
        // An answer that touches nothing then leaves VT_EMPTY, which the first of the answers
        // below relies on.
        VariantInit(ends);
        com::ComPtr<ITranslationSource> source;
        if (FAILED(com::ComPtr<IDispatch>(translationSource).As(&source)))
            return E_INVALIDARG;
        BSTR piece = nullptr;
        if (FAILED(source->ReadCharacters(&piece)))
            return E_FAIL;
        // The caller owns the BSTR. The text is not looked at; the read only makes the source hand
        // out a piece for the ends to fall in.
        SysFreeString(piece);
        return answer(ends);
    }
    std::function<HRESULT(VARIANT*)> answer;
};

// Fits 4-byte types only, such as VT_UI4 and VT_I4: SafeArrayPutElement copies as many bytes as
// the element type has from the address of a 32-bit number. The new array belongs to the caller.
SAFEARRAY* NumberArray(VARTYPE type, std::initializer_list<std::uint32_t> numbers)
{
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(numbers.size()));
    LONG index = 0;
    for (std::uint32_t number : numbers) {
        SafeArrayPutElement(array, &index, &number);
        ++index;
    }
    return array;
}

TEST_F(BackgroundScannerTest, AnswersThatAreNotOneArrayOfNumbersFailTheScan)
{
    // In order: nothing written, a plain number, a null array, an array of two dimensions and an
    // array of doubles. All return S_OK, so the scanner has to refuse them by type and shape.
    const std::function<HRESULT(VARIANT*)> answers[] = {
        [](VARIANT*) { return S_OK; },
        [](VARIANT* v) {
            v->vt = VT_UI4;
            v->ulVal = 4;
            return S_OK;
        },
        [](VARIANT* v) {
            v->vt = VT_ARRAY | VT_UI4;
            v->parray = nullptr;
            return S_OK;
        },
        [](VARIANT* v) {
            SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
            v->vt = VT_ARRAY | VT_UI4;
            v->parray = SafeArrayCreate(VT_UI4, 2, bounds);
            return S_OK;
        },
        [](VARIANT* v) {
            v->vt = VT_ARRAY | VT_R8;
            v->parray = SafeArrayCreateVector(VT_R8, 0, 1);
            return S_OK;
        },
    };
    for (const auto& answer : answers) {
        const com::ComPtr<RawAnswerFinder> raw = RawAnswerFinder::Create();
        raw->answer = answer;
        client::testing::ServingApartment rawServing(
            IID_ISentenceEndFinder3, com::ComPtr<IUnknown>(static_cast<ISentenceEndFinder3*>(raw.Get())));
        com::ComPtr<IDispatch> rawProxy;
        ASSERT_EQ(rawServing.Proxy()->QueryInterface(IID_IDispatch, rawProxy.ReleaseAndGetVoidAddress()), S_OK);
        BackgroundScanner scanner(rawProxy.Get(), nullptr);
        EXPECT_EQ(Scan(scanner, u"One. Two.", false), BackgroundScanner::eScanFailed);
        // The worker has to be gone before the proxy and the apartment of this turn are destroyed
        // at the end of the loop body.
        EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    }
    // A well-formed answer of signed numbers is read as offsets.
    const com::ComPtr<RawAnswerFinder> raw = RawAnswerFinder::Create();
    raw->answer = [](VARIANT* v) {
        v->vt = VT_ARRAY | VT_I4;
        v->parray = NumberArray(VT_I4, {5});
        return S_OK;
    };
    client::testing::ServingApartment rawServing(IID_ISentenceEndFinder3,
                                                 com::ComPtr<IUnknown>(static_cast<ISentenceEndFinder3*>(raw.Get())));
    com::ComPtr<IDispatch> rawProxy;
    ASSERT_EQ(rawServing.Proxy()->QueryInterface(IID_IDispatch, rawProxy.ReleaseAndGetVoidAddress()), S_OK);
    BackgroundScanner scanner(rawProxy.Get(), nullptr);
    EXPECT_EQ(Scan(scanner, u"One. Two.", false), BackgroundScanner::eScanDone);
    EXPECT_EQ(scanner.GetResults(), Ends{5});
}

TEST_F(BackgroundScannerTest, AWorkerLetGoPublishesNothingAndWakesItsWaiter)
{
    // Two events hold the finder in mid-answer: answering tells the test that the call has
    // arrived, answer lets it return. The lambda holds both by reference, so they must outlive the
    // call.
    base::Event answering(base::Event::ResetMode::Manual);
    base::Event answer(base::Event::ResetMode::Manual);
    AnswerTimed([&](const std::u16string&, Ends&) {
        answering.Set();
        answer.Wait();
        return E_FAIL;
    });
    const auto done = std::make_shared<base::Event>(base::Event::ResetMode::Manual);
    BackgroundScanner scanner(engineProxy.Get(), done);
    scanner.SetText(u"One. Two.", false);
    scanner.Start();
    ASSERT_TRUE(Eventually([&] { return answering.IsSet(); }));
    EXPECT_EQ(scanner.GetState(), BackgroundScanner::eScanRunning);
    // SetText lets the worker go without waiting for it: the event is set and the state is back to
    // eScanNotStarted while the finder is still held.
    scanner.SetText(u"Other.", false);
    EXPECT_TRUE(done->IsSet());
    EXPECT_EQ(scanner.GetState(), BackgroundScanner::eScanNotStarted);
    // Cleared so that a second signal from the dropped worker would show.
    done->Reset();
    answer.Set();
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    // The failing answer came after the drop: no line, no signal.
    QCoreApplication::processEvents();
    EXPECT_TRUE(GetErrorLoggingWindow().Lines().empty());
    EXPECT_FALSE(done->IsSet());
    EXPECT_TRUE(scanner.GetResults().empty());
}

} // namespace
} // namespace editor::testing
