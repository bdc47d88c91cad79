/*
 * Runs the English-to-Japanese translator stage on scripted tokens and checks both the tokens it
 * hands on and what it leaves in the shared stores. A Script turns Pieces into token codes, a Rig
 * wires it and the stores to a TestTranslator, and Output pulls tokens until end of input, which
 * is what drives the translation. TestTranslator records what each sentence was translated with,
 * and its `during` hook lets a test change things or throw in the middle of a sentence. The memory
 * tests build a FakeMemories before the Rig, so that it is installed while the sentence is
 * handled. What belongs to a sentence is looked up by the serial of its end-of-sentence token.
 */
#include "engine/enja/core/ChainStores.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/TranslationMemorySet.h"
#include "engine/enja/core/test/TestTranslator.h"
#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/test/RewriteTestSupport.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja {
namespace {

using framework::TokenCode;
using framework::TypeOf;

struct Piece {
    std::uint32_t type;
    std::u16string text;
};

// Hands out a script of tokens, then end of input for ever.
class Script : public framework::Producer {
public:
    Script(framework::TokenIdGenerator& generator, framework::TokenTextTable& texts, const std::vector<Piece>& pieces)
    {
        for (const Piece& piece : pieces) {
            const TokenCode code = generator.NewId(piece.type);
            // A piece with empty text gets a code but no entry in the text table, as with kEnd and
            // the part-of-speech markers.
            if (!piece.text.empty())
                texts.Add(code, piece.text);
            codes_.push_back(code);
        }
        end_ = generator.NewId(framework::kTokenEOF);
    }
    // The end token is made once and returned again on further calls, so pulling past the script's
    // end is harmless and the loops that wait for kTokenEOF stop.
    TokenCode NextToken() override { return next_ < codes_.size() ? codes_[next_++] : end_; }
    const std::vector<TokenCode>& Codes() const { return codes_; }

private:
    std::vector<TokenCode> codes_;
    std::size_t next_ = 0;
    TokenCode end_;
};

// A translator stage wired to a script, with the chain's stores.
struct Rig {
    explicit Rig(const std::vector<Piece>& pieces) : script(generator, texts, pieces)
    {
        translator.SetProducer(&script);
        translator.SetTokenIdGenerator(&generator);
        translator.SetTokenTextTable(&texts);
        translator.SetChainContext({}, sentences, {nullptr, &dictSources, &memoryHits},
                                   std::make_unique<TranslationSettings>());
    }
    // The texts of the tokens handed on up to the end of input, kinds other than words
    // shown as "<kind>".
    std::vector<std::u16string> Output()
    {
        // A word that has no text in the table is shown as an empty string, so it still counts as
        // a token in the comparisons.
        std::vector<std::u16string> shown;
        for (TokenCode code = translator.NextToken(); TypeOf(code) != framework::kTokenEOF;
             code = translator.NextToken()) {
            if (TypeOf(code) == framework::kTokenWord)
                shown.push_back(std::u16string(texts.TextOf(code).value_or(u"")));
            else
                shown.push_back(u"<" + text::FromUtf8(std::to_string(TypeOf(code))) + u">");
        }
        return shown;
    }

    // Keeps the script's first sentence in the sentence store, as the chain's retriever does.
    void StoreFirstSentence()
    {
        // The stored parts run up to and including the end token, which is also their key. The
        // script must contain an end-of-sentence token, since the search result is dereferenced.
        const auto& codes = script.Codes();
        const auto end = std::find_if(codes.begin(), codes.end(),
                                      [](TokenCode code) { return TypeOf(code) == framework::kTokenEndOfSentence; });
        sentences.StoreParts(*end, std::vector<TokenCode>(codes.begin(), end + 1));
    }

    // Members are built in this order, and Script's constructor uses the generator and the text
    // table, so both must stay above it. The translator comes last and is therefore destroyed
    // before the script and the stores it points to.
    framework::TokenIdGenerator generator;
    framework::TokenTextTable texts;
    framework::CompoundTokenDatabase sentences;
    DictSourceMap dictSources;
    MemoryHitMap memoryHits;
    Script script;
    TestTranslator translator;
};

const Piece kEnd{framework::kTokenEndOfSentence, u""};
const Piece kSpace{framework::kTokenSpace, u" "};
Piece W(std::u16string text) { return {framework::kTokenWord, std::move(text)}; }

// There are no blanks between the words, so `count` is exactly the number of word tokens before
// the end token.
std::vector<Piece> WordsSentence(int count, std::u16string word = u"cat")
{
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i)
        pieces.push_back(W(word));
    pieces.push_back(kEnd);
    return pieces;
}

