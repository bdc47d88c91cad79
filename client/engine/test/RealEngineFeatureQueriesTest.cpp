// The feature queries and the sentence-end client against the real English-to-Japanese
// engine program, registered in a registry of the test's own the way installation registers
// it, its system dictionary beside it: what the engine answers, and what the clients get
// once the engine's program has died.
#include "client/engine/FeaturesSupportedHelper.h"
#include "client/engine/SentenceEndFinderHelper.h"
#include "common/services/SrcHelper_String.h"

#include "EngineOutcomes.h"
#include "client/engine/test/RealEngineTest.h"
#include "RealProgramStaging.h"
#include "platform/com/Bstr.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/ProcessWaits.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace client {
namespace {

using testing::HexResult;
using testing::Outcome;
using Ends = std::vector<std::uint32_t>;

constexpr std::uint32_t kNoLimit = 0xFFFFFFFF;
// The time limit of the editor's background sentence-end scanner.
constexpr std::uint32_t kScannerLimit = 1000;

using RealEngineFeatureQueriesTest = testing::RealEngineTest;

// A question by a wide or a narrow name; the narrow one in the ANSI code page, or null.
struct FeatureCase {
    std::u16string wide;
    const char* narrow = nullptr;
    bool narrowForm = false;
    bool supported = false;
};

FeatureCase Wide(std::u16string name, bool supported) { return {std::move(name), nullptr, false, supported}; }
FeatureCase Narrow(const char* name, bool supported) { return {u"", name, true, supported}; }

bool Ask(IFeaturesSupportedHelper& helper, const FeatureCase& c)
{
    return c.narrowForm ? helper.IsFeatureSupported(c.narrow) : helper.IsFeatureSupported(c.wide);
}

std::string NameOf(const FeatureCase& c)
{
    return c.narrowForm ? (c.narrow == nullptr ? "narrow null" : "narrow \"" + std::string(c.narrow) + "\"")
                        : "\"" + text::ToUtf8(c.wide) + "\"";
}

TEST_F(RealEngineFeatureQueriesTest, TheEngineAnswersTheFeatureNames)
{
    const FeatureCase cases[] = {
        // Answered by the interfaces the engine object offers.
        Wide(u"SupportAlternateSentence", true),
        Wide(u"SupportPOSSetting", true),
        // Answered by the engine, which compares names without regard to ASCII case.
        Wide(u"supportalternatesentence", false),
        Wide(u"LookupEntryCommand", true),
        Wide(u"InflectOtherWordFromAlternateWord", true),
        Wide(u"LearningWeightCommand", true),
        Wide(u"UDs", true),
        Wide(u"AddWordToUDCommand", true),
        Wide(u"DisableSpecificWordFromAlternateWord", true),
        Wide(u"TMAs", true),
        Wide(u"AddSentencesToTMA", true), // as the engine answers "TMAs"
        Wide(u"uds", true),
        Wide(u"UDs ", false),
        Wide(u"", false),
        Wide(u"SpellCheckCommand", false),
        Wide(u"UDs\u00e9", false), // a letter outside the ANSI code page
        Narrow("addwordtoudcommand", true),
        Narrow("\x8e\xab\x8f\x91", false), // a name in Shift-JIS
        Narrow(nullptr, false),
    };
    IFeaturesSupportedHelper helper(engine.Get());
    IFeaturesSupportedHelperCache cache(engine.Get());
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(NameOf(c));
        EXPECT_EQ(Ask(helper, c), c.supported);
        EXPECT_EQ(Ask(cache, c), c.supported);
        EXPECT_EQ(Ask(cache, c), c.supported) << "answered again from the cache";
    }
}

// Names asked before the engine died are answered from the cache; a name the engine must be
// asked fails each time with the dead engine's code, and is not stored.
TEST_F(RealEngineFeatureQueriesTest, TheCacheAnswersWhatItLearntBeforeTheEngineDied)
{
    IFeaturesSupportedHelperCache cache(engine.Get());
    ASSERT_TRUE(cache.IsFeatureSupported(u"UDs"));
    ASSERT_TRUE(cache.IsFeatureSupported(u"SupportAlternateSentence"));
    ASSERT_FALSE(cache.IsFeatureSupported(u"SpellCheckCommand"));
    KillEngine();

    EXPECT_TRUE(cache.IsFeatureSupported(u"UDs"));
    EXPECT_TRUE(cache.IsFeatureSupported("SupportAlternateSentence"));
    EXPECT_FALSE(cache.IsFeatureSupported(u"SpellCheckCommand"));
    const std::string disconnected = HexResult(RPC_E_DISCONNECTED);
    EXPECT_EQ(Outcome([&] { cache.IsFeatureSupported(u"TMAs"); }), disconnected);
    EXPECT_EQ(Outcome([&] { cache.IsFeatureSupported(u"TMAs"); }), disconnected) << "the failure was not stored";
    IFeaturesSupportedHelperCache second(cache);
    EXPECT_EQ(Outcome([&] { second.IsFeatureSupported(u"UDs"); }), disconnected) << "a new cache asks the engine";
}

