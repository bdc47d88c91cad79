/*
 * Exercises PreferenceStore: which changes count, the order and limits of names, saving, loading
 * and use from several threads. The change count and the dirty flag are checked as separate state:
 * a save or ClearDirty resets the flag but leaves the count alone. Streams pass from one store's
 * Save to another's Load and must be rewound in between.
 */
#include "engine/server/PreferenceStore.h"

#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace server {
namespace {

com::ComPtr<IStream> EmptyStream()
{
    com::ComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()), S_OK);
    return stream;
}

void Rewind(IStream* stream)
{
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), S_OK);
}

// A failed ASSERT_EQ leaves only this helper, not the test that called it, which goes on with the
// names put so far.
void PutAll(PreferenceStore& store, const PreferenceMap& values)
{
    for (const auto& [name, value] : values)
        ASSERT_EQ(store.Put(name, value), S_OK);
}

// One step of a sequence run on a single store. Since countAfter is the running total and not the
// step's own share, inserting a step shifts the numbers of those after it.
struct ChangeStep {
    const char* what;
    std::function<void(PreferenceStore&)> step;
    ULONG countAfter;
};

TEST(PreferenceStore, OnlyEffectiveChangesAreCounted)
{
    PreferenceStore store;
    // A change counts once per call that alters the set, not once per name: four Puts take the
    // count from 5 to 9, while ClearAll on five names takes it only from 10 to 11.
    const std::vector<ChangeStep> steps{
        {"clearing an empty set", [](PreferenceStore& s) { s.ClearAll(); }, 0},
        {"a new name", [](PreferenceStore& s) { EXPECT_EQ(s.Put(u"HTML", u"1"), S_OK); }, 1},
        {"the same value again", [](PreferenceStore& s) { EXPECT_EQ(s.Put(u"HTML", u"1"), S_OK); }, 1},
        {"another value", [](PreferenceStore& s) { EXPECT_EQ(s.Put(u"HTML", u"0"), S_OK); }, 2},
        {"an empty value", [](PreferenceStore& s) { EXPECT_EQ(s.Put(u"HTML", u""), S_OK); }, 3},
        {"clearing a missing name", [](PreferenceStore& s) { EXPECT_FALSE(s.Clear(u"html")); }, 3},
        {"clearing a present name", [](PreferenceStore& s) { EXPECT_TRUE(s.Clear(u"HTML")); }, 4},
        {"an explicit increment", [](PreferenceStore& s) { s.IncrementChangeCount(); }, 5},
        {"four names", [](PreferenceStore& s) { PutAll(s, {{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}, {u"D", u"4"}}); }, 9},
        {"a fifth", [](PreferenceStore& s) { EXPECT_EQ(s.Put(u"E", u"5"), S_OK); }, 10},
        {"clearing five names", [](PreferenceStore& s) { s.ClearAll(); }, 11},
        {"clearing the emptied set", [](PreferenceStore& s) { s.ClearAll(); }, 11},
    };
    for (const ChangeStep& step : steps) {
        step.step(store);
        EXPECT_EQ(store.ChangeCount(), step.countAfter) << step.what;
    }
    EXPECT_TRUE(store.Names().empty());
}

TEST(PreferenceStore, NamesAreCaseSensitiveAndInCodeUnitOrder)
{
    PreferenceStore store;
    PutAll(store, {{u"Dictionary_2", u"b"}, {u"html", u"0"}, {u"Dictionary_10", u"a"}, {u"HTML", u"1"},
                   {u"Dictionary_", u"c"}, {u"\u00E9", u"d"}});
    // Plain comparison of code units: a prefix comes before longer names, '1' before '2' puts
    // Dictionary_10 ahead of Dictionary_2, capitals (0x48) come before small letters (0x68), and
    // 0xE9 is last.
    EXPECT_EQ(store.Names(), (std::vector<std::u16string>{u"Dictionary_", u"Dictionary_10", u"Dictionary_2", u"HTML",
                                                          u"html", u"\u00E9"}));
    EXPECT_EQ(store.Get(u"HTML"), u"1");
    EXPECT_EQ(store.Get(u"html"), u"0");
    EXPECT_EQ(store.Get(u"Html"), std::nullopt);
}

TEST(PreferenceStore, OverLongNamesAndValuesAreRefused)
{
    PreferenceStore store;
    const std::u16string longest(kMaxPreferenceLength, u'x');
    const std::u16string tooLong(kMaxPreferenceLength + 1, u'x');
    EXPECT_EQ(store.Put(tooLong, u"1"), E_INVALIDARG);
    EXPECT_EQ(store.Put(u"A", tooLong), E_INVALIDARG);
    // A refused Put must leave no trace, neither an entry nor a counted change.
    EXPECT_EQ(store.ChangeCount(), 0u);
    EXPECT_TRUE(store.Names().empty());
    // The limit itself is still allowed, for the name and the value alike.
    EXPECT_EQ(store.Put(longest, longest), S_OK);
    EXPECT_EQ(store.Get(longest), longest);
}

