// The engine's dictionary browsing service as a client in another process meets it: the
// manager the engine's finder hands out looks words up in the engine's dictionaries and
// calls the client's callback across the process boundary, ending each look-up once, and
// exports the results the client holds.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/server/test/EngineProgramTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enja {
namespace {

using server::testing::EngineProgramTest;

TEST_F(EngineProgramTest, ALookUpCallsTheClientBackAcrossProcessesAndEndsOnce)
{
    com::ComPtr<ITranslationEngine3> engine = Activate();
    ASSERT_NE(engine, nullptr);
    com::ComPtr<IDispatch> preferences;
    ASSERT_EQ(engine->get_Preferences(preferences.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsingFinder> finder;
    ASSERT_EQ(engine->QueryInterface(IID_IDictionaryBrowsingFinder, finder.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IDispatch> made;
    ASSERT_EQ(finder->GetDictionaryBrowsingInterface(preferences.Get(), made.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsing_Lookup> manager;
    ASSERT_EQ(made->QueryInterface(IID_IDictionaryBrowsing_Lookup, manager.ReleaseAndGetVoidAddress()), S_OK);

    const com::ComPtr<testing::RecordingCallback> callback = testing::RecordingCallback::Create();
    ASSERT_EQ(manager->Lookup(com::Bstr(u"book").Get(), com::Bstr(u"SourceText").Get(),
                              com::Bstr(u"ExactMatch").Get(), com::Bstr(u"Noun").Get(), callback.Get()),
              S_OK);
    ASSERT_TRUE(callback->WaitForEnd());
    std::lock_guard hold(callback->lock);
    EXPECT_EQ(callback->ends, 1);
    ASSERT_FALSE(callback->items.empty());
    for (const auto& item : callback->items) {
        const std::u16string translation = testing::TranslationOf(item.Get());
        EXPECT_FALSE(translation.empty());
        EXPECT_EQ(translation.find(u'('), std::u16string::npos) << text::ToUtf8(translation);
    }

    // The engine reads its own results back through the client's references.
    com::ComPtr<IDictionaryBrowsing_ExportEntry> exporter;
    ASSERT_EQ(made->QueryInterface(IID_IDictionaryBrowsing_ExportEntry, exporter.ReleaseAndGetVoidAddress()), S_OK);
    com::Bstr exported;
    ASSERT_EQ(exporter->ExportOneEntry(callback->items.front().Get(), exported.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(exported.String().starts_with(u"\t<Entry>\r\n")) << text::ToUtf8(exported.String());
    EXPECT_NE(exported.String().find(u"<Singular>book</Singular>"), std::u16string::npos)
        << text::ToUtf8(exported.String());
    exporter.Reset();

    // The engine ends once nothing holds it.
    const pid_t server = ChildrenRunning().front();
    callback->items.clear();
    manager.Reset();
    made.Reset();
    finder.Reset();
    preferences.Reset();
    engine.Reset();
    EXPECT_TRUE(ProcessGone(server));
}

} // namespace
} // namespace enja
