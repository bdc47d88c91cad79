// A crash between any two writes of a change, and a write that the disk refuses: the file
// reopens with every entry committed before, and a refused write leaves it as it was.
#include "engine/enja/userdict/UDFile_EX_50.h"

#include "engine/enja/userdict/test/UserDictFixtures.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja {
namespace {

using test::Noun;

// Has no base class, so a handler for std::exception or for the container's own exceptions does
// not catch it and the "crash" passes straight through them.
struct SimulatedCrash {};

// Counts the disk changes and, once armed, fails from the given one on (a crash) or only
// at that one (a refused write).
struct WriteCounter {
    int count = 0;
    // Negative means not armed: the writes are only counted.
    int failAt = -1;
    bool crash = true;
    void operator()()
    {
        // The index is the count before this write, so failAt 0 fails the first one.
        int index = count++;
        // After a crash all later writes fail too, so no undo or closing code can still change the
        // disk. A refused write fails alone: with failAt 2, writes 3 and up succeed and the file
        // can put itself back in order.
        if (failAt >= 0 && (index == failAt || (crash && index > failAt))) {
            if (crash)
                throw SimulatedCrash{};
            throw MultiStreamFile::NotEnoughSpaceException();
        }
    }
};

using Change = std::function<void(UDFile_EX_50&)>;

// Both lists are in walk order, because the tests compare them with a walk element by element.
struct Scenario {
    const char* name;
    Change change;
    std::vector<std::u16string> before; // the leaders the file holds before the change
    std::vector<std::u16string> after;  // and after it
};

class UDFileCrashTest : public ::testing::Test {
protected:
    // A file with "a" to "e", of which "b" and "d" were deleted again, so that the free
    // list holds blocks.
    void MakeFile()
    {
        // The tests rebuild the file for each trial at the same path, so the previous one has to
        // go first.
        std::filesystem::remove(path_);
        UDFile_EX_50 file(path_, true);
        for (const char16_t* word : {u"a", u"b", u"c", u"d", u"e"})
            file.AddEntry(Noun(word, u"", "本"));
        // Deletion finds an entry by its content, so the defaults of Noun must give the same
        // second form and translation as the entries added above. Each of these records is 62
        // bytes long and takes two blocks; "e" lies behind them, so the four freed blocks stay
        // inside the file.
        file.DeleteEntry(Noun(u"b"));
        file.DeleteEntry(Noun(u"d"));
    }

    // Reads the state back through a second, freshly opened file object, so nothing held in memory
    // by the first can hide what is on the disk.
    std::vector<std::u16string> LeadersOnDisk()
    {
        UDFile_EX_50 file(path_, false);
        file.CheckContainer();
        std::vector<std::u16string> leaders;
        for (auto it = file.SeekGroupLeader(u""); !it.AtEnd(); it.Next())
            leaders.push_back(it.Current().Leader());
        return leaders;
    }

    // Runs the change once without failures to learn how many writes there are to fail. The inner
    // block destroys the file before the count is read, so a write made on closing would be
    // counted.
    int WritesOf(const Change& change)
    {
        MakeFile();
        WriteCounter counter;
        {
            // std::ref is needed because a std::function keeps its own copy of a callable, and the
            // count would then grow in that copy.
            UDFile_EX_50 file(path_, false, std::ref(counter));
            // Leaves out whatever opening the file may have counted, so that index 0 is the first
            // write of the change itself.
            counter.count = 0;
            change(file);
        }
        return counter.count;
    }

