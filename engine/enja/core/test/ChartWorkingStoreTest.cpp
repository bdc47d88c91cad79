/*
 * Hand-made derivations are inserted into a working store, pruned or activated in some tests, and
 * packed into one chart cell whose derivations and key index are then checked; no parser takes
 * part. The fixture installs a small grammar table set and begins the store over its cell with
 * scoring off, and tests that need scores call Begin again with a number above zero. Derivations
 * are told apart by their rule number. Limits are checked both while inserting and while packing.
 */
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/parse/ChartWorkingStore.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

namespace enja {
namespace {

// One feature type of one word, so that a vector is a header and one word.
constexpr WORD kTypeOne = 0x1000;

// The rule number goes into the field `second`, which the tests read back to recognise a
// derivation after sorting or packing. The values 1 and 2 in index and first are mere filler.
ChartDerivation Derivation(WORD category, WORD rule, float score = 0, BYTE split = 0)
{
    ChartDerivation d;
    d.category = category;
    d.kind = split;
    d.index = 1;
    d.first = 2;
    d.second = rule;
    d.score = score;
    return d;
}

// Before packing, a one-child derivation names its child by the key of the child's group and the
// serial of the entry in it, counted from 1 in order of creation. PackCell turns this pair into a
// packed index.
ChartDerivation OneChild(WORD category, WORD childKey, WORD childSerial, WORD rule)
{
    ChartDerivation d = Derivation(category, rule, 0, kOneChildSplit);
    d.index = static_cast<SHORT>(childKey);
    d.first = childSerial;
    return d;
}

class ChartWorkingStoreTest : public ::testing::Test {
protected:
    ChartWorkingStoreTest()
    {
        // Only record 1 gets a word count; the other records stay zero. The set is installed
        // before the store begins.
        types_[1].wordCount = 1;
        set_.featureTypes = types_;
        InstallGrammarTables(set_);
        store_.Begin(cell_, 0);
    }
    // The built-in tables are put back so that tests run later in the same process do not see this
    // one-type set.
    ~ChartWorkingStoreTest() override
    {
        store_.Release();
        InstallGrammarTables(BuiltInGrammarTables());
    }

    // A deque keeps references to its elements valid when more are added at the end, so the words
    // behind an earlier vector do not move when a test makes the next one.
    FeatureVector Vector(WORD word)
    {
        vectors_.push_back({kTypeOne, word});
        return FeatureVector(vectors_.back());
    }

    // Counts entries, not derivations: derivations merged into one entry count once. A key without
    // a group gives 0.
    std::size_t EntriesOf(WORD key)
    {
        for (ChartKeyGroup& g : store_.Groups())
            if (g.key == key)
                return g.entries.Count();
        return 0;
    }

