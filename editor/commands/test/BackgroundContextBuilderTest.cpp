// The context builder against a scripted engine's context producer, and the document's
// context steps: whether and from what text a context is built, its failures, the wait for
// it that keeps the interface alive, and a builder dropped while the engine reads.
#include "editor/commands/BackgroundContextBuilder.h"
#include "editor/commands/BackgroundTranslator.h"
#include "editor/commands/test/DocumentWithEngine.h"
#include "editor/commands/test/WorkerTestFixture.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/com/Bstr.h"
#include "platform/registry/test/TestRegistry.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

namespace editor::testing {
namespace {

using BuilderTest = WorkerTest;

class ProducingBuilderTest : public WorkerTest {
protected:
    void SetUp() override
    {
        WorkerTest::SetUp();
        // True asks for an engine that can produce contexts; tests on the plain fixture do without
        // one.
        ServeEngine(true);
    }
};

BackgroundContextBuilder::State Finished(BackgroundContextBuilder& builder)
{
    // The check is not fatal, so after a timeout the state is still eRunning and the caller's own
    // assertion stops the test.
    EXPECT_TRUE(client::testing::WaitFor([&] { return builder.GetState() != BackgroundContextBuilder::eRunning; }, 60000));
    return builder.GetState();
}

TEST_F(ProducingBuilderTest, TheEngineReadsTheTextWithCRLFLineEndsInPiecesAndItsContextComesBack)
{
    BackgroundContextBuilder builder(engineProxy.Get());
    // Longer than the 200 characters the engine takes in its first piece, so the text must come in
    // several. The lone LF becomes CR LF: 304 characters go in and 305 are read.
    const std::u16string text = std::u16string(300, u'x') + u"\nend";
    builder.SetText(text);
    builder.Start();
    ASSERT_EQ(Finished(builder), BackgroundContextBuilder::eDone);
    const std::u16string expected = std::u16string(300, u'x') + u"\r\nend";
    EXPECT_EQ(engine->ContextTexts(), std::vector<std::u16string>{expected});
    const com::ComPtr<IDispatch> context = builder.GetContext();
    EXPECT_EQ(ContextText(context.Get()), expected);
    EXPECT_EQ(builder.GetContext().Get(), context.Get()) << "the same object each time";
    // The notice can arrive after the state has changed, so it is waited for.
    EXPECT_TRUE(Eventually([&] { return kicks == 1; }));
}

TEST_F(ProducingBuilderTest, AnEmptyTextEndsAtTheFirstRead)
{
    BackgroundContextBuilder builder(engineProxy.Get());
    builder.SetText(u"");
    builder.Start();
    ASSERT_EQ(Finished(builder), BackgroundContextBuilder::eDone);
    // One empty text, not an empty list: the engine was asked for a context and met the end of the
    // text at once.
    EXPECT_EQ(engine->ContextTexts(), std::vector<std::u16string>{u""});
}

TEST_F(BuilderTest, AnEngineWithoutAProducerFailsTheBuilderAndTheHResultIsLoggedInHexadecimal)
{
    BackgroundContextBuilder builder(engineProxy.Get());
    builder.SetText(u"Before.");
    builder.Start();
    ASSERT_EQ(Finished(builder), BackgroundContextBuilder::eFailed);
    // The line may reach the log after the builder has failed. 0x80004002 is E_NOINTERFACE, the
    // answer to asking for an interface the engine lacks.
    ASSERT_TRUE(Eventually([] { return !GetErrorLoggingWindow().Lines().empty(); }));
    EXPECT_EQ(GetErrorLoggingWindow().Lines(),
              std::vector<std::u16string>{u"HRESULT=0x80004002 error in BackgroundContextBuilderThread"});
}

// The engine reads 200 characters, the builder is dropped, and the engine's next read is the
// end of the text: its call ends and nothing of the orphaned worker stays behind.
TEST_F(ProducingBuilderTest, ADroppedBuilderHandsOutNoMoreText)
{
    // A manual-reset event stays open once set. It is local, so the test must not end while the
    // engine could still be waiting on it.
    base::Event gate(base::Event::ResetMode::Manual);
    engine->buildGate = &gate;
    auto builder = std::make_unique<BackgroundContextBuilder>(engineProxy.Get());
    builder->SetText(std::u16string(450, u'y'));
    builder->Start();
    // The builder may be dropped only after the first piece is read; otherwise the engine might
    // get no text at all.
    ASSERT_TRUE(Eventually([&] { return engine->firstPartRead.IsSet(); }));
    // The engine is still held here, so dropping the builder has to return without waiting for the
    // worker. Opening the gate afterwards makes sure that the second read meets a builder already
    // gone.
    builder.reset();
    gate.Set();
    // The worker ends by itself once the engine's call returns. Of the 450 characters only the
    // first 200 were handed out.
    ASSERT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    EXPECT_EQ(engine->ContextTexts(), std::vector<std::u16string>{std::u16string(200, u'y')});
}

class ContextStepsTest : public WorkerTest {
protected:
    void SetUp() override
    {
        WorkerTest::SetUp();
        ServeEngine(true);
        document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
    }
    void TearDown() override
    {
        // The document holds the engine's proxy, so it goes before the base takes the engine down.
        document.reset();
        WorkerTest::TearDown();
    }

