/*
 * Checks that a UserDictionaryLocks object holds shared locks on the user dictionaries of a list
 * for as long as it lives. The first tests use dictionaries that write each lock and unlock to an
 * event log, and compare that log while the locks are held and after they are gone. The last test
 * locks a real file through two separate opens, to show what the shared lock keeps out.
 */
#include "engine/enja/services/UserDictionaryLocks.h"

#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/services/test/LockingTestDictionary.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace enja {
namespace {

using testing::LockingDictionary;

TEST(UserDictionaryLocksTest, LocksInListOrderAndUnlocksInListOrder)
{
    struct Case {
        const char* what;
        std::vector<const char*> names; // "plain" has no lock object; "bad" fails after its lock
        std::vector<std::string> whileHeld;
        std::vector<std::string> afterwards;
    };
    const std::vector<Case> cases{
        {"two user dictionaries around a plain one", {"A", "plain", "B"}, {"lock A", "lock B"},
         {"lock A", "lock B", "unlock A", "unlock B"}},
        {"one dictionary named twice is locked once", {"A", "A"}, {"lock A"}, {"lock A", "unlock A"}},
        {"no user dictionary", {"plain"}, {}, {}},
        {"a failing lock unlocks the earlier ones in reverse order", {"A", "B", "bad"}, {},
         {"lock A", "lock B", "lock bad", "unlock B", "unlock A"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Declared before the dictionaries that log to it, so it is destroyed after them.
        EventLog events;
        std::map<std::string, Dictionary_EX> made;
        std::vector<Dictionary_EX> list;
        // Copying each name into a std::string makes the comparisons below compare text, not
        // pointers.
        for (const std::string name : test.names) {
            if (name == "plain")
                list.push_back(Dictionary_EX::NewTemporaryDictionary());
            else
                list.push_back(made.try_emplace(name, LockingDictionary(events, name, name == "bad")).first->second);
        }
        // For a repeated name try_emplace keeps the first dictionary, so both list entries come
        // from the same one.
        const bool fails = std::find(test.names.begin(), test.names.end(), std::string("bad")) != test.names.end();
        if (fails) {
            // A constructor that throws gets no destructor call, so the unlocks expected in the
            // log must happen before the exception leaves it.
            EXPECT_THROW(UserDictionaryLocks locks(list), std::runtime_error);
        } else {
            const UserDictionaryLocks locks(list);
            EXPECT_EQ(events.Events(), test.whileHeld);
        }
        EXPECT_EQ(events.Events(), test.afterwards);
        // The failing dictionary logs no unlock, yet its count must be back at 0 too.
        for (const auto& [name, dictionary] : made)
            EXPECT_EQ(GetLockingInterface(dictionary)->SharedCount(), 0) << name;
    }
}

TEST(UserDictionaryLocksTest, OnlyDictionariesWithALockObjectAnswer)
{
    EventLog events;
    EXPECT_NE(GetLockingInterface(LockingDictionary(events, "A")), nullptr);
    EXPECT_EQ(GetLockingInterface(Dictionary_EX::NewTemporaryDictionary()), nullptr);
}

// While a translation holds its shared lock on a dictionary's file, another open of the
// file (as another process would) gets a shared lock but not the exclusive one a writer needs.
TEST(UserDictionaryLocksTest, TheSharedLockKeepsAnExclusiveWriterOut)
{
    // Declared first so that the folder is removed last, after both streams on its file are
    // closed.
    TempFolder folder;
    const std::filesystem::path path = folder / "Words.WQUEJ";
    WriteWholeFile(path, "user dictionary");
    client::FileStream translatorsOpen(path, "r+b");
    client::FileStream writersOpen(path, "r+b");
    EventLog events;
    const Dictionary_EX dictionary = LockingDictionary(events, "A");
    GetLockingInterface(dictionary)->SetLockHandle(&translatorsOpen);
    SimpleFileLock_ writer;
    writer.SetLockHandle(&writersOpen);
    {
        const UserDictionaryLocks locks({dictionary});
        writer.AcquireShared();
        EXPECT_THROW(writer.AcquireExclusive(), LockAttemptFailed);
        // Gives up the writer's own shared lock, so that it cannot affect the exclusive attempt
        // below.
        writer.ReleaseShared();
    }
    // The same writer now succeeds, which shows that the translation's lock caused the refusal
    // above.
    const ArchiveLockScope exclusive(writer, true);
    EXPECT_EQ(writer.ExclusiveCount(), 1);
    GetLockingInterface(dictionary)->SetLockHandle(nullptr);
}

} // namespace
} // namespace enja
