/*
 * Runs the translation filter and the sentence ender over small token streams and compares what
 * they emit as text. For the filter, a fixed translation and its ranges replace the translating
 * step; the fixture pulls tokens up to the end, then looks up the alignment stored under that end
 * token's serial. The sentence ender works against a scripted library instead. In the expected
 * texts "|" is a sentence's end and "$" the stream's end.
 */
#include "engine/jaen/pipeline/SentenceEnder.h"
#include "engine/jaen/pipeline/TranslationFilter.h"

#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/jaen/pipeline/test/TokenList.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using framework::TokenCode;
using testing::TokenList;
using testing::TokenTexts;

// Offsets and lengths count UTF-16 units: {2, 2, 4, 5} takes 鳴く from 猫が鳴く and "cries" from "cat
// cries".
struct Range {
    std::uint32_t sourceStart, sourceLength, targetStart, targetLength;
};

// Replaces only the translating step, so cutting into tokens and recording alignments stay with
// SGMLTranslationFilter. The translation and ranges must be set before the first NextToken; texts
// gains an entry per call, which shows whether the step ran and on what.
class FixedTranslation : public SGMLTranslationFilter {
public:
    using SGMLTranslationFilter::SGMLTranslationFilter;
    std::u16string translation;
    std::vector<Range> ranges;
    std::vector<std::u16string> texts;

protected:
    void TranslateSentence(const std::vector<TokenCode>&, std::u16string_view text, TokenCode, std::u16string& out,
                           std::vector<client::DictSourceEntry>& records) override
    {
        texts.emplace_back(text);
        out = translation;
        for (const Range& r : ranges)
            records.emplace_back(client::TextRange{r.sourceStart, r.sourceLength},
                                 client::TextRange{r.targetStart, r.targetLength}, 0, 0, 0, 0);
    }
};

class TranslationFilterTest : public ::testing::Test {
protected:
    TranslationFilterTest() { tags_.SetTextTable(&table_); }

    // The filter's output for one sentence, and its alignment as texts: source tokens' texts
    // "=" target tokens' texts.
    std::pair<std::u16string, std::vector<std::u16string>> Run(std::u16string_view source, std::u16string translation,
                                                                std::vector<Range> ranges)
    {
        TokenList upstream(source, generator_, table_);
        FixedTranslation filter(&upstream, &generator_, &table_, &alignments_, &tags_, nullptr, nullptr);
        filter.translation = std::move(translation);
        filter.ranges = std::move(ranges);
        std::vector<TokenCode> output;
        // The end token is pushed before the check, so back() has an element to read and the last
        // entry is the key for the alignment lookup.
        do
            output.push_back(filter.NextToken());
        while (framework::TypeOf(output.back()) != framework::kTokenEndOfSentence &&
               framework::TypeOf(output.back()) != framework::kTokenEOF);
        std::vector<AlignmentRecord> records;
        EXPECT_TRUE(alignments_.Find(framework::SerialOf(output.back()), records));
        std::vector<std::u16string> pairs;
        for (const AlignmentRecord& record : records)
            pairs.push_back(TokenTexts(record.source, table_) + u"=" + TokenTexts(record.target, table_));
        texts_ = filter.texts;
        outputCount_ = output.size();
        return {TokenTexts(output, table_), pairs};
    }

    framework::TokenIdGenerator generator_;
    framework::TokenTextTable table_;
    framework::SGMLMarkupTags tags_;
    AlignmentMap alignments_;
    std::vector<std::u16string> texts_;
    std::size_t outputCount_ = 0;
};

TEST_F(TranslationFilterTest, TranslationsComeOutAsWordsCoveringTheTextOnce)
{
    using Pairs = std::vector<std::u16string>;
    // Target ranges decide the cuts, and text outside them still comes out: "word by word" gives
    // cat, the space, cries and the end, 4 tokens. With one range inside another, "cat cries"
    // stays whole, so 2. Source offset 9 lies past the 4 units of the sentence: the pair is
    // dropped, yet its target range still cuts.
    const struct {
        const char* name;
        std::vector<Range> ranges;
        Pairs pairs;
        std::size_t tokens; // output tokens, the end included
    } cases[] = {
        {"word by word", {{0, 1, 0, 3}, {2, 2, 4, 5}}, Pairs{u"猫=cat", u"鳴く=cries"}, 4},
        {"one target range twice", {{0, 1, 0, 3}, {1, 1, 0, 3}}, Pairs{u"猫=cat", u"が=cat"}, 3},
        {"a range inside another", {{0, 1, 0, 9}, {2, 2, 4, 5}}, Pairs{u"猫=cat cries", u"鳴く=cries"}, 2},
        {"a source with no token start", {{9, 2, 0, 3}}, Pairs{}, 3},
        {"no records", {}, Pairs{}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [output, pairs] = Run(u"猫が鳴く|", u"cat cries", c.ranges);
        EXPECT_EQ(output, u"cat cries|");
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_EQ(outputCount_, c.tokens);
        EXPECT_EQ(texts_, (std::vector<std::u16string>{u"猫が鳴く"}));
    }
}

TEST_F(TranslationFilterTest, ASentenceOfMarkupOnlyIsItsEndAlone)
{
    const auto [output, pairs] = Run(u"<b>|", u"unused", {{0, 1, 0, 1}});
    EXPECT_EQ(output, u"|");
    EXPECT_TRUE(pairs.empty());
    EXPECT_TRUE(texts_.empty()) << "nothing was translated";
    // An empty source has no sentence, so the stream's end comes out alone. This run overwrites
    // texts_, so the check above must come first.
    const auto [end, none] = Run(u"", u"unused", {});
    EXPECT_EQ(end, u"$");
}

class SentenceEnderTest : public SessionFixture {};

TEST_F(SentenceEnderTest, TheLibraryCutsTheStreamIntoSentences)
{
    framework::TokenIdGenerator generator;
    framework::TokenTextTable table;
    TokenList upstream(u"本だ。次だ。", generator, table);
    auto preferences = Preferences();
    { EngineSession started(preferences.Get(), 0, false); }
    ScriptedSentence first;
    first.source = text::FromUtf16(u"本だ。", 932);
    // Only the first sentence is scripted; the expected output still closes 次だ。 with a sentence
    // end before the stream's end.
    library_.Reply("mt_get_src_sent", ScriptedReply::Sentences({first}));
    RerurivSentenceEnder ender(&upstream, &generator, &table, preferences.Get(), nullptr);
    std::vector<TokenCode> output;
    do
        output.push_back(ender.NextToken());
    while (framework::TypeOf(output.back()) != framework::kTokenEOF);
    EXPECT_EQ(TokenTexts(output, table), u"本だ。|次だ。|$");
}

TEST_F(SentenceEnderTest, WithCuttingOffTokensPassUnchanged)
{
    framework::TokenIdGenerator generator;
    framework::TokenTextTable table;
    TokenList upstream(u"a|b", generator, table);
    RerurivSentenceEnder ender(&upstream, &generator, &table, Preferences().Get(), nullptr);
    ender.SetCutting(false);
    std::vector<TokenCode> output;
    for (int i = 0; i < 4; ++i)
        output.push_back(ender.NextToken());
    // Comparing codes as well as texts shows that the tokens are passed on, not remade with equal
    // text. The fourth is the stream's end, which upstream.Tokens() does not hold.
    EXPECT_EQ(std::vector<TokenCode>(output.begin(), output.begin() + 3), upstream.Tokens());
    EXPECT_EQ(TokenTexts(output, table), u"a|b$");
    EXPECT_TRUE(library_.Calls().empty());
}

} // namespace
} // namespace jaen