// `count` words with a comma after each but the last.
std::vector<Piece> CommaSentence(int count)
{
    // Commas are word tokens as well: a count of 120 gives 120 + 119 = 239 of them, which lets a
    // test tell counting words from counting tokens.
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            pieces.push_back(W(u","));
        pieces.push_back(W(u"cat"));
    }
    pieces.push_back(kEnd);
    return pieces;
}

TEST(EtoJTranslator, TranslatesWordsAndPassesLeadingWhiteSpaceFirst)
{
    Rig rig({{framework::kTokenNewline, u"\n"}, kSpace, W(u"the"), kSpace, W(u"cat"), kSpace, W(u"sits"),
             {framework::kTokenContinueSentence, u""}, {framework::kTokenIgnoredEndOfSentence, u"."}, kEnd});
    // The leading newline (<4>) and blank (<21>) come out before the words. "the" gives no
    // Japanese word, and neither the inner blanks nor the two other sentence tokens appear in
    // front of the end token (<2>).
    EXPECT_EQ(rig.Output(), (std::vector<std::u16string>{u"<4>", u"<21>", u"猫", u"座る", u"<2>"}));
}

TEST(EtoJTranslator, SentencesItMustNotTranslatePassThrough)
{
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        // Whether the sentence reaches the translation step. A sentence of just its end token does
        // not, yet has no reason recorded.
        bool translated;
        std::vector<UntranslatedReason> reasons;
    };
    std::vector<Piece> separated = WordsSentence(2);
    // Goes between the two words, so the separator stands inside the sentence and not in front of
    // it.
    separated.insert(separated.begin() + 1, {framework::kTokenSeparator, u"|"});
    const Case cases[] = {
        {"120 words", WordsSentence(120), true, {}},
        {"121 words", WordsSentence(121), false, {kTooManyWords}},
        {"120 words and 119 commas", CommaSentence(120), true, {}},
        {"121 words and 120 commas", CommaSentence(121), false, {kTooManyWords}},
        {"a word of 80 characters", {W(std::u16string(80, u'a')), kEnd}, true, {}},
        {"a word of 81 characters", {W(std::u16string(81, u'a')), kEnd}, false, {kWordTooLong}},
        {"blanks of 81 characters", {W(u"cat"), {framework::kTokenSpace, std::u16string(81, u' ')}, kEnd}, true, {}},
        {"only its end token", {kEnd}, false, {}},
        {"a separator", separated, false, {kHasSeparator}},
    };
    for (const Case& c : cases) {
        Rig rig(c.pieces);
        const std::vector<std::u16string> output = rig.Output();
        const bool catTranslated = std::find(output.begin(), output.end(), u"猫") != output.end();
        // effortSeen gains an entry for each attempt at translating, so its size tells whether the
        // sentence was tried at all.
        EXPECT_EQ(rig.translator.effortSeen.size(), c.translated ? 1u : 0u) << c.name;
        EXPECT_EQ(rig.translator.reasons, c.reasons) << c.name;
        // Checked in one direction, because a translated sentence need not contain 猫: the one with
        // the 80-letter word has no "cat".
        EXPECT_TRUE(c.translated || !catTranslated) << c.name;
        EXPECT_EQ(output.back(), u"<2>") << c.name;
    }
}

