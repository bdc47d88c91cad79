// Word and sentence alternatives and learning over the scripted library.
#include "engine/jaen/test/SessionFixture.h"

#include "engine/jaen/TranslationResultReader.h"

#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using Alternative = RerurivEngineWrapper::WordAlternative;
using Alternatives = std::vector<Alternative>;
using Arguments = std::vector<std::string>;

std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }

// 猫が鳴く translated "The cat cries": three source words, the first from a user dictionary.
ScriptedSentence CatSentence(std::u16string_view catTranslation = u"The cat")
{
    // 猫 is at offset 0, が at 1 and 鳴く at 2. Target words refer to source words by number, 1 and 3,
    // so が has no target word. The numbers 11 to 32 are all different, so a test can tell which
    // word a value passed to the library came from.
    ScriptedSentence sentence;
    sentence.source = Sjis(u"猫が鳴く");
    sentence.translation = Sjis(std::u16string(catTranslation) + u" cries");
    sentence.sourceWords = {{1, Sjis(u"猫"), Sjis(u"名"), 11}, {2, Sjis(u"が"), Sjis(u"助"), 12},
                            {3, Sjis(u"鳴く"), Sjis(u"動"), 13}};
    sentence.targetWords = {{1, Sjis(catTranslation), std::string("(u1)"), 21, 22}, {3, " cries", std::nullopt, 31, 32}};
    sentence.tags = {{"u1", "MINE"}};
    return sentence;
}

ScriptedReply Candidates()
{
    // Each candidate has its own pair of numbers, by which the learning test recognises it. Only
    // kitty carries the (u1) mark that CatSentence also puts on its first target word.
    return ScriptedReply::Candidates({{"kitty", 41, 42, std::string("(u1)")}, {"feline", 51, 52, std::nullopt},
                                      {"puss", 61, 62, std::nullopt}});
}

class AlternativesTest : public SessionFixture {
protected:
    // Opening the session may call the library, so the calls are forgotten here and tests see
    // those of their own requests.
    AlternativesTest() : session_(Preferences({{u"Dictionary_0", u"file:///MINE.WQUJE"}}).Get(), 0, false) { Forget(); }

    EngineSession session_;
};

// The first alternative is the word's translation in the sentence chosen by index, and the
// library's candidates follow in their order. The field that is 0 or 99999 goes by the mark: 0 for
// A cat and kitty, which carry (u1), and 99999 for the two without it.
TEST_F(AlternativesTest, AWordGivesItsTranslationThenTheCandidates)
{
    library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence(), CatSentence(u"A cat")}));
    library_.Reply("mt_get_twcand_mx", Candidates());
    // Leading white space is dropped and the start moved with it.
    const Alternatives found = session_.GenerateWordAlternatives(u"\u3000 猫が鳴く\r\n", 2, 1);
    EXPECT_EQ(found, (Alternatives{{u"猫", u"A cat", PartOfSpeechCode(Sjis(u"名")), 0, 0, 0, true, 0},
                                   {u"猫", u"kitty", PartOfSpeechCode(Sjis(u"名")), 0, 0, 0, true, 0},
                                   {u"猫", u"feline", PartOfSpeechCode(Sjis(u"名")), 0, 0, 99999, true, 0},
                                   {u"猫", u"puss", PartOfSpeechCode(Sjis(u"名")), 0, 0, 99999, true, 0}}));
    // The library gets the text without its leading white space and without the line end behind
    // it.
    EXPECT_EQ(library_.CallsTo("mt_set_src").back().arguments, (Arguments{"1", Sjis(u"猫が鳴く")}));
    EXPECT_EQ(library_.CallsTo("mt_exc_trans_mx").back().arguments, (Arguments{"1", "0", "4"}));
    EXPECT_EQ(library_.CallsTo("mt_get_twcand_mx").back().arguments, (Arguments{"1", "1", "1"}));

    library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence()}));
    library_.Reply("mt_get_twcand_mx", ScriptedReply::Candidates({}));
    // Without candidates the word's own translation still comes back, with the leading space its
    // target word has.
    EXPECT_EQ(session_.GenerateWordAlternatives(u"猫が鳴く", 2, 0),
              (Alternatives{{u"鳴く", u" cries", PartOfSpeechCode(Sjis(u"動")), 0, 0, 99999, true, 0}}));
}

