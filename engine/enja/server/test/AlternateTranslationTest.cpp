// The engine's alternative translations over the test chains: what reaches the client's
// sink, the selection handed to the chain, the refusals that leave no lock held, the
// failures reported as a background translation reports them, and clients whose sink, error
// object or context object call back into the engine from inside their calls.
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/server/EngineGate.h"
#include "engine/enja/server/TranslationEngine.h"
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/enja/services/test/LockingTestDictionary.h"
#include "engine/framework/test/TestSources.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace enja {
namespace {

using server::testing::RecordingTranslationError;
using server::testing::SetPreference;
using testing::EngineTest;

// Collects what is written; each write calls `during` first, then answers `result`.
class CollectingSink final : public com::ComObject<CollectingSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR data) override
    {
        if (during)
            during();
        written.emplace_back(com::Bstr(data).View());
        return result;
    }
    std::vector<std::u16string> written;
    std::function<void()> during;
    HRESULT result = S_OK;
};

class CollectingFancySink final : public com::ComObject<CollectingFancySink, IFancyTranslationSink> {
public:
    HRESULT WriteSentence(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                          INT, BSTR text) override
    {
        written.emplace_back(com::Bstr(text).View());
        return S_OK;
    }
    std::vector<std::u16string> written;
};

class AlternatesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine = TranslationEngine::Create(std::vector<std::u16string>{});
    }
    void TearDown() override
    {
        engine.Reset();
        EngineTest::TearDown();
    }

    HRESULT Generate(const std::u16string& text, IDispatch* sink, UINT start = 0xFFFFFFFF, UINT end = 0xFFFFFFFF,
                     UINT maxAlternates = 20, IDispatch* context = nullptr)
    {
        return engine->GenerateAlternates(server::MemoryTranslationSource::Create(text).Get(), sink, context,
                                          maxAlternates, start, end, error.Get());
    }
    static std::vector<std::u16string> Numbered(const std::u16string& text)
    {
        return {u"<1: " + text + u">", u"<2: " + text + u">", u"<3: " + text + u">"};
    }

    com::ComPtr<TranslationEngine> engine;
    com::ComPtr<RecordingTranslationError> error = RecordingTranslationError::Create();
};

TEST_F(AlternatesTest, TheAlternativesReachThePlainAndTheFancySink)
{
    const auto plain = CollectingSink::Create();
    ASSERT_EQ(Generate(u"one sentence", plain.Get()), S_OK);
    EXPECT_EQ(plain->written, Numbered(u"one sentence"));
    const auto fancy = CollectingFancySink::Create();
    ASSERT_EQ(Generate(u"one sentence", fancy.Get()), S_OK);
    EXPECT_EQ(fancy->written, Numbered(u"one sentence"));
    EXPECT_TRUE(error->Reports().empty());
}

// The selection reaches the chain as the client gave it; maxAlternates changes nothing.
TEST_F(AlternatesTest, TheSelectionReachesTheChainAndMaxAlternatesIsNotConsulted)
{
    struct Case {
        UINT start, end, maxAlternates;
        std::string event;
    };
    const Case cases[] = {
        {4, 9, 20, "alternates sel 4 9"},
        {4, 0xFFFFFFFF, 20, "alternates sel 4 4294967295"},
        {0xFFFFFFFF, 9, 0, "alternates sel 4294967295 9"},
        {0xFFFFFFFF, 0xFFFFFFFF, 0, "alternates sel 4294967295 4294967295"},
    };
    for (const Case& c : cases) {
        const auto sink = CollectingSink::Create();
        ASSERT_EQ(Generate(u"sel text", sink.Get(), c.start, c.end, c.maxAlternates), S_OK);
        EXPECT_EQ(sink->written, Numbered(u"sel text"));
        EXPECT_EQ(chains_->Events().back(), c.event);
    }
}