// Each sentence passed through for being over the limits counts once, whatever its reasons;
// a sentence passed through for a separator, and a translated one, do not count.
TEST(EtoJTranslator, CountsTheSentencesPassedThroughForBeingOverTheLimits)
{
    std::vector<Piece> pieces = WordsSentence(121);
    std::vector<Piece> both = WordsSentence(121);
    // This sentence breaks both limits, with an 81-letter word and 122 words in all, so it adds
    // two reasons but must add one to the count.
    both.insert(both.begin(), W(std::u16string(81, u'a')));
    std::vector<Piece> separated = WordsSentence(2);
    separated.insert(separated.begin() + 1, {framework::kTokenSeparator, u"|"});
    for (const std::vector<Piece>* more : {&both, &separated}) {
        pieces.insert(pieces.end(), more->begin(), more->end());
    }
    const std::vector<Piece> normal = WordsSentence(3);
    pieces.insert(pieces.end(), normal.begin(), normal.end());
    Rig rig(pieces);
    EXPECT_EQ(rig.translator.TooLongSentences(), 0u);
    const std::vector<std::u16string> output = rig.Output();
    EXPECT_EQ(std::count(output.begin(), output.end(), u"<2>"), 4);
    // Reasons of all sentences gather in one list in script order: one from the first sentence,
    // two from the second, one from the separated one and none from the last.
    EXPECT_EQ(rig.translator.reasons,
              (std::vector<UntranslatedReason>{kTooManyWords, kWordTooLong, kTooManyWords, kHasSeparator}));
    EXPECT_EQ(rig.translator.TooLongSentences(), 2u);
}

TEST(EtoJTranslator, TheDictionariesDomainsAreActiveInEverySentence)
{
    InstallFrontEndRules();
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    AttributeBits bits;
    bits.words[0] = 1u << 6; // domain 7
    dictionary.SetAttributeBits(bits);
    Rig rig(WordsSentence(2));
    rig.translator.SetDictionaries({dictionary});
    rig.Output();
    ASSERT_EQ(rig.translator.domainsSeen.size(), 1u);
    DomainSet expected;
    // Bit 6 of the first attribute word is bit 6 of the set. Nothing else makes a domain active
    // here, so the sets must be equal.
    expected.set(6);
    EXPECT_EQ(rig.translator.domainsSeen[0], expected);
}

// The composite that sentences are looked up in is kept from sentence to sentence: a
// change of a dictionary is followed by its look-ups, and the sentence after such a change
// gets a new one. Setting the same dictionaries again keeps it; other dictionaries get
// another.
TEST(EtoJTranslator, KeepsItsLookUpDictionaryAcrossSentences)
{
    InstallFrontEndRules();
    const Dictionary_EX dictionary = test::DictionaryNumbered(5);
    const Dictionary_EX other = test::DictionaryNumbered(5);
    const FinePOS_EX lady = test::AddSense(dictionary, "lady", {test::kNoun, test::NounTexts(), 0, {"x"}});
    test::AddSense(other, "lady", {test::kNoun, test::NounTexts(), 0, {"z"}});
    std::vector<Piece> pieces;
    for (int sentence = 0; sentence < 6; ++sentence)
        pieces.insert(pieces.end(), {W(u"ladies"), kEnd});
    Rig rig(pieces);
    rig.translator.SetDictionaries({dictionary});
    std::vector<std::string> translations;
    // Runs inside each sentence, after that sentence's dictionary was added to dictionariesSeen. A
    // change made here comes after the sentence's own look-up, so it can show from the next
    // sentence on.
    rig.translator.during = [&] {
        const Entry_EX derived = rig.translator.dictionariesSeen.back().LookupByText("ladies").Current();
        translations.push_back(derived.GetFinePOSes().Current().GetParaphrases().Current().GetTranslation());
        // Changed during the second sentence: the third already reads "y", through the composite
        // it shares with the second, and the fourth is the first to get a new composite.
        if (translations.size() == 2)
            lady.GetParaphrases().Current().SetTranslation("y");
        if (translations.size() == 4)
            rig.translator.SetDictionaries({dictionary});
        // Set during the fifth sentence, so the sixth is the one that reads "z" from the other
        // dictionary.
        if (translations.size() == 5)
            rig.translator.SetDictionaries({other});
    };
    rig.Output();
    const auto& seen = rig.translator.dictionariesSeen;
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(translations, (std::vector<std::string>{"x", "x", "y", "y", "y", "z"}));
    EXPECT_EQ(seen[1].GetRep(), seen[0].GetRep());
    EXPECT_EQ(seen[2].GetRep(), seen[1].GetRep());
    EXPECT_NE(seen[3].GetRep(), seen[2].GetRep());
    EXPECT_EQ(seen[4].GetRep(), seen[3].GetRep());
    EXPECT_NE(seen[5].GetRep(), seen[4].GetRep());
}

