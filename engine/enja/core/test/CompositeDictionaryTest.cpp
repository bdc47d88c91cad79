/*
 * Checks how several dictionaries answer as one: look-ups run through the members in the order
 * given to NewComposite, and NewRewritingComposite also finds entries derived from stems. The
 * fixture fills three dictionaries with the same two headwords, so the dictionary id in a result
 * shows which member it came from. Source recording is a switch on a rewriting composite, and it
 * has to be on before the look-up whose entries are to be traced back. The other tests pin down
 * what a composite refuses, merges or hands on from its members.
 */
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/RewritingDictionary.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/test/RewriteTestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace enja::test {
namespace {

// "headword@id" of every entry a look-up finds.
std::vector<std::string> LookUp(const Dictionary_EX& dictionary, std::string_view text)
{
    std::vector<std::string> out;
    for (auto it = dictionary.LookupByText(text); !it.AtEnd(); it.Advance())
        out.push_back(it.Current().GetHeadword() + "@" + std::to_string(it.Current().GetDictionary().GetId()));
    return out;
}

using Texts = std::vector<std::string>;

// The members share their headwords and differ in id and translation, so "test@100" can only come
// from the technical one. The dictionaries are initialised at their declarations, before the
// constructor body adds senses to them.
class CompositeDictionary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFrontEndRules(); }

    CompositeDictionary()
    {
        AddSense(system, "test", {kNoun, NounTexts(), 0, {Sjis(u8"試験")}});
        AddSense(system, "lady", {kNoun, NounTexts(), 0, {Sjis(u8"婦人")}});
        AddSense(technical, "test", {kTransitive, VerbTexts(), 0, {Sjis(u8"試す")}});
        AddSense(technical, "lady", {kNoun, NounTexts(), 0, {Sjis(u8"女性")}});
        AddSense(user, "test", {kNoun, NounTexts(), 0, {Sjis(u8"テスト")}});
        AddSense(user, "lady", {kNoun, NounTexts(), 0, {Sjis(u8"レディ")}});
    }

    Dictionary_EX system = DictionaryNumbered(5);
    Dictionary_EX technical = DictionaryNumbered(100);
    Dictionary_EX user = DictionaryNumbered(10000);
};

TEST_F(CompositeDictionary, YieldsEachMembersEntriesInMemberOrder)
{
    // The user dictionary leads although its id is the highest: a composite that sorted by id
    // would give "test@5" first and fail here.
    EXPECT_EQ(LookUp(NewComposite({user, system, technical}), "test"), Texts({"test@10000", "test@5", "test@100"}));
    EXPECT_EQ(LookUp(NewComposite({system, technical, user}), "test"), Texts({"test@5", "test@100", "test@10000"}));
    // A dictionary listed twice is searched twice; its entries are not merged.
    EXPECT_EQ(LookUp(NewComposite({system, system}), "lady"), Texts({"lady@5", "lady@5"}));
    EXPECT_EQ(LookUp(NewComposite({system, technical}), "nothing"), Texts{});
}

TEST_F(CompositeDictionary, MembersThatFindNothingArePassedOver)
{
    const Dictionary_EX empty = DictionaryNumbered(6);
    // Empty members stand first, in the middle and last, so the step to the next member must skip
    // them at the start, between two finds and at the end.
    EXPECT_EQ(LookUp(NewComposite({empty, system, empty, user, empty}), "test"), Texts({"test@5", "test@10000"}));
    EXPECT_EQ(LookUp(NewComposite({empty, empty, user}), "test"), Texts({"test@10000"}));
    EXPECT_EQ(LookUp(NewComposite({system}), "lady"), Texts({"lady@5"}));
    EXPECT_EQ(LookUp(NewComposite({empty}), "test"), Texts{});
    EXPECT_EQ(LookUp(NewComposite({}), "test"), Texts{});
}

TEST_F(CompositeDictionary, RewritingCompositeFindsDerivedEntriesOfEveryMember)
{
    const Dictionary_EX composite = NewRewritingComposite({system, technical, user});
    // The user dictionary's "lady" derives nothing: user stems are never used.
    EXPECT_EQ(LookUp(composite, "ladies"), Texts({"ladies@5", "ladies@100"}));
    // The lower-case entry answers for "Test" in the user dictionary too, since no stem is
    // involved; the result keeps the headword "test", whereas a derived entry above carries the
    // inflected "ladies".
    EXPECT_EQ(LookUp(composite, "Test"), Texts({"test@5", "test@100", "test@10000"}));
}

TEST_F(CompositeDictionary, RecordedSourcesLeadBackToTheWrappedEntries)
{
    const Dictionary_EX composite = NewRewritingComposite({system, technical, user});
    // Sources are noted while a look-up runs, so the switch has to come before the loop below.
    SetRecordSources(composite, true);
    std::vector<Entry_EX> found;
    for (auto it = composite.LookupByText("ladies"); !it.AtEnd(); it.Advance())
        found.push_back(it.Current());
    ASSERT_EQ(found.size(), 2u);
    const Entry_EX systemSource = GetSourceEntry(composite, found[0]);
    // Comparing the reps shows that the source belongs to the very dictionary object that was
    // wrapped, not to a copy with the same id.
    EXPECT_EQ(systemSource.GetDictionary().GetRep(), system.GetRep());
    EXPECT_EQ(systemSource.GetHeadword(), "lady");
    const Entry_EX technicalSource = GetSourceEntry(composite, found[1]);
    EXPECT_EQ(technicalSource.GetDictionary().GetRep(), technical.GetRep());

    // "test" is found as it stands, with nothing derived, and such an entry counts as its own
    // source.
    auto plain = composite.LookupByText("test");
    const Entry_EX test = plain.Current();
    EXPECT_TRUE(GetSourceEntry(composite, test).IsSameEntry(test));
    EXPECT_THROW(GetSourceEntry(composite, FindEntryItemByName(DictionaryNumbered(7), "x")), std::logic_error);
}

