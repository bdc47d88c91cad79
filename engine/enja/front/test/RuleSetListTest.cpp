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
    for (const WORD id : {WORD{5}, WORD{30001}, WORD{998}, WORD{99}}) {
        std::vector<RuleSet> sets = RuleSetsForDictionary(id);
        ASSERT_EQ(sets.size(), 5u) << id;
        EXPECT_EQ(TextsOf(sets[0].Apply("e-mail")), Texts({"e-mail", "email", "e mail"}));
        EXPECT_EQ(TextsOf(sets[1].Apply("autopilot")).at(1), "pilot");
        EXPECT_EQ(TextsOf(sets[2].Apply("colour")), Texts({"colour", "color"}));
        EXPECT_EQ(TextsOf(sets[3].Apply("kingdom")), Texts({"kingdom", "king"}));
        EXPECT_EQ(TextsOf(sets[4].Apply("Apple")), Texts({"Apple"}));
    }
}

} // namespace
} // namespace enja::test