// A translator that ends gives its composite back, and the next one over the same
// dictionaries takes it with what it has looked up, still following the dictionaries'
// changes; a translator still running keeps its own.
TEST(EtoJTranslator, TheNextRunOverTheSameDictionariesTakesTheLookUpDictionaryOfTheLast)
{
    InstallFrontEndRules();
    const Dictionary_EX dictionary = test::DictionaryNumbered(5);
    const FinePOS_EX lady = test::AddSense(dictionary, "lady", {test::kNoun, test::NounTexts(), 0, {"x"}});
    const auto translate = [&](Rig& rig) {
        std::string translation;
        rig.translator.SetDictionaries({dictionary});
        rig.translator.during = [&] {
            const Entry_EX derived = rig.translator.dictionariesSeen.back().LookupByText("ladies").Current();
            translation = derived.GetFinePOSes().Current().GetParaphrases().Current().GetTranslation();
        };
        rig.Output();
        return translation;
    };
    // Kept for comparing addresses, never dereferenced. The block below ends the first Rig, and
    // with it the translator, before the next one is made.
    const DictionaryRep_EX* first = nullptr;
    {
        Rig rig({W(u"ladies"), kEnd});
        EXPECT_EQ(translate(rig), "x");
        first = rig.translator.dictionariesSeen.at(0).GetRep();
    }
    // Held by pointer so that the test can choose when this translator ends: it must be alive
    // while `beside` runs and gone before `after` starts.
    auto second = std::make_unique<Rig>(std::vector<Piece>{W(u"ladies"), kEnd});
    EXPECT_EQ(translate(*second), "x");
    EXPECT_EQ(second->translator.dictionariesSeen.at(0).GetRep(), first);
    Rig beside({W(u"ladies"), kEnd});
    EXPECT_EQ(translate(beside), "x");
    EXPECT_NE(beside.translator.dictionariesSeen.at(0).GetRep(), first);
    second.reset();
    // Changed while no translator is translating. `after` must still read "y", although "ladies"
    // was already looked up as "x" in the earlier runs.
    lady.GetParaphrases().Current().SetTranslation("y");
    Rig after({W(u"ladies"), kEnd});
    EXPECT_EQ(translate(after), "y");
}

TEST(EtoJTranslator, EffortLevelZeroIsRetriedAtTwentyFive)
{
    Rig rig(WordsSentence(2));
    rig.translator.failAtEffortZero = true;
    // Replaces the settings that the Rig's constructor gave. The lambda sets the speed before the
    // settings are handed over by unique_ptr.
    rig.translator.SetChainContext({}, rig.sentences, {nullptr, &rig.dictSources, &rig.memoryHits}, [] {
        auto settings = std::make_unique<TranslationSettings>();
        settings->translationSpeed = 0;
        return settings;
    }());
    EXPECT_EQ(rig.Output(), (std::vector<std::u16string>{u"猫", u"猫", u"<2>"}));
    // One sentence, two attempts: the first at 0 fails and the second runs at 25 with the fallback
    // flag set. The settings themselves must still say 0 afterwards, so the raised level holds for
    // the retry and not for later sentences.
    EXPECT_EQ(rig.translator.effortSeen, (std::vector<WORD>{0, 25}));
    EXPECT_EQ(rig.translator.fallbackSeen, (std::vector<BYTE>{0, 1}));
    EXPECT_EQ(rig.translator.Settings().EffortLevel(), 0);
}

TEST(EtoJTranslator, ExceptionsFailTheSentenceOrEndTheRun)
{
    // Each call gets a new Rig, so a run that throws leaves nothing behind for the next. An
    // exception that fails just the sentence gives its source words back; one that ends the run
    // leaves through NextToken.
    const auto run = [](std::function<void()> during) {
        Rig rig(WordsSentence(1));
        rig.translator.during = std::move(during);
        return rig.Output();
    };
    const std::vector<std::u16string> passed{u"cat", u"<2>"};
    EXPECT_EQ(run([] { throw xalloc_dead_core(); }), passed);
    EXPECT_EQ(run([] { throw std::bad_alloc(); }), passed);
    EXPECT_EQ(run([] { throw HitLimitException(); }), passed); // effort 10: no retry
    EXPECT_THROW(run([] { throw SilentExitException(); }), SilentExitException);
    EXPECT_THROW(run([] { throw LockAttemptFailed(); }), LockAttemptFailed);
}

