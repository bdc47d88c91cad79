/*
 * Serves a scripted translation engine from its own apartment and hands tests a proxy to it.
 * Teardown first ends the scripts, then waits for the background threads, and only then drops the
 * proxy, the apartment and the engine.
 */
#include "editor/commands/test/WorkerTestFixture.h"

#include "editor/commands/BackgroundWorker.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"

namespace editor::testing {

void WorkerTest::SetUp()
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    RegisterTranslationInterfaces();
    apartment = std::make_unique<ui::GuiApartment>();
    SetBackgroundIdleKick([this] { ++kicks; });
    GetErrorLoggingWindow().Clear();
    ServeEngine(false);
}

void WorkerTest::ServeEngine(bool producesContexts)
{
    // Also runs from SetUp, when there is nothing to reset. On later calls the old proxy goes
    // before the apartment that serves it.
    engineProxy.Reset();
    serving.reset();
    engine = ScriptedEngine::Create();
    // Set before the engine is served, so the first query through the proxy already meets the
    // final choice.
    engine->producesContexts = producesContexts;
    serving.emplace(IID_ITranslationEngine3, com::ComPtr<IUnknown>(static_cast<ITranslationEngine3*>(engine.Get())));
    ASSERT_EQ(serving->Proxy()->QueryInterface(IID_IDispatch, engineProxy.ReleaseAndGetVoidAddress()), S_OK);
}

void WorkerTest::TearDown()
{
    // Scripts still waiting end as a terminated request's do, and hand back what they hold.
    engine->EndScripts();
    // Each started script must have ended before the engine can go.
    EXPECT_TRUE(Eventually([this] { return engine->scriptsEnded == engine->starts; }));
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    engineProxy.Reset();
    serving.reset();
    engine.Reset();
    SetBackgroundIdleKick(nullptr);
    GetErrorLoggingWindow().Clear();
    apartment.reset();
    CoUninitialize();
}

bool WorkerTest::Eventually(const std::function<bool()>& condition)
{
    return client::testing::WaitFor(condition, 60000);
}

} // namespace editor::testing
