/*
 * Checks that the registry keeps its promises when several processes or threads use it at once,
 * and when a writer is killed half-way. The other processes are Peer objects, started with a
 * command and its arguments; the tests follow them through the lines they print and the exit code
 * that Wait returns. Those lines also set the order of events: a test reads "ready", "mid" or
 * "applied" before it releases or kills a peer, so it acts at a known point of the peer's work.
 * What survives is then read back through this process's own keys or through a further peer.
 */
#include "TestRegistry.h"

#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Transaction.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

// GoogleTest builds a new fixture object for each test, so registry_ is set up before a test's
// body runs and is torn down after it.
class Concurrency : public ::testing::Test {
protected:
    TestRegistry registry_;
};

// A lost update would show as a missing name: the prefix "p<number>-" keeps the writers' value
// names apart even in the shared key, so no write may replace another's.
TEST_F(Concurrency, ManyProcessesWritingAtOnceLoseNothing)
{
    constexpr int kProcesses = 8;
    constexpr int kEach = 150;
    std::vector<std::unique_ptr<Peer>> peers;
    for (int p = 0; p < kProcesses; ++p) {
        // Half of them into one shared key, half into keys of their own.
        const std::string key = p % 2 == 0 ? "HKCU\\Software\\Shared" : "HKCU\\Software\\Own" + std::to_string(p);
        // All peers are started before the first Wait; waiting inside this loop would run them one
        // after the other and test nothing about concurrency.
        peers.push_back(std::make_unique<Peer>(
            std::vector<std::string>{"write-many", key, "p" + std::to_string(p) + "-", "0", std::to_string(kEach)}));
    }
    for (auto& peer : peers)
        EXPECT_EQ(peer->Wait(), 0);

    registry::RegKey shared;
    ASSERT_EQ(shared.Open(HKEY_CURRENT_USER, u"Software\\Shared"), ERROR_SUCCESS);
    std::vector<std::u16string> names;
    ASSERT_EQ(shared.ValueNames(names), ERROR_SUCCESS);
    // Processes 0, 2, 4 and 6 share this key, so 4 * 150 = 600 names are expected. The loop below
    // then checks the numbers themselves, in the shared key and in the separate ones.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kProcesses / 2 * kEach));
    for (int p = 0; p < kProcesses; ++p) {
        registry::RegKey key;
        ASSERT_EQ(key.Open(HKEY_CURRENT_USER, Ascii(p % 2 == 0 ? "Software\\Shared" : "Software\\Own" + std::to_string(p))),
                  ERROR_SUCCESS);
        for (int i = 0; i < kEach; ++i) {
            DWORD number = 0;
            const std::string name = "p" + std::to_string(p) + "-" + std::to_string(i);
            // The value named "p3-17" must hold 17: the number in the name is also the data, so a
            // value stored under the wrong name is noticed too.
            ASSERT_EQ(key.QueryDword(Ascii(name), number), ERROR_SUCCESS) << name;
            EXPECT_EQ(number, static_cast<DWORD>(i));
        }
    }
}

TEST_F(Concurrency, ManyProcessesOpeningOneNewHiveAtOnceAllSucceed)
{
    // Each round a new folder, and processes that all open both of its hives (neither exists
    // yet) at the same moment: they are started first, wait at a start line, and are let go
    // together. Every open must succeed; none may answer ERROR_BUSY.
    constexpr int kProcesses = 8;
    // 12 rounds of 8 processes opening 2 hives make 192 opens; repeating the start gives a rare
    // clash in creating the files more chances to appear.
    constexpr int kRounds = 12;
    int opens = 0;
    // Failures are gathered instead of ending the test at the first one, so the final message
    // tells how many opens failed, and in which round, process and hive.
    std::vector<std::string> failures;
    for (int round = 0; round < kRounds; ++round) {
        const std::filesystem::path folder = registry_.Folder() / ("round" + std::to_string(round));
        std::filesystem::create_directory(folder);
        ::setenv("SUITE_REGISTRY_DIR", folder.c_str(), 1);
        // Made inside the loop, so that a round has a start line of its own that has not been
        // released yet.
        Barrier start;
        std::vector<std::unique_ptr<Peer>> peers;
        for (int p = 0; p < kProcesses; ++p)
            peers.push_back(std::make_unique<Peer>(std::vector<std::string>{"open-together", "HKCU\\Software",
                                                                            "HKLM\\SOFTWARE"},
                                                   start.ReadEnd()));
        ::setenv("SUITE_REGISTRY_DIR", registry_.Folder().c_str(), 1);
        // By now the variable names the fixture's folder again, for this process's own use.
        // Hearing "ready" from all the peers before Release is what makes them start together;
        // releasing earlier would let the late ones open hives that already exist.
        for (auto& peer : peers)
            ASSERT_EQ(peer->ReadLine(), "ready");
        start.Release();
        for (std::size_t p = 0; p < peers.size(); ++p) {
            const std::optional<std::string> line = peers[p]->ReadLine();
            ASSERT_TRUE(line.has_value()) << "round " << round << ", process " << p << " did not answer";
            std::istringstream codes(*line);
            for (const char* hive : {"user", "machine"}) {
                // When the line ends before the second code, the extraction leaves -1 in place,
                // which differs from ERROR_SUCCESS and is therefore listed as a failure.
                long code = -1;
                codes >> code;
                ++opens;
                if (code != ERROR_SUCCESS)
                    failures.push_back("round " + std::to_string(round) + ", process " + std::to_string(p) + ", "
                                       + hive + " hive: " + std::to_string(code));
            }
            EXPECT_EQ(peers[p]->Wait(), 0);
        }
    }
    std::string list;
    for (const std::string& failure : failures)
        list += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << opens << " opens failed:" << list;
}

