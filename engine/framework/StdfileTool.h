// A text file read and written as lines of narrow text separated by LF. Nothing here
// throws: every failure is a false result.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace framework {

class StdfileTool {
public:
    explicit StdfileTool(std::filesystem::path path) : path_(std::move(path)) {}
    virtual ~StdfileTool() = default;

    // Appends the file's non-empty lines, without their line ends (a CR before the LF is
    // dropped), to `lines`; false, leaving `lines` alone, when the file cannot be read.
    virtual bool ReadLines(std::vector<std::string>& lines) const;
    // Replaces the file by the lines, each followed by a LF. The new file is written
    // beside the old one and renamed into place, so a failure leaves the old one whole.
    virtual bool WriteLines(const std::vector<std::string>& lines) const;
    // Appends the lines to the file, creating it when missing.
    virtual bool AppendLines(const std::vector<std::string>& lines) const;

private:
    std::filesystem::path path_;
};

} // namespace framework
