/*
 * Checks two lookups that start from a reading: the feature sets taken from its paraphrases, and
 * the entry it refers to through its CF. Both tests build the readings in an in-memory dictionary
 * and then change them through the returned objects.
 */
#include "engine/enja/core/prepare/ReadingLinks.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

TEST(ReadingLinks, FeatureSetsComeFromTheFirstParaphrase)
{
    Dictionary_EX dictionary = DictionaryNumbered(1);
    const FinePOS_EX reading = AddSense(dictionary, "dog", {kNoun, NounTexts(), 0, {"inu", "ken"}});
    SemanticSlots first{};
    first[0].codes[0] = 12;
    first[2].codes[0] = 34;
    // Code 56 sits in the same slot as the first paraphrase's 12, so reading the wrong paraphrase,
    // or the last one, would show in sets[0].
    SemanticSlots second{};
    second[0].codes[0] = 56;
    auto it = reading.GetParaphrases();
    it.Current().SetSemanticSlots(first);
    it.Advance();
    it.Current().SetSemanticSlots(second);

    const FeatureSets sets = GetFeatureSets(reading);
    EXPECT_EQ(sets[0].codes[0], 12);
    EXPECT_EQ(sets[1].codes[0], 0);
    EXPECT_EQ(sets[2].codes[0], 34);
    EXPECT_EQ(sets[3].codes[0], 0);

    // Without paraphrases there is nothing to take codes from, and the sets come back empty.
    const FinePOS_EX bare = AddSense(dictionary, "cat", {kNoun, NounTexts(), 0, {}});
    for (const FeatureSet& set : GetFeatureSets(bare))
        EXPECT_EQ(set.CodeCount(), 0);
}

TEST(ReadingLinks, AMarkedReadingRefersToItsCFLeadersEntry)
{
    Dictionary_EX dictionary = DictionaryNumbered(1);
    const FinePOS_EX leader = AddSense(dictionary, "go", {kIntransitive, VerbTexts(), 0, {"ik-"}});
    const FinePOS_EX member = AddSense(dictionary, "went", {kIntransitive, VerbTexts(), 0, {"ik-"}});
    member.JoinCF(leader);
    EXPECT_TRUE(GetLinkedEntry(member).IsSameEntry(member.GetEntry()));
    // Joining alone changes nothing; the flag is what redirects "went" to the entry of "go".
    member.SetFinePOSFlagA(true);
    EXPECT_TRUE(GetLinkedEntry(member).IsSameEntry(leader.GetEntry()));
    EXPECT_FALSE(GetLinkedEntry(member).IsSameEntry(member.GetEntry()));
    EXPECT_TRUE(GetLinkedEntry(leader).IsSameEntry(leader.GetEntry()));
}

} // namespace
} // namespace enja::test
