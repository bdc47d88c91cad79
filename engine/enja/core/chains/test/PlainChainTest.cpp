#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/LineEndTexts.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/core/test/TestTranslator.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/framework/UserCanceledException.h"
#include "engine/framework/test/TestSources.h"

#include "common/services/test/RuleFileWriting.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

namespace enja {
namespace {

using framework::testing::POSSettingSpec;
using framework::testing::SentenceSource;
using framework::testing::TextSource;
using testing::FakePreferences;
using testing::FancySink;
using testing::PlainSink;
using testing::Progress;

std::shared_ptr<const framework::ChainPartsFactory> Parts()
{
    InstallFrontEndRules();
    return std::make_shared<TestTranslatorParts>();
}

IUnknown* Unknown(const com::ComPtr<FancySink>& sink) { return static_cast<IFancyTranslationSink*>(sink.Get()); }

std::int32_t TotalConsumed(const FancySink& sink)
{
    return std::accumulate(sink.written.begin(), sink.written.end(), 0,
                           [](std::int32_t sum, const testing::Written& written) { return sum + written.consumed; });
}

void RunToEnd(XQEJBTranslator& chain) { chain.ApplySettingsAndRun(); }

TEST(XQEJBTranslator, WritesEverySentenceInOrderWithTheCharactersConsumed)
{
    FakePreferences preferences;
    const std::u16string text = u"The cat sits. The cat.";
    auto source = TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    auto progress = Progress::Create(0.0f);
    XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), progress.Get(), framework::RunSettings(), Parts());
    RunToEnd(chain);
    ASSERT_EQ(sink->written.size(), 2u);
    EXPECT_NE(sink->written[0].output.find(u"猫座る"), std::u16string::npos);
    EXPECT_EQ(sink->written[0].consumed, 13);
    EXPECT_EQ(TotalConsumed(*sink), 22);
    EXPECT_EQ(progress->notes.size(), 2u);
    EXPECT_EQ(chain.ConsumedCharacters(), progress->notes.back());
    EXPECT_FALSE(chain.ReadsSentences());
    EXPECT_NE(dynamic_cast<EnglishSentenceEndFinder*>(chain.SentenceEndFinder()), nullptr);
}

// The chain counts the sentences its translator passed through for being over the limits:
// one of 121 words here, beside a sentence it translates.
TEST(XQEJBTranslator, CountsTheSentencesPassedThroughAsTooLong)
{
    FakePreferences preferences;
    std::u16string text = u"The cat sits. Cats";
    for (int i = 0; i < 120; ++i)
        text += u" cat";
    text += u".";
    auto source = TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
    EXPECT_EQ(chain.TooLongSentences(), 0u);
    RunToEnd(chain);
    ASSERT_EQ(sink->written.size(), 2u);
    EXPECT_NE(sink->written[0].output.find(u"猫座る"), std::u16string::npos);
    EXPECT_EQ(sink->written[1].output.find(u"猫"), std::u16string::npos);
    EXPECT_EQ(chain.TooLongSentences(), 1u);
}

// Through a whole chain: a negative frequency asks for no notes, 0 for a note after every
// sentence, each giving the characters of the client's text consumed so far.
TEST(XQEJBTranslator, ProgressNotesFollowTheFrequencyThroughTheChain)
{
    struct Case {
        float frequency;
        bool notes;
    };
    for (const Case& c : {Case{-1.0f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.frequency);
        FakePreferences preferences;
        const std::u16string text = u"The cat sits.\r\nA cat.\n\nThe dog sits.";
        auto source = TextSource::Create(std::vector<std::u16string>{text});
        auto sink = FancySink::Create();
        auto progress = Progress::Create(c.frequency);
        XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), progress.Get(), framework::RunSettings(),
                              Parts());
        RunToEnd(chain);
        ASSERT_EQ(sink->written.size(), 3u);
        std::vector<int> consumedSoFar;
        int sum = 0;
        for (const testing::Written& written : sink->written)
            consumedSoFar.push_back(sum += written.consumed);
        EXPECT_EQ(sum, static_cast<int>(text.size()));
        EXPECT_EQ(progress->notes, c.notes ? consumedSoFar : std::vector<int>{});
    }
}

