/*
 * Translates the dictionary ID of a DictSourceEntry from a remote numbering, given by numbered
 * preference values, to a local DictionaryIDTable, matching the two by dictionary name. The tests
 * fill a TestPreferences with names, build the mapping over it and a local table, and check both
 * the returned entry and what the table holds afterwards.
 */
#include "client/framework/DictionaryNameIDMapping.h"

#include "common/services/test/TestPreferences.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::TestPreferences;

com::ComPtr<TestPreferences> PreferencesWith(std::initializer_list<std::u16string> dictionaries)
{
    auto prefs = TestPreferences::Create();
    int index = 0;
    for (const std::u16string& name : dictionaries) {
        // A name's position is its remote ID: {A, B} is stored as Dictionary_0 = A and
        // Dictionary_1 = B.
        const std::string number = std::to_string(index++);
        prefs->values[u"Dictionary_" + std::u16string(number.begin(), number.end())] = name;
    }
    return prefs;
}

DictSourceEntry EntryWithId(std::uint32_t id)
{
    return DictSourceEntry({0, 3}, {0, 2}, id, 3, 1, 2);
}

IUnknown* Unknown(const com::ComPtr<TestPreferences>& prefs)
{
    // Goes through one named interface, because a class with several COM interfaces has no single
    // conversion to IUnknown.
    return static_cast<ITranslationPreferences2*>(prefs.Get());
}

TEST(DictionaryNameIDMappingTest, KnownNamesMapAndNewOnesAreAddedOnce)
{
    DictionaryIDTable local;
    local.Add("B", 0);
    auto prefs = PreferencesWith({u"A", u"B"});
    DictionaryNameIDMappingWithPrefsObj mapping(local, Unknown(prefs));

    // Remote 1 is B, which the local table already holds as 0. Remote 0 is A, which is new and
    // gets 1; asking for it again must find that 1 and not add A twice.
    EXPECT_EQ(mapping.MapToLocal(EntryWithId(1)).GetDictID(), 0u);
    const DictSourceEntry mapped = mapping.MapToLocal(EntryWithId(0));
    EXPECT_EQ(mapped.GetDictID(), 1u);
    EXPECT_EQ(mapped.GetDictWordLen(), 3u) << "the rest of the record is copied";
    EXPECT_EQ(mapped.SourceRanges(), EntryWithId(0).SourceRanges());
    EXPECT_EQ(mapping.MapToLocal(EntryWithId(0)).GetDictID(), 1u);
    EXPECT_EQ(local.Names(), (std::vector<std::string>{"B", "A"}));
}

TEST(DictionaryNameIDMappingTest, ANewIdentifierSkipsTheOnesInUse)
{
    DictionaryIDTable local;
    local.Add("X", 0);
    local.Add("Y", 2);
    auto prefs = PreferencesWith({u"Z"});
    DictionaryNameIDMappingWithPrefsObj mapping(local, Unknown(prefs));
    // With 0 and 2 taken, the new name gets 3, one above the highest, and the gap at 1 stays open.
    EXPECT_EQ(mapping.MapToLocal(EntryWithId(0)).GetDictID(), 3u);
}

TEST(DictionaryNameIDMappingTest, NoDictionaryStaysAndUnknownIdentifiersThrow)
{
    DictionaryIDTable local;
    auto prefs = PreferencesWith({u"A", u"B"});
    DictionaryNameIDMappingWithPrefsObj mapping(local, Unknown(prefs));
    EXPECT_EQ(mapping.MapToLocal(EntryWithId(kNoDictionaryId)).GetDictID(), kNoDictionaryId);
    const DictSourceEntry bad = EntryWithId(7);
    EXPECT_THROW(mapping.MapToLocal(bad), DictionaryNameIDMappingWithPrefsObj::BadRemoteID);
    EXPECT_EQ(bad.GetDictID(), 7u);
    // Neither building the mapping nor a failed lookup adds names; A and B would enter only when
    // an entry that uses them is mapped.
    EXPECT_EQ(local.Size(), 0u);
}

TEST(DictionaryNameIDMappingTest, TheRemoteListEndsAtItsFirstGap)
{
    DictionaryIDTable local;
    auto prefs = PreferencesWith({u"A"});
    prefs->values[u"Dictionary_2"] = u"C";
    DictionaryNameIDMappingWithPrefsObj mapping(local, Unknown(prefs));
    EXPECT_THROW(mapping.MapToLocal(EntryWithId(2)), DictionaryNameIDMappingWithPrefsObj::BadRemoteID);
}

} // namespace
} // namespace client
