/*
 * Tests dictionary-source entries at three levels: attribute blocks shared between copies, the
 * flat lists of shared entries and words, and the ten VARIANT arrays that carry those lists. The
 * helpers build owned arrays and lend their addresses as a DictSourceArrays view. Conversions are
 * checked in both directions, and refused input must leave the caller's list unchanged and its
 * arrays unlocked.
 */
#include "common/services/DictSourceArrays.h"
#include "common/services/DictSourceEntry.h"

#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace client;

namespace {

// A VARIANT holding a one-dimensional array of the values, of the given element type.
template <class T>
com::Variant ArrayOf(VARTYPE type, std::vector<T> values)
{
    com::Variant value;
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(values.size()));
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    // An empty vector may have a null data pointer, which memcpy must not get even for zero bytes.
    if (!values.empty())
        std::memcpy(data, values.data(), values.size() * sizeof(T));
    SafeArrayUnaccessData(array);
    // From here the VARIANT holds the array, and ownership goes to the caller with the returned
    // value.
    value->vt = VT_ARRAY | type;
    value->parray = array;
    return value;
}

com::Variant UI4(std::vector<std::uint32_t> values) { return ArrayOf(VT_UI4, std::move(values)); }

// The ten arrays, owned.
struct TenArrays {
    std::array<com::Variant, 10> values;
    // The view holds pointers into this object, so it may be used only while the object lives.
    DictSourceArrays View()
    {
        return {values[0].Get(), values[1].Get(), values[2].Get(), values[3].Get(), values[4].Get(),
                values[5].Get(), values[6].Get(), values[7].Get(), values[8].Get(), values[9].Get()};
    }
};

// Arrays of one shared entry with one word on each side.
TenArrays OneWordEachSide()
{
    // Arrays 0 and 1 hold the dictionary ID and word length of each shared entry. Arrays 2 to 5
    // hold the start, length, part of speech and shared-entry index of each source word, and 6 to
    // 9 the same for target words. Here dictionary 7 has source range {0, 4} and target range {2,
    // 2}.
    TenArrays arrays;
    arrays.values = {UI4({7}), UI4({3}), UI4({0}), UI4({4}), UI4({11}), UI4({0}),
                     UI4({2}), UI4({2}), UI4({22}), UI4({0})};
    return arrays;
}

HRESULT ReadFailure(std::vector<DictSourceEntry>& entries, TenArrays& arrays)
{
    // Turns the outcome into a value; entries is the caller's own list, so it can be inspected
    // after a refusal.
    try {
        DictSourceEntriesFromArrays(entries, arrays.View());
        return S_OK;
    } catch (HRESULT hr) {
        return hr;
    }
}

std::vector<DictSourceEntry> SampleEntries()
{
    std::vector<DictSourceEntry> entries;
    // Two source ranges against one target range, so the word lists differ in length from each
    // other and from the entry list. The numbers after the ranges are dictionary ID, word length,
    // source and target part of speech.
    entries.emplace_back(std::vector<TextRange>{{0, 3}, {8, 2}}, std::vector<TextRange>{{0, 4}}, 10001, 3, 5, 6);
    entries.emplace_back(TextRange{4, 3}, TextRange{5, 2}, 1, 2, 7, 8);
    return entries;
}

} // namespace

TEST(DictSourceEntry, CopiesShareTheBlockUntilOneChangesIt)
{
    const DictSourceEntry first({0, 1}, {0, 1}, 1, 2, 3, 4);
    // The second element has ranges of its own but takes its attributes from first, so both
    // elements refer to one block.
    std::vector<DictSourceEntry> list{first, DictSourceEntry({1, 1}, {1, 1}, first)};
    EXPECT_TRUE(list[0].SharesAttributesWith(list[1]));
    // The change must give list[0] a block of its own: it reads 50 while list[1] still reads 3.
    // The dictionary ID checked at the end shows that the other attributes were copied along.
    list[0].SetSrcPOS(50);
    EXPECT_EQ(list[0].GetSrcPOS(), 50u);
    EXPECT_EQ(list[1].GetSrcPOS(), 3u);
    EXPECT_FALSE(list[0].SharesAttributesWith(list[1]));
    EXPECT_EQ(list[0].GetDictID(), 1u);
}