// A null source or sink is refused before anything is built or locked: a background
// translation that needs the gate alone runs at once after it.
TEST_F(AlternatesTest, ANullSourceOrSinkIsRefusedWithNoLockLeft)
{
    SetPreference(*engine, u"TestArchive", u"1");
    const auto sink = CollectingSink::Create();
    EXPECT_EQ(engine->GenerateAlternates(nullptr, sink.Get(), nullptr, 0, 0, 0, error.Get()), E_INVALIDARG);
    EXPECT_EQ(engine->GenerateAlternates(server::MemoryTranslationSource::Create(u"text").Get(), nullptr, nullptr, 0,
                                         0, 0, error.Get()),
              E_INVALIDARG);
    com::Bstr translated;
    ASSERT_EQ(engine->Translate(com::Bstr(u"After.").Get(), translated.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(translated.String(), u"<After.>");
    EXPECT_TRUE(error->Reports().empty());
    EXPECT_TRUE(chains_->Events().size() == 2u);
}

// Each failure of the run is reported as a background translation reports it, after the
// run, and its mapped result returned.
TEST_F(AlternatesTest, EveryFailureIsReportedAndReturned)
{
    struct Case {
        std::u16string name;
        HRESULT result;
        std::vector<LONG> codes;
    };
    const Case cases[] = {
        {u"cancel", E_ABORT, {7}},
        {u"hresult", E_ACCESSDENIED, {13}},
        {u"reported", E_FAIL, {}},
        {u"corrupt", E_FAIL, {6}},
        {u"old", E_FAIL, {4}},
        {u"missing", E_FAIL, {1}},
        {u"file", E_FAIL, {2}},
        {u"nosystem", E_FAIL, {11}},
        {u"twosystems", E_FAIL, {12}},
        {u"sameid", E_FAIL, {18}},
        {u"nolearning", E_FAIL, {17}},
        {u"relative", E_FAIL, {26}},
        {u"memory", E_OUTOFMEMORY, {15}},
        {u"other", E_FAIL, {9999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        error = RecordingTranslationError::Create();
        const auto sink = CollectingSink::Create();
        EXPECT_EQ(Generate(u"throw " + c.name, sink.Get()), c.result);
        EXPECT_TRUE(sink->written.empty());
        std::vector<LONG> codes;
        for (const server::testing::ReceivedReport& report : error->Reports())
            codes.push_back(report.code);
        EXPECT_EQ(codes, c.codes);
    }
}

// A sink that fails a write, or is no sink at all, fails the request: reported with code 13
// and returned.
TEST_F(AlternatesTest, AFailingSinkIsReportedAndReturned)
{
    const auto failing = CollectingSink::Create();
    failing->result = E_ACCESSDENIED;
    EXPECT_EQ(Generate(u"text", failing.Get()), E_ACCESSDENIED);
    EXPECT_EQ(failing->written.size(), 1u);
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 13);

    error = RecordingTranslationError::Create();
    const auto context = testing::StringContext::Create(std::vector<std::u16string>{});
    EXPECT_EQ(Generate(u"text", context.Get()), E_NOINTERFACE);
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 13);
}

// A source that fails after its first chunk fails the request: reported with code 13 and
// returned, nothing written.
TEST_F(AlternatesTest, ASourceFailingHalfWayIsReportedAndReturned)
{
    const auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{u"one "}, E_ACCESSDENIED);
    const auto sink = CollectingSink::Create();
    EXPECT_EQ(engine->GenerateAlternates(static_cast<ITranslationSource*>(source.Get()), sink.Get(), nullptr, 20,
                                         0xFFFFFFFF, 0xFFFFFFFF, error.Get()),
              E_ACCESSDENIED);
    EXPECT_TRUE(sink->written.empty());
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 13);
}

// Its failure leaves the markup request without context strings, after one call; the
// request itself runs.
TEST_F(AlternatesTest, AContextThatFailsItsStringsGivesNoContext)
{
    SetPreference(*engine, u"HTML", u"1");
    const auto context = testing::EndlessContext::Create();
    const auto sink = CollectingSink::Create();
    ASSERT_EQ(Generate(u"<i>text</i>", sink.Get(), 0xFFFFFFFF, 0xFFFFFFFF, 20, context.Get()), S_OK);
    EXPECT_EQ(sink->written, Numbered(u"<i>text</i>"));
    EXPECT_EQ(chains_->ContextStrings().back(), std::vector<std::u16string>{});
    EXPECT_EQ(context->calls, 1);
    EXPECT_TRUE(error->Reports().empty());
}

