/*
 * Checks which rewrite rule sets a dictionary id selects, in what order, and that both ways of
 * running them agree. Apply returns all results through an iterator, while a walker fills a
 * caller's frame one result at a time through Start and Next. The later tests cover what only the
 * walker offers: being told of an accepted text, and judging an entry itself.
 */
#include "engine/enja/front/RuleSetList.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

using Texts = std::vector<std::string>;

TEST(RuleSetList, UserDictionaryBeginsWithThePlaceholderRewriter)
{
    std::vector<RuleSet> sets = RuleSetsForDictionary(10000);
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(TextsOf(sets[0].Apply("zxjOPENQhellozxjCLOSEQ")), Texts({"\"hello\""}));
    EXPECT_EQ(TextsOf(sets[1].Apply("e-mail")), Texts({"e-mail", "email", "e mail"}));
}

TEST(RuleSetList, MidDictionaryBeginsWithTheFirstWordRules)
{
    std::vector<RuleSet> sets = RuleSetsForDictionary(100);
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(TextsOf(sets[0].Apply("ladies room")), Texts({"ladies room", "lady room"}));
}

TEST(RuleSetList, OtherDictionariesHaveTheFiveCommonSets)
{
    // 99 lies just below the id 100 that gets an extra first set. Sets are told apart by what they
    // do to a sample word, so a change of order fails here.
    for (const WORD id : {WORD{5}, WORD{30001}, WORD{998}, WORD{99}}) {
        std::vector<RuleSet> sets = RuleSetsForDictionary(id);
        ASSERT_EQ(sets.size(), 5u) << id;
        EXPECT_EQ(TextsOf(sets[0].Apply("e-mail")), Texts({"e-mail", "email", "e mail"}));
        // Result 0 is the text itself, so the first rewrite is at 1.
        EXPECT_EQ(TextsOf(sets[1].Apply("autopilot")).at(1), "pilot");
        EXPECT_EQ(TextsOf(sets[2].Apply("colour")), Texts({"colour", "color"}));
        EXPECT_EQ(TextsOf(sets[3].Apply("kingdom")), Texts({"kingdom", "king"}));
        EXPECT_EQ(TextsOf(sets[4].Apply("Apple")), Texts({"Apple"}));
    }
}

// The texts a walk of the rule set over the text gives.
Texts WalkedTexts(RuleSet& ruleSet, std::string_view text)
{
    // Start gives the first text and each Next a further one. The frame is reused, so its text is
    // copied out before the walk moves on.
    RuleSetRep_& walker = ruleSet.Walker();
    RuleWalkFrame frame;
    frame.input = text;
    Texts texts;
    for (bool more = walker.Start(frame, nullptr); more; more = walker.Next(frame))
        texts.push_back(frame.text);
    return texts;
}

TEST(RuleSetList, WalkingGivesTheTextsApplyGives)
{
    // The longest a look-up may be, and longer texts with and without rewrites.
    const std::vector<std::string> longTexts = {std::string(245, 'x') + " travelled", std::string(256, 'x'),
                                                std::string(248, 'x') + " colour", std::string(250, 'x') + "-mail"};
    const char* const texts[] = {"",        "zxjOPENQhellozxjCLOSEQ", "e-mail",   "well-",          "a-b-c",
                                 "ladies room", "glasses  of water",  "autopilot", "colour centre", "kingdom",
                                 "Apple",   "sooooo",                 "unkindnesses", "zxqHYPHENed"};
    for (const WORD id : {WORD{10000}, WORD{100}, WORD{5}}) {
        std::vector<RuleSet> sets = RuleSetsForDictionary(id);
        for (std::size_t s = 0; s < sets.size(); ++s) {
            // The temporary string lives until the end of the full expression, and TextsOf has
            // drained the iterator by then.
            for (const std::string_view text : texts)
                EXPECT_EQ(WalkedTexts(sets[s], text), TextsOf(sets[s].Apply(std::string(text).c_str())))
                    << id << " set " << s << " " << text;
            for (const std::string& longText : longTexts)
                EXPECT_EQ(WalkedTexts(sets[s], longText), TextsOf(sets[s].Apply(longText.c_str())))
                    << id << " set " << s << " " << longText.size();
        }
    }
}

TEST(RuleSetList, AffixWalkStopsOnceTheTextItselfWasAccepted)
{
    for (const WORD id : {WORD{100}, WORD{5}}) {
        // The set is copied out because the vector it comes from is gone after this statement.
        RuleSet affixes = RuleSetsForDictionary(id)[id == 100 ? 0 : 3];
        RuleSetRep_& walker = affixes.Walker();
        RuleWalkFrame frame;
        frame.input = id == 100 ? "ladies room" : "kingdom";
        ASSERT_TRUE(walker.Start(frame, nullptr));
        // Without this call Next would go on to "lady room" or "king".
        walker.NoteAccepted(frame);
        EXPECT_FALSE(walker.Next(frame)) << id;
    }
}

TEST(RuleSetList, WalkedCaseMatchingAcceptsAsItsAcceptorDoes)
{
    const Dictionary_EX dictionary = DictionaryNumbered(5);
    RuleSet caseMatching = RuleSetsForDictionary(5)[4];
    struct Case {
        const char* text;
        const char* headword;
        bool accepted;
    };
    // Capitals in the text may match a lower-case headword, but not the other way round, and the
    // letters must agree over the full length.
    for (const Case& c : {Case{"NASA", "nasa", true}, Case{"nasa", "NASA", false}, Case{"Apple", "apple", true},
                          Case{"NASA", "NAS", false}}) {
        RuleWalkFrame frame;
        frame.input = c.text;
        ASSERT_TRUE(caseMatching.Walker().Start(frame, nullptr));
        Entry_EX entry = dictionary.AddEntry(c.headword);
        EXPECT_EQ(caseMatching.Walker().Accept(frame, entry, dictionary), c.accepted) << c.text << " " << c.headword;
        // Case matching gives the text once and has no rewrites to follow.
        EXPECT_FALSE(caseMatching.Walker().Next(frame));
    }
}

} // namespace
} // namespace enja::test
