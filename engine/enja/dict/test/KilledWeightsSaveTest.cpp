// A process killed at any point while it saves learning weights leaves the weights file
// of a committed save whole, with every weight that was saved, and the next save leaves no
// other file beside it.
#include "engine/enja/dict/LearningStatsFile.h"
#include "engine/enja/dict/test/WeightsSaveLoop.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// The weights save loop (WeightsSaveLoop.cpp) saving a file from save `first` on, its
// reports read as they come.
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
        std::string arguments[] = {WEIGHTS_SAVE_LOOP_PATH, path.string(), std::to_string(first)};
        char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), nullptr};
        const int rc = ::posix_spawn(&pid_, WEIGHTS_SAVE_LOOP_PATH, &actions, nullptr, argv, environ);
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

// The number of the last save in the weights file, checking that the file holds the
// weights of saves 0 to that one and none of a later save.
int LastSaveIn(const std::filesystem::path& path)
{
    enja::LearningStatsFile* file = enja::LearningStatsFile::Attach(path, nullptr);
    int last = -1;
    while (file->Find(SavedKey(last + 1, 0)))
        ++last;
    for (int save = 0; save <= last + 1; ++save) {
        for (int index = 0; index < kKeysPerSave; ++index) {
            const std::optional<float> expected =
                save <= last ? std::optional<float>(SavedWeight(save, index)) : std::nullopt;
            EXPECT_EQ(file->Find(SavedKey(save, index)), expected) << "save " << save << ", key " << index;
        }
    }
    file->Detach();
    return last;
}

std::size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Letting go of the weights in the checks saves them too: those saves leave the file as
// the killed process left it.
TEST(KilledWeightsSaveTest, AProcessKilledAnywhereInASaveLeavesTheWeightsWholeAndNothingBeside)
{
    constexpr int kKills = 15;
    TempFolder folder;
    const auto path = folder / "system- Weights.xml";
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
        // The save under way may have been written without being reported.
        const int saved = LastSaveIn(path);
        ASSERT_TRUE(saved == reported || saved == reported + 1) << "save " << saved << " after " << reported;
        next = saved + 1;
    }
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "files left beside the weights";
}

} // namespace
