/*
 * Checks the helpers that carry a source through translation to a client's sink and progress
 * object. A helper takes one sentence at a time from the source, has the scripted library
 * translate it, and delivers the result. Calls return true while there was a sentence and false
 * once the source is used up. The tests queue library replies first, then look at what the sink,
 * the progress object or the recorded library calls hold. The last test covers alternative
 * translations, which must be delivered while the engine is free for other threads.
 */
#include "engine/jaen/pipeline/TranslateHelpers.h"

#include "engine/framework/test/TestSources.h"
#include "engine/jaen/pipeline/test/PipelineTestObjects.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

#include <thread>

namespace jaen {
namespace {

using framework::testing::TextSource;
using testing::FancySink;
using testing::PlainSink;
using testing::Progress;

// Library calls are recorded in code page 932, so expected texts are converted to it.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

class TranslateHelpersTest : public SessionFixture {
protected:
    // Picks the texts that were really translated: a mt_set_src counts only when mt_exc_trans is
    // the very next call, because the library is also given texts for other work, such as cutting
    // sentences.
    std::vector<std::string> TextsTranslated() const
    {
        std::vector<std::string> texts;
        const auto& calls = library_.Calls();
        // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].entryPoint == "mt_set_src" && calls[i + 1].entryPoint == "mt_exc_trans")
                texts.push_back(calls[i].arguments[1]);
        return texts;
    }
};

TEST_F(TranslateHelpersTest, TranslationsEndInWhiteSpace)
{
    // A blank is added only where the translation does not already end in white space: "It is."
    // becomes "It is. ", a final tab or line feed is kept as it is, and an empty translation stays
    // empty.
    const struct {
        const char16_t* english;
        const char16_t* delivered;
    } cases[] = {{u"It is.", u"It is. "}, {u"It is ", u"It is "}, {u"Tab\t", u"Tab\t"}, {u"Line\n", u"Line\n"}, {u"", u""}};
    for (const auto& c : cases) {
        auto sink = PlainSink::Create();
        auto source = TextSource::Create(std::vector<std::u16string>{u"猫"});
        SimplePiggyTranslateHelperWithProgressAndNormalSink helper(static_cast<ITranslationSource*>(source.Get()),
                                                                  static_cast<ITranslationSink*>(sink.Get()), nullptr,
                                                                  Preferences().Get(), nullptr);
        // For the empty translation no reply is queued; the sink is still written to once, with no
        // text.
        if (*c.english)
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({OneWordSentence(u"猫", c.english)}));
        EXPECT_TRUE(helper.TranslateNextSentence());
        ASSERT_EQ(sink->written.size(), 1u);
        EXPECT_EQ(sink->written[0].text, c.delivered);
        // The only sentence is used up, so the second call reports the end.
        EXPECT_FALSE(helper.TranslateNextSentence());
    }
}

TEST_F(TranslateHelpersTest, EMailPrefixesAreBlankedUnlessSwitchedOff)
{
    // Holds a prefix at the start of each line and a ">" in the middle of the second, which is no
    // prefix and has to stay.
    const std::u16string quoted = u"> 猫\n-> 犬 > 鳥";
    // Each prefix character is replaced by a blank and not removed, so the text keeps its length:
    // "-> 犬" becomes three blanks and "犬". A missing setting, an empty one and "1" all blank the
    // prefixes; "0" leaves the text alone.
    const struct {
        std::optional<std::u16string> setting;
        std::u16string translated;
    } cases[] = {{std::nullopt, u"  猫\n   犬 > 鳥"}, {u"", u"  猫\n   犬 > 鳥"}, {u"1", u"  猫\n   犬 > 鳥"}, {u"0", quoted}};
    for (const auto& c : cases) {
        Values values;
        if (c.setting)
            values[u"HandleInputEMailPrefixes"] = *c.setting;
        auto sink = PlainSink::Create();
        auto source = TextSource::Create(std::vector<std::u16string>{quoted});
        SimplePiggyTranslateHelperWithProgressAndNormalSink helper(static_cast<ITranslationSource*>(source.Get()),
                                                                  static_cast<ITranslationSink*>(sink.Get()), nullptr,
                                                                  Preferences(values).Get(), nullptr);
        // Drops the calls recorded so far, so that the text looked at below comes from this case.
        Forget();
        EXPECT_TRUE(helper.TranslateNextSentence());
        EXPECT_EQ(TextsTranslated().back(), Sjis(c.translated));
    }
}

TEST_F(TranslateHelpersTest, EmptySourcesEndAtOnce)
{
    auto sink = PlainSink::Create();
    auto text = TextSource::Create(std::vector<std::u16string>{});
    // Unlike the text source, this one does deliver a sentence, but one without any text; it has
    // to count as empty too.
    auto sentences = framework::testing::SentenceSource::Create(std::vector<framework::testing::Sentence>{{u"", {}}});
    // Both sources are passed as IUnknown, so the helper itself has to find out which kind it was
    // given.
    for (IUnknown* source : {static_cast<IUnknown*>(static_cast<ITranslationSource*>(text.Get())),
                             static_cast<IUnknown*>(static_cast<IPOSSettingTranslationSource*>(sentences.Get()))}) {
        SimplePiggyTranslateHelperWithProgressAndNormalSink helper(source, static_cast<ITranslationSink*>(sink.Get()),
                                                                  nullptr, Preferences().Get(), nullptr);
        EXPECT_FALSE(helper.TranslateNextSentence());
    }
    // Both helpers share the sink, so one check covers the two of them: an empty source leads to
    // no write at all.
    EXPECT_TRUE(sink->written.empty());
}

TEST_F(TranslateHelpersTest, WordsWithoutADictionaryGetTheChainsIdOnlyThroughTranslateSentence)
{
    // The sink offers the plain interface as well, so the choice between the two is the helper's.
    auto sink = FancySink::Create();
    auto source = TextSource::Create(std::vector<std::u16string>{u"猫"});
    SimplePiggyTranslateHelperWithProgressAndNormalSink helper(static_cast<ITranslationSource*>(source.Get()),
                                                              static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                                                              Preferences().Get(), nullptr);
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({OneWordSentence(u"猫", u"cat")}));
    ASSERT_TRUE(helper.TranslateNextSentence());
    ASSERT_EQ(sink->written.size(), 1u);
    EXPECT_EQ(sink->plainWrites, 0) << "a sink with both interfaces gets only WriteSentence";
    // One source character was taken for this sentence.
    EXPECT_EQ(sink->written[0].consumed, 1);
    ASSERT_EQ(sink->written[0].entries.size(), 1u);
    // The sink receives the id that clients know for a word without a dictionary.
    EXPECT_EQ(sink->written[0].entries[0].GetDictID(), client::kNoDictionaryId);

