/*
 * Registers small dictionaries with a matcher and checks what exact, placeable and similar
 * searches return, along with their level, score and spans. The Memories tests share the
 * process-wide matcher: AddDictionary fills an archive and registers it, and the order of those
 * calls is the search order. A search reports through the matcher as well as through its result
 * argument, so level, score and spans are read straight after it. The remaining tests use a
 * matcher of their own.
 */
#include "engine/enja/tma/TBEDictionary.h"
#include "engine/enja/tma/TBEMatcher.h"
#include "engine/enja/tma/TBE_Archive.h"
#include "engine/enja/tma/test/ArchiveTestSupport.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace enja;
using namespace enja::test;

namespace {

// Archives made for one test and registered with the process-wide matcher in order; the
// matcher is reset when the test ends.
class Memories : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the matcher lets go of the dictionaries
    // while they still exist. Assigning keeps the same object, so the matcher reference stays
    // valid.
    ~Memories() override { TheTBEMatcher() = TBEMatcher(); }

    // The id must differ within a test, since it also names the file, which is first written as
    // empty. The returned reference outlasts further calls: the vector holds pointers, so its
    // growth does not move a dictionary.
    TBEDictionary& AddDictionary(const std::vector<TBEEntry>& entries, int id)
    {
        const auto path = folder / ("memory" + std::to_string(id) + ".tma");
        WriteWholeFile(path, "");
        auto dictionary = std::make_unique<TBEDictionary>();
        dictionary->SetId(id);
        dictionary->Open(path, true, 0);
        for (TBEEntry entry : entries)
            EXPECT_TRUE(dictionary->File()->AddEntry(entry.source, entry));
        dictionary->Register();
        dictionaries.push_back(std::move(dictionary));
        return *dictionaries.back();
    }

    // Declared ahead of the dictionaries so that it is destroyed after them, when their archives
    // in it are no longer in use.
    TempFolder folder;
    std::vector<std::unique_ptr<TBEDictionary>> dictionaries;
    TBEMatcher& matcher = TheTBEMatcher();
};

} // namespace

TEST_F(Memories, CaseAndSpacingStillMatchExactly)
{
    AddDictionary({MakeEntry("The cat sat on the mat.", "neko")}, 1000);
    matcher.ClearMatches();
    std::string sentence = "  the CAT sat\x81\x40on the   mat. ";
    TBEEntry entry;
    ASSERT_TRUE(matcher.FindExact(sentence, entry, kKindFirstTarget, false));
    EXPECT_EQ(entry.targets[0], "neko");
    EXPECT_EQ(entry.dictionary->Id(), 1000);
    EXPECT_EQ(matcher.Level(), eTBEExactMatch);
    EXPECT_EQ(matcher.BestScore(), 100u);
    ASSERT_EQ(matcher.Spans().size(), 1u);
    EXPECT_EQ(matcher.Spans()[0], (MatchSpans{{0, static_cast<std::uint16_t>(sentence.size())}}));
}

TEST_F(Memories, AnExactMatchWithoutTheWantedKindPassesToTheNextDictionary)
{
    AddDictionary({MakeEntry("Good morning.", "ohayou")}, 1000);
    AddDictionary({MakeEntry("Good morning.", "", "ohayougozaimasu")}, 1001);
    std::string sentence = "Good morning.";
    TBEEntry entry;
    ASSERT_TRUE(matcher.FindExact(sentence, entry, kKindSecondTarget, false));
    EXPECT_EQ(entry.dictionary->Id(), 1001);
    EXPECT_EQ(entry.Target(kKindSecondTarget), "ohayougozaimasu");
    std::string again = "Good morning.";
    EXPECT_FALSE(matcher.FindExact(again, entry, kKindThirdTarget, false));
}

TEST_F(Memories, APlaceableMatchReplacesTheNumberInTheTarget)
{
    AddDictionary({MakeEntry("It costs $30.", "30 dollars")}, 1000);
    std::string sentence = "It costs $25.";
    TBEEntry entry;
    EXPECT_FALSE(matcher.FindExact(sentence, entry, kKindFirstTarget, false));
    sentence = "It costs $25.";
    ASSERT_TRUE(matcher.FindExact(sentence, entry, kKindFirstTarget, true));
    EXPECT_EQ(matcher.Level(), eTBEPlaceableMatch);
    // The stored 30 gives way to the sentence's 25, written as two two-byte digits.
    EXPECT_EQ(entry.targets[0], "\x82\x51\x82\x54 dollars");
}

