// A process killed at any point while it saves a compound file leaves the file of a
// committed save whole, with every stream that was committed, and the next save leaves no
// other file beside it.
#include "platform/storage/CompoundFile.h"

#include "platform/base/test/TempFolder.h"
#include "platform/storage/test/SaveLoop.h"
#include "platform/storage/test/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// The save loop (SaveLoop.cpp) saving a file from save `first` on, its reports read as
// they come.
class SaveLoop {
public:
    SaveLoop(const std::filesystem::path& path, int first)
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        std::string arguments[] = {SAVE_LOOP_PATH, path.string(), std::to_string(first)};
        char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), nullptr};
        const int rc = ::posix_spawn(&pid_, SAVE_LOOP_PATH, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        output_ = pipeFds[0];
        if (rc != 0)
            throw std::runtime_error("the save loop could not start");
    }
    ~SaveLoop()
    {
        if (pid_ > 0)
            Kill(0);
        ::close(output_);
    }
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    // The number of the next save the loop reports committed; nothing when it has ended.
    std::optional<int> NextReport()
    {
        for (;;) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                const int n = std::stoi(pending_.substr(0, end));
                pending_.erase(0, end + 1);
                return n;
            }
            pollfd fd{output_, POLLIN, 0};
            char buffer[256];
            const ssize_t got = ::poll(&fd, 1, kReportTimeoutMs) == 1 ? ::read(output_, buffer, sizeof buffer) : 0;
            if (got <= 0)
                return std::nullopt;
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Kills the loop; the last save it reported committed, or `reported` when it reported
    // no more.
    int Kill(int reported)
    {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (const std::optional<int> report = NextReport())
            reported = *report;
        return reported;
    }

private:
    static constexpr int kReportTimeoutMs = 20000;

    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
};

// The number of the last save in the file, checking that the file holds just what saves
// 0 to that one put there.
int LastSaveIn(const std::filesystem::path& path)
{
    const com::ComPtr<IStorage> storage = OpenFile(path, kReadMode);
    std::vector<std::u16string> names;
    for (const Listed& listed : List(storage.Get()))
        names.push_back(listed.name);
    const int last = static_cast<int>(names.size()) - 2;
    std::vector<std::u16string> expected{std::u16string(kBulkName)};
    for (int n = 0; n <= last; ++n)
        expected.push_back(ItemName(n));
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(names == expected) << names.size() << " elements";
    for (int n = 0; n <= last; ++n)
        EXPECT_TRUE(StreamBytes(storage.Get(), ItemName(n)) == Pattern(n, kItemSize)) << "Item" << n;
    EXPECT_TRUE(StreamBytes(storage.Get(), kBulkName) == Pattern(last, kBulkSize)) << "Bulk of save " << last;
    return last;
}

std::size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(KilledSaveTest, AProcessKilledAnywhereInASaveLeavesTheFileWholeAndNothingBeside)
{
    constexpr int kKills = 10;
    TempFolder folder;
    const auto path = folder / "document.tad";
    std::mt19937 random(20241217);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 3);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 15000);
    int next = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        SaveLoop loop(path, next);
        int reported = next - 1;
        for (int reports = reportsBeforeKill(random); reports > 0; --reports) {
            const std::optional<int> report = loop.NextReport();
            ASSERT_TRUE(report) << "the save loop ended";
            reported = *report;
        }
        // The pause only moves where in its next save the loop is killed; the checks hold
        // wherever that is.
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        reported = loop.Kill(reported);
        // The save under way may have committed without reporting it.
        const int saved = LastSaveIn(path);
        ASSERT_TRUE(saved == reported || saved == reported + 1) << "save " << saved << " after " << reported;
        next = saved + 1;
    }
    {
        const com::ComPtr<IStorage> storage = OpenFile(path, kUpdateMode);
        PutStream(storage.Get(), ItemName(next), Pattern(next, kItemSize));
        PutStream(storage.Get(), kBulkName, Pattern(next, kBulkSize));
        Check(storage->Commit(STGC_DEFAULT), "Commit");
    }
    EXPECT_EQ(LastSaveIn(path), next);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "files left beside the saved one";
}

} // namespace
