// The engine's services across processes with the test engine program, ordered by what the
// client's objects see: a sentence-end request that arrives while an alternatives chain
// holds the translation lock reads its source only after the chain lets go, and a sink, a
// context object and an error object that call the engine back from inside their calls
// see those calls complete.
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "platform/base/test/EventLog.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace enja {
namespace {

// The source of an "await" alternatives request: its text, the end, then the chain's two
// further reads, when it holds the translation lock and when it lets go.
class AwaitingSource final : public com::ComObject<AwaitingSource, ITranslationSource> {
public:
    explicit AwaitingSource(EventLog& log) : log_(log) {}
    HRESULT ReadCharacters(BSTR* data) override
    {
        const int read = reads_++;
        if (read == 2) {
            log_.Add("chain holds the lock");
            held.Set();
        } else if (read == 3) {
            log_.Add("chain lets go");
        }
        return com::Bstr(read == 0 ? u"await" : u"").CopyTo(data);
    }
    base::Event held{base::Event::ResetMode::Manual};

private:
    EventLog& log_;
    std::atomic<int> reads_{0};
};

class ReadNotingSource final : public com::ComObject<ReadNotingSource, ITranslationSource> {
public:
    explicit ReadNotingSource(EventLog& log) : log_(log) {}
    HRESULT ReadCharacters(BSTR* data) override
    {
        if (reads_++ != 0)
            return com::Bstr(u"").CopyTo(data);
        log_.Add("sentence-end source read");
        return com::Bstr(u"One. Two.").CopyTo(data);
    }

private:
    EventLog& log_;
    std::atomic<int> reads_{0};
};

class TestEngineServicesTest : public server::testing::EngineProgramTest {
protected:
    std::string Program() const override { return TEST_ENGINE_PATH; }
    void SetUp() override
    {
        EngineProgramTest::SetUp();
        engine_ = Activate();
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override
    {
        ExpectServersToEndAfter([&] {
            engine_.Reset();
        });
        EngineProgramTest::TearDown();
    }

    // Runs `call` on a thread of the multithreaded apartment.
    static std::thread InTheApartment(std::function<void()> call)
    {
        return std::thread([call = std::move(call)] {
            EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
            call();
            CoUninitialize();
        });
    }

    com::ComPtr<ITranslationEngine3> engine_;
};

class CollectingSink final : public com::ComObject<CollectingSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR text) override
    {
        if (during)
            during();
        written.emplace_back(com::Bstr(text).View());
        return S_OK;
    }
    std::function<void()> during;
    std::vector<std::u16string> written;
};

TEST_F(TestEngineServicesTest, ASentenceEndRequestReadsItsSourceOnlyAfterAHeldChainLetsGo)
{
    com::ComPtr<IAlternateTranslation2> alternates;
    com::ComPtr<ISentenceEndFinder3> finder;
    ASSERT_EQ(engine_.As(&alternates), S_OK);
    ASSERT_EQ(engine_.As(&finder), S_OK);
    EventLog log;
    const auto held = AwaitingSource::Create(log);
    const auto sink = CollectingSink::Create();
    HRESULT generated = E_UNEXPECTED;
    std::thread chain = InTheApartment([&] {
        generated = alternates->GenerateAlternates(held.Get(), sink.Get(), nullptr, 20, 0xFFFFFFFF, 0xFFFFFFFF,
                                                   nullptr);
    });
    held->held.Wait();
    const auto text = ReadNotingSource::Create(log);
    UINT end = 0;
    HRESULT found = E_UNEXPECTED;
    std::thread request = InTheApartment(
        [&] { found = finder->FindNextEnd(static_cast<ITranslationSource*>(text.Get()), 0, nullptr, &end); });
    chain.join();
    request.join();
    EXPECT_EQ(generated, S_OK);
    EXPECT_EQ(found, S_OK);
    EXPECT_EQ(end, 4u);
    EXPECT_EQ(log.Events(),
              (std::vector<std::string>{"chain holds the lock", "chain lets go", "sentence-end source read"}));
    EXPECT_EQ(sink->written.size(), 3u);
}