TEST(SimilarityScore, TheLengthTestAndTheScore)
{
    struct Case {
        const char* sentence;
        const char* stored;
        bool similar;
        unsigned score;
    };
    // In the second row 7 words are shared, of 8 in the sentence and 10 stored, and 7 * 7 * 100 /
    // (8 * 10) gives 61 in whole numbers. The same sum gives the first row 50, below the limit of
    // 60, and a failed comparison leaves the score at 0. Case, commas, full stops and question
    // marks make no difference, but the exclamation mark does.
    const Case cases[] = {
        {"a b c d e", "a b c d e f g h i j", false, 0},
        {"a b c d e f g x", "a b c d e f g h i j", true, 61},
        {"A, B. C?", "a b c", true, 100},
        {"A B C!", "a b c", false, 0},
        {"", "a", false, 0},
        {"  \x81\x40 ", "a", false, 0},
    };
    for (const Case& c : cases) {
        TBEMatcher matcher;
        EXPECT_EQ(SimilarityScore(matcher, c.sentence, c.stored, 60), c.similar) << c.sentence;
        EXPECT_EQ(matcher.BestScore(), c.score) << c.sentence;
    }
    TBEMatcher matcher;
    ASSERT_TRUE(SimilarityScore(matcher, "x a y b", "a b", 0));
    // Spans are byte positions in the sentence with the end left out: the a is at 2 and the b at
    // 6. The y between them matches nothing, so there are two spans.
    EXPECT_EQ(matcher.Spans()[0], (MatchSpans{{2, 3}, {6, 7}}));
}

TEST_F(Memories, QuotesAndParenthesesAreAdjustedBothWays)
{
    AddDictionary({MakeEntry("Hello world.", "plain"), MakeEntry("\"Quoted words.\"", "quoted")}, 1000);
    // The marks may stand round the sentence or round the stored text, nested and with spaces
    // between them. The target comes back as stored, with no marks added.
    const std::pair<const char*, const char*> cases[] = {
        {"\"Hello world.\"", "plain"},
        {"(Hello world.)", "plain"},
        {"  ( \"Hello world.\" ) ", "plain"},
        {"Quoted words.", "quoted"},
    };
    for (const auto& [text, target] : cases) {
        std::string sentence = text;
        std::vector<TBEEntry> results;
        ASSERT_TRUE(matcher.FindBestSimilar(sentence, results, kKindFirstTarget, 60)) << text;
        EXPECT_EQ(results.front().targets[0], target) << text;
        EXPECT_EQ(matcher.Level(), eTBESimilarMatch) << text;
    }
}

TEST_F(Memories, SimilarEntriesComeInDictionaryOrderWithTheBestScore)
{
    AddDictionary({MakeEntry("the red house is on the hill", "first")}, 1000);
    AddDictionary({MakeEntry("the red house is on the big hill", "second")}, 1001);
    std::string sentence = "the red house is on the big hill today";
    std::vector<TBEEntry> results;
    ASSERT_TRUE(matcher.FindBestSimilar(sentence, results, kKindFirstTarget, 60));
    ASSERT_EQ(results.size(), 2u);
    // The earlier dictionary comes first although it scores less: 7 * 7 * 100 / (9 * 7) is 77,
    // against 88 for the second. BestScore gives the higher of the two.
    EXPECT_EQ(results[0].targets[0], "first");
    EXPECT_EQ(results[1].targets[0], "second");
    EXPECT_EQ(results[1].dictionary->Id(), 1001);
    EXPECT_EQ(matcher.BestScore(), 8u * 8 * 100 / (9 * 8));
}

TEST_F(Memories, AnyFormalityLetsASimilarEntryOfAnotherKindStandIn)
{
    AddDictionary({MakeEntry("the red house is on the hill", "", "polite")}, 1000);
    // Six of seven words agree, and 6 * 6 * 100 / (7 * 7) is 73, so the score passes the limit of
    // 60 and only the empty first target stands in the way.
    std::string sentence = "the red house is on a hill";
    std::vector<TBEEntry> results;
    EXPECT_FALSE(matcher.FindBestSimilar(sentence, results, kKindFirstTarget, 60));
    matcher.SetAllowAnyFormality(true);
    sentence = "the red house is on a hill";
    ASSERT_TRUE(matcher.FindBestSimilar(sentence, results, kKindFirstTarget, 60));
    EXPECT_EQ(results.front().targets[1], "polite");
}

