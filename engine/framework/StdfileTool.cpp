/*
 * Reads a text file into lines and writes or appends lines, turning exceptions into a false
 * result. Both writing methods pass their lines through Joined, so they share one format.
 * ReadLines drops empty lines, so a file written with some does not read back the same.
 */
#include "engine/framework/StdfileTool.h"

#include "common/services/FileStream.h"
#include "platform/base/AtomicFileWriter.h"

#include <exception>
#include <fstream>

namespace framework {

namespace {

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

bool StdfileTool::ReadLines(std::vector<std::string>& lines) const
{
    try {
        std::ifstream file(path_, std::ios::binary);
        if (!file)
            return false;
        // Gathered apart from the caller's vector, so that a read failing midway adds nothing to
        // it.
        std::vector<std::string> read;
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                read.push_back(std::move(line));
        }
        // Reaching the end of the file also stops getline, so only bad() tells a read error from a
        // normal end.
        if (file.bad())
            return false;
        lines.insert(lines.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StdfileTool::WriteLines(const std::vector<std::string>& lines) const
{
    try {
        base::WriteFileAtomically(path_, Joined(lines));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StdfileTool::AppendLines(const std::vector<std::string>& lines) const
{
    try {
        client::FileStream file(path_, "a");
        const std::string text = Joined(lines);
        file.Write(text.data(), text.size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace framework
