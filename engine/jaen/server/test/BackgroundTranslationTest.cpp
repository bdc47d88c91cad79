/*
 * Checks a background translation from start to outcome: what reaches the sink, which error codes
 * are reported, and how often the progress object hears that the run is done. The tests script the
 * library's replies, start a run on another thread's time and wait for its outcome before they
 * look at the recorded results. Where a test must act in the middle of a run, a held source stops
 * the run at a known point: the test waits for it to get there, acts, and then lets it proceed.
 * The progress and error objects belong to the fixture and count across runs, so tests with
 * several runs replace them.
 */
#include "engine/jaen/server/BackgroundTranslation.h"

#include "engine/framework/test/TestSources.h"
#include "engine/jaen/pipeline/test/PipelineTestObjects.h"
#include "engine/jaen/server/test/RunTestObjects.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using framework::testing::TextSource;
using server::testing::RecordingTranslationError;
using testing::DoneProgress;
using testing::FancySink;
using testing::HeldSource;
using testing::PlainSink;

// The source text as code page 932 bytes, the form in which SourcesSet returns what the library
// was given.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

// Reduces the reports to their codes, so that one comparison checks number, order and codes
// together.
std::vector<LONG> Codes(const RecordingTranslationError& errors)
{
    std::vector<LONG> codes;
    for (const auto& report : errors.Reports())
        codes.push_back(report.code);
    return codes;
}

class BackgroundTranslationTest : public SessionFixture {
protected:
    // Starts a run and waits for its outcome.
    HRESULT RunToEnd(IDispatch* preferences, IDispatch* source, IDispatch* sink)
    {
        // Start is expected to succeed even for runs that fail; the failure is then the outcome.
        // The counters below are checked for exactly one finished run, so progress_ must not have
        // been used by an earlier one.
        auto run = BackgroundTranslation::Create();
        EXPECT_EQ(run->Start(preferences, source, sink, progress_.Get(), errors_.Get(), nullptr), S_OK);
        const HRESULT outcome = run->WaitForOutcome();
        // Starts at -1 so that a getter which writes nothing does not pass for "not running".
        LONG running = -1;
        EXPECT_EQ(run->get_Running(&running), S_OK);
        EXPECT_EQ(running, 0);
        EXPECT_EQ(progress_->doneCalls, 1);
        EXPECT_EQ(progress_->lastValue, 1);
        return outcome;
    }

    com::ComPtr<DoneProgress> progress_ = DoneProgress::Create();
    com::ComPtr<RecordingTranslationError> errors_ = RecordingTranslationError::Create();
};

TEST_F(BackgroundTranslationTest, APlainRunTranslatesEachSentenceIntoTheSink)
{
    // The first sentence takes the blank line after it.
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({OneWordSentence(u"猫です。\r\n\r\n", u"It is a cat.")}));
    // Replies are used up in the order they were added, so this empty one has to stand between the
    // two sentences.
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({})); // the first sentence's text is used up
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({OneWordSentence(u"犬です。", u"It is a dog.")}));
    auto sink = PlainSink::Create();
    auto source = TextSource::Create(std::vector<std::u16string>{u"猫です。\r\n\r\n犬です。"});
    auto run = BackgroundTranslation::Create();
    ASSERT_EQ(run->Start(Preferences().Get(), source.Get(), sink.Get(), progress_.Get(), errors_.Get(), nullptr),
              S_OK);
    EXPECT_EQ(run->WaitForOutcome(), S_OK);
    ASSERT_EQ(sink->written.size(), 2u);
    // "It is a cat." has 12 characters; what follows it, such as line ends, is left out of the
    // comparison.
    EXPECT_EQ(sink->written[0].text.substr(0, 12), u"It is a cat.");
    const std::vector<std::string> sources = SourcesSet();
    EXPECT_NE(std::find(sources.begin(), sources.end(), Sjis(u"犬です。")), sources.end());
    INT processed = 0;
    EXPECT_EQ(run->get_Progress(&processed), S_OK);
    // Four characters, two CR LF pairs and four more characters: 4 + 4 + 4 = 12. Both characters
    // of a CR LF count.
    EXPECT_EQ(processed, 12);
    EXPECT_TRUE(errors_->Reports().empty());
    EXPECT_EQ(progress_->doneCalls, 1);
}

