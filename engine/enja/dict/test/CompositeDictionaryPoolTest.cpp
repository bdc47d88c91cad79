/*
 * Exercises a pool that keeps composite dictionaries for reuse, filed under the list of
 * dictionaries and the rules they were made with. Give stores a composite under that key and Take
 * removes and returns a match, so a composite is either in the pool or with its taker. The tests
 * cover matching, the choice among equal keys, the limit on what is kept, the references held
 * meanwhile and use from several threads. Composites are told apart by GetRep, the representation
 * behind a handle.
 */
#include "engine/enja/dict/CompositeDictionaryPool.h"
#include "engine/enja/dict/Representations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace enja {
namespace {

// Temporary dictionaries stand for the run's dictionaries and for the composites: the
// pool only keeps and matches handles.
class CompositeDictionaryPoolTest : public ::testing::Test {
protected:
    const Dictionary_EX system = Dictionary_EX::NewTemporaryDictionary();
    const Dictionary_EX user = Dictionary_EX::NewTemporaryDictionary();
    const Dictionary_EX composite = Dictionary_EX::NewTemporaryDictionary();
    // The two rule values are equal on purpose: only their addresses differ, so a pool that
    // compared the contents would wrongly match them.
    const int rules = 0;
    const int otherRules = 0;
    CompositeDictionaryPool pool;
};

TEST_F(CompositeDictionaryPoolTest, AnEmptyPoolGivesNothing)
{
    EXPECT_FALSE(pool.Take({system}, &rules));
    // An empty list of dictionaries is a legal key and simply finds nothing.
    EXPECT_FALSE(pool.Take({}, &rules));
    EXPECT_EQ(pool.Size(), 0u);
}

TEST_F(CompositeDictionaryPoolTest, AGivenCompositeIsTakenOnceOverTheSameDictionariesAndRules)
{
    pool.Give({system, user}, &rules, composite);
    EXPECT_EQ(pool.Size(), 1u);
    const std::optional<Dictionary_EX> taken = pool.Take({system, user}, &rules);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetRep(), composite.GetRep());
    EXPECT_EQ(pool.Size(), 0u);
    // The same key fails the second time because the first Take removed the composite.
    EXPECT_FALSE(pool.Take({system, user}, &rules));
}