TEST(XQEJBTranslator, LineEndsAreCRLFOnBothSidesAndRangesFollow)
{
    FakePreferences preferences;
    auto source = TextSource::Create(std::vector<std::u16string>{u"\r\n the\r\ncat sits."});
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
    RunToEnd(chain);
    ASSERT_EQ(sink->written.size(), 1u);
    const testing::Written& written = sink->written[0];
    EXPECT_EQ(written.consumed, 17);
    EXPECT_EQ(written.output.substr(0, 3), u"\r\n "); // leading white space before the translation
    ASSERT_EQ(written.entries.size(), 3u); // the, cat, sits
    const client::DictSourceEntry& cat = written.entries[1];
    EXPECT_EQ(cat.SourceRanges()[0], (client::TextRange{8, 3})); // after two CR LF
    EXPECT_EQ(cat.TargetRanges()[0], (client::TextRange{3, 1}));
    EXPECT_EQ(written.output.substr(3, 1), u"猫");
    EXPECT_EQ(cat.GetDictID(), client::kNoDictionaryId); // the test's dictionary 7 is not listed
}

// The words of a text: its runs of letters.
std::size_t WordsIn(std::u16string_view text)
{
    std::size_t words = 0;
    bool inWord = false;
    for (char16_t c : text) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        words += letter && !inWord ? 1 : 0;
        inWord = letter;
    }
    return words;
}

// Texts of many lines with each kind of line end, blank lines and trailing blanks, read in
// one piece or in pieces cut inside a CR LF: every sentence consumes a stretch of the
// client's own text, the stretches follow each other up to the end of the text (line ends
// and blanks after the last sentence are a sentence of their own), and every word of the text has
// one entry whose source range holds it in the client's text and whose target range holds
// its translation.
TEST(XQEJBTranslator, ConsumedCountsAndSourceRangesAreTheClientsOwnText)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> pieces;
        std::size_t sentences;
    };
    const Case cases[] = {
        {"LF", {u"The cat sits.\nThe cat.\n\nA dog sits.  \n  \nThe cat sits.\n"}, 5},
        {"CR", {u"The cat sits.\rThe cat.\r\rA dog sits.  \r  \rThe cat sits.\r"}, 5},
        {"CR LF", {u"The cat sits.\r\nThe cat.\r\n\r\nA dog sits.  \r\n  \r\nThe cat sits.\r\n"}, 5},
        {"mixed", {u"\r\n\nThe cat sits.\rA cat\r\nsits.\n\r\n\rA cat. \t\r\n"}, 4},
        {"one line each", {u"The cat\nsits\r\non a\rdog.\n"}, 2},
        {"pieces cut inside CR LF", {u"The cat sits.\r", u"\nThe cat.\r\n\r", u"\nA dog.  \r", u"\n"}, 4},
        {"a sentence cut inside CR LF", {u"The cat\r", u"\nsits.", u"\r", u"\nThe dog sits."}, 2},
        {"no line end at the end", {u"The cat sits.\r\n\r\nThe cat sits.   "}, 3},
    };
    const TestTranslator translator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text;
        for (const std::u16string& piece : c.pieces)
            text += piece;
        FakePreferences preferences;
        auto source = TextSource::Create(c.pieces);
        auto sink = FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
        RunToEnd(chain);
        EXPECT_EQ(sink->written.size(), c.sentences);
        std::size_t start = 0;
        std::size_t words = 0;
        for (const testing::Written& written : sink->written) {
            ASSERT_GT(written.consumed, 0);
            ASSERT_LE(start + static_cast<std::size_t>(written.consumed), text.size());
            for (const client::DictSourceEntry& entry : written.entries) {
                ASSERT_EQ(entry.SourceRanges().size(), 1u);
                ASSERT_EQ(entry.TargetRanges().size(), 1u);
                const client::TextRange from = entry.SourceRanges()[0];
                const client::TextRange to = entry.TargetRanges()[0];
                ASSERT_LE(from.start + from.length, static_cast<std::uint32_t>(written.consumed));
                ASSERT_LE(to.start + to.length, written.output.size());
                const std::u16string english = text.substr(start + from.start, from.length);
                EXPECT_EQ(WordsIn(english), 1u) << text::ToUtf8(english);
                EXPECT_EQ(english.find_first_of(u" \t\r\n."), std::u16string::npos) << text::ToUtf8(english);
                const auto known = translator.words.find(english);
                EXPECT_EQ(written.output.substr(to.start, to.length),
                          known == translator.words.end() ? english : known->second);
                ++words;
            }
            start += static_cast<std::size_t>(written.consumed);
        }
        EXPECT_EQ(words, WordsIn(text));
        EXPECT_EQ(start, text.size());
        EXPECT_EQ(chain.ConsumedCharacters(), static_cast<std::int32_t>(start));
    }
}