TEST_F(Memories, SimilarSearchReadsOnlyTheNeighboursOfTheSentence)
{
    std::vector<TBEEntry> entries;
    for (int i = 0; i < 300; ++i)
        entries.push_back(MakeEntry("entry number " + std::to_string(i) + " of many", "t"));
    AddDictionary(entries, 1000);
    // Entry 150 shares five words with the six here, and 5 * 5 * 100 / (6 * 5) is 83. Entry 151
    // shares four and gets 53, below the limit.
    std::string sentence = "entry number 150 of many more";
    std::vector<TBEEntry> results;
    ASSERT_TRUE(matcher.FindBestSimilar(sentence, results, kKindFirstTarget, 60));
    EXPECT_LE(results.size(), 22u);
    EXPECT_EQ(results.front().source, "entry number 150 of many");
}

TEST_F(Memories, BadSentencesFindNothingAndBreakNothing)
{
    AddDictionary({MakeEntry("One two three.", "x")}, 1000);
    // The list includes a text that ends in half a two-byte character and one of 65,536 bytes, one
    // more than the largest 16-bit span position.
    const std::string sentences[] = {
        "", "   ", "\x81\x40\x81\x40", "One two \x82", std::string(65536, 'a'),
        [] {
            std::string words;
            for (int i = 0; i < 300; ++i)
                words += "w" + std::to_string(i) + " ";
            return words;
        }(),
        std::string(300, '9'),
    };
    for (const std::string& text : sentences) {
        std::string exact = text;
        TBEEntry entry;
        EXPECT_FALSE(matcher.FindExact(exact, entry, kKindFirstTarget, true));
        std::string similar = text;
        std::vector<TBEEntry> results;
        EXPECT_FALSE(matcher.FindBestSimilar(similar, results, kKindFirstTarget, 60));
    }
}

TEST_F(Memories, TheArchiveAnswersTheTranslatorsLookUps)
{
    AddDictionary({MakeEntry("Good night.", "oyasumi", "oyasuminasai")}, 1002);
    TBE_Archive& archive = TheTBE_Archive();
    EXPECT_EQ(archive.OpenMemoryCount(), 1);
    archive.ResetResult();
    const auto found = archive.FindEntry("good night.", 22, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dictionaryId, 1002);
    // The number 22 picks the second target and 23 the first, whichever of them the search asked
    // for.
    EXPECT_EQ(found->Translation(22), "oyasuminasai");
    EXPECT_EQ(found->Translation(23), "oyasumi");
    EXPECT_EQ(archive.MatchKind(), eTBEExactMatch);
    EXPECT_EQ(archive.MatchScore(), 100);
    EXPECT_FALSE(archive.FindEntry("Good day.", 22, false));
}

TEST(TBEMatcherList, DictionariesMoveAndLeaveTheSearchOrder)
{
    TBEMatcher matcher;
    TBEDictionary a, b, c;
    for (TBEDictionary* d : {&a, &b, &c})
        matcher.RegisterDictionary(d);
    // A position outside the list is brought to its nearer end: 7 means the back, and -3 below
    // means the front.
    matcher.MoveDictionary(&a, 7);
    EXPECT_EQ(matcher.Dictionaries(), (std::vector<TBEDictionary*>{&b, &c, &a}));
    matcher.MoveDictionary(&a, -3);
    EXPECT_EQ(matcher.Dictionaries(), (std::vector<TBEDictionary*>{&a, &b, &c}));
    matcher.MoveDictionary(&c, 1);
    EXPECT_EQ(matcher.Dictionaries(), (std::vector<TBEDictionary*>{&a, &c, &b}));
    TBEDictionary unlisted;
    // An unlisted dictionary is not added by a move. The list stays a, c, b, and dropping c leaves
    // a, b.
    matcher.MoveDictionary(&unlisted, 0);
    matcher.UnregisterDictionary(&c);
    EXPECT_EQ(matcher.Dictionaries(), (std::vector<TBEDictionary*>{&a, &b}));
    matcher.ClearDictionaries();
    EXPECT_TRUE(matcher.Dictionaries().empty());
}
