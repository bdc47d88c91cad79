// The engine suite, its document records and its owner against the real English-to-Japanese
// engine program and the locator program, both registered in the test's own registry the way
// installation registers them.
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineSuiteRecords.h"
#include "common/services/StreamExact.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "client/engine/TranslationStyleStore.h"

#include "TestSuiteOwner.h"
#include "client/engine/test/RealProgramStaging.h"
#include "platform/com/Activation.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::Marker;
using testing::MarkedDefaults;

constexpr const char* kEnJa = "English to Japanese";
constexpr const char* kEngineName = "K MAX V4 E to J Translation Engine 7.0";

// TRUE ties the global memory to the stream, so the last release of the stream frees both.
com::ComPtr<IStream> NewStream()
{
    com::ComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()), S_OK);
    return stream;
}

void Rewind(IStream* stream)
{
    StreamSeek(stream, 0, STREAM_SEEK_SET);
}

// The registry is a member, so it is in place before SetUp registers the programs and stays until
// after TearDown. Objects held as locals of a test body are released before CoUninitialize runs.
class RealEngineSuiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        testing::RegisterPrograms({ENGINE_LOCATOR_PATH, ENGINE_ENJA_PATH});
    }
    void TearDown() override { CoUninitialize(); }

    TestRegistry registry;
};

TEST_F(RealEngineSuiteTest, BothRecordsRoundTripWithTheEnginesPreferences)
{
    TranslationEngineObjectSuite suite(GetEngineSpecificationForLanguagePair(kEnJa));
    ASSERT_EQ(suite.specification.GetFullName(kNarrow), kEngineName);
    // Called for its effect on the suite: suite.preferences is used from the next line on.
    suite.GetTranslationEngine();
    ITranslationPreferences2Helper(suite.preferences.Get()).SetPreference(testing::kMarkerPreference, "pair record");

    const com::ComPtr<IStream> pairRecord = NewStream();
    PersistEngineSuiteForPair(pairRecord.Get(), kEnJa, suite.preferences.Get());
    // The live preferences change after the record is written. Reading "pair record" from the
    // restored suite therefore proves that the value came from the stream and not from the object
    // still in memory.
    ITranslationPreferences2Helper(suite.preferences.Get()).SetPreference(testing::kMarkerPreference, "changed since");
    Rewind(pairRecord.Get());
    bool preferencesRead = false;
    const TranslationEngineObjectSuite restored = RestoreEngineSuite(pairRecord.Get(), preferencesRead);
    EXPECT_TRUE(preferencesRead);
    EXPECT_EQ(Marker(restored.preferences.Get()), "pair record");

    const com::ComPtr<IStream> fullNameRecord = NewStream();
    PersistEngineSuite(fullNameRecord.Get(), restored);
    Rewind(fullNameRecord.Get());
    // The record starts with the engine's full name, and reading it leaves the stream at the
    // preferences that follow. Load below depends on that position, so the name must be read
    // first.
    EXPECT_EQ(StreamReadWideString(fullNameRecord.Get()), u"K MAX V4 E to J Translation Engine 7.0");
    // The target starts with an empty marker, so "pair record" can only reach it through Load.
    const com::ComPtr<IDispatch> loaded = MarkedDefaults(suite.specification, "");
    com::ComPtr<IPersistStream> persist;
    ASSERT_EQ(loaded->QueryInterface(com::IidOf<IPersistStream>(), persist.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(persist->Load(fullNameRecord.Get()), S_OK);
    EXPECT_EQ(Marker(loaded.Get()), "pair record");
}

TEST_F(RealEngineSuiteTest, TheOwnerLoadsSwitchesAndFallsBackBetweenStyles)
{
    const TranslationEngineSpecificationRef spec = GetEngineSpecificationForLanguagePair(kEnJa);
    // Each style gets a marker of its own, so the marker read back later tells which style was
    // loaded.
    WriteTranslationStyle(kEngineName, "", MarkedDefaults(spec, "default").Get());
    WriteTranslationStyle(kEngineName, "Formal", MarkedDefaults(spec, "formal").Get());
    testing::TestOwner owner;
    owner.SetCurrentOptionName(kEnJa, "Formal");
    EXPECT_EQ(Marker(owner.GetPreferences().Get()), "formal") << "the engine started with the current style";
    EXPECT_EQ(owner.GetCurrentEngineFullName(), kEngineName);

    // "FORMAL" names the current style "Formal" in another letter case, so storing it must also
    // change the preferences in use from "formal" to "louder".
    owner.StoreOptionPreferences("FORMAL", spec, MarkedDefaults(spec, "louder").Get());
    EXPECT_EQ(Marker(owner.GetPreferences().Get()), "louder") << "a case variant of the current style";
    // The engine itself is asked for its preferences, since the owner's view alone would not show
    // that the new style reached it.
    com::ComPtr<IDispatch> engineHolds;
    com::ComPtr<ITranslationEngine3> engine;
    owner.GetEngine()->QueryInterface(IID_ITranslationEngine3, engine.ReleaseAndGetVoidAddress());
    ASSERT_EQ(engine->get_Preferences(engineHolds.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Marker(engineHolds.Get()), "louder") << "the running engine translates with the style";

    owner.SetCurrentOptionName(kEnJa, "");
    EXPECT_EQ(Marker(owner.GetPreferences().Get()), "default");
    owner.SetCurrentOptionName(kEnJa, "Formal");
    // The style is deleted in the store without the owner being told. SyncCurrentOption has to
    // find it missing and fall back to the default style, whose name is empty.
    DeleteTranslationStyle(kEngineName, "Formal");
    owner.SyncCurrentOption();
    EXPECT_EQ(owner.GetCurrentOptionName(kEnJa), "");
    EXPECT_EQ(Marker(owner.GetPreferences().Get()), "default");

    // The reference is held across ChangeEngine, so a new engine could not come up at the same
    // address and pass for the old one.
    const com::ComPtr<IDispatch> running = owner.GetEngine();
    owner.ChangeEngine(spec);
    EXPECT_EQ(owner.GetEngine().Get(), running.Get()) << "the engine in use is kept";
}

} // namespace
} // namespace client