// Line ends after the last sentence, or a text of nothing else, are a sentence of their own
// without words: every one comes back, with the blanks among them, through a fancy sink and
// a plain one, and the counts consumed add up to the whole text.
TEST(XQEJBTranslator, LineEndsAfterTheLastSentenceComeBack)
{
    for (const testing::LineEndText& text : testing::LineEndTexts()) {
        SCOPED_TRACE(text.name);
        FakePreferences preferences;
        auto fancySource = TextSource::Create(std::vector<std::u16string>{text.text});
        auto fancy = FancySink::Create();
        XQEJBTranslator fancyChain(preferences, fancySource.Get(), Unknown(fancy), nullptr, framework::RunSettings(),
                                   Parts());
        RunToEnd(fancyChain);
        std::u16string written;
        for (const testing::Written& sentence : fancy->written)
            written += sentence.output;
        testing::ExpectLineEndsKept(text, written);
        EXPECT_EQ(TotalConsumed(*fancy), static_cast<std::int32_t>(text.text.size()));
        EXPECT_EQ(fancyChain.ConsumedCharacters(), static_cast<std::int32_t>(text.text.size()));

        auto plainSource = TextSource::Create(std::vector<std::u16string>{text.text});
        auto plain = PlainSink::Create();
        XQEJBTranslator plainChain(preferences, plainSource.Get(), static_cast<ITranslationSink*>(plain.Get()),
                                   nullptr, framework::RunSettings(), Parts());
        RunToEnd(plainChain);
        written.clear();
        for (const std::u16string& sentence : plain->written)
            written += sentence;
        testing::ExpectLineEndsKept(text, written);
    }
}