TEST_F(CompositeDictionaryPoolTest, OnlyTheSameDictionariesInTheSameOrderUnderTheSameRulesMatch)
{
    pool.Give({system, user}, &rules, composite);
    struct Case {
        const char* name;
        std::vector<Dictionary_EX> dictionaries;
        const void* rules;
    };
    // The key given is {system, user} with the address of rules. Each case departs from it in its
    // dictionaries or in its rules, never in both, so a wrong match points to the part that was
    // ignored.
    const Case cases[] = {
        {"the other order", {user, system}, &rules},
        {"one of them", {system}, &rules},
        {"one more", {system, user, user}, &rules},
        {"none", {}, &rules},
        {"a dictionary of the same id made anew", {system, Dictionary_EX::NewTemporaryDictionary()}, &rules},
        {"other rules", {system, user}, &otherRules},
        {"no rules", {system, user}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(pool.Take(c.dictionaries, c.rules)) << c.name;
    // A Take that fails must leave the pool as it was; the composite is still there and can be
    // taken with the right key.
    EXPECT_EQ(pool.Size(), 1u);
    EXPECT_TRUE(pool.Take({system, user}, &rules));
}

TEST_F(CompositeDictionaryPoolTest, TheLastGivenIsTakenFirst)
{
    const Dictionary_EX older = Dictionary_EX::NewTemporaryDictionary();
    pool.Give({system}, &rules, older);
    pool.Give({system}, &rules, composite);
    // Both composites lie under one key, so only the order of giving decides which comes out.
    EXPECT_EQ(pool.Take({system}, &rules)->GetRep(), composite.GetRep());
    EXPECT_EQ(pool.Take({system}, &rules)->GetRep(), older.GetRep());
    EXPECT_FALSE(pool.Take({system}, &rules));
}

TEST_F(CompositeDictionaryPoolTest, BeyondTheMostKeptTheLongestKeptIsLetGo)
{
    std::vector<Dictionary_EX> given;
    // Runs one time more than the pool keeps, so the last Give pushes out given[0]. With a limit
    // of 3, four would be given and numbers 3, 2 and 1 would come back.
    for (std::size_t i = 0; i <= CompositeDictionaryPool::kMostKept; ++i) {
        given.push_back(Dictionary_EX::NewTemporaryDictionary());
        pool.Give({system}, &rules, given.back());
    }
    EXPECT_EQ(pool.Size(), CompositeDictionaryPool::kMostKept);
    // Counts down because the newest is taken first, and stops at 1 since given[0] was dropped.
    for (std::size_t i = CompositeDictionaryPool::kMostKept; i >= 1; --i)
        EXPECT_EQ(pool.Take({system}, &rules)->GetRep(), given[i].GetRep()) << i;
    EXPECT_FALSE(pool.Take({system}, &rules));
}

// The pool holds what it keeps: the composite and its dictionaries live on after their
// last other handle goes, and are released when let go.
TEST_F(CompositeDictionaryPoolTest, KeptCompositesAndTheirDictionariesAreHeldUntilLetGo)
{
    std::optional<Dictionary_EX> own = Dictionary_EX::NewTemporaryDictionary();
    std::optional<Dictionary_EX> kept = Dictionary_EX::NewTemporaryDictionary();
    const DictionaryRep_EX* ownRep = own->GetRep();
    own->GetRep()->AddReference(); // a count of our own, to see the pool's go
    kept->GetRep()->AddReference();
    const DictionaryRep_EX* keptRep = kept->GetRep();
    pool.Give({*own}, &rules, *kept);
    own.reset();
    kept.reset();
    // One count is the test's own and the other the pool's; the handles that made the dictionaries
    // are gone by now.
    EXPECT_EQ(ownRep->ReferenceCount(), 2);
    EXPECT_EQ(keptRep->ReferenceCount(), 2);
    // As many newer composites as the pool keeps push out the first one, and with it the pool's
    // hold on its dictionary.
    for (std::size_t i = 0; i < CompositeDictionaryPool::kMostKept; ++i)
        pool.Give({system}, &rules, composite);
    EXPECT_EQ(ownRep->ReferenceCount(), 1);
    EXPECT_EQ(keptRep->ReferenceCount(), 1);
    // The test's own counts go last, because ReferenceCount can be read only while the
    // representations are alive.
    ownRep->ReleaseReference();
    keptRep->ReleaseReference();
}

// Runs on several threads taking and giving back composites never hold one composite at
// once.
TEST_F(CompositeDictionaryPoolTest, AKeptCompositeGoesToOneTakerAtATime)
{
    // The pool has to be able to keep this many composites, or it would drop some and the totals
    // at the end would fall short.
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    // Filled before the threads start and only searched afterwards, so the map needs no lock; just
    // the counters in it change.
    std::map<const DictionaryRep_EX*, std::atomic<int>> holders;
    for (int i = 0; i < kThreads; ++i) {
        const Dictionary_EX kept = Dictionary_EX::NewTemporaryDictionary();
        holders[kept.GetRep()] = 0;
        pool.Give({system}, &rules, kept);
    }
    std::atomic<int> clashes = 0;
    std::atomic<int> takes = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                const std::optional<Dictionary_EX> taken = pool.Take({system}, &rules);
                // A take that finds nothing is not counted, so it shows up as a shortfall in the
                // total.
                if (!taken)
                    continue;
                ++takes;
                std::atomic<int>& holding = holders.at(taken->GetRep());
                // fetch_add returns the count from before: anything but 0 means another thread
                // holds this composite now.
                if (holding.fetch_add(1) != 0)
                    ++clashes;
                // The count has to drop before the composite goes back; the other way round, the
                // next taker could still see 1 and report a false clash.
                holding.fetch_sub(1);
                pool.Give({system}, &rules, *taken);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(clashes.load(), 0);
    // With as many composites as threads, every take finds one.
    EXPECT_EQ(takes.load(), kThreads * kRounds);
    // Every round that took a composite gave it back, so all four are in the pool again.
    EXPECT_EQ(pool.Size(), static_cast<std::size_t>(kThreads));
}

} // namespace
} // namespace enja