// Threads of one process share its hives, unlike the peers above. Since a thread writes to a key
// of its own, the number it reads back must be the one it has just written; any other value means
// that calls of different threads got mixed up.
TEST_F(Concurrency, ManyThreadsReadAndWriteAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 100;
    std::vector<std::thread> threads;
    // Atomic because all the threads add to it; it is read after the joins, when no thread can
    // still change it.
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            registry::RegKey key;
            if (key.Create(HKEY_LOCAL_MACHINE, Ascii("SOFTWARE\\Threads\\T" + std::to_string(t))) != ERROR_SUCCESS)
                ++failures;
            for (int i = 0; i < kEach; ++i) {
                DWORD number = 0;
                if (key.SetDword(u"n", static_cast<DWORD>(i)) != ERROR_SUCCESS || key.QueryDword(u"n", number) != ERROR_SUCCESS
                    || number != static_cast<DWORD>(i))
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

// Reads a value from a separate process, because this thread's own calls would run inside its open
// transaction and see the uncommitted data. A peer that prints nothing gives "<no answer>", so its
// crash cannot pass for the "<missing>" that the tests expect.
std::string PeerRead(const std::string& key, const std::string& name)
{
    Peer reader({"get", key, name});
    return reader.ReadLine().value_or("<no answer>");
}

TEST_F(Concurrency, OtherProcessesSeeATransactionWholeOrNotAtAll)
{
    {
        // Declared before the key, so it is destroyed after it: the key is closed first, then the
        // transaction rolls back.
        registry::Transaction transaction;
        // Begun on HKEY_CLASSES_ROOT, yet the first key is made under HKEY_LOCAL_MACHINE. Both
        // roots lead to the machine hive, so one transaction covers both; the second half begins
        // on the other root to show the same from that side.
        ASSERT_EQ(transaction.Begin(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
        registry::RegKey key;
        ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Together"), ERROR_SUCCESS);
        ASSERT_EQ(key.SetString(u"first", u"1"), ERROR_SUCCESS);
        ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, u"Together.Class"), ERROR_SUCCESS);
        ASSERT_EQ(key.SetString(u"second", u"2"), ERROR_SUCCESS);
        // The peer has to answer while the transaction is still open, so this also shows that a
        // reader in another process is not held up by the writer.
        EXPECT_EQ(PeerRead("HKLM\\SOFTWARE\\Together", "first"), "<missing>");
        // Dropped without a commit.
    }
    EXPECT_EQ(PeerRead("HKLM\\SOFTWARE\\Together", "first"), "<missing>");
    registry::RegKey gone;
    // This process, too, must have lost the key itself and not just its values.
    EXPECT_EQ(gone.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Together"), ERROR_FILE_NOT_FOUND);

    registry::Transaction transaction;
    ASSERT_EQ(transaction.Begin(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Together"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(u"first", u"1"), ERROR_SUCCESS);
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, u"Together.Class"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(u"second", u"2"), ERROR_SUCCESS);
    // A failing call inside changes nothing of what came before it.
    EXPECT_EQ(key.DeleteValue(u"nothing"), ERROR_FILE_NOT_FOUND);
    // The second value was written before the failed delete, and is checked here to be still
    // hidden from others; after Commit both values must appear.
    EXPECT_EQ(PeerRead("HKCR\\Together.Class", "second"), "<missing>");
    ASSERT_EQ(transaction.Commit(), ERROR_SUCCESS);
    EXPECT_EQ(PeerRead("HKLM\\SOFTWARE\\Together", "first"), "1");
    EXPECT_EQ(PeerRead("HKCR\\Together.Class", "second"), "2");
}

// The peer is stopped between its first change and its commit. Its new values must vanish as a
// whole, and its lock on the hive must not outlive it.
TEST_F(Concurrency, AWriterKilledInATransactionLeavesTheOldValues)
{
    constexpr int kCount = 20;
    // The peer names its values v0 ... v19; these are written the same way.
    {
        registry::RegKey key;
        ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Held"), ERROR_SUCCESS);
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(key.SetString(Ascii("v" + std::to_string(i)), u"old"), ERROR_SUCCESS);
    }
    Peer holder({"hold", "HKLM\\SOFTWARE\\Held", std::to_string(kCount)});
    // "mid" tells that the peer is inside its transaction; killing it before that line could hit a
    // moment when it had not written anything yet.
    ASSERT_EQ(holder.ReadLine(), "mid");
    holder.Kill(SIGKILL);
    // Wait gives a death by signal as 128 plus the signal's number, here 128 + 9 = 137. The check
    // makes sure that the peer really was killed and did not finish by itself.
    ASSERT_EQ(holder.Wait(), 128 + SIGKILL);

    registry::RegKey key;
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Held"), ERROR_SUCCESS);
    // All 20 values are checked, since a partial write would leave some of them new and the rest
    // old.
    for (int i = 0; i < kCount; ++i) {
        std::u16string text;
        ASSERT_EQ(key.QueryString(Ascii("v" + std::to_string(i)), text), ERROR_SUCCESS);
        EXPECT_EQ(text, u"old") << i;
    }
    // The killed writer's lock is gone: writing goes on.
    ASSERT_EQ(RunPeer({"set", "HKLM\\SOFTWARE\\Held", "v0", "after"}), 0);
    std::u16string text;
    ASSERT_EQ(key.QueryString(u"v0", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"after");
}

// Unlike the test before, the kill comes at no agreed point: it may fall inside a transaction,
// between two of them or during a commit. Whichever it is, the values found must all stem from the
// same pass over the script.
TEST_F(Concurrency, AWriterKilledAtAnyMomentLeavesOneWholeGeneration)
{
    const std::filesystem::path script = registry_.Folder() / "Generation.rgs";
    {
        std::ofstream out(script);
        // The script puts the same %Gen% text into 12 values of one key and one value of a
        // sub-key, 13 in all. If they ever differ, part of a pass was stored without the rest.
        out << "HKLM\n{\n  NoRemove SOFTWARE\n  {\n    Generations\n    {\n";
        for (int i = 0; i < 12; ++i)
            out << "      val g" << i << " = s '%Gen%'\n";
        out << "      Nested { val g = s '%Gen%' }\n    }\n  }\n}\n";
    }
    // The fixed seed gives the same series of pauses in each run, between 5 and 60 milliseconds,
    // though where in the peer's work the kill falls still varies.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(5, 60);
    for (int round = 0; round < 6; ++round) {
        Peer writer({"apply-loop", script.string()});
        // Waiting for the first "applied" ensures that one pass is complete, so the key and its
        // values must exist when they are opened below.
        ASSERT_EQ(writer.ReadLine(), "applied");
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        writer.Kill(SIGKILL);
        ASSERT_EQ(writer.Wait(), 128 + SIGKILL);

        registry::RegKey key;
        ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Generations"), ERROR_SUCCESS);
        std::u16string first;
        // Which generation survives depends on the moment of the kill, so the first value is taken
        // as the measure and the others are compared with it.
        ASSERT_EQ(key.QueryString(u"g0", first), ERROR_SUCCESS);
        for (int i = 0; i < 12; ++i) {
            std::u16string text;
            ASSERT_EQ(key.QueryString(Ascii("g" + std::to_string(i)), text), ERROR_SUCCESS);
            EXPECT_EQ(text, first) << "round " << round << ", g" << i;
        }
        // The sub-key is checked as well, because a transaction has to hold across keys and not
        // just within one.
        registry::RegKey nested;
        ASSERT_EQ(nested.Open(key.Get(), u"Nested"), ERROR_SUCCESS);
        std::u16string text;
        ASSERT_EQ(nested.QueryString(u"g", text), ERROR_SUCCESS);
        EXPECT_EQ(text, first);
    }
}

} // namespace
