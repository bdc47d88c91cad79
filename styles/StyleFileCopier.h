// Copies and deletes the files of exported styles. Each copy is written to a new file in the
// target's folder and renamed over the target when whole, so that an aborted or failed copy
// leaves an earlier file of that name as it was; an existing target is replaced without a
// question. Deleting takes files by name from one folder, their case not minded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace styles {

struct FileCopy {
    std::filesystem::path source;
    std::filesystem::path target;
};

struct CopyOutcome {
    bool aborted = false;
    std::vector<std::filesystem::path> written; // the targets copied, in order
    std::filesystem::path failedFile;           // set when a copy failed
    std::string reason;                         // the system's text for that failure

    bool Succeeded() const { return !aborted && failedFile.empty(); }
};

// Told the bytes copied so far and the bytes of all the copies; false aborts.
using CopyProgress = std::function<bool(std::uintmax_t copied, std::uintmax_t total)>;

// Copies in order; the first failure or an abort ends the copying.
CopyOutcome CopyFiles(const std::vector<FileCopy>& copies, const CopyProgress& progress);

// The regular files directly in the folder whose names equal one of `names` without regard
// to case.
std::vector<std::filesystem::path> FilesNamedInFolder(const std::filesystem::path& folder,
                                                      const std::vector<std::u16string>& names);

// Removes the files; true when none of them is left.
bool DeleteFiles(const std::vector<std::filesystem::path>& paths);

} // namespace styles