// A start has to be the first character of a word: 鳴く is found at 2 but not at 3. Indexes count
// from 0, so with two translations 2 is already out of range.
TEST_F(AlternativesTest, NoWordThereOrNoSuchTranslationGivesNothing)
{
    const struct {
        const char* what;
        std::int32_t start, index;
    } cases[] = {{"a start inside a word", 3, 0}, {"a start past the words", 9, 0}, {"translation 2 of two", 2, 2},
                 {"translation 3 of two", 0, 3}};
    for (const auto& c : cases) {
        library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence(), CatSentence()}));
        EXPECT_EQ(session_.GenerateWordAlternatives(u"猫が鳴く", c.start, c.index), Alternatives{}) << c.what;
    }
    EXPECT_TRUE(library_.CallsTo("mt_get_twcand_mx").empty());
    // A negative index is refused before the library is called at all, whereas one that is too
    // high shows only once the translations are there.
    Forget();
    EXPECT_EQ(session_.GenerateWordAlternatives(u"猫が鳴く", 0, -1), Alternatives{});
    EXPECT_TRUE(CallsSinceForget().empty());
}

// Choices are numbered as the alternatives are listed: 0 is the translation already in place, so
// there is nothing to learn, and 1 to 3 are the candidates. Choice 2 is feline, which passes 51
// and 52 along with the word's own 11, 21 and 22. Choice 4 lies past the list and is ignored.
TEST_F(AlternativesTest, LearningMemorisesTheChosenCandidateOnly)
{
    const struct {
        std::int32_t candidate;
        std::optional<Arguments> memorised;
    } cases[] = {
        {0, std::nullopt},
        {2, Arguments{"1", "0", "11", Sjis(u"名"), "21", "22", "51", "52", "0"}},
        {4, std::nullopt},
    };
    for (const auto& c : cases) {
        Forget();
        library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence()}));
        library_.Reply("mt_get_twcand_mx", Candidates());
        session_.LearnWordAlternative(u"猫が鳴く", 0, 0, c.candidate);
        const auto calls = CallsSinceForget();
        std::vector<Arguments> memorised;
        for (const auto& call : calls)
            if (call.entryPoint == "mt_memorize_tw_preference")
                memorised.push_back(call.arguments);
        // Comparing whole lists also proves that a choice is memorised no more than once.
        EXPECT_EQ(memorised, c.memorised ? std::vector<Arguments>{*c.memorised} : std::vector<Arguments>{});
    }
    // A word without a target word passes zeros for the target's values.
    ScriptedSentence untranslated = CatSentence();
    // Takes away the target word of 猫, so 0 and 0 are passed in place of 21 and 22, while choice 1
    // still gives kitty's 41 and 42.
    untranslated.targetWords.erase(untranslated.targetWords.begin());
    library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({untranslated}));
    library_.Reply("mt_get_twcand_mx", Candidates());
    session_.LearnWordAlternative(u"猫が鳴く", 0, 0, 1);
    EXPECT_EQ(library_.CallsTo("mt_memorize_tw_preference").back().arguments,
              (Arguments{"1", "0", "11", Sjis(u"名"), "0", "0", "41", "42", "0"}));
}

TEST_F(AlternativesTest, SentenceAlternativesLeaveOutTheMainTranslation)
{
    // Both lists start out filled, so finding them empty proves that the call clears them even
    // when it has nothing to translate.
    std::vector<std::u16string> targets = {u"stale"};
    std::vector<std::vector<client::DictSourceEntry>> entries = {{}};
    for (const char16_t* sentence : {u"", u"ASCII only."}) {
        session_.GetSentenceAlternatives(10, sentence, targets, entries);
        EXPECT_TRUE(targets.empty());
        EXPECT_TRUE(entries.empty());
    }
    EXPECT_TRUE(CallsSinceForget().empty());

    // Five sentences are scripted but four are asked for, although the caller allows ten. The
    // first is the main translation and is left out, and the fifth is ignored, which leaves three.
    library_.Reply("mt_exc_trans_mx",
                   ScriptedReply::Sentences({CatSentence(), CatSentence(u"A cat"), CatSentence(u"Cats"),
                                             CatSentence(u"The kitty"), CatSentence(u"A fifth")}));
    session_.GetSentenceAlternatives(10, u"猫が鳴く", targets, entries);
    EXPECT_EQ(library_.CallsTo("mt_exc_trans_mx").back().arguments, (Arguments{"1", "0", "4"}));
    EXPECT_EQ(targets, (std::vector<std::u16string>{u"A cat cries", u"Cats cries", u"The kitty cries"}));
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_FALSE(entries[i].empty());
        // GetDictWordLen gives the translation's number here, with the main one as 0: 1 for A cat
        // cries, 2 for Cats cries and 3 for The kitty cries.
        for (const auto& entry : entries[i])
            EXPECT_EQ(entry.GetDictWordLen(), i + 1);
    }

    library_.Reply("mt_exc_trans_mx", ScriptedReply::Sentences({CatSentence(), CatSentence(u"A cat")}));
    // The caller's limit counts the main translation too, so a limit of 1 leaves no alternative
    // even though the library's reply holds two sentences.
    session_.GetSentenceAlternatives(1, u"猫が鳴く", targets, entries);
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(library_.CallsTo("mt_exc_trans_mx").back().arguments, (Arguments{"1", "0", "1"}));
}

} // namespace
} // namespace jaen
