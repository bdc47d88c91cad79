/*
 * Checks how an inflected form is made from a base word, and how a part of speech and base form
 * are guessed from a word's ending. The fixture fills a small dictionary with base words leading
 * groups of marked irregular forms. The tests then ask for forms at three depths: from one group,
 * from the dictionary, and from the full routine that falls back on spelling rules when the
 * dictionary's answer is empty or refused. The guesses by suffix use no dictionary at all.
 */
#include "engine/enja/dict/InflectionGuesses.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/RegularInflection.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

// A dictionary whose irregular forms are CF members of their base FinePOS, marked in the
// first sub-part-of-speech text: "S" at 0 third person, "2" at 1 past, "G" at 2 present
// participle, "D" at 3 past participle, "P" at 0 plural.
class InflectionGuesses : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture, so the rules are in place when forms are
    // built from them.
    static void SetUpTestSuite() { InstallFrontEndRules(); }

    InflectionGuesses()
    {
        Group("go", kIntransitive, 0, {{"went", "P2I0"}, {"gone", "P1ID"}, {"goes", "S1I0"}, {"going", "P1G0"}});
        Group("eat", kTransitive, 0, {{"ate", "P2I0"}, {"eaten", "P1ID"}});
        Group("child", kNoun, 0, {{"children", "PPPC1100120M0__"}});
        Group("give up", kTransitive, 0, {{"gave", "P2I0"}});
        // Two senses of one word with different weights and different past forms. The sense with
        // weight 100 must win, so "lie" gives "lied" and not "lay".
        Group("lie", kIntransitive, -100, {{"lay", "P2I0"}});
        Group("lie", kTransitive, 100, {{"lied", "P2I0"}});
        Group("wake", kIntransitive, 0, {{"woken", "P1ID"}, {"waked", "P2ID"}});
        Group("be", kIntransitive, 0, {{"was", "P2I0"}});
        // Both forms carry the same marks, "2" at 1 and "D" at 3, so the marks alone cannot choose
        // between them.
        Group("dream", kIntransitive, 0, {{"dreamt", "P2ID"}, {"dreamed", "P2ID"}});
    }

    // A base FinePOS leading a CF group of forms, each a FinePOS of its own entry.
    FinePOS_EX Group(std::string_view base, WORD category, SHORT weight,
                     const std::vector<std::pair<std::string, std::string>>& forms)
    {
        // The verb texts "P1I0" carry none of the marks for an inflected verb form, so the base
        // itself is not mistaken for one of its own forms.
        const SourceSubPOS baseTexts = category == kNoun ? NounTexts() : SourceSubPOS::From("P1I0");
        const FinePOS_EX leader = AddSense(dictionary, base, {category, baseTexts, weight, {}});
        for (const auto& [form, mark] : forms) {
            const FinePOS_EX member = AddSense(dictionary, form, {category, SourceSubPOS::From(mark), 0, {}});
            // Joining makes the base the leader of the group. The direction matters, since forms
            // are looked up from the leader: "go" finds "went", but "went" finds nothing.
            member.JoinCF(leader);
        }
        return leader;
    }

    // Initialised before the constructor body runs, which the calls to Group rely on. Each test
    // gets a new fixture and so a fresh dictionary.
    Dictionary_EX dictionary = DictionaryNumbered(5);
};

struct InflectionCase {
    const char* word;
    int code;
    const char* form;
};

