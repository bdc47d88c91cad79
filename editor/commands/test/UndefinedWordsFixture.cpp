/*
 * Serves a scripted engine from its own apartment, gives the document a proxy to it and points the
 * scanner window's hooks at the fixture's fields, where tests read what a scan reported. The test
 * thread enters a single-threaded apartment first and leaves it last. Teardown waits for the
 * background threads before it drops the engine, because a running scan may still use the proxy
 * and the hooks.
 */
#include "editor/commands/test/UndefinedWordsFixture.h"

#include "editor/commands/BackgroundWorker.h"
#include "editor/commands/LastKeystrokeTime.h"
#include "editor/commands/UndefinedWordsWindowHooks.h"
#include "editor/commands/test/ScriptedEngine.h"
#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/test/StagedSuite.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

namespace editor::testing {

void UndefinedWordsTest::SetUp()
{
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    RegisterTranslationInterfaces();
    com::RegisterInterfaceDescription(IScanForUndefinedWords::Description);
    apartment = std::make_unique<ui::GuiApartment>();
    SetBackgroundIdleKick([this] { ++kicks; });
    SetLastKeystrokeTime(0);
    GetErrorLoggingWindow().Clear();
    engine = ScriptedUndefinedWordsEngine::Create(std::set<std::u16string>{u"zqxw", u"recieve", u"blorp"});
    serving.emplace(IID_IScanForUndefinedWords,
                    com::ComPtr<IUnknown>(static_cast<IScanForUndefinedWords*>(engine.Get())));
    ASSERT_EQ(serving->Proxy()->QueryInterface(IID_IDispatch, engineProxy.ReleaseAndGetVoidAddress()), S_OK);
    document = std::make_unique<DocumentWithEngine>(engineProxy.Get());
    UndefinedWordsWindowHooks& hooks = GetUndefinedWordsWindowHooks();
    // Compares addresses, so only this fixture's document counts as having the scanner shown. The
    // flag is read at each call, which lets a test change it between scans.
    hooks.scannerShownFor = [this](const TranslatorAssistantDoc& shown) {
        return scannerShown && &shown == document.get();
    };
    hooks.scanStarted = [this](std::size_t count) { scansStarted.push_back(count); };
    hooks.scanProgress = [this](std::int32_t sentence) { progress.push_back(sentence); };
}

void UndefinedWordsTest::TearDown()
{
    // Set before the wait below, so that a scan held on it can end and the thread count can reach
    // zero.
    engine->release.Set();
    document.reset();
    EXPECT_TRUE(Eventually([] { return BackgroundWorker::RunningThreads() == 0; }));
    // The hooks capture this fixture, so they are replaced with empty ones before its members go.
    GetUndefinedWordsWindowHooks() = UndefinedWordsWindowHooks{};
    engineProxy.Reset();
    serving.reset();
    engine.Reset();
    SetBackgroundIdleKick(nullptr);
    GetErrorLoggingWindow().Clear();
    apartment.reset();
    CoUninitialize();
}

bool UndefinedWordsTest::Eventually(const std::function<bool()>& condition)
{
    return client::testing::WaitFor(condition, 60000);
}

std::vector<std::vector<UndefWordInfo>> UndefinedWordsTest::Marks() const
{
    std::vector<std::vector<UndefWordInfo>> marks;
    // One entry per sentence in database order, so index i of the result is sentence i.
    for (std::size_t i = 0; i < document->database.GetSentenceCount(); ++i)
        marks.push_back(document->database.GetSentence(i).GetUndefWordInfo());
    return marks;
}

} // namespace editor::testing