    std::array<FeatureTypeRecord, 16> types_{};
    GrammarTableSet set_;
    ChartCell cell_;
    ChartNodePool pool_;
    SentenceArena arena_;
    // Declared after the pool and the cell it works on, so it is destroyed before them.
    ChartWorkingStore store_{pool_};
    std::deque<std::array<WORD, 2>> vectors_;
};

TEST_F(ChartWorkingStoreTest, EqualVectorsMergeIntoOneEntryAndOthersMakeTheirOwn)
{
    store_.InsertDerivation(20, Derivation(10, 1), Vector(0x8000), false);
    store_.InsertDerivation(20, Derivation(10, 2), Vector(0x8000), false);
    EXPECT_EQ(EntriesOf(20), 1u);
    // Read before the next insertions, since position 0 later belongs to the entry without a
    // vector.
    ChartEntry& merged = store_.Groups()[0].entries.At(0);
    EXPECT_FALSE(merged.single);
    EXPECT_EQ(merged.derivations.Count(), 2u);

    // A different word, a missing vector and a different flag each keep a derivation out of the
    // merged entry, so three more entries make four under the same key.
    store_.InsertDerivation(20, Derivation(10, 3), Vector(0x4000), false);
    store_.InsertDerivation(20, Derivation(10, 4), FeatureVector(), false);
    ChartDerivation marked = Derivation(10, 5);
    marked.flags = kDerivationInheritedMark;
    store_.InsertDerivation(20, marked, Vector(0x8000), false);
    EXPECT_EQ(EntriesOf(20), 4u);
    EXPECT_EQ(store_.Groups().size(), 1u);
    // Entries sort by flag bits, then no vector before any vector, then by words; the union
    // vector holds every entry's bits.
    EXPECT_EQ(store_.Groups()[0].entries.At(0).head.second, 4);
    EXPECT_EQ(store_.Groups()[0].entries.At(1).head.second, 3);
    EXPECT_EQ(store_.Groups()[0].entries.At(3).head.second, 5);
    // The union of 0x8000 and 0x4000 is 0xC000; the entry without a vector adds no bits.
    const FeatureVector unionVector = cell_.vectors.At(store_.Groups()[0].unionVector);
    ASSERT_TRUE(unionVector.Present());
    EXPECT_EQ(unionVector.Words()[1], 0xC000);
}

TEST_F(ChartWorkingStoreTest, TheClosureStoresARepeatedDerivationOnce)
{
    for (const bool closure : {false, true}) {
        SCOPED_TRACE(closure);
        // Both rounds use the same cell, so the store is released and begun again to start without
        // the groups of the round before.
        store_.Release();
        store_.Begin(cell_, 0);
        store_.SetClosureRunning(closure);
        store_.InsertDerivation(20, Derivation(10, 1), Vector(0x8000), false);
        store_.InsertDerivation(20, Derivation(10, 1), Vector(0x8000), false);
        store_.InsertDerivation(20, Derivation(10, 2), Vector(0x8000), false);
        store_.InsertDerivation(20, Derivation(10, 2), Vector(0x8000), false);
        const ChartEntry& entry = store_.Groups()[0].entries.At(0);
        // An entry marked single holds one derivation outside the list, so it counts as 1 without
        // asking the list. Two pairs of equal derivations leave 4 outside the closure and 2 within
        // it.
        EXPECT_EQ(entry.single ? 1u : entry.derivations.Count(), closure ? 2u : 4u);
    }
}

TEST_F(ChartWorkingStoreTest, PruningKeepsTheEntriesWithinTheSlidingThreshold)
{
    store_.Begin(cell_, 3);
    // Key 20 scores -1, key 40 -2, key 60 -3 and key 80 -4. With a width of 1.5, -2 lies 1.0 below
    // the best and stays active, while -3 lies 2.0 below it and does not.
    for (int i = 1; i <= 4; ++i)
        store_.InsertDerivation(static_cast<WORD>(20 * i), Derivation(static_cast<WORD>(10 * i), 1, -float(i)),
                                FeatureVector(), false);
    store_.ActivateBest(1.5f);
    const std::vector<bool> expected = {true, true, false, false};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(!(store_.Groups()[i].entries.At(0).flags & ChartEntry::kInactive), expected[i]) << i;
    // Inactive entries are left out of the packed cell, so only categories 10 and 20 remain.
    store_.PackCell(arena_);
    ASSERT_EQ(cell_.packed.size(), 2u);
    EXPECT_EQ(cell_.packed[1].category, 20);
}

TEST_F(ChartWorkingStoreTest, WithScoringOffEveryEntryIsPacked)
{
    for (int i = 1; i <= 4; ++i)
        store_.InsertDerivation(static_cast<WORD>(20 * i), Derivation(static_cast<WORD>(10 * i), 1, -float(i)),
                                FeatureVector(), false);
    // The scores and the width are those of the pruning test, but the fixture began the store with
    // 0, so no entry is dropped.
    store_.ActivateBest(1.5f);
    store_.PackCell(arena_);
    EXPECT_EQ(cell_.packed.size(), 4u);
    // Four keys and the closing record that marks the end of the index.
    ASSERT_EQ(cell_.keyIndex.size(), 5u);
    EXPECT_EQ(cell_.keyIndex[4].key, ChartKeyRecord::kEnd);
}

TEST_F(ChartWorkingStoreTest, PackingLinksOneChildDerivationsAndIndexesTheKeys)
{
    store_.InsertDerivation(20, Derivation(10, 1), Vector(0x8000), false);
    store_.InsertDerivation(20, Derivation(10, 2), Vector(0x4000), false);
    store_.InsertDerivation(20, Derivation(10, 3), Vector(0x4000), false);
    // The entry of 0x4000 was made second (serial 2) but sorts first, so its derivations
    // take packed indexes 0 and 1 and the one-child derivation names index 0.
    store_.InsertDerivation(30, OneChild(15, 20, 2, 7), FeatureVector(), false);
    store_.PackCell(arena_);
    ASSERT_EQ(cell_.packed.size(), 4u);
    struct Expected {
        WORD category;
        BYTE flags;
        WORD rule;
    };
    // Rule 2 is flagged as having more to follow because rule 3 shares its entry, and rule 3, the
    // last of that entry, carries the inactive flag. Rules 1 and 7 are alone in their entries and
    // have no flags.
    const std::array<Expected, 4> expected = {{{10, kDerivationMoreFollow, 2},
                                              {10, kDerivationInactive, 3},
                                              {10, 0, 1},
                                              {15, 0, 7}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ChartDerivation d = cell_.packed[i];
        EXPECT_EQ(d.category, expected[i].category);
        EXPECT_EQ(d.flags, expected[i].flags);
        EXPECT_EQ(d.second, expected[i].rule);
    }
    EXPECT_EQ(cell_.packed[3].index, 0);
    // Once the child is named by its packed index, the serial 2 that was here gives way to 0xFFFF.
    EXPECT_EQ(cell_.packed[3].first, 0xFFFF);
    ASSERT_EQ(cell_.keyIndex.size(), 3u);
    EXPECT_EQ(cell_.keyIndex[0].key, 20);
    // The count is of derivations, not entries: key 20 has two entries holding three derivations.
    EXPECT_EQ(cell_.keyIndex[0].count, 3);
    EXPECT_EQ(cell_.keyIndex[0].flags, ChartKeyRecord::kActive);
    EXPECT_EQ(cell_.keyIndex[1].key, 30);
    EXPECT_EQ(cell_.keyIndex[2].key, ChartKeyRecord::kEnd);
}

TEST_F(ChartWorkingStoreTest, ActivatingAnEntryActivatesTheEntriesBelowIt)
{
    store_.Begin(cell_, 1);
    store_.InsertDerivation(20, Derivation(10, 1, -5), FeatureVector(), false);
    store_.InsertDerivation(30, OneChild(15, 20, 1, 7), FeatureVector(), false);
    // This entry has category 20 but key 40. It must stay inactive, which shows that the child is
    // found by key and serial and not by category.
    store_.InsertDerivation(40, Derivation(20, 1, -1), FeatureVector(), false);
    ChartEntry& child = store_.Groups()[0].entries.At(0);
    ChartEntry& parent = store_.Groups()[1].entries.At(0);
    ASSERT_TRUE(child.flags & ChartEntry::kInactive);
    store_.ActivateEntry(parent);
    EXPECT_FALSE(parent.flags & ChartEntry::kInactive);
    EXPECT_FALSE(child.flags & ChartEntry::kInactive);
    EXPECT_TRUE(store_.Groups()[2].entries.At(0).flags & ChartEntry::kInactive);
}

TEST_F(ChartWorkingStoreTest, InACellWithASettingOnlyKeysThatFitItStayActiveInTheIndex)
{
    // The fixture tables give no category a range kind, so only the closure flag makes a
    // derivation fit the setting.
    cell_.settingCode = 1;
    store_.InsertDerivation(20, Derivation(10, 1), FeatureVector(), true);
    store_.InsertDerivation(30, Derivation(15, 2), FeatureVector(), false);
    // The entry starts inactive although scoring is off, because its derivation does not fit the
    // setting.
    ChartEntry& unfit = store_.Groups()[1].entries.At(0);
    EXPECT_TRUE(unfit.flags & ChartEntry::kInactive);
    // Activating it by hand gets it packed and indexed, yet its key record still lacks the active
    // flag: that flag needs a fitting derivation as well.
    store_.ActivateEntry(unfit);
    store_.PackCell(arena_);
    ASSERT_EQ(cell_.keyIndex.size(), 3u);
    EXPECT_EQ(cell_.keyIndex[0].flags, ChartKeyRecord::kActive);
    EXPECT_EQ(cell_.keyIndex[1].flags, 0);
    // The fitting mark serves the working store only and must be gone from the packed derivations.
    for (const ChartDerivation& d : cell_.packed)
        EXPECT_EQ(d.flags & kDerivationFitsSetting, 0);
}

TEST_F(ChartWorkingStoreTest, A65000DerivationCellHitsTheLimit)
{
    // All of these go into one entry, whose own limit of 65535 is not reached, so it is packing
    // that throws.
    for (WORD rule = 1; rule <= 65000; ++rule)
        store_.InsertDerivation(20, Derivation(10, rule), FeatureVector(), false);
    EXPECT_THROW(store_.PackCell(arena_), HitLimitException);
}

TEST_F(ChartWorkingStoreTest, AnEntrysDerivationCountStopsAtItsLimitInsteadOfWrapping)
{
    // The counter is wider than a WORD because a WORD never exceeds 0xFFFF and the loop would not
    // end.
    for (DWORD rule = 1; rule <= 0xFFFF; ++rule)
        store_.InsertDerivation(20, Derivation(10, static_cast<WORD>(rule)), FeatureVector(), false);
    EXPECT_EQ(store_.Groups()[0].entries.At(0).derivations.Count(), 0xFFFFu);
    // The closure is not running, so the repeated rule 1 would be stored as one more derivation.
    // It is refused, where a 16-bit count would go from 65535 to 0.
    EXPECT_THROW(store_.InsertDerivation(20, Derivation(10, 1), FeatureVector(), false), HitLimitException);
}

} // namespace
} // namespace enja
