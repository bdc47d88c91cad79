/*
 * Tests the writing end of a translation run by itself and then the whole markup chain, from a
 * client source to a client sink. The consumer tests pull hand-written token lists, where "|" ends
 * a sentence, through TerminalConsumerFromITranslationSink and look at what the sink received. The
 * chain tests put scripted library replies in place, run RerurivSGMLTranslationChainHelper over a
 * test source, and compare the sentences in the sink with the source text. Replies have to be
 * queued before Run(), because the run asks for them as it goes. Failures leave Run() as
 * exceptions: an HRESULT thrown by value, or UserCanceledException after a cancel.
 */
#include "engine/jaen/pipeline/TerminalConsumer.h"
#include "engine/jaen/pipeline/TranslationChain.h"

#include "engine/framework/UserCanceledException.h"
#include "engine/framework/test/TestSources.h"
#include "engine/jaen/pipeline/test/PipelineTestObjects.h"
#include "engine/jaen/pipeline/test/TokenList.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

#include <map>

namespace jaen {
namespace {

using framework::TokenCode;
using framework::testing::SentenceSource;
using framework::testing::TextSource;
using testing::FancySink;
using testing::PlainSink;
using testing::Progress;
using testing::TokenList;

// The scripted library's strings are in code page 932, so Japanese text is converted before it is
// put in a reply. Plain ASCII has the same bytes there, which is why the English replies can be
// ordinary literals.
std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

// One generator and one text table serve every token list of a test, so the consumer can look up
// source tokens, output tokens and expanded references in the same table.
class TerminalConsumerTest : public ::testing::Test {
protected:
    framework::TokenIdGenerator generator_;
    framework::TokenTextTable table_;
};

// Run() returns true after a sentence closed by an end token and false at the end of the input,
// yet that last call still writes what was left over. A loop that stops on false therefore loses
// nothing.
TEST_F(TerminalConsumerTest, TokensLeftAtTheEndOfTheInputAreWrittenAsALastPiece)
{
    TokenList upstream(u"abc|<x>", generator_, table_);
    auto sink = PlainSink::Create();
    TerminalConsumerFromITranslationSink consumer(static_cast<ITranslationSink*>(sink.Get()), &upstream, &table_, nullptr);
    EXPECT_TRUE(consumer.Run());
    EXPECT_FALSE(consumer.Run());
    ASSERT_EQ(sink->written.size(), 2u);
    EXPECT_EQ(sink->written[0].text, u"abc");
    EXPECT_EQ(sink->written[1].text, u"<x>");
}

TEST_F(TerminalConsumerTest, ProgressFollowsTheClientsFrequency)
{
    // The input has two sentences. Frequency 0 reports both, a negative one turns reports off, and
    // 3600 lets only the first through because the second follows too soon.
    const struct {
        float frequency;
        std::size_t reports;
    } cases[] = {{0.0f, 2}, {-1.0f, 0}, {3600.0f, 1}};
    for (const auto& c : cases) {
        TokenList upstream(u"a|b|", generator_, table_);
        auto sink = PlainSink::Create();
        auto progress = Progress::Create(c.frequency);
        TerminalConsumerFromITranslationSink consumer(static_cast<ITranslationSink*>(sink.Get()), &upstream, &table_,
                                                      static_cast<ISimpleTranslationProgress*>(progress.Get()));
        // Run() does the work inside the condition: two calls write "a" and "b" and return true,
        // and the third meets the end and returns false.
        while (consumer.Run()) {
        }
        EXPECT_EQ(progress->reports.size(), c.reports) << c.frequency;
    }
}

TEST_F(TerminalConsumerTest, AFailingProgressIsDroppedAndASinkWithoutInterfacesRefused)
{
    TokenList upstream(u"a|b|", generator_, table_);
    auto sink = PlainSink::Create();
    auto progress = Progress::Create(0.0f);
    // The first note fails, and the consumer then stops reporting instead of stopping the
    // translation: one report is recorded, but both sentences reach the sink.
    progress->noteResult = E_FAIL;
    TerminalConsumerFromITranslationSink consumer(static_cast<ITranslationSink*>(sink.Get()), &upstream, &table_,
                                                  static_cast<ISimpleTranslationProgress*>(progress.Get()));
    while (consumer.Run()) {
    }
    EXPECT_EQ(progress->reports.size(), 1u);
    EXPECT_EQ(sink->written.size(), 2u);

    TokenList more(u"a|", generator_, table_);
    // A progress object is passed where the sink belongs. Construction has to succeed, since it
    // stands outside the try; the refusal comes from the first Run(), when there is something to
    // write.
    TerminalConsumerFromITranslationSink noSink(static_cast<ISimpleTranslationProgress*>(progress.Get()), &more, &table_,
                                                nullptr);
    try {
        noSink.Run();
        FAIL() << "written";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_NOINTERFACE);
    }
}

TEST_F(TerminalConsumerTest, FancySentencesCarryAlignmentsWithCRLFLineEndsAndExpandedReferences)
{
    // The lists give in = a, line feed, b, & and out = x, line feed, y, end, <b>, end. The indexes
    // used below depend on this cut.
    TokenList source(u"a\nb&", generator_, table_);
    TokenList output(u"x\ny|<b>|", generator_, table_);
    const auto& in = source.Tokens();
    const auto& out = output.Tokens();
    framework::CompoundTokenDatabase sentences, references;
    // The sentence's end token is the key for both databases: its parts are the source tokens the
    // sentence came from, followed by the end token itself. The consumer counts consumed
    // characters from these parts and finds the word alignment under the same token.
    sentences.StoreParts(out[3], {in[0], in[1], in[2], in[3], out[3]});
    const TokenCode amp = TokenList(u"&amp;", generator_, table_).Tokens().front();
    // Gives the token the whole reference as its text, so that expanding & counts five source
    // characters instead of one.
    table_.Add(amp, u"&amp;");
    references.StoreParts(in[3], {amp});
    AlignmentMap alignments;
    // The first record pairs b with y; the second pairs a with no target word and must produce no
    // entry.
    alignments.Set(out[3], {{{in[2]}, {out[2]}}, {{in[0]}, {}}});
    auto sink = FancySink::Create();
    TerminalConsumerFromITranslationSink consumer(static_cast<IFancyTranslationSink*>(sink.Get()), &output, &table_,
                                                  nullptr);
    // The databases have to be in place before the first Run(), as they supply the offsets and
    // alignments of the sentences it writes.
    consumer.SetDatabases(&references, nullptr, &alignments, &sentences);
    while (consumer.Run()) {
    }
    ASSERT_EQ(sink->written.size(), 2u);
    EXPECT_EQ(sink->written[0].text, u"x\r\ny");
    // Counted as the client sees it: a is 1, CR LF is 2, b is 1 and &amp; is 5, which makes 9. The
    // token text holds a lone line feed, so counting that would give 8.
    EXPECT_EQ(sink->written[0].consumed, 9) << "a CR LF b &amp;";
    ASSERT_EQ(sink->written[0].entries.size(), 1u) << "a record without target words is skipped";
    // On both sides one letter and a CR LF come first, so b and y each start at 3 with length 1.
    EXPECT_EQ(sink->written[0].entries[0].SourceRanges(), (std::vector<client::TextRange>{{3, 1}}));
    EXPECT_EQ(sink->written[0].entries[0].TargetRanges(), (std::vector<client::TextRange>{{3, 1}}));
    EXPECT_EQ(sink->written[1].text, u"<b>");
    EXPECT_TRUE(sink->written[1].entries.empty());
}

class ChainTest : public SessionFixture {
protected:
    // Runs a request through the markup chain; the library translates each sentence it is
    // given as the records queued.
    std::u16string Translate(IUnknown* source, const Values& preferences, std::vector<ScriptedSentence> records = {})
    {
        // Replies are used up in order, one per mt_exc_trans call, so the records must be listed
        // in the order in which the chain will translate the sentences.
        for (ScriptedSentence& record : records)
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({std::move(record)}));
        auto sink = PlainSink::Create();
        RerurivSGMLTranslationChainHelper helper(source, Preferences(preferences).Get(),
                                                 static_cast<ITranslationSink*>(sink.Get()), nullptr, {}, nullptr);
        helper.Run();
        std::u16string written;
        for (const auto& sentence : sink->written)
            written += sentence.text;
        return written;
    }
    // The single target word carries number 1, which ties the whole English sentence to 猫; だ。 is
    // left out of the word list and so has no alignment.
    static ScriptedSentence Cat()
    {
        ScriptedSentence sentence;
        sentence.source = Sjis(u"猫だ。");
        sentence.translation = "It is a cat.";
        sentence.sourceWords.push_back({1, Sjis(u"猫"), Sjis(u"名"), 0});
        sentence.targetWords.push_back({1, "It is a cat.", std::nullopt, 0, 0});
        return sentence;
    }
    com::ComPtr<TextSource> Text(std::u16string text)
    {
        return TextSource::Create(std::vector<std::u16string>{std::move(text)});
    }
};