TEST_F(BackgroundTranslationTest, BeforeStartThereIsNoRun)
{
    auto run = BackgroundTranslation::Create();
    INT processed = 0;
    LONG running = -1;
    // A pointer that is not null and is not to be used: the check below passes only if the getter
    // really writes null.
    IDispatch* context = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(run->get_Progress(&processed), S_OK);
    // Before a start the progress is -1, which keeps "no run" apart from a run that has processed
    // nothing yet.
    EXPECT_EQ(processed, -1);
    EXPECT_EQ(run->get_Running(&running), S_OK);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(run->get_TranslationContextResult(&context), S_OK);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(run->Terminate(), S_OK);
    // With no run there is nothing to wait for, so the call must return at once with an error and
    // not block.
    EXPECT_EQ(run->WaitForOutcome(), E_UNEXPECTED);
    EXPECT_EQ(run->InterfaceSupportsErrorInfo(IID_IBackgroundTranslation2), S_OK);
    EXPECT_EQ(run->InterfaceSupportsErrorInfo(IID_ITranslationSink), S_FALSE);
}

// A null object does not make Start fail: the run ends with E_INVALIDARG as its outcome, and
// progress is still told that it is done.
TEST_F(BackgroundTranslationTest, MissingObjectsEndTheRunWithoutReport)
{
    auto preferences = Preferences();
    auto source = TextSource::Create(std::vector<std::u16string>{u"猫"});
    auto sink = PlainSink::Create();
    const struct {
        const char* what;
        IDispatch* preferences;
        IDispatch* source;
        IDispatch* sink;
    } cases[] = {{"no preferences", nullptr, source.Get(), sink.Get()},
                 {"no source", preferences.Get(), nullptr, sink.Get()},
                 {"no sink", preferences.Get(), source.Get(), nullptr}};
    for (const auto& c : cases) {
        // RunToEnd expects exactly one done call, so each case needs a new counter. The error
        // object can be shared because no case may report anything.
        progress_ = DoneProgress::Create();
        EXPECT_EQ(RunToEnd(c.preferences, c.source, c.sink), E_INVALIDARG) << c.what;
        EXPECT_TRUE(sink->written.empty()) << c.what;
        EXPECT_TRUE(errors_->Reports().empty()) << c.what;
    }
    EXPECT_TRUE(SourcesSet().empty());
}

TEST_F(BackgroundTranslationTest, ASourceWithoutTextWritesNothing)
{
    auto sink = PlainSink::Create();
    EXPECT_EQ(RunToEnd(Preferences().Get(), TextSource::Create(std::vector<std::u16string>{}).Get(), sink.Get()),
              S_OK);
    EXPECT_TRUE(sink->written.empty());
    EXPECT_TRUE(errors_->Reports().empty());
}

// The outcome and the reported code are separate results: a source failure keeps its HRESULT and
// is reported as 13, while the library's -3 becomes E_FAIL and is reported as 23.
TEST_F(BackgroundTranslationTest, AFailedRunIsReportedOnceAndGivesItsOutcome)
{
    const struct {
        const char* what;
        HRESULT sourceFailure;
        std::optional<ScriptedReply> libraryReply;
        // What the error object itself returns when it is called. The last case shows that its
        // failure does not replace the outcome of the run.
        HRESULT logResult;
        HRESULT outcome;
        LONG code;
    } cases[] = {
        {"failing source", E_ACCESSDENIED, std::nullopt, S_OK, E_ACCESSDENIED, 13},
        {"failing library", S_OK, ScriptedReply::Failing(-3), S_OK, E_FAIL, 23},
        {"failing error object", E_ACCESSDENIED, std::nullopt, E_UNEXPECTED, E_ACCESSDENIED, 13},
    };
    for (const auto& c : cases) {
        progress_ = DoneProgress::Create();
        // A new recorder for each case, since the check expects a list with exactly one code.
        errors_ = RecordingTranslationError::Create();
        errors_->result = c.logResult;
        if (c.libraryReply)
            library_.Reply("mt_exc_trans", *c.libraryReply);
        auto source = TextSource::Create(std::vector<std::u16string>{u"猫です。"}, c.sourceFailure);
        auto sink = PlainSink::Create();
        EXPECT_EQ(RunToEnd(Preferences().Get(), source.Get(), sink.Get()), c.outcome) << c.what;
        EXPECT_EQ(Codes(*errors_), std::vector<LONG>{c.code}) << c.what;
    }
}

TEST_F(BackgroundTranslationTest, TerminateBeforeTheFirstSentenceTranslatesAtMostOne)
{
    auto source = HeldSource::Create(std::vector<std::u16string>{u"猫です。", u"犬です。", u"鳥です。"});
    auto sink = PlainSink::Create();
    auto run = BackgroundTranslation::Create();
    ASSERT_EQ(run->Start(Preferences().Get(), source.Get(), sink.Get(), progress_.Get(), errors_.Get(), nullptr),
              S_OK);
    // Returns once the run is inside the source, so Terminate arrives during the run and before
    // the source has given its text. Setting proceed first would leave the order to chance.
    source->waiting.Wait();
    EXPECT_EQ(run->Terminate(), S_OK);
    source->proceed.Set();
    EXPECT_EQ(run->WaitForOutcome(), E_ABORT);
    EXPECT_LE(sink->written.size(), 1u);
    // A stopped run is reported too, once, with code 7 and severity 2, besides giving E_ABORT.
    EXPECT_EQ(Codes(*errors_), std::vector<LONG>{7});
    EXPECT_EQ(errors_->Reports()[0].severity, 2);
    EXPECT_EQ(progress_->doneCalls, 1);
    // Terminating a run that has ended is accepted and must not cause a second done call.
    EXPECT_EQ(run->Terminate(), S_OK);
    EXPECT_EQ(progress_->doneCalls, 1);
}

