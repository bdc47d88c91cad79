// The alternative-translation chain over the scripted library: the first sentence of a
// marked-up source handed on once per alternative with its own words and alignment, in
// the markup around the sentence, and then the end of the input.
#include "engine/jaen/pipeline/AltTranslationChain.h"

#include "engine/framework/test/TestSources.h"
#include "engine/jaen/pipeline/test/PipelineTestObjects.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using framework::testing::TextSource;
using testing::FancySink;
using testing::WrittenSentence;

std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

// 猫だ。 translated as one word: `english` for 猫, nothing for the rest.
ScriptedSentence Cat(std::u16string_view english)
{
    ScriptedSentence sentence;
    sentence.source = Sjis(u"猫だ。");
    sentence.translation = Sjis(english);
    sentence.sourceWords = {{1, Sjis(u"猫"), Sjis(u"名"), 0}, {2, Sjis(u"だ。"), Sjis(u"助"), 0}};
    sentence.targetWords = {{1, Sjis(english), std::nullopt, 0, 0}};
    return sentence;
}

class AltTranslationChainTest : public SessionFixture {
protected:
    AltTranslationChainTest()
    {
        ScriptedSentence cut;
        cut.source = Sjis(u"猫だ。");
        library_.SetStandingReply("mt_get_src_sent", ScriptedReply::Sentences({cut}));
    }

    // Runs the chain over `text` with the library translating the first sentence as "cat"
    // and offering `offered` (its main translation first) as further translations.
    std::vector<WrittenSentence> Alternatives(const std::u16string& text, const Values& preferences,
                                              std::uint32_t maximum, const std::vector<std::u16string>& offered)
    {
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat(u"cat")}));
        library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
        std::vector<ScriptedSentence> records;
        for (const std::u16string& english : offered)
            records.push_back(Cat(english));
        library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences(records));
        auto source = TextSource::Create(std::vector<std::u16string>{text});
        auto sink = FancySink::Create();
        Forget();
        RerurivSGMLAltTranslationChainHelper helper(static_cast<ITranslationSource*>(source.Get()),
                                                    Preferences(preferences).Get(),
                                                    static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, {},
                                                    nullptr, maximum);
        helper.Run();
        return sink->written;
    }

    // The texts set before each call of `entryPoint` since the last Forget().
    std::vector<std::string> TextsGivenTo(const std::string& entryPoint) const
    {
        std::vector<std::string> texts;
        const std::vector<ScriptedLibrary::Call> calls = CallsSinceForget();
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].entryPoint == "mt_set_src" && calls[i + 1].entryPoint == entryPoint)
                texts.push_back(calls[i].arguments.at(1));
        return texts;
    }
};