TEST_F(ChainTest, AnHTMLRequestKeepsTheTagsAroundTheEnglish)
{
    auto source = Text(u"<p>猫だ。</p>");
    const std::u16string output =
        Translate(static_cast<ITranslationSource*>(source.Get()), {{u"HTML", u"1"}}, {Cat()});
    // The reply ends at the full stop; the blank before </p> is added by the chain.
    EXPECT_EQ(output, u"<p>It is a cat. </p>");
}

// Each sentence written takes the source characters it came from, tags, references and
// no-translate elements included, so that the offsets stay on the source however many tags
// came before; a no-translate element is written as it stands, and markup or blanks after
// the last sentence are a sentence of their own. The library cuts "猫だ。" off each text
// and translates each sentence as a cat.
TEST_F(ChainTest, SentenceOffsetsStayOnTheSourceAcrossTagsAndNoTranslateElements)
{
    using Written = std::pair<std::u16string, std::int32_t>; // text, source characters taken
    // HTML makes a paragraph tag a sentence of its own, while SGML joins tags to the sentence that
    // follows: </p><q>猫だ。 takes 4 + 3 + 3 = 10 characters. In both kinds <b>猫</b>だ。 takes 3 + 1 +
    // 4 + 2 = 10, and the end tag moves behind the English because the translation can't be split
    // at it.
    const struct {
        const char16_t* kind;
        std::u16string source;
        std::vector<Written> written;
    } cases[] = {
        {u"HTML",
         u"<p>猫だ。</p><p><code>x&amp;</code>猫だ。<b>猫</b>だ。</p><p>猫だ。</p>\r\n",
         {{u"<p>", 3}, {u"It is a cat. ", 3}, {u"</p>", 4}, {u"<p>", 3}, {u"<code>x&amp;</code>", 19},
          {u"It is a cat. ", 3}, {u"<b>It is a cat. </b>", 10}, {u"</p>", 4}, {u"<p>", 3}, {u"It is a cat. ", 3},
          {u"</p>", 4}, {u"\r\n", 2}}},
        {u"SGML",
         u"<p>猫だ。</p><q>猫だ。<b>猫</b>だ。</q><r>猫だ。</r>",
         {{u"<p>It is a cat. ", 6}, {u"</p><q>It is a cat. ", 10}, {u"<b>It is a cat. </b>", 10},
          {u"</q><r>It is a cat. ", 10}, {u"</r>", 4}}},
    };
    ScriptedSentence cut;
    cut.source = Sjis(u"猫だ。");
    // A standing reply answers every call and is never used up, so setting it once serves both
    // cases; the translations below are queued anew for each case.
    library_.SetStandingReply("mt_get_src_sent", ScriptedReply::Sentences({cut}));
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.kind));
        // Each case has four sentences with text, and each of them takes two replies, its
        // translation and then an empty one. The tags and the <code> element take none.
        for (int i = 0; i < 4; ++i) {
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({Cat()}));
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
        }
        auto source = Text(c.source);
        auto sink = FancySink::Create();
        RerurivSGMLTranslationChainHelper helper(static_cast<ITranslationSource*>(source.Get()),
                                                 Preferences({{c.kind, u"1"}}).Get(),
                                                 static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, {}, nullptr);
        helper.Run();
        std::vector<Written> written;
        std::size_t consumed = 0;
        for (const auto& sentence : sink->written) {
            written.push_back({sentence.text, sentence.consumed});
            consumed += static_cast<std::size_t>(sentence.consumed);
        }
        EXPECT_EQ(written, c.written);
        // The counts must add up to the whole source. If one sentence counted too few or too many
        // characters, the offsets of all later ones would shift.
        EXPECT_EQ(consumed, c.source.size());
        // A reply left over here would answer a call of the next case and spoil its result.
        EXPECT_EQ(library_.UnusedReplies(), 0u);
    }
}