TEST(EtoJTranslator, ACancelledParseLeavesOneUserCancelToken)
{
    Rig rig(WordsSentence(2));
    rig.translator.cancelParse = true;
    // The single token stands in for the whole sentence, both its words and its end token; after
    // it comes end of input.
    EXPECT_EQ(rig.Output(), (std::vector<std::u16string>{u"<35>"}));
}

TEST(EtoJTranslator, RecordsOfEachSentenceNameItsTokens)
{
    Rig rig({W(u"the"), kSpace, W(u"cat"), kEnd, {framework::kTokenSeparator, u"|"}, W(u"x"), kEnd});
    // Pulled on its own so that its code can be compared with the ranges and groups below.
    const TokenCode first = rig.translator.NextToken(); // 猫
    std::vector<TokenCode> rest;
    for (TokenCode code = rig.translator.NextToken(); TypeOf(code) != framework::kTokenEOF;
         code = rig.translator.NextToken())
        rest.push_back(code);
    // "the cat" gives one word, already pulled, so the next token is that sentence's end token,
    // the key to its records.
    const TokenCode end = rest.front();
    const auto* records = rig.dictSources.Find(framework::SerialOf(end));
    ASSERT_NE(records, nullptr);
    // One record for each source word, blanks not counted, and a word without a translation keeps
    // its record with no target ranges.
    ASSERT_EQ(records->size(), 2u);
    EXPECT_TRUE((*records)[0].TargetRanges().empty()); // "the" gives nothing
    ASSERT_EQ((*records)[1].TargetRanges().size(), 1u);
    EXPECT_EQ((*records)[1].TargetRanges()[0].start, first);
    EXPECT_EQ((*records)[1].GetDictID(), 7u);
    std::vector<framework::AlignmentGroup> groups;
    ASSERT_TRUE(rig.translator.Find(framework::SerialOf(end), groups));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].target, std::vector<TokenCode>{first});
    EXPECT_EQ(groups[1].source.size(), 1u);
    // The sentence with the separator was passed through. It still gets a list of records, an
    // empty one, whereas the alignment look-up finds nothing for it.
    const auto* untranslated = rig.dictSources.Find(framework::SerialOf(rest.back()));
    ASSERT_NE(untranslated, nullptr);
    EXPECT_TRUE(untranslated->empty());
    EXPECT_FALSE(rig.translator.Find(framework::SerialOf(rest.back()), groups));
}

TEST(EtoJTranslator, RangesReachTheContextInBytesOfTheNarrowText)
{
    // Setting markers come in pairs, the closing type being the opening type plus 1: 0 and 1 for
    // the noun, 2 and 3 for another setting, 20 and 21 for a literal.
    const Piece noun{framework::kTokenPOSNoun, u""};
    const Piece endNoun{framework::kTokenPOSNoun + 1, u""};
    const Piece literal{framework::kTokenPOSNoun + 20, u""};
    const Piece endLiteral{framework::kTokenPOSNoun + 21, u""};
    const Piece quote{framework::kTokenOpenQuote, u"\u201C"};
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        // Setting, start and end in bytes, the end being one past the last. The curly quote takes
        // two bytes in the narrow text, so "cat" after it is 2 to 5; markers take none, so "sits"
        // in "cat sits" is 4 to 8.
        std::vector<RangeSetting> ranges;
    };
    const Case cases[] = {
        {"after a curly quote", {quote, noun, W(u"cat"), endNoun, kSpace, W(u"sits"), kEnd}, {{1, 2, 5}}},
        {"an unmatched end marker", {W(u"cat"), endNoun, kSpace, noun, W(u"sits"), endNoun, kEnd}, {{1, 4, 8}}},
        {"a literal and a noun on one range", {literal, noun, W(u"cat"), endNoun, endLiteral, kEnd},
         {{0x8001, 0, 3}}},
        {"two settings on one range", {noun, {framework::kTokenPOSNoun + 2, u""}, W(u"cat"),
                                       {framework::kTokenPOSNoun + 3, u""}, endNoun, kEnd}, {{1, 0, 3}}},
        {"a setting left open", {noun, W(u"cat"), kEnd}, {}},
    };
    for (const Case& c : cases) {
        Rig rig(c.pieces);
        rig.Output();
        // Settings on the same range end up as one entry: literal and noun combine into 0x8001,
        // while of two plain settings the outer noun, 1, remains. A setting that is never closed
        // gives no entry.
        EXPECT_EQ(rig.translator.rangesSeen, c.ranges) << c.name;
    }
}