TEST(XQEJBTranslator, ASinkServingNeitherInterfaceFails)
{
    FakePreferences preferences;
    auto source = TextSource::Create(std::vector<std::u16string>{u"the cat."});
    auto neither = Progress::Create(0.0f);
    XQEJBTranslator chain(preferences, source.Get(), neither.Get(), nullptr, framework::RunSettings(), Parts());
    try {
        RunToEnd(chain);
        ADD_FAILURE() << "the run went through";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
}

TEST(XQEJBTranslator, ASentenceSourceGetsThePlainSentenceEnderAndKeepsItsSettings)
{
    FakePreferences preferences;
    auto source = SentenceSource::Create(std::vector<framework::testing::Sentence>{
        {u"the cat sits", {POSSettingSpec{4, 3, u"Noun"}}}, {u"a cat", {}}});
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
    EXPECT_TRUE(chain.ReadsSentences());
    EXPECT_EQ(dynamic_cast<EnglishSentenceEndFinder*>(chain.SentenceEndFinder()), nullptr);
    EXPECT_NE(dynamic_cast<EnglishSentenceEnder*>(chain.SentenceEndFinder()), nullptr);
    RunToEnd(chain);
    ASSERT_EQ(sink->written.size(), 2u);
    const auto* translator = dynamic_cast<TestTranslator*>(chain.EtoJTranslator());
    ASSERT_NE(translator, nullptr);
    EXPECT_FALSE(translator->AnalysisOnly());
}

TEST(XQEJBTranslator, ACancelFromAnotherThreadStopsTheRun)
{
    FakePreferences preferences;
    std::u16string text;
    for (int i = 0; i < 200; ++i)
        text += u"the cat sits. ";
    auto source = TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
    std::mutex lock;
    std::condition_variable changed;
    bool written = false;
    bool cancelled = false;
    std::thread canceller([&] {
        std::unique_lock hold(lock);
        changed.wait(hold, [&] { return written; });
        chain.Cancel();
        cancelled = true;
        changed.notify_all();
    });
    sink->afterWrite = [&] {
        std::unique_lock hold(lock);
        written = true;
        changed.notify_all();
        changed.wait(hold, [&] { return cancelled; });
    };
    EXPECT_THROW(RunToEnd(chain), framework::UserCanceledException);
    canceller.join();
    EXPECT_EQ(sink->written.size(), 1u);
}

TEST(XQEJBTranslator, RuleFilesNamedAnywhereAreRead)
{
    TempFolder folder;
    WriteRuleFile(folder / "pre.txt", u"1\t1\tdog\t1\t0\t\t1\t0\t4\t\t0\tcat\r\n");
    WriteRuleFile(folder / "post.txt", u"1\t1\tcat\t1\t0\t猫\t1\t0\t0\tネコ\t4\t\r\n");
    FakePreferences preferences;
    preferences.preEdit = folder / "pre.txt";
    preferences.postEdit = folder / "post.txt";
    auto source = TextSource::Create(std::vector<std::u16string>{u"the dog sits."});
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
    RunToEnd(chain);
    ASSERT_EQ(sink->written.size(), 1u);
    EXPECT_NE(sink->written[0].output.find(u"ネコ"), std::u16string::npos);
    ASSERT_EQ(sink->written[0].entries.size(), 1u);
    EXPECT_EQ(sink->written[0].entries[0].GetTrgPOS(), 65003u); // pre-edited and post-edited
    EXPECT_EQ(sink->written[0].consumed, 13);
}

TEST(XQEJBTranslator, BadPartOfSpeechSettingsGiveSentencesNotCrashes)
{
    struct Case {
        const char* name;
        std::vector<POSSettingSpec> settings;
    };
    const Case cases[] = {
        {"beyond the text", {{4, 40, u"Noun"}, {90, 2, u"Verb"}}},
        {"of length zero", {{4, 0, u"Noun"}}},
        {"nested", {{0, 12, u"Verb Phrase"}, {4, 3, u"Noun"}}},
        {"crossing", {{0, 7, u"Noun Phrase"}, {4, 8, u"Verb Phrase"}}},
        {"negative", {{-3, 5, u"Noun"}, {2, -1, u"Verb"}}},
        {"an unknown name", {{4, 3, u"Pronoun"}}},
    };
    for (const Case& c : cases) {
        FakePreferences preferences;
        auto source = SentenceSource::Create(
            std::vector<framework::testing::Sentence>{{u"the cat sits.", c.settings}, {u"a cat.", {}}});
        auto sink = FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
        RunToEnd(chain);
        ASSERT_EQ(sink->written.size(), 2u) << c.name;
        EXPECT_EQ(TotalConsumed(*sink), 19) << c.name;
        EXPECT_NE(sink->written[1].output.find(u"猫"), std::u16string::npos) << c.name;
    }
}

TEST(XQEJBTranslator, SourcesThatEndOddly)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> chunks;
        std::size_t written;
        std::int32_t consumed;
    };
    const Case cases[] = {
        {"an empty source", {}, 0, 0},
        {"a lone CR", {u"The cat.\rThe cat."}, 2, 17},
        {"chunks that split a sentence", {u"The ca", u"t sits. The", u" cat."}, 2, 22},
    };
    for (const Case& c : cases) {
        FakePreferences preferences;
        auto source = TextSource::Create(c.chunks);
        auto sink = FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
        RunToEnd(chain);
        EXPECT_EQ(sink->written.size(), c.written) << c.name;
        EXPECT_EQ(TotalConsumed(*sink), c.consumed) << c.name;
    }
    FakePreferences preferences;
    auto failing = TextSource::Create(std::vector<std::u16string>{u"The cat sits. The cat sits. The"}, E_FAIL);
    auto sink = FancySink::Create();
    XQEJBTranslator chain(preferences, failing.Get(), Unknown(sink), nullptr, framework::RunSettings(), Parts());
    EXPECT_THROW(RunToEnd(chain), HRESULT);
    EXPECT_GE(sink->written.size(), 1u); // sentences ended before the failure are written
}

// The sentences of a text through a chain with a fancy sink and one with a plain sink: the
// fancy sink's sentences and the plain sink's text.
struct BothSinks {
    std::vector<testing::Written> fancy;
    std::u16string plain;
};