    // The added form has 44 characters, which makes a record of 105 bytes: two blocks, taken from
    // the free list. In the last scenario the content stays equal and only weight and flags
    // differ, so the leaders are the same before and after.
    static std::vector<Scenario> Scenarios()
    {
        UDEntryInOSS_EX learned = Noun(u"c");
        learned.weight[0] = 1024;
        learned.flags[0] = 0xB;
        const std::vector<std::u16string> start = {u"a", u"c", u"e"};
        return {
            {"add", [](UDFile_EX_50& f) { f.AddEntry(Noun(u"long entry with a form that needs two blocks")); },
             start, {u"a", u"c", u"e", u"long entry with a form that needs two blocks"}},
            {"delete", [](UDFile_EX_50& f) { f.DeleteEntry(Noun(u"c")); }, start, {u"a", u"e"}},
            {"replace", [](UDFile_EX_50& f) { f.ReplaceEntry(Noun(u"c"), Noun(u"f")); }, start, {u"a", u"e", u"f"}},
            {"replace learning data", [learned](UDFile_EX_50& f) { f.ReplaceEntry(Noun(u"c"), learned); }, start,
             start},
        };
    }

    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "crash.WQUEJ";
};

bool IsSubset(const std::vector<std::u16string>& small, const std::vector<std::u16string>& large)
{
    return std::all_of(small.begin(), small.end(),
                       [&](const auto& word) { return std::find(large.begin(), large.end(), word) != large.end(); });
}

TEST_F(UDFileCrashTest, CrashBetweenAnyTwoWritesKeepsEveryCommittedEntry)
{
    for (const Scenario& scenario : Scenarios()) {
        int writes = WritesOf(scenario.change);
        ASSERT_GT(writes, 2) << scenario.name;
        // Runs one past the last write: at crashAt == writes nothing fails, which checks the
        // finished change.
        for (int crashAt = 0; crashAt <= writes; ++crashAt) {
            MakeFile();
            WriteCounter counter;
            try {
                UDFile_EX_50 file(path_, false, std::ref(counter));
                counter.count = 0;
                counter.failAt = crashAt;
                scenario.change(file);
            } catch (const SimulatedCrash&) {
            }
            std::vector<std::u16string> leaders;
            ASSERT_NO_THROW(leaders = LeadersOnDisk()) << scenario.name << " crash at write " << crashAt;
            // The entries the change does not touch; for "replace" these are "a" and "e". They
            // must survive a crash at whichever write.
            std::vector<std::u16string> kept;
            for (const auto& word : scenario.before)
                if (std::find(scenario.after.begin(), scenario.after.end(), word) != scenario.after.end())
                    kept.push_back(word);
            EXPECT_TRUE(IsSubset(kept, leaders)) << scenario.name << " crash at write " << crashAt;
            // A crash halfway through a replacement may leave both the old and the new entry, so
            // the union is allowed; a leader from neither list is not.
            EXPECT_TRUE(IsSubset(leaders, scenario.before) || IsSubset(leaders, scenario.after) ||
                        IsSubset(leaders, [&] {
                            auto both = scenario.before;
                            both.insert(both.end(), scenario.after.begin(), scenario.after.end());
                            return both;
                        }()))
                << scenario.name << " crash at write " << crashAt;
            if (crashAt == writes) {
                EXPECT_EQ(leaders, scenario.after) << scenario.name;
            }
        }
    }
}

TEST_F(UDFileCrashTest, RefusedWriteLeavesTheFileAsItWas)
{
    for (const Scenario& scenario : Scenarios()) {
        int writes = WritesOf(scenario.change);
        for (int failAt = 0; failAt < writes; ++failAt) {
            MakeFile();
            WriteCounter counter;
            UDFile_EX_50 file(path_, false, std::ref(counter));
            counter.count = 0;
            counter.failAt = failAt;
            counter.crash = false;
            bool failed = false;
            try {
                scenario.change(file);
            } catch (const MultiStreamFile::NotEnoughSpaceException&) {
                // A refused write need not make the change throw. If it does, the old state must
                // stand; if not, the change must be complete.
                failed = true;
            }
            // The open file's own index is walked as well, since undoing only the disk would leave
            // the two out of step.
            std::vector<std::u16string> inMemory;
            for (auto it = file.SeekGroupLeader(u""); !it.AtEnd(); it.Next())
                inMemory.push_back(it.Current().Leader());
            std::vector<std::u16string> onDisk = LeadersOnDisk();
            EXPECT_EQ(inMemory, onDisk) << scenario.name << " write " << failAt;
            EXPECT_EQ(onDisk, failed ? scenario.before : scenario.after) << scenario.name << " write " << failAt;
        }
    }
}

TEST_F(UDFileCrashTest, RefusedAppendRestoresTheBytes)
{
    std::filesystem::remove(path_);
    UDFile_EX_50(path_, true).AddEntry(Noun(u"a"));
    const std::string before = test::ReadBytes(path_);
    WriteCounter counter;
    UDFile_EX_50 file(path_, false, std::ref(counter));
    // The count is not reset here, so index 1 is reckoned from the opening of the file.
    counter.failAt = 1;
    counter.crash = false;
    EXPECT_THROW(file.AddEntry(Noun(u"b")), MultiStreamFile::NotEnoughSpaceException);
    // Comparing all bytes also proves that the file is back to its old length.
    EXPECT_EQ(test::ReadBytes(path_), before);
    // The same object must be able to repeat the add, so the refusal may not leave it in a
    // half-changed state.
    counter.failAt = -1;
    file.AddEntry(Noun(u"b"));
    EXPECT_EQ(file.EntryCount(), 2u);
}

} // namespace
} // namespace enja