// Texts of many lines in HTML and SGML with each kind of line end, blank lines and trailing
// blanks, read in one piece, in pieces cut inside a CR LF or as whole sentences, the
// library cutting "猫が寝る。" off each text: the characters the sentences consume follow
// each other over the client's own text to its end, a sentence of markup or blanks
// consumes the characters it writes (white space aside, which the chain moves behind a
// tag), and the source range of every word holds that word in the client's text while its
// target range holds its translation.
TEST_F(ChainTest, ConsumedCountsAndSourceRangesAreTheClientsOwnText)
{
    const std::u16string_view sentence = u"猫が寝る。";
    // Expected translation by source word. The blank belongs to " sleeps.", so the two target
    // words join to the full sentence without a gap.
    const std::map<std::u16string, std::u16string> english{{u"猫", u"The cat"}, {u"寝る", u" sleeps."}};
    ScriptedSentence sleeps;
    sleeps.source = Sjis(sentence);
    sleeps.translation = "The cat sleeps.";
    sleeps.sourceWords = {{1, Sjis(u"猫"), Sjis(u"名"), 0},
                          {2, Sjis(u"が"), Sjis(u"助"), 0},
                          {3, Sjis(u"寝る"), Sjis(u"動"), 0},
                          {4, Sjis(u"。"), Sjis(u"記"), 0}};
    // Target words refer to source words by number, here 1 and 3. が and 。 have no counterpart, so
    // each sentence yields exactly two alignment entries.
    sleeps.targetWords = {{1, "The cat", std::nullopt, 0, 0}, {3, " sleeps.", std::nullopt, 0, 0}};
    ScriptedSentence cut;
    cut.source = Sjis(sentence);
    library_.SetStandingReply("mt_get_src_sent", ScriptedReply::Sentences({cut}));
    // "|" stands for the case's line end.
    const std::u16string_view lines = u"<p>猫が寝る。|猫が寝る。</p>||<p>  猫が寝る。  |  </p>||猫が寝る。 |";
    const auto withEnds = [&](std::u16string_view end) {
        std::u16string text;
        for (char16_t c : lines)
            text += c == u'|' ? std::u16string(end) : std::u16string(1, c);
        return std::vector<std::u16string>{text};
    };
    const struct {
        const char* name;
        const char16_t* kind;
        std::vector<std::u16string> pieces;
        bool asSentences;
    } cases[] = {
        {"HTML LF", u"HTML", withEnds(u"\n"), false},
        {"HTML CR", u"HTML", withEnds(u"\r"), false},
        {"HTML CR LF", u"HTML", withEnds(u"\r\n"), false},
        {"SGML LF", u"SGML", withEnds(u"\n"), false},
        {"SGML CR", u"SGML", withEnds(u"\r"), false},
        {"SGML CR LF", u"SGML", withEnds(u"\r\n"), false},
        {"HTML mixed", u"HTML", {u"\r\n<p>猫が寝る。\r猫が寝る。\n\r\n\r</p>  \n\r\n猫が寝る。\r"}, false},
        {"HTML pieces cut inside CR LF", u"HTML", {u"<p>猫が寝る。\r", u"\n\r\n猫が寝る。  \r", u"\n</p>\r\n"}, false},
        {"HTML sentences", u"HTML", {u"猫が寝る。\n", u"\r\n猫が寝る。\r", u"  猫が寝る。\r\n\r\n"}, true},
    };
    // Applied to both the source piece and the written piece before they are compared, because
    // blanks and line ends may change place around a tag while the markup itself has to match.
    const auto blanksAside = [](std::u16string_view text) {
        std::u16string kept;
        for (char16_t c : text)
            if (c != u' ' && c != u'\r' && c != u'\n')
                kept += c;
        return kept;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text;
        std::vector<framework::testing::Sentence> sentences;
        for (const std::u16string& piece : c.pieces) {
            text += piece;
            sentences.push_back({piece, {}});
        }
        std::size_t occurrences = 0;
        // Counts the sentences to be translated, which sets how many replies to queue and how many
        // words to expect. The shared text holds four, giving eight replies and eight words.
        for (std::size_t at = text.find(sentence); at != std::u16string::npos; at = text.find(sentence, at + 1))
            ++occurrences;
        for (std::size_t i = 0; i < occurrences; ++i) {
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({sleeps}));
            library_.Reply("mt_exc_trans", ScriptedReply::Sentences({}));
        }
        auto pieces = TextSource::Create(c.pieces);
        auto wholeSentences = SentenceSource::Create(sentences);
        auto sink = FancySink::Create();
        // Both sources are built for every case but only one is handed over. The cast to IUnknown
        // gives the two branches of the conditional a common type.
        RerurivSGMLTranslationChainHelper helper(
            c.asSentences ? static_cast<IUnknown*>(static_cast<IPOSSettingTranslationSource*>(wholeSentences.Get()))
                          : static_cast<ITranslationSource*>(pieces.Get()),
            Preferences({{c.kind, u"1"}}).Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, {}, nullptr);
        helper.Run();
        std::size_t start = 0;
        std::size_t words = 0;
        for (const auto& written : sink->written) {
            ASSERT_GT(written.consumed, 0);
            // Stops at the first overrun, since the offsets after it would mean nothing. A break
            // leaves only this loop, so the remaining cases still run, which a failed ASSERT would
            // prevent.
            if (start + static_cast<std::size_t>(written.consumed) > text.size()) {
                ADD_FAILURE() << "consumed beyond the text";
                break;
            }
            // Source ranges count from the start of their own sentence, so they are looked up in
            // this slice and not in the whole text.
            const std::u16string own = text.substr(start, static_cast<std::size_t>(written.consumed));
            if (written.entries.empty()) {
                EXPECT_EQ(blanksAside(own), blanksAside(written.text)) << text::ToUtf8(own);
            }
            for (const client::DictSourceEntry& entry : written.entries) {
                ASSERT_EQ(entry.SourceRanges().size(), 1u);
                ASSERT_EQ(entry.TargetRanges().size(), 1u);
                const client::TextRange from = entry.SourceRanges()[0];
                const client::TextRange to = entry.TargetRanges()[0];
                ASSERT_LE(from.start + from.length, own.size());
                ASSERT_LE(to.start + to.length, written.text.size());
                const std::u16string word = own.substr(from.start, from.length);
                const auto known = english.find(word);
                // A range that cuts out anything but 猫 or 寝る is compared with "no word: " and the
                // text found, which can't match and shows in the failure where the range pointed.
                EXPECT_EQ(written.text.substr(to.start, to.length),
                          known != english.end() ? known->second : u"no word: " + word);
                ++words;
            }
            start += static_cast<std::size_t>(written.consumed);
        }
        EXPECT_EQ(start, text.size());
        EXPECT_EQ(words, 2 * occurrences);
        EXPECT_EQ(library_.UnusedReplies(), 0u);
    }
}