// Helpers made over an engine that died before it was asked anything find none of its
// interfaces: the two names answered by interfaces are unsupported, every other question
// and the sentence ends fail as for an engine without the interfaces.
TEST_F(RealEngineFeatureQueriesTest, HelpersMadeOverADeadEngineFindNoInterfaces)
{
    KillEngine();
    IFeaturesSupportedHelperCache cache(engine.Get());
    EXPECT_FALSE(cache.IsFeatureSupported(u"SupportAlternateSentence"));
    EXPECT_FALSE(cache.IsFeatureSupported(u"SupportPOSSetting"));
    EXPECT_EQ(Outcome([&] { cache.IsFeatureSupported(u"UDs"); }), HexResult(E_NOINTERFACE));
    const ISentenceEndFinder3Helper finder(engine.Get());
    const auto source = SrcHelper_String::Create(u"One. Two.");
    EXPECT_EQ(Outcome([&] { finder.FindNextEndsTimed(source.Get(), 0, nullptr, kNoLimit); }),
              HexResult(E_NOINTERFACE));
}

// Three lines, the middle one ending in a lone LF. The engine counts every line end as CR LF
// (as clients keep their texts when they talk to it), so the ends after the LF lie one
// beyond where they fall in this text; a start is counted the same way, and one that falls
// between the CR and the LF of a line end passes over the whole line end.
constexpr char16_t kThreeLines[] = u"The boy reads a book.\r\nHe likes it. She does not.\nThey read together.\r\n";

Ends EndsOf(const ISentenceEndFinder3Helper& finder, const std::u16string& text, std::uint32_t startFrom,
            std::uint32_t limit)
{
    const auto source = SrcHelper_String::Create(text);
    return finder.FindNextEndsTimed(source.Get(), startFrom, nullptr, limit);
}

TEST_F(RealEngineFeatureQueriesTest, TheSentenceEndsTheEngineFindsFromAStart)
{
    struct Case {
        const char16_t* text;
        std::uint32_t startFrom;
        Ends ends;
    };
    const Case cases[] = {
        {kThreeLines, 0, {21, 35, 49, 70, 72}},
        {kThreeLines, 21, {35, 49, 70, 72}},           // at the first end, before a CR LF
        {kThreeLines, 22, {35, 49, 70, 72}},           // between its CR and LF
        {kThreeLines, 25, {35, 49, 70, 72}},           // inside a sentence
        {kThreeLines, 49, {70, 72}},                   // before the lone LF
        {kThreeLines, 50, {70, 72}},                   // inside the lone LF, counted as CR LF
        {kThreeLines, 70, {72}},                       // only the last line end is left
        {kThreeLines, 71, {}},                         // inside the last line end
        {kThreeLines, 72, {}},                         // the end of the text as the engine counts it
        {kThreeLines, 0xFFFFFFFF, {}},
        {u"One sentence without a stop", 0, {27}},
        {u"", 0, {}},
    };
    const ISentenceEndFinder3Helper finder(engine.Get());
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.text) + " from " + std::to_string(c.startFrom));
        EXPECT_EQ(EndsOf(finder, c.text, c.startFrom, kNoLimit), c.ends);
    }
}

// Short passes as the editor's scanner makes them, each from the last end found, over a text
// longer than one piece of the client's source: together they give every end, the same as
// one pass without a limit.
TEST_F(RealEngineFeatureQueriesTest, PassesFromTheLastEndGiveEveryEnd)
{
    constexpr std::uint32_t kLines = 2000;
    const std::u16string line = u"The boy reads a book. He likes it.\r\n";
    std::u16string text;
    Ends expected;
    for (std::uint32_t i = 0; i < kLines; ++i) {
        const auto lineStart = static_cast<std::uint32_t>(text.size());
        expected.push_back(lineStart + 21);
        expected.push_back(lineStart + 34);
        text += line;
    }
    expected.push_back(static_cast<std::uint32_t>(text.size())); // the last line end alone
    ASSERT_GT(text.size(), SrcHelper_String::kPieceLength);

    const ISentenceEndFinder3Helper finder(engine.Get());
    EXPECT_EQ(EndsOf(finder, text, 0, kNoLimit), expected);
    Ends scanned;
    for (Ends pass = EndsOf(finder, text, 0, kScannerLimit); !pass.empty();
         pass = EndsOf(finder, text, scanned.back(), kScannerLimit))
        scanned.insert(scanned.end(), pass.begin(), pass.end());
    EXPECT_EQ(scanned, expected);
}

// A source that kills the engine's program the first time the engine reads it, and tells
// once the program has ended whole. The engine's caller may see the failure before that.
class KillingSource final : public com::ComObject<KillingSource, ITranslationSource> {
public:
    explicit KillingSource(pid_t server) : server_(server) {}

    HRESULT ReadCharacters(BSTR* data) override
    {
        if (!reads_++)
            killed_.set_value(KillAndAwaitEnd(server_));
        return com::Bstr(u"One. Two.").CopyTo(data);
    }

    // Whether the program was killed and has ended; false when the source was never read.
    bool Killed()
    {
        std::future<bool> killed = killed_.get_future();
        return killed.wait_for(std::chrono::seconds(20)) == std::future_status::ready && killed.get();
    }

private:
    pid_t server_;
    std::atomic<int> reads_ = 0;
    std::promise<bool> killed_;
};

TEST_F(RealEngineFeatureQueriesTest, AnEngineKilledWhileItReadsFailsTheSentenceEnds)
{
    const ISentenceEndFinder3Helper finder(engine.Get());
    const auto source = KillingSource::Create(server);
    const std::string disconnected = HexResult(RPC_E_DISCONNECTED);
    ASSERT_EQ(Outcome([&] { finder.FindNextEndsTimed(source.Get(), 0, nullptr, kScannerLimit); }), disconnected);
    ASSERT_TRUE(source->Killed());
    const auto next = SrcHelper_String::Create(u"One. Two.");
    EXPECT_EQ(Outcome([&] { finder.FindNextEndsTimed(next.Get(), 0, nullptr, kScannerLimit); }), disconnected);
}

} // namespace
} // namespace client