TEST(EtoJTranslator, WordMessagesMarkTheTokenAtTheirByteOffset)
{
    Rig rig({{framework::kTokenOpenQuote, u"\u201C"}, W(u"blorf"), kSpace, W(u"cat"), kEnd});
    UndefinedWordMap undefined;
    rig.translator.SetUndefinedWordMap(&undefined);
    rig.translator.during = [&rig] {
        // The quote fills bytes 0 and 1, so offset 2 is where "blorf" starts. Offset 99 lies past
        // the end of the text, so that message belongs to no token and is filed under kNoToken.
        rig.translator.Messages().push_back({"blorf", 2});
        rig.translator.Messages().push_back({"zzz", 99});
    };
    rig.Output();
    ASSERT_EQ(undefined.size(), 2u);
    EXPECT_EQ(undefined[framework::SerialOf(framework::kNoToken)], u"zzz");
    // Leaves one entry, so begin() below is the one for "blorf" whatever the map's order.
    undefined.erase(framework::SerialOf(framework::kNoToken));
    // The keys are serials, without the type in a code's low 8 bits. Shifting left by 8 makes a
    // code again, with type 0, which is enough to find the text.
    EXPECT_EQ(rig.texts.TextOf(undefined.begin()->first << 8), u"blorf");
    EXPECT_EQ(undefined.begin()->second, u"blorf");
    EXPECT_TRUE(rig.translator.Messages().empty());
}

TEST(EtoJTranslator, EmitWordsCutsTheTextAlongTheRecordsAndNeverPastIt)
{
    struct Case {
        const char* name;
        // Counted in characters of 猫が座る。, which has five. {2, 2} is 座る and {0, 1} is 猫; as the
        // first case lists them in reverse, the text must be cut by start and not by list order.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> targets; // start, length
        std::vector<std::u16string> tokens;
        // A record gets no token when its range is empty, starts past the end or was already
        // covered by another. With {0, 3} and {1, 3} the second is left with 3 to 4, る; with {3,
        // 10} the end is cut back to 5, giving る。.
        std::vector<std::size_t> targetTokens; // per record
    };
    const Case cases[] = {
        {"gaps", {{2, 2}, {0, 1}}, {u"猫", u"が", u"座る", u"。"}, {1, 1}},
        {"target length 0", {{0, 0}, {0, 1}}, {u"猫", u"が座る。"}, {0, 1}},
        {"overlapping records", {{0, 3}, {1, 3}}, {u"猫が座", u"る", u"。"}, {1, 1}},
        {"equal starts", {{0, 2}, {0, 2}}, {u"猫が", u"座る。"}, {1, 0}},
        {"past the end", {{3, 10}}, {u"猫が座", u"る。"}, {1}},
        {"starting past the end", {{9, 2}}, {u"猫が座る。"}, {0}},
        {"no records", {}, {u"猫が座る。"}, {}},
    };
    for (const Case& c : cases) {
        // No tokens are needed, since EmitWords is called directly; the Rig provides the generator
        // and text table for the new words.
        Rig rig({});
        std::vector<AlignmentRecord> alignment;
        for (const auto& [start, length] : c.targets)
            alignment.push_back({start, length, 0, 0, 3, 0, 0, 0});
        std::vector<TokenCode> results;
        std::vector<client::DictSourceEntry> records;
        rig.translator.EmitWords(results, records, u"猫が座る。", alignment, {});
        std::vector<std::u16string> texts;
        for (TokenCode code : results) {
            EXPECT_EQ(TypeOf(code), framework::kTokenWord) << c.name;
            texts.push_back(std::u16string(rig.texts.TextOf(code).value_or(u"")));
        }
        EXPECT_EQ(texts, c.tokens) << c.name;
        std::vector<std::size_t> targetTokens;
        for (const auto& record : records)
            targetTokens.push_back(record.TargetRanges().size());
        EXPECT_EQ(targetTokens, c.targetTokens) << c.name;
    }
}