    TestRegistry registry;
    std::unique_ptr<DocumentWithEngine> document;
};

struct NoContextCase {
    const char* name;
    bool producesContexts;
    // The producer's answer when asked whether there is a context; without a producer it plays no
    // part.
    LONG hasContext;
};

// GoogleTest finds this by its name and prints a failing case by it instead of as raw bytes.
void PrintTo(const NoContextCase& c, std::ostream* out)
{
    *out << c.name;
}

class WithoutContext : public ContextStepsTest, public ::testing::WithParamInterface<NoContextCase> {};

TEST_P(WithoutContext, TheSentenceIsSettledAtOnceWithNoContext)
{
    // SetUp has already made a document on an engine with a producer. That document is released
    // before the engine is replaced, and a new one is made on the engine of this case.
    document.reset();
    ServeEngine(GetParam().producesContexts);
    engine->hasContext = GetParam().hasContext;
    document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
    document->AddSentences({u"One. ", u"Two."});
    // True means there is nothing to wait for. The sentence number is recorded although the
    // context is null, which tells "settled without a context" from kNoSentence, where nothing has
    // been settled.
    EXPECT_TRUE(document->PrepareContextFor(1));
    EXPECT_EQ(document->GetContext(), nullptr);
    EXPECT_EQ(document->contextSentence, 1u);
    EXPECT_EQ(document->contextBuilder, nullptr);
    EXPECT_TRUE(engine->ContextTexts().empty());
}

const NoContextCase kNoContextCases[] = {{"NoProducer", false, 1}, {"ProducerAnswersNo", true, 0}};

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, WithoutContext, ::testing::ValuesIn(kNoContextCases),
                         [](const ::testing::TestParamInfo<NoContextCase>& info) { return info.param.name; });

// The translation of sentence 3 starts from the context of sentences 0 to 2, LF as CR LF.
TEST_F(ContextStepsTest, ASentenceIsTranslatedWithTheContextOfTheSentencesBeforeIt)
{
    engine->script = [](EngineSide& side) {
        side.seen.push_back(u"context: " + ContextText(side.context.Get()));
        side.progress->Done(1);
    };
    document->AddSentences({u"<p>One.\n", u"Two. ", u"Three. ", u"Four."});
    // Only the fourth sentence is left to translate, so a single context is built, from the text
    // of the three before it.
    for (std::size_t i = 0; i < 3; ++i)
        document->Sentence(i).SetNeedsTranslation(false);
    document->OnTranslateAllRemaining();
    ASSERT_TRUE(document->IdleUntil([&] { return !document->translationRunActive && !document->backgroundTranslator; }));
    // The document can be finished before the engine's script has returned; what the script noted
    // is read only after both.
    ASSERT_TRUE(Eventually([&] { return engine->scriptsEnded == 1; }));
    EXPECT_EQ(engine->ContextTexts(), std::vector<std::u16string>{u"<p>One.\r\nTwo. Three. "});
    EXPECT_EQ(engine->Seen(), (std::vector<std::u16string>{u"error interface", u"context: <p>One.\r\nTwo. Three. "}));
    EXPECT_EQ(document->contextSentence, 3u);
}

TEST_F(ContextStepsTest, TheFirstSentenceIsTranslatedWithTheContextOfAnEmptyText)
{
    document->AddSentences({u"One."});
    // Nothing comes before sentence 0, yet a context is still built, from an empty text, and it is
    // not null.
    const com::ComPtr<IDispatch> context = document->WaitForContext(0);
    EXPECT_EQ(engine->ContextTexts(), std::vector<std::u16string>{u""});
    EXPECT_NE(context, nullptr);
}

// While WaitForContext waits, the interface's loop runs in full: a command posted before the
// wait runs during it, and only then does the engine finish the context.
TEST_F(ContextStepsTest, TheWaitForAContextRunsAPostedCommand)
{
    base::Event gate(base::Event::ResetMode::Manual);
    engine->buildGate = &gate;
    document->AddSentences({u"One. ", u"Two."});
    bool ran = false;
    // The gate is opened only by this command, so a wait that did not run the event loop would
    // never end. The queued connection matters: on the same thread a direct call would run at
    // once, before the wait began.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            ran = true;
            gate.Set();
        },
        Qt::QueuedConnection);
    const com::ComPtr<IDispatch> context = document->WaitForContext(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ContextText(context.Get()), u"One. ");
    EXPECT_EQ(document->contextBuilder, nullptr);
}

TEST_F(ContextStepsTest, AChangeBeforeTheContextsSentenceForgetsIt)
{
    document->AddSentences({u"One. ", u"Two. ", u"Three."});
    document->WaitForContext(2);
    ASSERT_EQ(document->contextSentence, 2u);
    // Equal start and end make this an insertion. One past the sentence's start lies inside
    // sentence 2, whose own text is not part of its context.
    const std::size_t at = document->Sentence(2).GetSrcStart() + 1;
    document->database.GetSrcTextStore().Replace(at, at, u"x");
    EXPECT_EQ(document->contextSentence, 2u) << "a change of its own sentence keeps it";
    // Sentence 0 is part of the text the context was built from, so the context no longer fits and
    // both it and its sentence number are dropped.
    const std::size_t before = document->Sentence(0).GetSrcStart() + 1;
    document->database.GetSrcTextStore().Replace(before, before, u"x");
    EXPECT_EQ(document->contextSentence, TranslatorAssistantDoc::kNoSentence);
    EXPECT_EQ(document->GetContext(), nullptr);
}

} // namespace
} // namespace editor::testing
