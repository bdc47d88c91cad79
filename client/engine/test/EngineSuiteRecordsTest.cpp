#include "client/engine/EngineSuiteRecords.h"

#include "client/engine/EngineConfigList.h"

#include "EngineOutcomes.h"
#include "TestEngineObjects.h"
#include "TestLocator.h"
#include "common/services/test/TestStreams.h"
#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::AsDispatch;
using testing::HexResult;
using testing::LimitedStream;
using testing::NewMemoryStream;
using testing::Outcome;
using testing::TestLocatorServer;
using testing::TestLocatorState;
using testing::TestPreferences;
using testing::TestTranslationEngine;

std::string Utf16LE(std::u16string_view text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes + std::string(2, '\0');
}

std::string StreamBytes(IStream* stream)
{
    HGLOBAL block = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return {};
    const void* bytes = GlobalLock(block);
    std::string copy(static_cast<const char*>(bytes), size);
    GlobalUnlock(block);
    return copy;
}

com::ComPtr<IStream> StreamOf(const std::string& bytes)
{
    auto stream = NewMemoryStream();
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

// One engine for "English to Japanese" (and one for the one-letter pair "E"), started as the
// test's engine object with preferences of its own.
class EngineSuiteRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        engine = TestTranslationEngine::Create();
        engineOwn = TestPreferences::Create();
        engineOwn->values = {{u"Style", u"Plain"}};
        engine->preferences = AsDispatch(engineOwn);
        const auto start = testing::Starts(engine);
        state.engines = {{u"Quillmark E→J", u"4", u"English to Japanese", start},
                         {u"Single", u"1", u"E", start}};
        server.emplace(state);
    }
    void TearDown() override
    {
        server.reset();
        CoUninitialize();
    }

    TestRegistry registry;
    TestLocatorState state;
    std::optional<TestLocatorServer> server;
    com::ComPtr<TestTranslationEngine> engine;
    com::ComPtr<TestPreferences> engineOwn;
};

TEST_F(EngineSuiteRecordsTest, ThePairRecordHoldsThePairTheResolvedEngineAndTheImage)
{
    auto stream = NewMemoryStream();
    PersistEngineSuiteForPair(stream.Get(), "English to Japanese", nullptr);
    EXPECT_EQ(StreamBytes(stream.Get()), Utf16LE(u"English to Japanese") + Utf16LE(u"Quillmark E→J"));

    auto prefs = TestPreferences::Create();
    prefs->values = {{u"Dictionary_0", u"a.dic"}, {u"Style", u"Formal"}};
    stream = NewMemoryStream();
    PersistEngineSuiteForPair(stream.Get(), "E", static_cast<IPersistStream*>(prefs.Get()));
    EXPECT_EQ(StreamBytes(stream.Get()), Utf16LE(u"E") + Utf16LE(u"Single") + prefs->Image());

    stream = NewMemoryStream();
    EXPECT_EQ(Outcome([&] { PersistEngineSuiteForPair(stream.Get(), "\x89\x70\x8c\xea", nullptr); }),
              HexResult(E_NOINTERFACE))
        << "a pair no engine serves";
    EXPECT_EQ(StreamBytes(stream.Get()), Utf16LE(u"英語")) << "the pair (code page 932) was written first";
}

TEST_F(EngineSuiteRecordsTest, FailingAndShortWritesAndAFailingSaveThrow)
{
    auto prefs = TestPreferences::Create();
    prefs->values = {{u"Style", u"Formal"}};
    IUnknown* unknown = static_cast<IPersistStream*>(prefs.Get());
    const ULONG namesSize = static_cast<ULONG>(Utf16LE(u"E").size() + Utf16LE(u"Single").size());

    struct Case {
        const char* what;
        ULONG limit;
        HRESULT failure;
        HRESULT thrown;
    };
    const Case cases[] = {
        {"failing pair", 1, STG_E_MEDIUMFULL, STG_E_MEDIUMFULL},
        {"short pair", 1, S_OK, CONVERT10_E_STG_FMT},
        {"short engine name", namesSize - 1, S_OK, CONVERT10_E_STG_FMT},
        {"short image", namesSize + 3, S_OK, CONVERT10_E_STG_FMT},
        {"failing image", namesSize + 3, STG_E_WRITEFAULT, STG_E_WRITEFAULT},
        {"room enough", 1000, S_OK, S_OK},
    };
    for (const Case& c : cases) {
        auto stream = LimitedStream::Create(c.limit, c.failure);
        EXPECT_EQ(testing::Thrown([&] { PersistEngineSuiteForPair(stream.Get(), "E", unknown); }), c.thrown) << c.what;
    }

    prefs->saveResult = STG_E_ACCESSDENIED;
    auto stream = NewMemoryStream();
    EXPECT_EQ(testing::Thrown([&] { PersistEngineSuiteForPair(stream.Get(), "E", unknown); }), STG_E_ACCESSDENIED);
    auto plain = LimitedStream::Create(1000, S_OK);
    EXPECT_EQ(testing::Thrown(
                  [&] { PersistEngineSuiteForPair(stream.Get(), "E", static_cast<IStream*>(plain.Get())); }),
              E_NOINTERFACE)
        << "preferences without IPersistStream";
}