TEST_F(CompositeDictionary, NothingIsRecordedWhileRecordingIsOff)
{
    const Dictionary_EX composite = NewRewritingComposite({system});
    // Recording is off in a new composite, so this derived entry leaves no source behind and
    // asking for one throws.
    const Entry_EX derived = composite.LookupByText("ladies").Current();
    EXPECT_THROW(GetSourceEntry(composite, derived), std::logic_error);
    SetRecordSources(composite, true);
    const Entry_EX recorded = composite.LookupByText("ladies").Current();
    EXPECT_EQ(GetSourceEntry(composite, recorded).GetHeadword(), "lady");
    SetRecordSources(composite, false);
    // The entry that led back to "lady" a moment ago no longer does: sources cannot be asked for
    // once recording is switched off.
    EXPECT_THROW(GetSourceEntry(composite, recorded), std::logic_error);
}

TEST_F(CompositeDictionary, SourceRecordingNeedsARewritingComposite)
{
    const Dictionary_EX plain = NewComposite({system});
    EXPECT_THROW(SetRecordSources(plain, true), std::bad_cast);
    // A plain composite refuses even an entry found directly in its member, which a rewriting
    // composite would return as its own source.
    EXPECT_THROW(GetSourceEntry(plain, FindEntryItemByName(system, "test")), std::bad_cast);
}

TEST_F(CompositeDictionary, WordListOfOneMemberIsThatMembersOfTwoTheCompositesOwn)
{
    const Dictionary_EX rewritingSystem = NewRewritingDictionary(system);
    const Dictionary_EX rewritingUser = NewRewritingDictionary(user);
    // Neither plain dictionary brings a word list, so the composite has none to offer. With a
    // single list among the members, it hands out that member's pointer unchanged.
    EXPECT_EQ(NewComposite({system, technical}).GetLowerCaseWordsInterface(), nullptr);
    const Dictionary_EX one = NewComposite({system, rewritingUser});
    EXPECT_EQ(one.GetLowerCaseWordsInterface(), rewritingUser.GetLowerCaseWordsInterface());
    const Dictionary_EX two = NewComposite({rewritingSystem, rewritingUser});
    // Two lists call for one of the composite's own, different from both members' lists.
    auto* own = two.GetCannotEndSentInterface();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, rewritingSystem.GetCannotEndSentInterface());
    EXPECT_NE(own, rewritingUser.GetCannotEndSentInterface());
    // Asking again must give the same pointer, so the composite's list is kept and not made afresh
    // on each call.
    EXPECT_EQ(two.GetCannotEndSentInterface(), own);
}

TEST_F(CompositeDictionary, AnswersLikeADictionaryThatCannotBeChanged)
{
    const Dictionary_EX composite = NewComposite({system, technical});
    EXPECT_EQ(composite.GetInterface("DictionaryLearningInterface"), nullptr);
    // The member does have the learning interface; the composite does not pass it on.
    EXPECT_NE(system.GetInterface("DictionaryLearningInterface"), nullptr);
    EXPECT_EQ(composite.GetAlmightyIdiomInterface(), nullptr);
    EXPECT_FALSE(composite.IsWritable());
    // A prefix look-up comes back empty without throwing, although "test" in both members begins
    // with "te". The calls below throw instead.
    EXPECT_TRUE(composite.LookupByPrefix("te").AtEnd());
    EXPECT_THROW(composite.GetId(), NotSupportedOnDictionary);
    EXPECT_THROW(composite.AddEntry("x"), NotSupportedOnDictionary);
    EXPECT_THROW(composite.Begin(), NotSupportedOnDictionary);
}

TEST_F(CompositeDictionary, AttributeBitsAreTheMembersCombined)
{
    // The bits are joined place by place: 1 with 2 gives 3, 0 with 8 gives 8, and 4 with 0 gives
    // 4.
    system.SetAttributeBits({{1, 0, 4}});
    technical.SetAttributeBits({{2, 8, 0}});
    EXPECT_EQ(NewComposite({system, technical}).GetAttributeBits(), (AttributeBits{{3, 8, 4}}));
    const Dictionary_EX empty = NewComposite({});
    EXPECT_TRUE(empty.GetAttributeBits().IsZero());
    EXPECT_TRUE(empty.LookupByText("test").AtEnd());
    EXPECT_EQ(empty.GetCannotBeginSentInterface(), nullptr);
}

TEST_F(CompositeDictionary, CopiedResultAdvancesOnItsOwn)
{
    // The composite is a temporary whose handle is gone after this statement, so the result must
    // keep alive what it still walks through.
    auto first = NewComposite({system, technical, user}).LookupByText("test");
    auto second = first;
    // Only the copy moves on, from member 5 to member 100; a position shared between the two would
    // move the first as well.
    second.Advance();
    EXPECT_EQ(first.Current().GetDictionary().GetId(), 5);
    EXPECT_EQ(second.Current().GetDictionary().GetId(), 100);
    EXPECT_FALSE(first.Equals(second));
}

} // namespace
} // namespace enja::test