// A set of memories whose entries a test lists; it records what it was asked.
class FakeMemories : public TranslationMemorySet {
public:
    // Installs itself as the archive, and the destructor removes whatever is installed, so no two
    // may be alive at once. Declared before the Rig in the tests, it also outlives the translator
    // that asks it.
    FakeMemories() { framework::InstallTBE_Archive(this); }
    ~FakeMemories() override { framework::InstallTBE_Archive(nullptr); }

    void SetUseFuzzy(bool on) override { useFuzzy = on; }
    void SetAllowFuzzyMatchOfAnyFormality(bool on) override { anyFormality = on; }
    void SetFuzzyThreshold(int value) override { threshold = value; }
    void SetMatchOption(int value) override { kind = value; }
    std::unique_ptr<framework::TBEDictionary> NewDictionary(framework::TBEFile_Helper&) override { return nullptr; }

    int OpenMemoryCount() const override { return 1; }
    void ResetResult() override { kind = 0; }
    std::optional<MemoryEntry> FindEntry(std::string_view text, int style, bool) override
    {
        // Noted before the search, so misses show up as well and the tests can check the order in
        // which styles are tried.
        asked.push_back(std::string(text) + "/" + std::to_string(style));
        const auto found = entries.find({std::string(text), style});
        if (found == entries.end())
            return std::nullopt;
        // Set on a hit alone; a miss leaves the kind and score of the previous look-up in place.
        kind = kExactMatch;
        score = 100;
        return found->second;
    }
    std::optional<MemoryEntry> FindSimilar(std::string_view text, int, int) override
    {
        asked.push_back("similar " + std::string(text));
        // Set even when `similar` is empty, so a test that later finds kNoMatch knows that the
        // translator put the kind back after the failed look-up.
        kind = 2;
        score = 75;
        return similar;
    }
    int MatchKind() const override { return kind; }
    int MatchScore() const override { return score; }
    bool UseFuzzy() const override { return useFuzzy; }
    bool AllowFuzzyMatchOfAnyFormality() const override { return anyFormality; }
    int FuzzyThreshold() const override { return threshold; }

    std::map<std::pair<std::string, int>, MemoryEntry> entries;
    std::optional<MemoryEntry> similar;
    std::vector<std::string> asked;
    bool useFuzzy = false;
    bool anyFormality = false;
    int threshold = 70;
    int kind = 0;
    int score = 0;
};

MemoryEntry EntryOf(int style, std::string translation)
{
    MemoryEntry entry;
    entry.dictionaryId = 40;
    // Slots count from kFirstStyle, so a style below it must not be passed. The other styles keep
    // their empty translations.
    entry.translations[style - kFirstStyle] = std::move(translation);
    return entry;
}

const std::string kNeko = "\x83\x6c\x83\x52"; // ネコ in code page 932