    // The first reply was used up by the sentence above, so the direct call needs one of its own.
    library_.Reply("mt_exc_trans", ScriptedReply::Sentences({OneWordSentence(u"猫", u"cat")}));
    std::u16string translation;
    std::vector<client::DictSourceEntry> records;
    helper.TranslateSentence(u"猫", translation, records);
    EXPECT_EQ(translation, u"cat ");
    ASSERT_EQ(records.size(), 1u);
    // The same word from the same reply now carries the chain's own id: the change to the client's
    // id belongs to the delivery to a sink and is not made here.
    EXPECT_EQ(records[0].GetDictID(), kChainWordWithoutDictionary);
}

TEST_F(TranslateHelpersTest, TheProgressIntervalComesFromTheClient)
{
    // The client states seconds and the helper keeps milliseconds: 0.25 gives 250. A negative
    // value, or a failed call whatever value it goes with, gives 0xFFFFFF, which is 16777215 ms or
    // more than four and a half hours.
    const struct {
        float frequency;
        HRESULT result;
        std::uint64_t interval;
    } cases[] = {{0.25f, S_OK, 250}, {0.0f, S_OK, 0}, {-1.0f, S_OK, 0xFFFFFF}, {2.0f, E_FAIL, 0xFFFFFF}};
    for (const auto& c : cases) {
        auto progress = Progress::Create(c.frequency, c.result);
        // No source is needed, as the test asks only for the interval and translates nothing.
        SimplePiggyTranslateHelperWithProgress helper(nullptr, static_cast<ISimpleTranslationProgress*>(progress.Get()),
                                                      Preferences().Get(), nullptr);
        EXPECT_EQ(helper.IntervalMs(), c.interval) << c.frequency;
    }
}

