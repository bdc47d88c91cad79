// Opening the file behind a user dictionary's block file, measuring an open file, and
// joining a folder and a file name. Paths are held whole.
#pragma once

#include "common/services/FileStream.h"

#include <cstdint>
#include <filesystem>

namespace framework {

// The file to open does not exist (or could not be opened at all).
class StreamFileNotFound : public client::FileException {
public:
    explicit StreamFileNotFound(std::filesystem::path path, int runtimeError = 0)
        : client::FileException(std::move(path), runtimeError)
    {
    }
};

// The file to create exists already.
class StreamFileAlreadyExists : public client::FileException {
public:
    explicit StreamFileAlreadyExists(std::filesystem::path path) : client::FileException(std::move(path)) {}
};

inline constexpr int kOpenExistingStream = 0;
inline constexpr int kCreateNewStream = 1;

// Mode 0 opens an existing file for update, else for reading with readOnly set, else
// throws StreamFileNotFound. Mode 1 creates a new file, throwing StreamFileAlreadyExists
// when it exists. Any other mode opens or creates the file for update, committing on
// every flush and denying others reading. Other failures throw what the openers throw.
client::FileStream OpenStreamFile(const std::filesystem::path& path, int mode, bool& readOnly);

// The length in bytes of an open file; its position is left where it was.
std::uint64_t GetFileLength(const client::FileStream& stream);

// The folder, a separator unless it ends with one, and the name; the name alone for an
// empty folder. The name is always joined below the folder, even when it begins with a
// separator.
std::filesystem::path AppendPathComponent(const std::filesystem::path& folder, const std::filesystem::path& name);

} // namespace framework