TEST_F(BackgroundTranslationTest, TerminateCancelsARunningMarkupChain)
{
    auto source = HeldSource::Create(std::vector<std::u16string>{u"<p>猫です。", u"</p>"});
    auto sink = FancySink::Create();
    auto run = BackgroundTranslation::Create();
    // The cast chooses the interface through which the sink is passed as an IDispatch.
    ASSERT_EQ(run->Start(Preferences({{u"HTML", u"1"}}).Get(), source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()),
                         progress_.Get(), errors_.Get(), nullptr),
              S_OK);
    source->waiting.Wait();
    // Called while the source is held in the middle of the markup, so the cancel has to take
    // effect in a chain that is already reading.
    EXPECT_EQ(run->Terminate(), S_OK);
    source->proceed.Set();
    EXPECT_EQ(run->WaitForOutcome(), E_ABORT);
    EXPECT_EQ(Codes(*errors_), std::vector<LONG>{7});
    EXPECT_EQ(progress_->doneCalls, 1);
}

TEST_F(BackgroundTranslationTest, AMarkupRunKeepsTheTags)
{
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({OneWordSentence(u"猫です。", u"It is a cat.")}));
    auto sink = FancySink::Create();
    auto source = TextSource::Create(std::vector<std::u16string>{u"<p>猫です。</p>"});
    EXPECT_EQ(RunToEnd(Preferences({{u"HTML", u"1"}}).Get(), source.Get(), static_cast<IFancyTranslationSink*>(sink.Get())),
              S_OK);
    std::u16string text;
    // The pieces are joined first because the tags and the translation need not arrive in the same
    // one.
    for (const auto& sentence : sink->written)
        text += sentence.text;
    EXPECT_NE(text.find(u"<p>"), std::u16string::npos);
    EXPECT_NE(text.find(u"It is a cat."), std::u16string::npos);
    EXPECT_NE(text.find(u"</p>"), std::u16string::npos);
    EXPECT_TRUE(errors_->Reports().empty());
}

TEST_F(BackgroundTranslationTest, ASecondStartIsRefusedAndLeavesTheFirstRun)
{
    // The held source keeps the first run alive, so the second Start surely meets a running one.
    auto source = HeldSource::Create(std::vector<std::u16string>{u"猫です。", u""});
    auto sink = PlainSink::Create();
    auto run = BackgroundTranslation::Create();
    ASSERT_EQ(run->Start(Preferences().Get(), source.Get(), sink.Get(), progress_.Get(), errors_.Get(), nullptr),
              S_OK);
    source->waiting.Wait();
    LONG running = 0;
    EXPECT_EQ(run->get_Running(&running), S_OK);
    EXPECT_EQ(running, 1);
    // The refused call gets the same sink and progress object; the single sentence and single done
    // call checked below show that it used neither.
    EXPECT_EQ(run->Start(Preferences().Get(), source.Get(), sink.Get(), progress_.Get(), errors_.Get(), nullptr),
              E_UNEXPECTED);
    source->proceed.Set();
    EXPECT_EQ(run->WaitForOutcome(), S_OK);
    EXPECT_EQ(sink->written.size(), 1u);
    EXPECT_EQ(progress_->doneCalls, 1);
}

TEST_F(BackgroundTranslationTest, TheLastReleaseStopsAndWaitsForTheRun)
{
    auto source = HeldSource::Create(std::vector<std::u16string>{u"猫です。", u"犬です。"});
    auto sink = PlainSink::Create();
    {
        auto run = BackgroundTranslation::Create();
        ASSERT_EQ(run->Start(Preferences().Get(), source.Get(), sink.Get(), progress_.Get(), errors_.Get(), nullptr),
                  S_OK);
        source->waiting.Wait();
        // Must come before the end of the block: the release waits for the run, and a run still
        // held in the source could not finish.
        source->proceed.Set();
    }
    // There is no WaitForOutcome here, so the count can be relied on only because the last release
    // has waited for the run to end.
    EXPECT_EQ(progress_->doneCalls, 1);
    EXPECT_LE(sink->written.size(), 1u);
}

} // namespace
} // namespace jaen