TEST(PreferenceStore, SavingClearsTheDirtyFlagOnlyWhenAsked)
{
    PreferenceStore store;
    EXPECT_FALSE(store.IsDirty());
    ASSERT_EQ(store.Put(u"HTML", u"1"), S_OK);
    EXPECT_TRUE(store.IsDirty());
    // Passing false writes the record but leaves the store dirty. The temporary stream lives until
    // the call has returned.
    EXPECT_EQ(store.Save(EmptyStream().Get(), false), S_OK);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.Save(EmptyStream().Get(), true), S_OK);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.Save(nullptr, true), STG_E_INVALIDPOINTER);
    // Makes the store dirty again, so that the next failing save can show that it leaves the flag
    // set although asked to clear it.
    store.IncrementChangeCount();
    EXPECT_EQ(store.Save(nullptr, true), STG_E_INVALIDPOINTER);
    EXPECT_TRUE(store.IsDirty());
    // One Put and one explicit increment; saves, good or failed, add nothing.
    EXPECT_EQ(store.ChangeCount(), 2u);
}

TEST(PreferenceStore, ALoadReplacesTheSetAndCountsOneChange)
{
    PreferenceStore saved;
    PutAll(saved, {{u"Dictionary_0", u"file:///Medical.wquej"}, {u"Politeness", u"Dearu"}, {u"UseLearning", u""}});
    com::ComPtr<IStream> stream = EmptyStream();
    ASSERT_EQ(saved.Save(stream.Get(), true), S_OK);
    Rewind(stream.Get());

    PreferenceStore loaded;
    PutAll(loaded, {{u"HTML", u"1"}});
    // Cleared so that the dirty flag checked at the end can only come from the load.
    loaded.ClearDirty();
    ASSERT_EQ(loaded.Load(stream.Get()), S_OK);
    EXPECT_EQ(loaded.Values(), saved.Values());
    // One for the Put and one for the whole load, though it removed one name and brought in three.
    EXPECT_EQ(loaded.ChangeCount(), 2u);
    EXPECT_TRUE(loaded.IsDirty());
}

TEST(PreferenceStore, AFailedLoadLeavesSetCountAndFlag)
{
    com::ComPtr<IStream> versionThree = EmptyStream();
    // Version 3 and count 0: it differs from a valid empty record only in its first byte.
    const BYTE record[8] = {3, 0, 0, 0, 0, 0, 0, 0};
    ULONG written = 0;
    ASSERT_EQ(versionThree->Write(record, sizeof record, &written), S_OK);
    Rewind(versionThree.Get());
    for (IStream* stream : {versionThree.Get(), static_cast<IStream*>(nullptr)}) {
        PreferenceStore store;
        PutAll(store, {{u"HTML", u"1"}, {u"SGML", u"0"}});
        store.ClearDirty();
        // The two failures, a refused version and a null stream, need not share a code, so only
        // success is ruled out.
        EXPECT_NE(store.Load(stream), S_OK);
        EXPECT_EQ(store.Values(), (PreferenceMap{{u"HTML", u"1"}, {u"SGML", u"0"}}));
        EXPECT_EQ(store.ChangeCount(), 2u);
        EXPECT_FALSE(store.IsDirty());
    }
}

TEST(PreferenceStore, ThreadsChangeAndReadOneSet)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 500;
    PreferenceStore store;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&store, t] {
            // Each thread writes a name of its own, so it must read back exactly what it just put,
            // whatever the others do.
            const std::u16string name = u"Thread" + std::u16string(1, static_cast<char16_t>(u'0' + t));
            for (int round = 0; round < kRounds; ++round) {
                // Alternating values make each Put a real change. Were a value repeated, it would
                // not count and the total of 8 * 500 = 4000 below would not be reached.
                EXPECT_EQ(store.Put(name, round % 2 == 0 ? u"even" : u"odd"), S_OK);
                EXPECT_EQ(store.Get(name), round % 2 == 0 ? u"even" : u"odd");
                EXPECT_LE(store.Names().size(), static_cast<std::size_t>(kThreads));
                // Some saves clear the dirty flag while other threads set it, so its final state
                // depends on timing and is not checked.
                EXPECT_EQ(store.Save(EmptyStream().Get(), round % 3 == 0), S_OK);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(store.ChangeCount(), static_cast<ULONG>(kThreads * kRounds));
    EXPECT_EQ(store.Names().size(), static_cast<std::size_t>(kThreads));
}

} // namespace
} // namespace server
