// The engine object's further translations of a sentence over the scripted library: the
// sentences written for plain and marked-up sources, the refused maximums, client objects
// that call the engine from inside their calls, and the report of a failure.
#include "engine/jaen/server/TranslationEngine.h"

#include "engine/framework/test/TestSources.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/jaen/pipeline/test/PipelineTestObjects.h"
#include "engine/jaen/test/SessionFixture.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using framework::testing::TextSource;
using server::testing::RecordingTranslationError;

std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

// 猫だ。 translated as one word: `english` for 猫.
ScriptedSentence Cat(std::u16string_view english)
{
    ScriptedSentence sentence;
    sentence.source = Sjis(u"猫だ。");
    sentence.translation = Sjis(english);
    sentence.sourceWords = {{1, Sjis(u"猫"), Sjis(u"名"), 0}, {2, Sjis(u"だ。"), Sjis(u"助"), 0}};
    sentence.targetWords = {{1, Sjis(english), std::nullopt, 0, 0}};
    return sentence;
}

// A sink that translates "猫だ。" with the engine from inside each of its writes.
class ReentrantSink final : public com::ComObject<ReentrantSink, ITranslationSink> {
public:
    explicit ReentrantSink(ITranslationEngine3* engine) : engine_(engine) {}
    HRESULT WriteCharacters(BSTR data) override
    {
        written.emplace_back(data, SysStringLen(data));
        com::Bstr english;
        const HRESULT hr = engine_->Translate(com::Bstr(u"猫だ。").Get(), english.ReleaseAndGetAddressOf());
        translatedMeanwhile.push_back(english.String());
        return hr;
    }
    std::vector<std::u16string> written;
    std::vector<std::u16string> translatedMeanwhile;

private:
    ITranslationEngine3* engine_;
};

// An error object that translates "猫だ。" with the engine from inside its report.
class ReentrantErrors final : public com::ComObject<ReentrantErrors, ITranslationError> {
public:
    explicit ReentrantErrors(ITranslationEngine3* engine) : engine_(engine) {}
    HRESULT LogError(LONG, LONG errorCode, VARIANT, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        codes.push_back(errorCode);
        com::Bstr english;
        engine_->Translate(com::Bstr(u"猫だ。").Get(), english.ReleaseAndGetAddressOf());
        translatedMeanwhile.push_back(english.String());
        return S_OK;
    }
    std::vector<LONG> codes;
    std::vector<std::u16string> translatedMeanwhile;

private:
    ITranslationEngine3* engine_;
};

// A start context of one open tag that has the engine translate "猫だ。" before it answers.
class ReentrantContext final : public com::ComObject<ReentrantContext, IStringArrayTranslationContext> {
public:
    explicit ReentrantContext(ITranslationEngine3* engine) : engine_(engine) {}
    HRESULT GetStringCount(UINT* count) override
    {
        com::Bstr english;
        engine_->Translate(com::Bstr(u"猫だ。").Get(), english.ReleaseAndGetAddressOf());
        translatedMeanwhile.push_back(english.String());
        *count = 1;
        return S_OK;
    }
    HRESULT GetString(UINT, BSTR* value) override
    {
        *value = SysAllocString(u"<p>");
        return S_OK;
    }
    std::vector<std::u16string> translatedMeanwhile;

private:
    ITranslationEngine3* engine_;
};

class EngineAlternateTranslationsTest : public SessionFixture {
protected:
    EngineAlternateTranslationsTest()
    {
        engine_->put_ErrorInterface(engineErrors_.Get());
        ScriptedSentence cut;
        cut.source = Sjis(u"猫だ。");
        library_.SetStandingReply("mt_get_src_sent", ScriptedReply::Sentences({cut}));
    }
    ~EngineAlternateTranslationsTest() override { SetCodePageProbe({}); }

    // The library's main translation of the first sentence, "cat", and its `offered`
    // translations (the main one first) when further ones are asked for.
    void Script(const std::vector<std::u16string>& offered)
    {
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"cat")}));
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
        std::vector<ScriptedSentence> records;
        for (const std::u16string& english : offered)
            records.push_back(Cat(english));
        library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences(records));
    }

    HRESULT Generate(const std::u16string& text, IDispatch* sink, UINT maximum, IDispatch* errors = nullptr)
    {
        auto source = TextSource::Create(std::vector<std::u16string>{text});
        return engine_->GenerateAlternates(static_cast<ITranslationSource*>(source.Get()), sink, nullptr, maximum, 0,
                                           0, errors);
    }

    com::ComPtr<RecordingTranslationError> engineErrors_ = RecordingTranslationError::Create();
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create();
};