BothSinks TranslateThroughBothSinks(const std::u16string& text)
{
    FakePreferences preferences;
    BothSinks result;
    auto fancySource = TextSource::Create(std::vector<std::u16string>{text});
    auto fancy = FancySink::Create();
    XQEJBTranslator fancyChain(preferences, fancySource.Get(), Unknown(fancy), nullptr, framework::RunSettings(),
                               Parts());
    RunToEnd(fancyChain);
    result.fancy = fancy->written;
    auto plainSource = TextSource::Create(std::vector<std::u16string>{text});
    auto plain = PlainSink::Create();
    XQEJBTranslator plainChain(preferences, plainSource.Get(), static_cast<ITranslationSink*>(plain.Get()), nullptr,
                               framework::RunSettings(), Parts());
    RunToEnd(plainChain);
    for (const std::u16string& sentence : plain->written)
        result.plain += sentence;
    return result;
}

// Japanese sentences follow each other without a blank: the blanks the English had between
// two sentences on one line are not written, in the plain sink and the fancy one, while
// every line end between them stays as the client gave it (the blanks that indent the next
// line stay too), the counts consumed still cover the blanks, and each word's target range
// still holds its translation.
TEST(XQEJBTranslator, NoBlankIsWrittenBetweenTranslatedSentences)
{
    const std::u16string sentence = u"The cat sits.";
    const BothSinks alone = TranslateThroughBothSinks(sentence);
    ASSERT_EQ(alone.fancy.size(), 1u);
    const std::u16string japanese = alone.fancy[0].output;
    ASSERT_EQ(alone.plain, japanese);
    struct Case {
        const char* name;
        std::u16string between;     // what stands between the two English sentences
        std::u16string plainGap;    // what the plain sink writes between their translations
        std::u16string fancyGap;    // and the fancy sink
    };
    const Case cases[] = {
        {"one blank", u" ", u"", u""},
        {"three blanks", u"   ", u"", u""},
        {"a tab and a blank", u"\t ", u"", u""},
        {"a line end", u"\n", u"\n", u"\r\n"},
        {"blanks around a line end", u"  \n", u"\n", u"\r\n"},
        {"a blank line and an indented line", u" \n\n  ", u"\n\n  ", u"\r\n\r\n  "},
    };
    const TestTranslator translator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = sentence + c.between + sentence;
        const BothSinks both = TranslateThroughBothSinks(text);
        EXPECT_EQ(both.plain, japanese + c.plainGap + japanese) << text::ToUtf8(both.plain);
        ASSERT_EQ(both.fancy.size(), 2u);
        EXPECT_EQ(both.fancy[0].output + both.fancy[1].output, japanese + c.fancyGap + japanese);
        EXPECT_EQ(both.fancy[0].consumed + both.fancy[1].consumed, static_cast<std::int32_t>(text.size()));
        const std::u16string second = text.substr(static_cast<std::size_t>(both.fancy[0].consumed));
        for (const client::DictSourceEntry& entry : both.fancy[1].entries) {
            ASSERT_EQ(entry.SourceRanges().size(), 1u);
            ASSERT_EQ(entry.TargetRanges().size(), 1u);
            const client::TextRange from = entry.SourceRanges()[0];
            const client::TextRange to = entry.TargetRanges()[0];
            const std::u16string english = second.substr(from.start, from.length);
            const auto known = translator.words.find(english);
            ASSERT_LE(to.start + to.length, both.fancy[1].output.size());
            EXPECT_EQ(both.fancy[1].output.substr(to.start, to.length),
                      known == translator.words.end() ? english : known->second);
        }
    }
}


// The process-wide archive of a test: the fuzzy threshold the last chain set on it.
class ThresholdArchive final : public framework::TBE_Archive {
public:
    void SetUseFuzzy(bool) override {}
    void SetAllowFuzzyMatchOfAnyFormality(bool) override {}
    void SetFuzzyThreshold(int value) override { threshold = value; }
    void SetMatchOption(int) override {}
    std::unique_ptr<framework::TBEDictionary> NewDictionary(framework::TBEFile_Helper&) override { return nullptr; }
    std::atomic<int> threshold = 0;
};

// A stage before the sink that notes, for every token it passes, the threshold the
// process-wide archive holds while the token is pulled.
class ThresholdNotingStage final : public framework::Filter {
public:
    explicit ThresholdNotingStage(const ThresholdArchive& archive) : archive_(archive) {}
    framework::TokenCode NextToken() override
    {
        const framework::TokenCode code = Pull();
        seen.push_back(archive_.threshold);
        return code;
    }
    std::vector<int> seen;

private:
    const ThresholdArchive& archive_;
};

