/*
 * Checks the entry cache of a composite dictionary, which makes repeated look-ups return the same
 * entry objects, and the number looked up for a Japanese category name. The cache is off until
 * EnableEntryCache is called, and CompositeCopyOfEntry then leads from a member's own entry to the
 * kept one. Identity is tested by comparing reps, as equal contents would not prove that an object
 * was kept.
 */
#include "engine/enja/core/test/AlternateFixture.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/JapaneseAnalysis.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace enja::test {
namespace {

std::vector<Entry_EX> LookUp(const Dictionary_EX& dictionary, std::string_view text)
{
    std::vector<Entry_EX> found;
    for (auto it = dictionary.LookupByText(text); !it.AtEnd(); it.Advance())
        found.push_back(it.Current());
    return found;
}

class CompositeEntryCache : public ::testing::Test {
protected:
    // Declared ahead of the dictionaries, the folder exists before they are compiled into it and
    // is removed after they are gone.
    TempFolder folder;
    // The verb and the noun row share the headword and come out as one entry, so "take" gives two
    // entries over both members, not three.
    Dictionary_EX system = CompileFixture(folder.Path(), "system", 1,
                                          {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"tor-", 37}}},
                                           {"take", "N", {"", "", ""}, {{"tori", 0}}}},
                                          false);
    Dictionary_EX user =
        CompileFixture(folder.Path(), "user", 10001, {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"uke-", 42}}}}, true);
};

TEST_F(CompositeEntryCache, KeptEntriesAreTheSameObjectsOnEveryLookUp)
{
    const Dictionary_EX composite = NewComposite({system, user});
    EnableEntryCache(composite);
    const std::vector<Entry_EX> first = LookUp(composite, "take");
    const std::vector<Entry_EX> second = LookUp(composite, "take");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].GetRep(), first[i].GetRep());
    EXPECT_EQ(first[0].GetDictionary().GetId(), 1);
    EXPECT_EQ(first[1].GetDictionary().GetId(), 10001);
    EXPECT_TRUE(LookUp(composite, "missing").empty());
}

TEST_F(CompositeEntryCache, TheCopyOfAnEntryIsTheKeptOne)
{
    const Dictionary_EX composite = NewComposite({system, user});
    const Entry_EX direct = LookUp(user, "take").front();
    // Without the cache the composite keeps nothing: the entry is its own copy.
    EXPECT_EQ(CompositeCopyOfEntry(composite, direct).GetRep(), direct.GetRep());
    EnableEntryCache(composite);
    const Entry_EX copy = CompositeCopyOfEntry(composite, direct);
    // The copy stands for the same entry as the direct one, yet it is the object that the
    // composite's look-up returns. Index 1 is the user dictionary's entry, as that is the second
    // member.
    EXPECT_TRUE(copy.IsSameEntry(direct));
    EXPECT_EQ(copy.GetRep(), LookUp(composite, "take")[1].GetRep());
    // An entry of a dictionary outside the composite has no copy but itself.
    const Dictionary_EX other = CompileFixture(folder.Path(), "other", 2, {{"take", "VT01", {kPlainVerbKey, "", ""}, {{"kak-", 34}}}}, false);
    const Entry_EX outside = LookUp(other, "take").front();
    EXPECT_EQ(CompositeCopyOfEntry(composite, outside).GetRep(), outside.GetRep());
}

TEST_F(CompositeEntryCache, OnlyACompositeHasOne)
{
    EXPECT_THROW(EnableEntryCache(system), std::bad_cast);
    EXPECT_THROW(CompositeCopyOfEntry(system, LookUp(system, "take").front()), std::bad_cast);
}

TEST(ClientJapanesePOSNumber, IsTheFormSlotOfTheCategoryName)
{
    struct Case {
        const char* name;
        int number;
    };
    // A name that is not in the table gives 0, and so does a known name with a colon before it:
    // "VCk" is 54, ":VCk" is 0.
    const Case cases[] = {{"ADJ", 1}, {"VCk", 54}, {"VV", 48}, {"CONJ", 63}, {"Vsus", 0}, {"", 0}, {":VCk", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClientJapanesePOSNumber(c.name), c.number) << c.name;
    // Goes the whole way from class 34 through its code and category name, and arrives at the
    // number listed for "VCk" above.
    EXPECT_EQ(ClientJapanesePOSNumber(JapaneseCategoryName(JapaneseCodeOfClass(34))), 54);
}

} // namespace
} // namespace enja::test