TEST_F(EngineSuiteRecordsTest, TheFullNameRecordStartsTheEngineForItsPreferences)
{
    TranslationEngineObjectSuite suite(GetEngineSpecificationForLanguagePair("English to Japanese"));
    auto stream = NewMemoryStream();
    PersistEngineSuite(stream.Get(), suite);
    EXPECT_EQ(StreamBytes(stream.Get()), Utf16LE(u"Quillmark E→J 4") + engineOwn->Image());
    EXPECT_EQ(engine->handedOver.size(), 1u) << "the engine was started for its preferences";
    EXPECT_FALSE(suite.engine) << "the suite was passed by value";
}

TEST_F(EngineSuiteRecordsTest, APairRecordRoundTripsWithItsPreferences)
{
    auto stored = TestPreferences::Create();
    stored->values = {{u"Style", u"Formal"}, {u"Dictionary_0", u"mine.user"}};
    auto stream = NewMemoryStream();
    PersistEngineSuiteForPair(stream.Get(), "English to Japanese", static_cast<IPersistStream*>(stored.Get()));
    // Bytes after the image reach the engine's Load, which ignores them.
    ULONG written = 0;
    stream->Write("tail", 4, &written);
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);

    bool preferencesRead = false;
    const TranslationEngineObjectSuite suite = RestoreEngineSuite(stream.Get(), preferencesRead);
    EXPECT_TRUE(preferencesRead);
    EXPECT_EQ(suite.engine.Get(), static_cast<IDispatch*>(static_cast<ITranslationEngine3*>(engine.Get())));
    EXPECT_EQ(suite.preferences.Get(), AsDispatch(engineOwn).Get());
    EXPECT_EQ(engineOwn->values, stored->values) << "the stored style was loaded into the engine's preferences";
}

TEST_F(EngineSuiteRecordsTest, RecordsOfAnotherEngineOrWithoutAnImageLeaveThePreferencesAlone)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool flagBefore;
        bool flagAfter;
    };
    const Case cases[] = {
        {"another engine, with an image", Utf16LE(u"English to Japanese") + Utf16LE(u"Other") + "Style=Formal\n", true,
         true},
        {"another engine, flag clear", Utf16LE(u"English to Japanese") + Utf16LE(u"Other") + "Style=Formal\n", false,
         false},
        {"the same engine, nothing after the names", Utf16LE(u"English to Japanese") + Utf16LE(u"Quillmark E→J"), true,
         false},
    };
    for (const Case& c : cases) {
        bool flag = c.flagBefore;
        const auto stream = StreamOf(c.bytes);
        const TranslationEngineObjectSuite suite = RestoreEngineSuite(stream.Get(), flag);
        EXPECT_EQ(flag, c.flagAfter) << c.what;
        EXPECT_EQ(suite.specification.GetVersionIndependentFullName(), u"Quillmark E→J") << c.what;
        EXPECT_TRUE(suite.engine) << c.what;
        EXPECT_EQ(engineOwn->loads, 0) << c.what;
        EXPECT_EQ(engineOwn->values.at(u"Style"), u"Plain") << c.what;
    }
}

TEST_F(EngineSuiteRecordsTest, DamagedRecordsThrow)
{
    const std::string pair = Utf16LE(u"English to Japanese");
    struct Case {
        const char* what;
        std::string bytes;
        std::string outcome;
    };
    const Case cases[] = {
        {"an empty stream", "", HexResult(CONVERT10_E_STG_FMT)},
        {"cut inside the pair", pair.substr(0, 7), HexResult(CONVERT10_E_STG_FMT)},
        {"cut before the engine name", pair, HexResult(CONVERT10_E_STG_FMT)},
        {"cut inside the engine name", pair + Utf16LE(u"Quillmark").substr(0, 6), HexResult(CONVERT10_E_STG_FMT)},
        {"an image the engine refuses", pair + Utf16LE(u"Quillmark E→J") + "no equals sign\n", HexResult(E_FAIL)},
        {"a pair no engine serves", Utf16LE(u"Klingon to Japanese") + Utf16LE(u"X"), HexResult(E_NOINTERFACE)},
    };
    for (const Case& c : cases) {
        bool flag = false;
        const auto stream = StreamOf(c.bytes);
        EXPECT_EQ(Outcome([&] { RestoreEngineSuite(stream.Get(), flag); }), c.outcome) << c.what;
    }
}

} // namespace
} // namespace client