// A markup request hands the chain the context strings the client's context object gives.
TEST_F(AlternatesTest, AMarkupRequestCarriesItsContext)
{
    SetPreference(*engine, u"HTML", u"1");
    const auto context = testing::StringContext::Create(std::vector<std::u16string>{u"<p>", u"<b>"});
    const auto sink = CollectingSink::Create();
    ASSERT_EQ(Generate(u"<i>text</i>", sink.Get(), 0xFFFFFFFF, 0xFFFFFFFF, 20, context.Get()), S_OK);
    EXPECT_EQ(sink->written, Numbered(u"<i>text</i>"));
    EXPECT_EQ(chains_->MarkupRuns().back(), true);
    EXPECT_EQ(chains_->ContextStrings().back(), (std::vector<std::u16string>{u"<p>", u"<b>"}));
}

// With archives named the request holds the gate alone; a client's sink that translates
// from inside its write then finds the gate free, as its writes arrive after the run.
TEST_F(AlternatesTest, ASinkThatTranslatesFromInsideItsWriteCompletes)
{
    SetPreference(*engine, u"TestArchive", u"1");
    const auto sink = CollectingSink::Create();
    std::vector<std::u16string> inner;
    sink->during = [&] {
        com::Bstr translated;
        EXPECT_EQ(engine->Translate(com::Bstr(u"Inner.").Get(), translated.ReleaseAndGetAddressOf()), S_OK);
        inner.push_back(translated.String());
    };
    ASSERT_EQ(Generate(u"outer", sink.Get()), S_OK);
    EXPECT_EQ(sink->written, Numbered(u"outer"));
    EXPECT_EQ(inner, (std::vector<std::u16string>(3, u"<Inner.>")));
}

// An error object that translates from inside its report completes too: reports come after
// the locks are released.
class TranslatingError final : public com::ComObject<TranslatingError, ITranslationError> {
public:
    explicit TranslatingError(ITranslationEngine3* engine) : engine_(engine) {}
    HRESULT LogError(LONG, LONG errorCode, VARIANT, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        com::Bstr translated;
        results.push_back(engine_->Translate(com::Bstr(u"Inner.").Get(), translated.ReleaseAndGetAddressOf()));
        codes.push_back(errorCode);
        return S_OK;
    }
    std::vector<HRESULT> results;
    std::vector<LONG> codes;

private:
    ITranslationEngine3* engine_;
};

TEST_F(AlternatesTest, AnErrorObjectThatTranslatesFromInsideItsReportCompletes)
{
    SetPreference(*engine, u"TestArchive", u"1");
    const auto errors = TranslatingError::Create(static_cast<ITranslationEngine3*>(engine.Get()));
    const auto sink = CollectingSink::Create();
    EXPECT_EQ(engine->GenerateAlternates(server::MemoryTranslationSource::Create(u"throw hresult").Get(), sink.Get(),
                                         nullptr, 20, 0xFFFFFFFF, 0xFFFFFFFF, errors.Get()),
              E_ACCESSDENIED);
    EXPECT_EQ(errors->codes, std::vector<LONG>{13});
    EXPECT_EQ(errors->results, std::vector<HRESULT>{S_OK});
}

// What the chain reports during its run reaches the client's error object after the run:
// an error object that translates from inside the report completes.
TEST_F(AlternatesTest, TheChainsReportsArriveAfterTheRun)
{
    SetPreference(*engine, u"TestArchive", u"1");
    const auto errors = TranslatingError::Create(static_cast<ITranslationEngine3*>(engine.Get()));
    const auto sink = CollectingSink::Create();
    EXPECT_EQ(engine->GenerateAlternates(server::MemoryTranslationSource::Create(u"report this").Get(), sink.Get(),
                                         nullptr, 20, 0xFFFFFFFF, 0xFFFFFFFF, errors.Get()),
              S_OK);
    EXPECT_EQ(errors->codes, std::vector<LONG>{27});
    EXPECT_EQ(errors->results, std::vector<HRESULT>{S_OK});
    EXPECT_EQ(sink->written, Numbered(u"report this"));
}