// One, two or three sentences: the first one's own translation and then the library's
// further ones, at most the maximum in all, each written as a sentence of the first
// sentence's length; with markup on, each in the sentence's markup.
TEST_F(EngineAlternateTranslationsTest, TheFirstSentencesTranslationsAreWrittenAtMostTheMaximum)
{
    const std::vector<std::u16string> four = {u"cat", u"kitty", u"feline", u"puss"};
    const struct {
        const char16_t* html;
        std::u16string source;
        UINT maximum;
        std::vector<std::u16string> offered;
        std::vector<std::u16string> written;
    } cases[] = {
        {u"0", u"猫だ。", 3, {u"cat", u"kitty"}, {u"cat ", u"kitty"}},
        {u"0", u"猫だ。猫だ。", 10, four, {u"cat ", u"kitty", u"feline", u"puss"}},
        {u"0", u"猫だ。猫だ。猫だ。", 2, four, {u"cat ", u"kitty"}},
        {u"0", u"猫だ。", 3, {u"cat"}, {u"cat "}},
        {u"1", u"<b>猫</b>だ。", 3, four, {u"<b>cat </b>", u"<b>kitty</b>", u"<b>feline</b>"}},
        {u"1", u"<b>猫</b>だ。<i>猫だ。</i>猫だ。", 10, {u"cat", u"kitty"}, {u"<b>cat </b>", u"<b>kitty</b>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.source));
        engine_->put_Preferences(Preferences({{u"HTML", c.html}}).Get());
        Script(c.offered);
        auto sink = testing::FancySink::Create();
        EXPECT_EQ(Generate(c.source, static_cast<IFancyTranslationSink*>(sink.Get()), c.maximum), S_OK);
        std::vector<std::u16string> written;
        for (const testing::WrittenSentence& sentence : sink->written) {
            written.push_back(sentence.text);
            EXPECT_EQ(static_cast<std::size_t>(sentence.consumed), c.source.find(u"。") + 1);
        }
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(library_.CallsTo("mt_exc_trans_mx").back().arguments.at(2), std::to_string(std::min(c.maximum, 4u)));
        EXPECT_EQ(library_.UnusedReplies(), 0u);
    }
    EXPECT_TRUE(engineErrors_->Reports().empty());
}

TEST_F(EngineAlternateTranslationsTest, AMaximumBelowTwoOrAMissingSourceOrSinkIsRefused)
{
    auto sink = testing::PlainSink::Create();
    IDispatch* const written = static_cast<ITranslationSink*>(sink.Get());
    auto source = TextSource::Create(std::vector<std::u16string>{u"猫だ。"});
    IDispatch* const read = static_cast<ITranslationSource*>(source.Get());
    const struct {
        IDispatch *source, *sink;
        UINT maximum;
    } cases[] = {{read, written, 0}, {read, written, 1}, {nullptr, written, 3}, {read, nullptr, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(engine_->GenerateAlternates(c.source, c.sink, nullptr, c.maximum, 0, 0, nullptr), E_INVALIDARG);
    EXPECT_TRUE(sink->written.empty());
    EXPECT_TRUE(library_.Calls().empty());
    EXPECT_TRUE(engineErrors_->Reports().empty());
}

// The sink is written outside every engine session: a sink that has the engine translate
// from inside its writes (which takes the engine's session on another thread) completes.
TEST_F(EngineAlternateTranslationsTest, ASinkThatCallsTheEngineFromItsWritesCompletes)
{
    for (const char16_t* html : {u"0", u"1"}) {
        SCOPED_TRACE(text::ToUtf8(html));
        engine_->put_Preferences(Preferences({{u"HTML", html}}).Get());
        const bool markup = html[0] == u'1';
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"cat")}));
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
        if (markup)
            library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({Cat(u"cat"), Cat(u"kitty")}));
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"dog")}));
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
        if (!markup)
            library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({Cat(u"cat"), Cat(u"kitty")}));
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"bird")}));
        auto sink = ReentrantSink::Create(static_cast<ITranslationEngine3*>(engine_.Get()));
        EXPECT_EQ(Generate(u"猫だ。", static_cast<ITranslationSink*>(sink.Get()), 3), S_OK);
        EXPECT_EQ(sink->written, (std::vector<std::u16string>{u"cat ", u"kitty"}));
        EXPECT_EQ(sink->translatedMeanwhile, (std::vector<std::u16string>{u"dog ", u"bird "}));
        EXPECT_EQ(library_.UnusedReplies(), 0u);
    }
}

