// Kill tests of files saved whole: a child program saves a file again and again and
// reports each committed save on a line of its own; the test kills it at random points and
// checks after each kill that the file holds a whole save, with nothing left beside it.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The running save loop `program PATH FIRST`, saving from save `first` on; its reports are
// read as they come.
class SaveLoopProcess {
public:
    SaveLoopProcess(const std::string& program, const std::filesystem::path& path, int first);
    ~SaveLoopProcess();
    SaveLoopProcess(const SaveLoopProcess&) = delete;
    SaveLoopProcess& operator=(const SaveLoopProcess&) = delete;

    // The number of the next save the loop reports committed; nothing when it has ended.
    std::optional<int> NextReport();

    // Kills the loop; the last save it reported committed, or `reported` when it reported
    // no more.
    int Kill(int reported);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
};

// Starts `program` on `path` `kills` times, each from the save after the last one the file
// holds, and kills it after a random few reports at a random point of its next save. After
// each kill `lastSaveIn` checks the file and gives its last save, which must be the last one
// reported or the one under way. Gives the number of the next save.
int KillSaveLoopRepeatedly(const std::string& program, const std::filesystem::path& path, int kills,
                           const std::function<int(const std::filesystem::path&)>& lastSaveIn);

// The number of entries in a folder.
std::size_t EntriesIn(const std::filesystem::path& folder);

// In the save loop: reports save `n` committed, in one write so that a kill never leaves
// half a line; exits when standard output is gone.
inline void ReportSave(int n)
{
    const std::string line = std::to_string(n) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::exit(1);
}