TEST(DictSourceEntry, AnEntryWithoutABlockReadsNoDictionaryUntilSet)
{
    DictSourceEntry entry;
    EXPECT_EQ(entry.GetDictID(), kNoDictionaryId);
    EXPECT_EQ(entry.GetTrgPOS(), 0u);
    // Setting one attribute creates a block whose other attributes are 0, so the dictionary ID
    // changes from kNoDictionaryId to 0.
    entry.SetSrcPOS(5);
    EXPECT_EQ(entry.GetSrcPOS(), 5u);
    EXPECT_EQ(entry.GetDictID(), 0u);
}

TEST(DictSourceEntry, AssignmentSharesTheNewBlockAndReleasesTheOld)
{
    DictSourceEntry a({0, 1}, {0, 1}, 1, 1, 1, 1);
    const DictSourceEntry b({2, 2}, {3, 3}, 9, 9, 9, 9);
    // Assignment takes over the ranges as well as the block.
    a = b;
    EXPECT_TRUE(a.SharesAttributesWith(b));
    EXPECT_EQ(a.SourceRanges(), b.SourceRanges());
    EXPECT_EQ(a.GetDictID(), 9u);
}

TEST(DictSourceEntries, FlatteningThenBuildingGivesTheSameEntries)
{
    const auto entries = SampleEntries();
    const FlatDictSources flat = FlattenDictSourceEntries(entries);
    EXPECT_EQ(flat.shared, (std::vector<SharedWordEntry>{{10001, 3}, {1, 2}}));
    // The first entry's two source ranges become two words, both with part of speech 5 and index
    // 0; the second entry's word has index 1. That last number is what leads a word back to its
    // shared entry.
    EXPECT_EQ(flat.sourceWords, (std::vector<DictSourceWord>{{0, 3, 5, 0}, {8, 2, 5, 0}, {4, 3, 7, 1}}));
    const auto rebuilt = BuildDictSourceEntries(flat.shared, flat.sourceWords, flat.targetWords);
    ASSERT_EQ(rebuilt.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(rebuilt[i].SourceRanges(), entries[i].SourceRanges());
        EXPECT_EQ(rebuilt[i].TargetRanges(), entries[i].TargetRanges());
        EXPECT_EQ(rebuilt[i].GetDictID(), entries[i].GetDictID());
        EXPECT_EQ(rebuilt[i].GetDictWordLen(), entries[i].GetDictWordLen());
        EXPECT_EQ(rebuilt[i].GetSrcPOS(), entries[i].GetSrcPOS());
        EXPECT_EQ(rebuilt[i].GetTrgPOS(), entries[i].GetTrgPOS());
    }
}

TEST(DictSourceEntries, AnEntryNoWordNamesGetsNoPartOfSpeechAndAStrayWordIsDropped)
{
    // Three shared entries, but the only word with a valid index names entry 0. Index 7 lies past
    // the end, so that word is dropped. Entries 1 and 2 still exist, without ranges.
    const auto entries = BuildDictSourceEntries({{1, 1}, {2, 2}, {3, 3}}, {{0, 1, 9, 0}, {5, 1, 4, 7}}, {});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].SourceRanges().size(), 1u);
    EXPECT_EQ(entries[1].GetSrcPOS(), 0u);
    EXPECT_TRUE(entries[2].SourceRanges().empty());
}

TEST(DictSourceArrays, AListTravelsThroughTheTenArrays)
{
    TenArrays arrays;
    DictSourceArrays out{};
    std::array<VARIANT, 10> raw{};
    out = {&raw[0], &raw[1], &raw[2], &raw[3], &raw[4], &raw[5], &raw[6], &raw[7], &raw[8], &raw[9]};
    DictSourceEntriesToArrays(SampleEntries(), out);
    // The assignment copies the VARIANT structure, not the array behind it. The holders in arrays
    // take over, and raw must not be cleared as well, or an array would be freed twice.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(raw[i].vt, VT_ARRAY | VT_UI4);
        *arrays.values[i].Get() = raw[i];
    }
    std::vector<DictSourceEntry> read;
    DictSourceEntriesFromArrays(read, arrays.View());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].SourceRanges(), (std::vector<TextRange>{{0, 3}, {8, 2}}));
    EXPECT_EQ(read[1].GetTrgPOS(), 8u);
}

