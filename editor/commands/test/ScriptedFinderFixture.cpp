/*
 * Prepares a test thread on which the sentence-end scan can run against a scripted finder. SetUp
 * enters the apartment, installs the clock and idle hooks, wires the finder into the engine and
 * then serves the engine, so that tests reach it through a proxy. TearDown waits for the
 * background threads and undoes these steps, proxy first and COM last.
 */
#include "editor/commands/test/ScriptedFinderFixture.h"

#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/LastKeystrokeTime.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/ui/TickClock.h"

#include <mutex>

namespace editor::testing {
namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}

} // namespace

// An end is the index after the stop and its blanks: "A. B." gives 3 and 5. Stops in a row each
// get an end, so ".." gives 1 and 2.
std::vector<std::uint32_t> FullStopEnds(std::u16string_view text)
{
    std::vector<std::uint32_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'.')
            continue;
        std::size_t end = i + 1;
        while (end < text.size() && IsBlank(text[end]))
            ++end;
        ends.push_back(static_cast<std::uint32_t>(end));
        // The loop's own increment then lands on the first character after the blanks.
        i = end - 1;
    }
    return ends;
}

void ScriptedFinderTest::SetUp()
{
    // S_FALSE, for a thread already in COM, fails here too, so the one CoUninitialize in TearDown
    // balances this call.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    RegisterTranslationInterfaces();
    com::RegisterInterfaceDescription(ISentenceEndFinder3::Description);
    apartment = std::make_unique<ui::GuiApartment>();
    // This hook and the tick source below capture the fixture, so TearDown has to remove both.
    SetBackgroundIdleKick([this] { ++kicks; });
    ui::SetTickSource([this] { return now; });
    SetLastKeystrokeTime(0);
    GetErrorLoggingWindow().Clear();
    engine = client::testing::TestTranslationEngine::Create();
    finder = client::testing::TestSentenceEndFinder::Create();
    finder->timedReadsWholeSource = true;
    engine->sentenceEndFinder = finder;
    AnswerTimed([](const std::u16string& text, std::vector<std::uint32_t>& ends) {
        ends = FullStopEnds(text);
        return S_OK;
    });
    serving.emplace(IID_ITranslationEngine3, com::ComPtr<IUnknown>(static_cast<ITranslationEngine3*>(engine.Get())));
    ASSERT_EQ(serving->Proxy()->QueryInterface(IID_IDispatch, engineProxy.ReleaseAndGetVoidAddress()), S_OK);
}

void ScriptedFinderTest::TearDown()
{
    // Comes first because a worker still running could use the engine or the hooks dropped below.
    // It is an EXPECT, so the cleanup goes on after a failure.
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    engineProxy.Reset();
    serving.reset();
    finder.Reset();
    engine.Reset();
    SetBackgroundIdleKick(nullptr);
    ui::SetTickSource(nullptr);
    SetLastKeystrokeTime(0);
    GetErrorLoggingWindow().Clear();
    apartment.reset();
    CoUninitialize();
}

bool ScriptedFinderTest::Eventually(const std::function<bool()>& condition)
{
    return client::testing::WaitFor(condition, 60000);
}

void ScriptedFinderTest::AnswerTimed(
    std::function<HRESULT(const std::u16string& text, std::vector<std::uint32_t>& ends)> answer)
{
    finder->findNextEndsTimed = [answer = std::move(answer)](const std::u16string& text, unsigned,
                                                              std::vector<std::uint32_t>& ends) {
        return answer(text, ends);
    };
}

std::vector<std::u16string> ScriptedFinderTest::TimedQuestions()
{
    return finder->timedQuestions;
}

} // namespace editor::testing