// A public identifier without a registered scheme must not fail the request: the sentence is
// translated as usual and gets its closing blank.
TEST_F(ChainTest, AnUnregisteredSGMLTypeTranslatesWithoutAScheme)
{
    auto source = Text(u"猫だ。");
    const std::u16string output = Translate(static_cast<ITranslationSource*>(source.Get()),
                                            {{u"SGML", u"1"}, {u"SGMLPublicDocTypeID", u"-//Nobody//DTD None//EN"}},
                                            {Cat()});
    EXPECT_EQ(output, u"It is a cat. ");
}

// The sentences of such a source are taken as already cut, so each goes to the library whole, one
// mt_set_src apiece. Only one translation is queued for the two, so just the first 13 characters,
// the length of "It is a cat. ", are compared.
TEST_F(ChainTest, ASentenceSourceGivesOneTranslationPerSentenceWithoutLibraryCutting)
{
    auto source = SentenceSource::Create(std::vector<framework::testing::Sentence>{{u"猫だ。", {}}, {u"猫だ。", {}}});
    const std::u16string output =
        Translate(static_cast<IPOSSettingTranslationSource*>(source.Get()), {{u"HTML", u"1"}}, {Cat()});
    EXPECT_TRUE(library_.CallsTo("mt_get_src_sent").empty());
    EXPECT_EQ(library_.CallsTo("mt_set_src").size(), 2u);
    EXPECT_EQ(output.substr(0, 13), u"It is a cat. ");
}