// The first sentence is written once per alternative, each with the words of its own
// translation aligned to 猫, at most the maximum in all; the later sentences of the source
// are never translated.
TEST_F(AltTranslationChainTest, TheFirstSentenceComesOnceForEachAlternativeWithItsOwnAlignment)
{
    const struct {
        std::uint32_t maximum;
        std::vector<std::u16string> offered;
        std::vector<std::u16string> written;
    } cases[] = {
        {3, {u"cat", u"kitty"}, {u"cat ", u"kitty"}},
        {10, {u"cat", u"kitty", u"feline", u"puss"}, {u"cat ", u"kitty", u"feline", u"puss"}},
        {2, {u"cat", u"kitty", u"feline", u"puss"}, {u"cat ", u"kitty"}},
        {3, {u"cat"}, {u"cat "}},
        {1, {u"cat"}, {u"cat "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        const std::vector<WrittenSentence> written =
            Alternatives(u"猫だ。猫だ。猫だ。", {{u"SGML", u"1"}}, c.maximum, c.offered);
        std::vector<std::u16string> texts;
        for (const WrittenSentence& sentence : written) {
            texts.push_back(sentence.text);
            EXPECT_EQ(sentence.consumed, 3);
            ASSERT_EQ(sentence.entries.size(), 1u) << text::ToUtf8(sentence.text);
            const client::DictSourceEntry& word = sentence.entries[0];
            ASSERT_EQ(word.SourceRanges().size(), 1u);
            ASSERT_EQ(word.TargetRanges().size(), 1u);
            EXPECT_EQ(word.SourceRanges()[0].start, 0u);
            const client::TextRange target = word.TargetRanges()[0];
            EXPECT_EQ(sentence.text.substr(target.start, target.length),
                      sentence.text.substr(0, sentence.text.find_last_not_of(u' ') + 1));
        }
        EXPECT_EQ(texts, c.written);
        EXPECT_EQ(TextsGivenTo("mt_exc_trans"), std::vector<std::string>{Sjis(u"猫だ。")});
        EXPECT_EQ(TextsGivenTo("mt_exc_trans_mx"), std::vector<std::string>{Sjis(u"猫だ。")});
        EXPECT_EQ(library_.CallsTo("mt_exc_trans_mx").back().arguments.at(2), std::to_string(std::min(c.maximum, 4u)));
        EXPECT_EQ(library_.UnusedReplies(), 0u);
    }
}

TEST_F(AltTranslationChainTest, EveryAlternativeHasTheMarkupOfTheSentence)
{
    const struct {
        const char* name;
        const char16_t* kind;
        std::u16string source;
        std::vector<std::u16string> written;
    } cases[] = {
        {"HTML", u"HTML", u"<b>猫</b>だ。<i>猫だ。</i>", {u"<b>cat </b>", u"<b>kitty</b>", u"<b>feline</b>"}},
        {"SGML", u"SGML", u"<p>猫だ。</p><p>猫だ。</p>", {u"<p>cat ", u"<p>kitty", u"<p>feline"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<WrittenSentence> written =
            Alternatives(c.source, {{c.kind, u"1"}}, 3, {u"cat", u"kitty", u"feline"});
        std::vector<std::u16string> texts;
        for (const WrittenSentence& sentence : written)
            texts.push_back(sentence.text);
        EXPECT_EQ(texts, c.written);
    }
}

// A first sentence of markup alone passes once as it stands; nothing is translated and no
// alternatives are asked for, and the input ends after it.
TEST_F(AltTranslationChainTest, AFirstSentenceWithoutTextPassesOnceAndEndsTheInput)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"<p>猫だ。</p>"});
    auto sink = FancySink::Create();
    RerurivSGMLAltTranslationChainHelper helper(static_cast<ITranslationSource*>(source.Get()),
                                                Preferences({{u"HTML", u"1"}}).Get(),
                                                static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, {}, nullptr,
                                                3);
    helper.Run();
    ASSERT_EQ(sink->written.size(), 1u);
    EXPECT_EQ(sink->written[0].text, u"<p>");
    EXPECT_EQ(sink->written[0].consumed, 3);
    EXPECT_TRUE(library_.CallsTo("mt_set_src").empty());
}

// With no alternative to hand on (a maximum of 0 keeps not even the sentence's own
// translation), the sentence's end alone passes and the input ends.
TEST_F(AltTranslationChainTest, AnAlternativeListThatStaysEmptyPassesTheEndAlone)
{
    const std::vector<WrittenSentence> written = Alternatives(u"<p>猫だ。</p><p>猫だ。</p>", {{u"SGML", u"1"}}, 0, {});
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].text, u"<p>");
    EXPECT_TRUE(written[0].entries.empty());
}

TEST_F(AltTranslationChainTest, AFailingSourceEndsTheRunWithItsResult)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"<p>"}, E_ACCESSDENIED);
    auto sink = FancySink::Create();
    RerurivSGMLAltTranslationChainHelper helper(static_cast<ITranslationSource*>(source.Get()),
                                                Preferences({{u"HTML", u"1"}}).Get(),
                                                static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, {}, nullptr,
                                                3);
    try {
        helper.Run();
        FAIL() << "the run ended normally";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_ACCESSDENIED);
    }
}

} // namespace
} // namespace jaen