// A sink that fails after the chain has reported: each of the chain's reports reaches the
// client once, before the sink's failure.
TEST_F(AlternatesTest, ASinkFailingAfterTheChainsReportsReportsEachOnce)
{
    const auto failing = CollectingSink::Create();
    failing->result = E_ACCESSDENIED;
    EXPECT_EQ(Generate(u"report this", failing.Get()), E_ACCESSDENIED);
    std::vector<LONG> codes;
    for (const server::testing::ReceivedReport& report : error->Reports())
        codes.push_back(report.code);
    EXPECT_EQ(codes, (std::vector<LONG>{27, 13}));
}

// With an archive named the request waits at the gate for a held plain run to end, then
// runs alone.
TEST_F(AlternatesTest, WithAnArchiveItWaitsForARunningTranslation)
{
    testing::TestTranslationChains::Hold& hold = chains_->AddHold(u"held");
    const auto progress = testing::CountingProgress::Create();
    com::ComPtr<IDispatch> run;
    ASSERT_EQ(engine->StartTranslation(server::MemoryTranslationSource::Create(u"held run.").Get(),
                                       server::MemoryTranslationSink::Create().Get(), progress.Get(), nullptr,
                                       run.ReleaseAndGetAddressOf()),
              S_OK);
    hold.entered.Wait();
    base::Event waiting(base::Event::ResetMode::Manual);
    EngineGate::Instance().SetWaitObserver([&] { waiting.Set(); });
    SetPreference(*engine, u"TestArchive", u"1");
    const auto sink = CollectingSink::Create();
    HRESULT result = E_UNEXPECTED;
    std::thread alternates([&] { result = Generate(u"alone", sink.Get()); });
    waiting.Wait();
    EngineGate::Instance().SetWaitObserver({});
    EXPECT_EQ(chains_->Events(), std::vector<std::string>{"start held"});
    hold.release.Set();
    alternates.join();
    progress->done.Wait();
    EXPECT_EQ(result, S_OK);
    const std::vector<std::string> events = chains_->Events();
    EXPECT_EQ(events, (std::vector<std::string>{"start held", "end held", "alternates alone 4294967295 4294967295"}));
}

// The request holds its user dictionaries locked while its chain runs, and unlocks them in
// list order after it; one that cannot be locked fails the request before the chain is
// built, with those locked before it unlocked.
TEST_F(AlternatesTest, ItHoldsItsUserDictionariesLockedWhileItsChainRuns)
{
    EventLog locks;
    chains_->SetRunDictionaries({testing::LockingDictionary(locks, "A"), Dictionary_EX::NewTemporaryDictionary(),
                                 testing::LockingDictionary(locks, "B")});
    testing::TestTranslationChains::Hold& hold = chains_->AddHold(u"held");
    const auto sink = CollectingSink::Create();
    HRESULT result = E_UNEXPECTED;
    std::thread alternates([&] { result = Generate(u"held text", sink.Get()); });
    hold.entered.Wait();
    EXPECT_EQ(locks.Events(), (std::vector<std::string>{"lock A", "lock B"}));
    hold.release.Set();
    alternates.join();
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(sink->written, Numbered(u"held text"));
    EXPECT_EQ(locks.Events(), (std::vector<std::string>{"lock A", "lock B", "unlock A", "unlock B"}));

    EventLog refused;
    chains_->SetRunDictionaries(
        {testing::LockingDictionary(refused, "A"), testing::LockingDictionary(refused, "bad", true)});
    const auto none = CollectingSink::Create();
    EXPECT_EQ(Generate(u"text", none.Get()), E_FAIL);
    EXPECT_TRUE(none->written.empty());
    EXPECT_EQ(refused.Events(), (std::vector<std::string>{"lock A", "lock bad", "unlock A"}));
    ASSERT_EQ(error->Reports().size(), 1u);
    EXPECT_EQ(error->Reports()[0].code, 9999);
    EXPECT_EQ(chains_->Events().back(), "alternates held 4294967295 4294967295");
    chains_->SetRunDictionaries({});
}

} // namespace
} // namespace enja