TEST_F(TranslateHelpersTest, AProgressAskingForNoIntervalHearsOfEverySentence)
{
    auto sink = PlainSink::Create();
    // A frequency of 0 makes the interval 0, so no sentence is held back for coming too soon after
    // the last report.
    auto progress = Progress::Create(0.0f);
    auto source = TextSource::Create(std::vector<std::u16string>{u"一。二。"});
    SimplePiggyTranslateHelperWithProgressAndNormalSink helper(
        static_cast<ITranslationSource*>(source.Get()), static_cast<ITranslationSink*>(sink.Get()),
        static_cast<ISimpleTranslationProgress*>(progress.Get()), Preferences().Get(), nullptr);
    { EngineSession started(Preferences().Get(), 0, false); }
    ScriptedSentence first;
    first.source = Sjis(u"一。");
    // One cut is enough: it splits off "一。", and what remains is the second sentence.
    library_.Reply("mt_get_src_sent", ScriptedReply::Sentences({first}));
    // The body is empty because each call does the translating and reporting itself; the loop runs
    // until the source is used up.
    while (helper.TranslateNextSentence()) {
    }
    // The reports are running totals in source characters, not lengths of single sentences: 2
    // after "一。" and 2 + 2 = 4 after "二。".
    EXPECT_EQ(progress->reports, (std::vector<INT>{2, 4}));
}

TEST_F(TranslateHelpersTest, SinkFailuresAreThrownAndANullSinkRefused)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"猫"});
    auto sink = PlainSink::Create();
    // Makes every write return this failure, which the helper turns into a thrown HRESULT.
    sink->result = E_ACCESSDENIED;
    SimplePiggyTranslateHelperWithProgressAndNormalSink helper(static_cast<ITranslationSource*>(source.Get()),
                                                              static_cast<ITranslationSink*>(sink.Get()), nullptr,
                                                              Preferences().Get(), nullptr);
    EXPECT_THROW(helper.TranslateNextSentence(), HRESULT);
    // A progress object stands in the place of the sink, since it is a valid COM object without
    // either sink interface.
    auto noSinkInterface = Progress::Create(0.0f);
    SimplePiggyTranslateHelperWithProgressAndNormalSink wrongSink(
        static_cast<ITranslationSource*>(TextSource::Create(std::vector<std::u16string>{u"猫"}).Get()),
        static_cast<ISimpleTranslationProgress*>(noSinkInterface.Get()), nullptr, Preferences().Get(), nullptr);
    // The helper was built without complaint; the absent interface is reported when the first
    // sentence is to be written.
    try {
        wrongSink.TranslateNextSentence();
        FAIL() << "written";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
    // A null sink, in contrast, is refused by the constructor, with a code of its own.
    try {
        SimplePiggyTranslateHelperWithProgressAndNormalSink none(nullptr, nullptr, nullptr, Preferences().Get(), nullptr);
        FAIL() << "made without a sink";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_INVALIDARG);
    }
}

// Notes every sentence delivered; the first delivery translates on another thread, which
// needs the engine lock that the delivering thread must not hold.
class DeliveryRecorder final : public SimplePiggyTranslateHelper {
public:
    using SimplePiggyTranslateHelper::SimplePiggyTranslateHelper;