TEST(EtoJTranslatorMemory, SentencesAreTakenFromTheMemories)
{
    const Piece noun{framework::kTokenPOSNoun, u""};
    const Piece endNoun{framework::kTokenPOSNoun + 1, u""};
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        // Turns on both fuzzy matching and matches of any formality. Without it one look-up in
        // style 23 is made; with it a miss goes on to styles 22 and 21 and then to a similar
        // entry, though not for the Japanese text.
        bool fuzzy;
        std::pair<std::string, int> key;
        MemoryEntry entry;
        std::vector<std::string> asked;
        bool hit;
        // The kind stored with the hit. For another style it must be kOtherStyleMatch, although
        // the fake itself reports kExactMatch for whatever it finds.
        int kind;
    };
    // The two blanks reach the memories as one: the text asked for is "the cat".
    const std::vector<Piece> cat{W(u"the"), kSpace, kSpace, W(u"cat"), kEnd};
    const Case cases[] = {
        {"an exact hit", cat, false, {"the cat", 23}, EntryOf(23, kNeko), {"the cat/23"}, true, kExactMatch},
        {"a part-of-speech setting", {noun, W(u"cat"), endNoun, kEnd}, true, {"cat", 23}, EntryOf(23, kNeko), {},
         false, 0},
        {"another style", cat, true, {"the cat", 21}, EntryOf(21, kNeko), {"the cat/23", "the cat/22", "the cat/21"},
         true, kOtherStyleMatch},
        {"empty translations", cat, true, {"the cat", 23}, MemoryEntry{},
         {"the cat/23", "the cat/22", "the cat/21", "similar the cat"}, false, 0},
        {"Japanese text", {W(u"猫"), kEnd}, true, {"x", 23}, MemoryEntry{}, {"\x94\x4c/23", "\x94\x4c/22",
                                                                              "\x94\x4c/21"}, false, 0},
    };
    for (const Case& c : cases) {
        FakeMemories memories;
        memories.useFuzzy = c.fuzzy;
        memories.anyFormality = c.fuzzy;
        memories.entries[c.key] = c.entry;
        Rig rig(c.pieces);
        rig.StoreFirstSentence();
        const std::vector<std::u16string> output = rig.Output();
        EXPECT_EQ(memories.asked, c.asked) << c.name;
        // A hit takes the place of translating, so no effort level is recorded; all the misses go
        // on to be translated.
        EXPECT_EQ(rig.translator.effortSeen.empty(), c.hit) << c.name;
        EXPECT_EQ(std::find(output.begin(), output.end(), u"ネコ") != output.end(), c.hit) << c.name;
        const auto hit = rig.memoryHits.Find(framework::SerialOf(rig.script.Codes().back()));
        EXPECT_EQ(hit.has_value(), c.hit) << c.name;
        EXPECT_EQ(hit ? hit->matchKind : 0, c.kind) << c.name;
        // After a look-up the set is left reset, even after an exact hit. The sentence with a
        // part-of-speech setting never asks, so there the fake's starting 0 remains.
        EXPECT_EQ(memories.kind, c.asked.empty() ? 0 : kNoMatch) << c.name;
    }
}

TEST(EtoJTranslatorMemory, ASimilarEntryIsAHitOfTheKindTheSetReports)
{
    FakeMemories memories;
    // anyFormality stays off and `entries` is empty, so the look-up in style 23 misses and the
    // answer comes from FindSimilar.
    memories.useFuzzy = true;
    memories.similar = EntryOf(23, kNeko);
    Rig rig({W(u"cat"), kEnd});
    rig.StoreFirstSentence();
    EXPECT_EQ(rig.Output(), (std::vector<std::u16string>{u"ネコ", u"<2>"}));
    EXPECT_EQ(rig.memoryHits.Find(framework::SerialOf(rig.script.Codes().back()))->matchKind, 2);
    EXPECT_EQ(memories.kind, 2); // not reset after a similar hit
}

TEST(EtoJTranslatorMemory, AHitCoversEveryTokenAfterTheLeadingBlanks)
{
    FakeMemories memories;
    // The leading blank is not part of the key, the two inner blanks count as one and the quote is
    // two bytes. The literal is split because a "b" straight after \x67 would be read as another
    // hex digit.
    memories.entries[{"a \x81\x67" "b", 23}] = EntryOf(23, kNeko);
    Rig rig({kSpace, W(u"a"), {framework::kTokenSpace, u"  "}, {framework::kTokenOpenQuote, u"\u201C"}, W(u"b"),
             kEnd});
    rig.StoreFirstSentence();
    EXPECT_EQ(rig.Output(), (std::vector<std::u16string>{u"<21>", u"ネコ", u"<2>"}));
    std::vector<framework::AlignmentGroup> groups;
    ASSERT_TRUE(rig.translator.Find(framework::SerialOf(rig.script.Codes().back()), groups));
    ASSERT_EQ(groups.size(), 1u);
    // From the second code to the one before the end token: the inner blanks and the quote belong
    // to the source too, not just the two words.
    EXPECT_EQ(groups[0].source, (std::vector<TokenCode>(rig.script.Codes().begin() + 1, rig.script.Codes().end() - 1)));
    const auto* records = rig.dictSources.Find(framework::SerialOf(rig.script.Codes().back()));
    ASSERT_NE(records, nullptr);
    // The whole hit gives a single record, not one for each word; it carries the memory's
    // dictionary number, the 40 set by EntryOf.
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ((*records)[0].GetDictID(), 40u);
    EXPECT_EQ((*records)[0].GetSrcPOS(), 100u); // the match score
}

} // namespace
} // namespace enja
