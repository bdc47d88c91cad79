/*
 * Checks which dictionary entries AcceptLookupEntry takes for a segment and what it records about
 * them. A call gets an entry, the segment, the wanted part of speech, the language pair, the
 * learning switch and the stop-at-first switch. Its answer says whether the entry counts, while
 * details go into the findings, which gather entries over several calls.
 */
#include "termextract/LookupEntry.h"
#include "termextract/test/FakeDictionary.h"

#include <gtest/gtest.h>

namespace termextract {
namespace {

using test::FakeEntry;

constexpr char kEnJa[] = "English to Japanese";

TEST(AcceptLookupEntryTest, NounCountsForItsNumber)
{
    LookupFindings findings;
    // Preset to singular, so that the change to 0 for the plural "views" can be seen.
    findings.nounNumber = 1;
    EXPECT_TRUE(AcceptLookupEntry(test::Noun(u"view", u"views"), u"views", u"Noun", kEnJa, false, true, findings));
    EXPECT_EQ(findings.nounNumber, 0);
    ASSERT_EQ(findings.entries.size(), 1U);
    const LookupEntryRecord& record = findings.entries[0];
    EXPECT_EQ(record.partOfSpeech, u"Noun");
    EXPECT_EQ(record.subPartOfSpeech, u"sub");
    EXPECT_EQ(record.formLists, (std::vector<std::vector<std::u16string>>{{u"view"}, {u"views"}}));
    // The count of -2 stands for a form without learning data; -1 is used below for one that was
    // never learned.
    EXPECT_EQ(record.learningCounts, (std::map<std::u16string, float>{{u"view", -2.0F}, {u"views", -2.0F}}));

    // "View" matches the form "view" although the case differs, and sets the number back to 1.
    EXPECT_TRUE(AcceptLookupEntry(test::Noun(u"view", u"views"), u"View", u"Noun", kEnJa, false, true, findings));
    EXPECT_EQ(findings.nounNumber, 1);
}

TEST(AcceptLookupEntryTest, FormBothSingularAndPluralIsPlural)
{
    LookupFindings findings;
    EXPECT_TRUE(AcceptLookupEntry(test::Noun(u"sheep", u"sheep"), u"sheep", u"Noun", kEnJa, false, true, findings));
    EXPECT_EQ(findings.nounNumber, 0);
}

TEST(AcceptLookupEntryTest, NounWithoutTheSegmentAmongItsFormsDoesNotCount)
{
    LookupFindings findings;
    // Even with any part of speech wanted, a noun has to have the segment among its forms:
    // "viewing" is neither "view" nor "views".
    EXPECT_FALSE(AcceptLookupEntry(test::Noun(u"view", u"views"), u"viewing", u"AnyPOS", kEnJa, false, true, findings));
    EXPECT_TRUE(findings.entries.empty());
}

TEST(AcceptLookupEntryTest, OtherPartOfSpeechDoesNotCount)
{
    LookupFindings findings;
    EXPECT_FALSE(AcceptLookupEntry(test::Adjective(u"new"), u"new", u"Noun", kEnJa, false, true, findings));
    EXPECT_FALSE(AcceptLookupEntry(test::Adjective(u"new"), u"new", u"Verb", kEnJa, false, true, findings));
    EXPECT_TRUE(findings.entries.empty());
    EXPECT_TRUE(AcceptLookupEntry(test::Adjective(u"new"), u"new", u"AnyPOS", kEnJa, false, true, findings));
    EXPECT_EQ(findings.entries.size(), 1U);
}

TEST(AcceptLookupEntryTest, StopAtFirstDecidesTheAnswer)
{
    LookupFindings findings;
    // With the last switch false the answer is false although the entry was recorded. A false
    // answer therefore does not mean that the findings are unchanged.
    EXPECT_FALSE(AcceptLookupEntry(test::Adjective(u"new"), u"new", u"Adjective", kEnJa, false, false, findings));
    EXPECT_EQ(findings.entries.size(), 1U);
}

TEST(AcceptLookupEntryTest, LearningRefusesEntriesNeverLearned)
{
    LookupFindings findings;
    FakeEntry unlearned = test::Noun(u"view", u"views");
    unlearned.Learned(-1.0F);
    EXPECT_FALSE(AcceptLookupEntry(unlearned, u"view", u"Noun", kEnJa, true, true, findings));
    EXPECT_TRUE(findings.entries.empty());
    // The same entry is accepted once learning is off, so only its count of -1 had kept it out.
    EXPECT_TRUE(AcceptLookupEntry(unlearned, u"view", u"Noun", kEnJa, false, true, findings));
    FakeEntry learned = test::Noun(u"view", u"views");
    learned.Learned(3.0F);
    EXPECT_TRUE(AcceptLookupEntry(learned, u"view", u"Noun", kEnJa, true, true, findings));
    // The findings already hold the unlearned entry from the call before, so the learned one is
    // the last.
    EXPECT_EQ(findings.entries.back().learningCounts.at(u"views"), 3.0F);
}

TEST(AcceptLookupEntryTest, LearningRefusesEntriesWithoutLearningData)
{
    LookupFindings findings;
    EXPECT_FALSE(AcceptLookupEntry(test::Noun(u"view", u"views"), u"view", u"Noun", kEnJa, true, true, findings));
    EXPECT_TRUE(findings.entries.empty());
}

TEST(AcceptLookupEntryTest, OtherPairsReadNoForms)
{
    LookupFindings findings;
    // Without forms the noun cannot be matched to its segment and is refused, even though "view"
    // is its singular. The adjective needs no such match and is recorded with no form lists.
    EXPECT_FALSE(AcceptLookupEntry(test::Noun(u"view", u"views"), u"view", u"Noun", "Japanese to English", true, true,
                                   findings));
    EXPECT_TRUE(AcceptLookupEntry(test::Adjective(u"new"), u"new", u"Adjective", "Japanese to English", true, true,
                                  findings));
    ASSERT_EQ(findings.entries.size(), 1U);
    EXPECT_TRUE(findings.entries[0].formLists.empty());
    EXPECT_FALSE(AcceptLookupEntry(test::Noun(u"vista", u"vistas"), u"vista", u"Noun", "English to Spanish", true,
                                   true, findings));
}

TEST(AcceptLookupEntryTest, ItemWithoutEntryCountsOnlyForAnyPOS)
{
    LookupFindings findings;
    const FakeEntry item = FakeEntry::NotAnEntry(u"word");
    EXPECT_FALSE(AcceptLookupEntry(item, u"word", u"Noun", kEnJa, true, true, findings));
    EXPECT_FALSE(AcceptLookupEntry(item, u"word", u"Verb", kEnJa, true, true, findings));
    EXPECT_TRUE(findings.entries.empty());
    // Such an item has no part of speech to compare, so it passes only when any will do. The
    // learning switch is on here and does not refuse it.
    EXPECT_TRUE(AcceptLookupEntry(item, u"word", u"AnyPOS", kEnJa, true, true, findings));
    ASSERT_EQ(findings.entries.size(), 1U);
    EXPECT_EQ(findings.entries[0].partOfSpeech, u"");
}

} // namespace
} // namespace termextract
