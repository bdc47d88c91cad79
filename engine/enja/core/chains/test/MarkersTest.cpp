/*
 * Checks how client selections and part-of-speech settings travel through the chain as marker
 * tokens. EJProducerFromITranslationSource is run over small sources, and Shown turns its tokens
 * into a picture, so an expected stream is one readable string. SentenceOf goes the other way and
 * builds tokens from a picture, which feeds GatherPOSSettings directly and POSRetriever through a
 * sentence database. Both helpers take the numbers after the brackets from the framework's table
 * of marker types.
 */
#include "engine/enja/core/chains/EJProducerFromITranslationSource.h"
#include "engine/enja/core/chains/POSRetriever.h"
#include "engine/framework/POSTokenTypes.h"
#include "engine/framework/test/ChainTestSupport.h"
#include "engine/framework/test/TestSources.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using framework::TokenCode;
using framework::testing::POSSettingSpec;
using framework::testing::SentenceSource;
using framework::testing::TextSource;
using framework::testing::TokenContext;

// The stream as text: characters as they are, "<" and ">" for a selection's start and
// end, "[N" and "]N" for the markers of the setting whose code is N.
std::string Shown(const TokenContext& context, const std::vector<TokenCode>& codes)
{
    std::string shown;
    // Only the first character of a token's text is shown, which suits sources whose tokens are
    // single ASCII characters; at(0) throws for a token without text.
    for (TokenCode code : codes) {
        const std::uint32_t type = framework::TypeOf(code);
        if (type == framework::kTokenStartSelectionRegion)
            shown += '<';
        else if (type == framework::kTokenEndSelectionRegion)
            shown += '>';
        else if (const framework::POSTokenTypes* row = framework::POSTokenTypesOfType(type))
            shown += (type == row->openingType ? "[" : "]") + std::to_string(row->code);
        else if (type == framework::kTokenEndOfSentence)
            shown += '|';
        else
            shown += static_cast<char>(context.Describe(code).text.at(0));
    }
    return shown;
}

// Selections hold a start and an end offset, the end excluded, while settings hold a start and a
// length: {5, 7} covers "fg" of the twelve letters, and {4, 2, u"Noun"} covers "ef".
struct MarkerCase {
    const char* name;
    std::vector<Selection> selections;
    std::vector<POSSettingSpec> settings;
    std::string stream;
};

// Where ranges meet at one offset, the markers that close there come before those that open: in
// the last case offset 4 gives "]1>[2". A longer range opens first even where the case lists the
// inner one first, and on equal ranges the selection or the literal setting goes outside.
TEST(EJProducerFromITranslationSource, MarkersOpenOutermostFirstAndCloseInnermostFirst)
{
    const MarkerCase cases[] = {
        {"nested selections", {{5, 7}, {3, 10}}, {}, "abc<de<fg>hij>kl|"},
        {"a setting ends where another begins", {}, {{0, 3, u"Noun"}, {3, 2, u"Verb"}}, "[1abc]1[2de]2fghijkl|"},
        {"nested settings", {}, {{4, 2, u"Noun"}, {2, 6, u"Noun Phrase"}}, "ab[65cd[1ef]1gh]65ijkl|"},
        {"a literal and another setting on one range", {}, {{1, 2, u"Untranslated"}, {1, 2, u"Noun"}},
         "a[32768[1bc]1]32768defghijkl|"},
        {"a setting of no characters", {}, {{4, 0, u"Noun"}}, "abcdefghijkl|"},
        {"a setting to the end", {}, {{10, 2, u"Verb"}}, "abcdefghij[2kl]2|"},
        {"a selection and a setting at one place", {{2, 4}}, {{2, 2, u"Noun"}, {4, 1, u"Verb"}},
         "ab<[1cd]1>[2e]2fghijkl|"},
    };
    for (const MarkerCase& c : cases) {
        TokenContext context;
        auto source = SentenceSource::Create(std::vector<framework::testing::Sentence>{{u"abcdefghijkl", c.settings}});
        EJProducerFromITranslationSource producer(source.Get(), &context.generator);
        producer.SetSentenceMode(true);
        producer.SetSelections(c.selections);
        context.Lend(producer);
        EXPECT_EQ(Shown(context, framework::testing::PullAll(producer)), c.stream) << c.name;
    }
}

