/*
 * Tests three small stores: a growing array of records, a mapper from the engine's dictionary ids
 * to positions in the client's list, and a store of dictionary source lists kept under serials.
 * Each test builds its own objects, so the order of the tests does not matter. The mapper tests go
 * through a fake registry: an engine id becomes a name there, and the place of that name in the
 * client's list is the expected result.
 */
#include "engine/enja/front/AlignmentRecordArray.h"
#include "engine/enja/front/DictSourceStore.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

struct Record {
    int a;
    int b;
};

// Up to 160 the capacity equals the size; beyond that a tenth is added, rounded down: 161 + 16 =
// 177 and 1000 + 100 = 1100.
TEST(AlignmentRecordArray, GrowsToTheSizeUpTo160AndByATenthBeyond)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{160, 160}, {161, 177}, {1, 1}, {1000, 1100}};
    for (const auto& [size, capacity] : cases) {
        AlignmentRecordArray<Record> array;
        array.SetSize(size, {1, 2});
        EXPECT_EQ(array.Count(), size);
        EXPECT_EQ(array.Capacity(), capacity);
        EXPECT_EQ(array[size - 1].b, 2);
    }
}

TEST(AlignmentRecordArray, KeepsRecordsAndFillsNewSlots)
{
    AlignmentRecordArray<Record> array;
    array.SetSize(3, {7, 7});
    array[0] = {1, 1};
    // Shrinking lowers only the count. The block keeps its three slots, and the third still has
    // room for a record.
    array.SetSize(2, {0, 0});
    EXPECT_EQ(array.Count(), 2u);
    EXPECT_EQ(array.Capacity(), 3u);
    // 200 + 20 gives the capacity of 220. Slot 2 lies past the count of 2, so it must take the new
    // fill value 9 although it held 7 before.
    array.SetSize(200, {9, 9});
    EXPECT_EQ(array[0].a, 1);
    EXPECT_EQ(array[1].a, 7);
    EXPECT_EQ(array[2].a, 9);
    EXPECT_EQ(array.Capacity(), 220u);
}

TEST(AlignmentRecordArray, CapacityZeroFreesTheBlock)
{
    AlignmentRecordArray<Record> array;
    array.SetCapacity(10);
    EXPECT_EQ(array.Capacity(), 10u);
    array.SetCapacity(0);
    EXPECT_EQ(array.Capacity(), 0u);
    EXPECT_EQ(array.Count(), 0u);
}

class Registry : public DictionaryNameSource {
public:
    std::optional<std::u16string> NameOfId(std::uint32_t id) const override
    {
        switch (id) {
        case 1: return u"builtin://General";
        case 2: return u"builtin://Technical";
        case 10000: return u"file:///home/u/mine.WQUEJ";
        case 10001: return u"file:///home/u/other.WQUEJ";
        default: return std::nullopt;
        }
    }
};

client::DictSourceEntry EntryFrom(std::uint32_t id) { return client::DictSourceEntry({0, 3}, {0, 2}, id, 3, 22, 1); }

TEST(DictionaryIdMapper, MapsEngineIdsToTheClientsPositions)
{
    Registry registry;
    const DictionaryIdMapper mapper(registry, {u"file:///home/u/mine.WQUEJ", u"builtin://Technical", u"builtin://General"});
    // Id 10001 has a name that the client did not list and id 77 has no name at all; both must
    // come out as kNoDictionaryId.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {10000, 0}, {2, 1}, {1, 2}, {10001, client::kNoDictionaryId}, {77, client::kNoDictionaryId}};
    for (const auto& [engineId, clientId] : cases)
        EXPECT_EQ(mapper.MapEntry(EntryFrom(engineId)).GetDictID(), clientId) << engineId;
}

TEST(DictionaryIdMapper, UnlistedBuiltInDictionaryTakesTheFirstBuiltInPosition)
{
    Registry registry;
    // The first built-in name stands at position 1, so ids 1 and 2 both fall back to it. The file
    // dictionary 10000 gets no such substitute.
    const DictionaryIdMapper mapper(registry, {u"file:///a", u"builtin://Other", u"builtin://More"});
    const auto mapped = mapper.MapList({EntryFrom(1), EntryFrom(2), EntryFrom(10000)});
    ASSERT_EQ(mapped.size(), 3u);
    EXPECT_EQ(mapped[0].GetDictID(), 1u);
    EXPECT_EQ(mapped[1].GetDictID(), 1u);
    EXPECT_EQ(mapped[2].GetDictID(), client::kNoDictionaryId);
    const DictionaryIdMapper withoutBuiltIn(registry, {u"file:///a"});
    EXPECT_EQ(withoutBuiltIn.MapEntry(EntryFrom(1)).GetDictID(), client::kNoDictionaryId);
}

TEST(DictionaryIdMapper, MappedCopyLeavesTheOriginalAlone)
{
    Registry registry;
    const DictionaryIdMapper mapper(registry, {u"builtin://General"});
    const client::DictSourceEntry original = EntryFrom(1);
    // This entry is built from the original, so a mapper that wrote the new id into anything the
    // two share would show up in the original's id below.
    const client::DictSourceEntry sharing({1, 1}, {1, 1}, original);
    const auto mapped = mapper.MapEntry(sharing);
    EXPECT_EQ(mapped.GetDictID(), 0u);
    EXPECT_EQ(original.GetDictID(), 1u);
    EXPECT_EQ(mapped.GetSrcPOS(), 22u);
}

TEST(DictSourceStore, SecondListUnderASerialReplacesTheFirst)
{
    DictSourceStore store;
    EXPECT_EQ(store.Find(5), nullptr);
    store.Store(5, {EntryFrom(1), EntryFrom(2)});
    store.Store(5, {EntryFrom(3)});
    ASSERT_NE(store.Find(5), nullptr);
    ASSERT_EQ(store.Find(5)->size(), 1u);
    EXPECT_EQ(store.Find(5)->front().GetDictID(), 3u);
}

} // namespace
} // namespace enja