TEST(DictSourceArrays, NoEntriesGiveTenEmptyArraysAndReadBackEmpty)
{
    std::array<VARIANT, 10> raw{};
    DictSourceEntriesToArrays({}, {&raw[0], &raw[1], &raw[2], &raw[3], &raw[4], &raw[5], &raw[6], &raw[7], &raw[8],
                                   &raw[9]});
    TenArrays arrays;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(raw[i].parray->rgsabound[0].cElements, 0u);
        *arrays.values[i].Get() = raw[i];
    }
    // The list starts with one entry, so an empty result shows that reading replaces the contents
    // instead of appending.
    std::vector<DictSourceEntry> read{DictSourceEntry()};
    DictSourceEntriesFromArrays(read, arrays.View());
    EXPECT_TRUE(read.empty());
}

TEST(DictSourceArrays, BadArraysAreRefusedAndTheListKept)
{
    // Each case puts one bad array at the given index of an otherwise valid set.
    struct Case {
        const char* what;
        std::size_t index;
        com::Variant replacement;
    };
    com::Variant plain(LONG{5});
    SAFEARRAYBOUND bounds[2] = {{1, 0}, {1, 0}};
    com::Variant twoDimensions;
    twoDimensions->vt = VT_ARRAY | VT_UI4;
    twoDimensions->parray = SafeArrayCreate(VT_UI4, 2, bounds);
    com::Variant nullArray;
    nullArray->vt = VT_ARRAY | VT_UI4;
    nullArray->parray = nullptr;
    std::vector<Case> cases;
    cases.push_back({"a plain number", 0, plain});
    cases.push_back({"two dimensions", 4, twoDimensions});
    cases.push_back({"no array", 9, nullArray});
    cases.push_back({"source words of 4, 4, 4 and 3", 5, UI4({0, 0, 0})});
    cases.push_back({"shared entries of 1 and 2", 1, UI4({3, 3})});
    for (Case& c : cases) {
        // A fresh set for each case, with four source words in arrays 2 to 5. Replacing array 5 by
        // three elements gives the lengths 4, 4, 4 and 3; two elements in array 1 stand against
        // one dictionary ID.
        TenArrays arrays = OneWordEachSide();
        arrays.values[2] = UI4({0, 1, 2, 3});
        arrays.values[3] = UI4({1, 1, 1, 1});
        arrays.values[4] = UI4({0, 0, 0, 0});
        arrays.values[5] = UI4({0, 0, 0, 0});
        arrays.values[c.index] = c.replacement;
        // A recognisable entry that must still be there after the refusal.
        std::vector<DictSourceEntry> entries(1, DictSourceEntry({9, 9}, {9, 9}, 1, 1, 1, 1));
        EXPECT_EQ(ReadFailure(entries, arrays), E_INVALIDARG) << c.what;
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(entries[0].SourceRanges()[0], (TextRange{9, 9})) << c.what;
        for (auto& value : arrays.values) {
            // A lock left behind would keep the array from being destroyed. The scalar and
            // null-pointer cases have no lock count to look at.
            if ((value->vt & VT_ARRAY) != 0 && value->parray != nullptr) {
                EXPECT_EQ(value->parray->cLocks, 0u) << c.what << ": an array was left accessed";
            }
        }
    }
}

TEST(DictSourceArrays, ElementsAreReadAs32BitValuesWhateverTheirType)
{
    TenArrays arrays = OneWordEachSide();
    arrays.values[0] = ArrayOf<std::int32_t>(VT_I4, {7});
    // Two 16-bit elements make four bytes, which are read as the single 32-bit value 3. The array
    // so counts as one element and matches the one dictionary ID.
    arrays.values[1] = ArrayOf<std::uint16_t>(VT_UI2, {3, 0});
    std::vector<DictSourceEntry> entries;
    DictSourceEntriesFromArrays(entries, arrays.View());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].GetDictID(), 7u);
    EXPECT_EQ(entries[0].GetDictWordLen(), 3u);
    EXPECT_EQ(entries[0].GetSrcPOS(), 11u);
    EXPECT_EQ(entries[0].TargetRanges()[0], (TextRange{2, 2}));
}