// The engine's answer to "TMAs", asked from inside a client's call.
LONG AskForTMAs(ITranslationEngine3* engine, HRESULT& result)
{
    com::ComPtr<IFeaturesSupported> features;
    LONG supported = -1;
    result = engine->QueryInterface(IID_IFeaturesSupported, features.ReleaseAndGetVoidAddress());
    if (SUCCEEDED(result))
        result = features->FeatureSupported(com::Bstr(u"TMAs").Get(), &supported);
    return supported;
}

class AskingError final : public com::ComObject<AskingError, ITranslationError> {
public:
    explicit AskingError(ITranslationEngine3* engine) : engine_(engine) {}
    HRESULT LogError(LONG, LONG errorCode, VARIANT, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        answers.push_back(AskForTMAs(engine_, asked));
        codes.push_back(errorCode);
        return S_OK;
    }
    std::vector<LONG> answers;
    std::vector<LONG> codes;
    HRESULT asked = E_UNEXPECTED;

private:
    ITranslationEngine3* engine_;
};

class AskingContext final : public com::ComObject<AskingContext, IStringArrayTranslationContext> {
public:
    explicit AskingContext(ITranslationEngine3* engine) : engine_(engine) {}
    HRESULT GetStringCount(UINT* count) override
    {
        answer = AskForTMAs(engine_, asked);
        *count = 1;
        return S_OK;
    }
    HRESULT GetString(UINT, BSTR* value) override { return com::Bstr(u"<p>").CopyTo(value); }
    LONG answer = -1;
    HRESULT asked = E_UNEXPECTED;

private:
    ITranslationEngine3* engine_;
};

// Each client object asks the engine for a feature (which takes the translation lock), and
// the sink translates too (which enters the gate), from inside its call: every call
// completes, as the engine calls them holding none of its locks. The request with an
// archive named holds the gate alone while it runs.
TEST_F(TestEngineServicesTest, ClientObjectsThatCallTheEngineBackComplete)
{
    com::ComPtr<IAlternateTranslation2> alternates;
    ASSERT_EQ(engine_.As(&alternates), S_OK);
    server::testing::SetPreference(*engine_, u"TestArchive", u"1");
    server::testing::SetPreference(*engine_, u"HTML", u"1");

    const auto sink = CollectingSink::Create();
    std::vector<HRESULT> sinkCalls;
    std::vector<LONG> sinkAnswers;
    sink->during = [&] {
        HRESULT asked = E_UNEXPECTED;
        sinkAnswers.push_back(AskForTMAs(engine_.Get(), asked));
        com::Bstr translated;
        sinkCalls.push_back(asked);
        sinkCalls.push_back(engine_->Translate(com::Bstr(u"Inner.").Get(), translated.ReleaseAndGetAddressOf()));
    };
    const auto context = AskingContext::Create(engine_.Get());
    ASSERT_EQ(alternates->GenerateAlternates(server::MemoryTranslationSource::Create(u"outer").Get(), sink.Get(),
                                             context.Get(), 20, 0xFFFFFFFF, 0xFFFFFFFF, nullptr),
              S_OK);
    EXPECT_EQ(sink->written.size(), 3u);
    EXPECT_EQ(sinkAnswers, std::vector<LONG>(3, 1));
    EXPECT_EQ(sinkCalls, std::vector<HRESULT>(6, S_OK));
    EXPECT_EQ(context->asked, S_OK);
    EXPECT_EQ(context->answer, 1);

    const auto errors = AskingError::Create(engine_.Get());
    EXPECT_EQ(alternates->GenerateAlternates(server::MemoryTranslationSource::Create(u"throw hresult").Get(),
                                             CollectingSink::Create().Get(), nullptr, 20, 0xFFFFFFFF, 0xFFFFFFFF,
                                             static_cast<ITranslationError*>(errors.Get())),
              E_ACCESSDENIED);
    EXPECT_EQ(errors->codes, std::vector<LONG>{13});
    EXPECT_EQ(errors->answers, std::vector<LONG>{1});
    EXPECT_EQ(errors->asked, S_OK);
}

} // namespace
} // namespace enja