// Positions in the list go by length, not by the order given: (0, 8), (4, 6), (3, 4). Inserting
// two characters at 3 makes them (0, 10), (6, 8), (5, 6), so their order stands and the indexes
// below still mean the same selections.
TEST(EJProducerFromITranslationSource, SelectionsAreKeptLongestFirstAndFollowInsertions)
{
    TokenContext context;
    auto source = TextSource::Create(std::vector<std::u16string>{u"a\r\nb\r\ncdef"});
    EJProducerFromITranslationSource producer(source.Get(), &context.generator);
    producer.SetSelections({{3, 4}, {0, 8}, {4, 6}});
    ASSERT_EQ(producer.Selections().size(), 3u);
    EXPECT_EQ(producer.Selections()[0].end, 8u);
    EXPECT_EQ(producer.Selections()[2].start, 3u);
    producer.AdjustForInsertion(3, 2, false);
    EXPECT_EQ(producer.Selections()[0].start, 0u);
    EXPECT_EQ(producer.Selections()[0].end, 10u);
    EXPECT_EQ(producer.Selections()[1].start, 6u); // (4, 6) moves behind the insertion
    EXPECT_EQ(producer.Selections()[2].start, 5u); // so does a bound at the offset
    EXPECT_EQ(producer.Selections()[2].end, 6u);
    // The count is unsigned, so a removal is passed as a wrapped negative number: the end 10 plus
    // 0xFFFFFFFF gives 9. The start 0 lies before the offset and stays.
    producer.AdjustForInsertion(1, 0xFFFFFFFFu, false); // one character removed
    EXPECT_EQ(producer.Selections()[0].start, 0u);
    EXPECT_EQ(producer.Selections()[0].end, 9u);
}

// Start 2 lies between the CR and the LF of the source. Once the pair is one LF, the selection (2,
// 4) has to become (1, 3) to hold the same characters.
TEST(EJProducerFromITranslationSource, SelectionsStayOnTheirCharactersWhenLineEndsBecomeLF)
{
    TokenContext context;
    auto source = TextSource::Create(std::vector<std::u16string>{u"a\r\nbcdef"});
    EJProducerFromITranslationSource producer(source.Get(), &context.generator);
    producer.SetSelections({{2, 4}});
    context.Lend(producer);
    // The selection covered the line end and "b"; the line end is one character now.
    EXPECT_EQ(Shown(context, framework::testing::PullAll(producer)), "a<\nb>cdef");
}

// Token codes of a sentence from a picture of it in the notation of Shown.
std::vector<TokenCode> SentenceOf(std::string_view picture)
{
    std::vector<TokenCode> codes;
    // Serials count the elements of the picture, not its characters: "a[1bc]1d" gives a 1, the
    // start marker 2, b and c 3 and 4, the end marker 5 and d 6. The serials expected below rest
    // on this, so a marker added to a picture shifts those after it.
    std::uint32_t serial = 1;
    for (std::size_t i = 0; i < picture.size(); ++serial) {
        std::uint32_t type = framework::kTokenWord;
        if (picture[i] == '[' || picture[i] == ']') {
            const bool opening = picture[i] == '[';
            std::size_t end = i + 1;
            while (end < picture.size() && std::isdigit(static_cast<unsigned char>(picture[end])))
                ++end;
            // At least one digit has to follow a bracket, as std::stoi throws on an empty string.
            // A code that the table lacks leaves the element a plain word.
            const int code = std::stoi(std::string(picture.substr(i + 1, end - i - 1)));
            // Marker types run in pairs, each start type directly followed by its end type, hence
            // the step of two and t + 1. Each start type in this span needs a row in the table,
            // since the lookup's result is dereferenced.
            for (std::uint32_t t = framework::kTokenPOSNoun; t <= framework::kTokenEndPOSAdverbPhrase; t += 2)
                if (framework::POSTokenTypesOfType(t)->code == code)
                    type = opening ? t : t + 1;
            i = end;
        } else {
            if (picture[i] == '<')
                type = framework::kTokenStartSelectionRegion;
            ++i;
        }
        // The type takes the low eight bits and the serial those above. The letter itself is not
        // stored, so two words of a picture differ by serial alone.
        codes.push_back(serial << 8 | type);
    }
    return codes;
}