TEST_F(InflectionGuesses, FormsComeFromTheGroupsOrTheRules)
{
    // The dictionary's form is used only if it suits the word asked for. "went" is accepted for
    // "go", but "was" is refused for "be" and the rules then make "bed". The case of the word is
    // carried over: "Go" gives "Went", while "WAKE" keeps its own four letters and takes only the
    // "d" from "waked".
    const InflectionCase cases[] = {
        {"go", kInflectPast, "went"},           // first letters may differ for go and eat
        {"go", kInflectPastParticiple, "gone"}, {"go", kInflectThirdPerson, "goes"},
        {"go", kInflectPresentParticiple, "going"}, {"eat", kInflectPast, "ate"},
        {"Go", kInflectPast, "Went"},           {"go", 10, "went"}, {"go", 18, "gone"},
        {"child", kInflectPlural, "children"},  {"Child", kInflectPlural, "Children"},
        {"go", kInflectInfinitive, "go"},       // never looked up
        {"go", 14, "go"},                       // treated as an infinitive
        {"give up", kInflectPast, "gived up"},  // "gave" has no blank: the rules decide
        {"lie", kInflectPast, "lied"},          // the better-weighted FinePOS
        {"wake", kInflectPastParticiple, "waked"}, // the member that begins with the word
        {"WAKE", kInflectPastParticiple, "WAKEd"}, // ... after the word's own letters
        {"be", kInflectPast, "bed"},            // "was" begins with another letter
        {"walk", kInflectPast, "walked"},       {"child", kInflectComparative, "more child"},
        {"", kInflectPast, "ed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreateInflectedForm(c.word, c.code, dictionary), c.form) << c.word << " " << c.code;
}

TEST_F(InflectionGuesses, DictionaryStepAlone)
{
    // An empty string means that the dictionary has no answer, and it leaves the decision to the
    // caller.
    EXPECT_EQ(InflectFromDictionary("", kInflectPast, dictionary), "");
    EXPECT_EQ(InflectFromDictionary("go", kInflectInfinitive, dictionary), "");
    EXPECT_EQ(InflectFromDictionary("child", kInflectPast, dictionary), ""); // a noun has no past
    EXPECT_EQ(InflectFromDictionary("went", kInflectPast, dictionary), ""); // not a group's leader
    // This step returns "gave" even though the base has two words. Refusing it for lack of a blank
    // happens in CreateInflectedForm, which gives "gived up" for the same request.
    EXPECT_EQ(InflectFromDictionary("give up", kInflectPast, dictionary), "gave");
    // An overlong word of 256 letters ends in the same empty answer, not in an error.
    EXPECT_EQ(InflectFromDictionary(std::string(256, 'a'), kInflectPast, dictionary), "");
}

TEST_F(InflectionGuesses, SeveralMembersOfOneFormGiveTheWordsLettersOrTheLongest)
{
    const FinePOS_EX dream = FindEntryItemByName(dictionary, "dream").GetFinePOSes().Current();
    // "x" begins neither form, so the longer one is taken: "dreamed" with seven letters over
    // "dreamt" with six.
    EXPECT_EQ(InflectFromFinePOS(dream, kInflectPast, "x"), "dreamed");
    // Eight letters are more than either form has, and the answer is then empty. The next check is
    // empty for another reason: no member of the group is marked "G" at 2.
    EXPECT_EQ(InflectFromFinePOS(dream, kInflectPast, "xxxxxxxx"), "");
    EXPECT_EQ(InflectFromFinePOS(dream, kInflectPresentParticiple, "dream"), "");
}

TEST(SameFinePOS, NeedsTheSameEntryAndPlace)
{
    const Dictionary_EX dictionary = DictionaryNumbered(5);
    const FinePOS_EX a = AddSense(dictionary, "a", {kNoun, NounTexts(), 0, {}});
    // Added under the same name as the first, so only its place in the entry can tell the two
    // apart.
    const FinePOS_EX b = AddSense(dictionary, "a", {kNoun, NounTexts(), 0, {}});
    // A second handle built from the entry and the locator counts as the same FinePOS, so the
    // comparison is by position and not by object.
    EXPECT_TRUE(SameFinePOS(a, FinePOS_EX(FindEntryItemByName(dictionary, "a"), a.GetLocator())));
    EXPECT_FALSE(SameFinePOS(a, b));
    EXPECT_TRUE(StartsWithA("anything", ""));
    EXPECT_FALSE(StartsWithA("an", "any"));
}

// A mask of 0 means that no suffix rule applied. An absent base means that the guess offers none,
// which also happens with a known part of speech, as for "happiness".
struct GuessCase {
    std::string word;
    WORD mask;
    std::optional<std::string> base;
};

// Found by the test library through the argument's namespace, so a failing case is shown by its
// word and not as raw bytes.
void PrintTo(const GuessCase& c, std::ostream* out) { *out << c.word; }

class POSGuesses : public ::testing::TestWithParam<GuessCase> {};

TEST_P(POSGuesses, FollowTheSuffixRules)
{
    const POSGuess guess = GuessPOSForWord(GetParam().word);
    EXPECT_EQ(guess.mask, GetParam().mask);
    EXPECT_EQ(guess.baseForm, GetParam().base);
}

// Cutting "ed" may restore an "e" ("hoped", "hope") or turn "i" into "y" ("carried", "carry"), but
// a doubled consonant stays ("stopp"). The long words test the length limit: 76 letters plus
// "ness" make 80 and are accepted, 81 are not. With "ings" 81 letters still pass, because the
// limit applies after the plural "s" is gone, and 82 fail.
INSTANTIATE_TEST_SUITE_P(
    Words, POSGuesses,
    ::testing::Values(GuessCase{"happiness", kGuessNoun, std::nullopt}, GuessCase{"making", kGuessVerb, "make"},
                      GuessCase{"buildings", kGuessNoun, "building"}, GuessCase{"xyz", 0, std::nullopt},
                      GuessCase{"cities", kGuessNoun, "city"}, GuessCase{"walked", kGuessVerb, "walk"},
                      GuessCase{"quickly", kGuessAdverb, std::nullopt},
                      GuessCase{"nationalize", kGuessVerb, std::nullopt},
                      GuessCase{"stopped", kGuessVerb, "stopp"}, GuessCase{"hoped", kGuessVerb, "hope"},
                      GuessCase{"carried", kGuessVerb, "carry"}, GuessCase{"agreed", kGuessNoun, std::nullopt},
                      GuessCase{"", 0, std::nullopt},
                      GuessCase{std::string(76, 'x') + "ness", kGuessNoun, std::nullopt},
                      GuessCase{std::string(77, 'x') + "ness", 0, std::nullopt},
                      GuessCase{std::string(77, 'x') + "ings", kGuessNoun, std::string(77, 'x') + "ing"},
                      GuessCase{std::string(78, 'x') + "ings", 0, std::nullopt}));

} // namespace
} // namespace enja::test