// The start context is read before the markup run, outside every engine session, and not
// at all for plain text.
TEST_F(EngineAlternateTranslationsTest, AContextThatCallsTheEngineIsReadBeforeTheMarkupRun)
{
    for (const char16_t* html : {u"1", u"0"}) {
        SCOPED_TRACE(text::ToUtf8(html));
        const bool markup = html[0] == u'1';
        engine_->put_Preferences(Preferences({{u"HTML", html}}).Get());
        if (markup) {
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"dog")}));
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
        }
        Script({u"cat", u"kitty"});
        auto context = ReentrantContext::Create(static_cast<ITranslationEngine3*>(engine_.Get()));
        auto sink = testing::PlainSink::Create();
        auto source = TextSource::Create(std::vector<std::u16string>{u"猫だ。"});
        EXPECT_EQ(engine_->GenerateAlternates(static_cast<ITranslationSource*>(source.Get()),
                                              static_cast<ITranslationSink*>(sink.Get()),
                                              static_cast<IStringArrayTranslationContext*>(context.Get()), 3, 0, 0,
                                              nullptr),
                  S_OK);
        ASSERT_EQ(sink->written.size(), 2u);
        EXPECT_EQ(sink->written[0].text, u"cat ");
        EXPECT_EQ(sink->written[1].text, u"kitty");
        const std::vector<std::u16string> meanwhile = markup ? std::vector<std::u16string>{u"dog "}
                                                             : std::vector<std::u16string>{};
        EXPECT_EQ(context->translatedMeanwhile, meanwhile);
        EXPECT_EQ(library_.UnusedReplies(), 0u);
    }
}

// A failure is reported once, through the request's error object (the engine's when the
// request gives none), outside every engine session, and its result returned.
TEST_F(EngineAlternateTranslationsTest, AFailureIsReportedOnceThroughTheRequestsErrorObject)
{
    auto failingSink = testing::PlainSink::Create();
    failingSink->result = E_ACCESSDENIED;
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"cat")}));
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
    auto requestErrors = RecordingTranslationError::Create();
    EXPECT_EQ(Generate(u"猫だ。", static_cast<ITranslationSink*>(failingSink.Get()), 3, requestErrors.Get()),
              E_ACCESSDENIED);
    ASSERT_EQ(requestErrors->Reports().size(), 1u);
    EXPECT_EQ(requestErrors->Reports()[0].code, 13);
    EXPECT_TRUE(engineErrors_->Reports().empty());
    EXPECT_EQ(library_.UnusedReplies(), 0u);

    // The library refuses the further translations: reported through the engine's error
    // object, which has the engine translate from inside its report.
    auto reentrant = ReentrantErrors::Create(static_cast<ITranslationEngine3*>(engine_.Get()));
    engine_->put_ErrorInterface(reentrant.Get());
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"cat")}));
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
    library_.Reply("mt_exc_trans_mx", ScriptedReply::Failing(301));
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"dog")}));
    auto sink = testing::PlainSink::Create();
    EXPECT_EQ(Generate(u"猫だ。", static_cast<ITranslationSink*>(sink.Get()), 3), E_FAIL);
    EXPECT_EQ(reentrant->codes, std::vector<LONG>{23});
    EXPECT_EQ(reentrant->translatedMeanwhile, std::vector<std::u16string>{u"dog "});
    ASSERT_EQ(sink->written.size(), 1u);
    EXPECT_EQ(sink->written[0].text, u"cat ");
    EXPECT_EQ(library_.UnusedReplies(), 0u);

    // Without the code page the entry check reports its error 33 alone.
    SetCodePageProbe([](UINT) { return false; });
    const std::size_t calls = library_.Calls().size();
    EXPECT_EQ(Generate(u"猫だ。", static_cast<ITranslationSink*>(sink.Get()), 3, requestErrors.Get()), E_FAIL);
    ASSERT_EQ(requestErrors->Reports().size(), 2u);
    EXPECT_EQ(requestErrors->Reports()[1].code, 33);
    EXPECT_EQ(library_.Calls().size(), calls);
}

} // namespace
} // namespace jaen