// The plain chain with the noting stage before its sink.
class NotingChain final : public XQEJBTranslator {
public:
    NotingChain(const RequestPreferences& preferences, IUnknown* source, IUnknown* sink,
                const framework::RunSettings& settings, const ThresholdArchive& archive)
        : XQEJBTranslator(preferences, source, sink, nullptr, settings, Parts()), noting(archive)
    {
    }
    framework::Producer* BeforeSinkHook(framework::Producer* producer) override
    {
        noting.SetProducer(producer);
        return XQEJBTranslator::BeforeSinkHook(&noting);
    }
    ThresholdNotingStage noting;
};

// Two chains with their own settings run on two threads in lock-step: after each sentence
// written, a chain waits until the other has written as many, so that between any two
// sentences of one chain the other chain pulls a whole sentence with its own settings
// applied to the process-wide state. The gate sits at the sink's write because every token
// is pulled through the stages under the process-wide translation lock: a gate inside a
// stage would wait holding the lock, and the other chain could never pass its token. Each
// chain must see its own settings for every token (the archive's threshold) and every
// sentence (the translator's output style).
TEST(XQEJBTranslator, TwoChainsOnTwoThreadsKeepTheirOwnSettings)
{
    constexpr std::size_t kSentences = 50;
    ThresholdArchive archive;
    framework::InstallTBE_Archive(&archive);
    std::mutex lock;
    std::condition_variable changed;
    std::array<std::size_t, 2> writes{};
    std::vector<int> order;
    struct Outcome {
        std::vector<int> thresholds;
        std::vector<std::int32_t> styles;
        std::size_t written = 0;
    };
    std::array<Outcome, 2> outcomes;
    const auto run = [&](int me, std::int32_t politeness, std::int32_t fuzzyStrength) {
        FakePreferences preferences;
        std::u16string text;
        for (std::size_t i = 0; i < kSentences; ++i) // no blank after the last: it would be a sentence
            text += i == 0 ? u"The cat sits." : u" The cat sits.";
        auto source = TextSource::Create(std::vector<std::u16string>{text});
        auto sink = FancySink::Create();
        sink->afterWrite = [&, me] {
            std::unique_lock hold(lock);
            ++writes[me];
            order.push_back(me);
            changed.notify_all();
            changed.wait(hold, [&] { return writes[1 - me] >= writes[me]; });
        };
        framework::RunSettings settings;
        settings.politeness = politeness;
        settings.fuzzyStrength = fuzzyStrength;
        NotingChain chain(preferences, source.Get(), Unknown(sink), settings, archive);
        RunToEnd(chain);
        outcomes[me] = {chain.noting.seen, dynamic_cast<TestTranslator*>(chain.EtoJTranslator())->stylesSeen,
                        sink->written.size()};
    };
    std::thread first([&] { run(0, 0, 60); });
    std::thread second([&] { run(1, 2, 85); });
    first.join();
    second.join();
    framework::InstallTBE_Archive(nullptr);

    ASSERT_EQ(order.size(), 2 * kSentences);
    for (std::size_t k = 0; k < kSentences; ++k) // the writes went in pairs, one of each chain
        EXPECT_NE(order[2 * k], order[2 * k + 1]) << k;
    const int thresholds[] = {60, 85};
    const std::int32_t styles[] = {21, 23};
    for (int me : {0, 1}) {
        const Outcome& outcome = outcomes[static_cast<std::size_t>(me)];
        EXPECT_EQ(outcome.written, kSentences) << me;
        EXPECT_GE(outcome.thresholds.size(), 4 * kSentences) << me;
        for (std::size_t token = 0; token < outcome.thresholds.size(); ++token)
            ASSERT_EQ(outcome.thresholds[token], thresholds[me]) << "chain " << me << " token " << token;
        EXPECT_GE(outcome.styles.size(), kSentences) << me;
        EXPECT_EQ(std::count(outcome.styles.begin(), outcome.styles.end(), styles[me]),
                  static_cast<std::ptrdiff_t>(outcome.styles.size()))
            << me;
    }
}

} // namespace
} // namespace enja