// An end marker closes the latest open start whatever its own code says. In "[1a[2b]1c]2" the "]1"
// closes the verb over b, serial 4, and the "]2" closes the noun over a, b and c, serials 2, 4 and
// 6. Records come in the order of closing, inner before outer.
TEST(GatherPOSSettings, EndMarkersCloseTheLatestOpenSetting)
{
    const auto noun = framework::POSTokenTypesOfName(u"Noun").code;
    const auto verb = framework::POSTokenTypesOfName(u"Verb").code;
    // The literal code is a flag that joins the other code on the same range, in either nesting
    // order: 32768 and 1 give one record with 32769. Two settings without the flag stay two
    // records.
    const std::uint16_t literalNoun = framework::kUntranslatedPOSCode | noun;
    struct Case {
        const char* name;
        const char* sentence;
        std::vector<std::pair<std::uint16_t, std::vector<std::uint32_t>>> records; // code, token serials
    };
    const Case cases[] = {
        {"one setting", "a[1bc]1d", {{noun, {3, 4}}}},
        {"markers inside are left out", "[1a<b]1", {{noun, {2, 4}}}},
        {"a literal and another on one range", "[32768[1ab]1]32768", {{literalNoun, {3, 4}}}},
        {"the literal second", "[1[32768ab]32768]1", {{literalNoun, {3, 4}}}},
        {"two settings on one range stay two", "[1[2ab]2]1", {{verb, {3, 4}}, {noun, {3, 4}}}},
        {"an unmatched end marker is dropped", "ab]1c[2d]2", {{verb, {6}}}},
        {"only unmatched end markers", "]1]2a", {}},
        {"an unclosed start gives nothing", "a[1b", {}},
        {"crossing settings close the latest", "[1a[2b]1c]2", {{verb, {4}}, {noun, {2, 4, 6}}}},
        {"a setting over nothing", "a[1]1", {{noun, {}}}},
    };
    for (const Case& c : cases) {
        const std::vector<POSSettingRecord> records = GatherPOSSettings(SentenceOf(c.sentence));
        std::vector<std::pair<std::uint16_t, std::vector<std::uint32_t>>> seen;
        for (const POSSettingRecord& record : records) {
            std::vector<std::uint32_t> serials;
            // Serials are enough to tell the tokens of one picture apart; the POSRetriever test
            // compares whole token codes.
            for (TokenCode code : record.tokens)
                serials.push_back(framework::SerialOf(code));
            seen.push_back({record.code, serials});
        }
        EXPECT_EQ(seen, c.records) << c.name;
    }
}

// The retriever passes tokens on unchanged and fills the store on the side, under the serial of
// the sentence's end token. Serial 10 gets one record holding b, the third element of "a[1b]1".
// Serial 11 has parts but no setting, and 12 has no parts in the database, so neither gets an
// entry.
TEST(POSRetriever, StoresTheSettingsOfEachSentenceAtItsEnd)
{
    TokenContext context;
    framework::CompoundTokenDatabase sentences;
    const TokenCode withSettings = 10 << 8 | framework::kTokenEndOfSentence;
    const TokenCode without = 11 << 8 | framework::kTokenEndOfSentence;
    const TokenCode unknown = 12 << 8 | framework::kTokenEndOfSentence;
    sentences.StoreParts(withSettings, SentenceOf("a[1b]1"));
    sentences.StoreParts(without, SentenceOf("ab"));
    struct Replay : framework::Producer {
        std::vector<TokenCode> codes;
        std::size_t next = 0;
        TokenCode NextToken() override
        {
            // After the last code each further call answers with the end of the file. PullAll
            // leaves that token out of its result, so the result can be compared with the codes
            // themselves.
            return next < codes.size() ? codes[next++] : framework::TokenCode(framework::kTokenEOF);
        }
    } replay;
    replay.codes = {1 << 8 | framework::kTokenWord, withSettings, without, unknown};
    POSSettingsBySentence store;
    POSRetriever retriever(sentences, store);
    retriever.SetProducer(&replay);
    EXPECT_EQ(framework::testing::PullAll(retriever), replay.codes);
    ASSERT_NE(store.Find(10), nullptr);
    ASSERT_EQ(store.Find(10)->size(), 1u);
    EXPECT_EQ(store.Find(10)->front().tokens, std::vector<TokenCode>{3 << 8 | framework::kTokenWord});
    EXPECT_EQ(store.Find(11), nullptr);
    EXPECT_EQ(store.Find(12), nullptr);
}

} // namespace
} // namespace enja