    std::vector<std::u16string> delivered;
    // consumed has one number for each delivery, wordLengths one for each word of all deliveries,
    // in order.
    std::vector<std::uint32_t> consumed, wordLengths;
    std::u16string translatedMeanwhile;

protected:
    // Called by the helper once for every translation it delivers.
    void SentenceTranslated(const std::vector<client::DictSourceEntry>& records, std::uint32_t taken,
                            BSTR translation) override
    {
        // Only the first delivery starts the thread, so one reply for "犬" is enough for each
        // helper.
        if (delivered.empty()) {
            std::thread other([this] {
                EngineSession session(preferences.Get(), 0, false);
                std::vector<client::DictSourceEntry> entries;
                session.TranslateSentence(u"犬", translatedMeanwhile, entries);
            });
            // Waits for the other translation before going on. If the delivering thread still held
            // the engine lock, the other could not start its session and this join would not
            // return.
            other.join();
        }
        delivered.push_back(translation);
        consumed.push_back(taken);
        for (const client::DictSourceEntry& record : records)
            wordLengths.push_back(record.GetDictWordLen());
    }

public:
    // Has to be set after construction and before the first delivery, since the other thread opens
    // its session with it.
    com::ComPtr<ITranslationPreferences2> preferences;
};

TEST_F(TranslateHelpersTest, AlternativesAreDeliveredAfterTheSessionAtMostThree)
{
    const auto preferences = Preferences();
    const std::vector<ScriptedSentence> four = {OneWordSentence(u"猫", u"cat"), OneWordSentence(u"猫", u"kitty"),
                                                OneWordSentence(u"猫", u"feline"), OneWordSentence(u"猫", u"puss")};
    // The maximum counts the first translation, which is not delivered as an alternative. So 0 and
    // 1 deliver nothing, 2 delivers "kitty", and 10 delivers the three that follow "cat".
    const struct {
        std::uint32_t maximum;
        std::vector<std::u16string> delivered;
    } cases[] = {{0, {}}, {1, {}}, {2, {u"kitty"}}, {10, {u"kitty", u"feline", u"puss"}}};
    for (const auto& c : cases) {
        library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences(four));
        // Queued only where a delivery will start the other thread; otherwise the reply would stay
        // unused and be there for a later case.
        if (!c.delivered.empty())
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({OneWordSentence(u"犬", u"dog")}));
        DeliveryRecorder helper(nullptr, preferences.Get(), nullptr);
        helper.preferences = preferences;
        helper.DeliverAlternatives(u"猫", c.maximum);
        EXPECT_EQ(helper.delivered, c.delivered) << c.maximum;
        EXPECT_EQ(helper.consumed, std::vector<std::uint32_t>(c.delivered.size(), 1u));
        EXPECT_EQ(helper.translatedMeanwhile, c.delivered.empty() ? u"" : u"dog");
        std::vector<std::uint32_t> lengths;
        // The word length of a record carries the number of its alternative, counted from 1: three
        // deliveries of one word each give 1, 2, 3, although the source word is one character long
        // each time.
        for (std::uint32_t i = 1; i <= c.delivered.size(); ++i)
            lengths.push_back(i);
        EXPECT_EQ(helper.wordLengths, lengths) << "each alternative's words name it";
    }
    // The library would now answer any request with four translations, so an empty result comes
    // from the helper's handling of the text: one without Japanese characters, or an empty one,
    // gets no alternatives.
    library_.SetStandingReply("mt_exc_trans_mx", ScriptedReply::Sentences(four));
    DeliveryRecorder ascii(nullptr, preferences.Get(), nullptr);
    ascii.DeliverAlternatives(u"cat", 10);
    ascii.DeliverAlternatives(u"", 10);
    EXPECT_TRUE(ascii.delivered.empty());
}

} // namespace
} // namespace jaen