// Run() must not clear a cancel that came before it. No reply is queued, as the run has to end
// before anything is translated or written.
TEST_F(ChainTest, ACancelBeforeTheRunEndsItAtTheFirstRead)
{
    auto source = Text(u"<p>猫だ。</p>");
    auto sink = PlainSink::Create();
    RerurivSGMLTranslationChainHelper helper(static_cast<ITranslationSource*>(source.Get()),
                                             Preferences({{u"HTML", u"1"}}).Get(),
                                             static_cast<ITranslationSink*>(sink.Get()), nullptr, {}, nullptr);
    helper.Cancel();
    EXPECT_THROW(helper.Run(), framework::UserCanceledException);
    EXPECT_TRUE(sink->written.empty());
}

// The source's own HRESULT has to come through the whole chain unchanged. FAIL() covers a run that
// returns normally, which would otherwise pass unnoticed.
TEST_F(ChainTest, AFailingSourceEndsTheRunWithItsResult)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"<p>"}, E_ACCESSDENIED);
    try {
        Translate(static_cast<ITranslationSource*>(source.Get()), {{u"HTML", u"1"}});
        FAIL() << "the run ended normally";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_ACCESSDENIED);
    }
}

// The using declarations take over the base constructors and make StartOfBodyText callable from
// the test.
class BaseAddressHelper : public RerurivSGMLTranslationChainHelper {
public:
    using RerurivSGMLTranslationChainHelper::RerurivSGMLTranslationChainHelper;
    using RerurivSGMLTranslationChainHelper::StartOfBodyText;
};

// The address is set in both cases, so the HTML preference alone decides whether it is used. The
// source may be null because the chain is only built and asked, never run.
TEST_F(ChainTest, TheBaseAddressReachesTheChainOnlyForHTML)
{
    const struct {
        const char16_t* html;
        const char16_t* expected;
    } cases[] = {{u"1", u"example.com/docs"}, {u"0", u""}};
    for (const auto& c : cases) {
        auto sink = PlainSink::Create();
        BaseAddressHelper helper(nullptr, Preferences({{u"HTML", c.html}, {u"HTMLBaseURL", u"example.com/docs"}}).Get(),
                                 static_cast<ITranslationSink*>(sink.Get()), nullptr, {}, nullptr);
        EXPECT_EQ(helper.StartOfBodyText(), c.expected);
    }
}

} // namespace
} // namespace jaen
