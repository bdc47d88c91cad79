// The suite's file openers: open-or-create, open by a full path (quotes stripped, links
// followed), exclusive create, flush with commit and removal. Failures throw the
// FileException that RaiseFileError chooses for the system's error.
#pragma once

#include "common/services/FileStream.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace client {

// Opens the file with the mode and sharing mode; when that fails, creates the file if it
// does not exist (an existing file is never truncated here) and opens it again.
FileStream OpenOrCreateFile(const std::filesystem::path& path, std::string_view mode, int shareMode);

// Opens the file a user or a command line named: a leading double quote is skipped and
// the text is cut at the last double quote; the path is made absolute and a symbolic link
// is replaced by its target. Writers ("+", "w" or "a" in the mode) deny others reading,
// readers deny others writing. When the open fails and a link named like the file with
// ".lnk" appended resolves, its target is opened instead. Failures name the path as given.
FileStream OpenFileWithFullPath(const std::filesystem::path& path, std::string_view mode);

// Creates a new file for reading and writing, opened with the mode's other flags; nothing
// when the file already exists, which is left alone.
std::optional<FileStream> CreateFileExclusive(const std::filesystem::path& path, std::string_view mode);

// Deletes the file; false when it could not be deleted.
bool RemoveFile(const std::filesystem::path& path);

// Commits everything written to the stream to the disk; 0 on success, nonzero on failure.
int FlushAndCommit(FileStream& stream);

} // namespace client
