// Finding and opening dictionary files: the program's folder, a dictionary's path with
// every symbolic link followed, and a compiled dictionary opened from a descriptor in
// format 5.0 or, failing that, 4.0.
#pragma once

#include "engine/enja/dict/Handles.h"
#include "platform/base/HResult.h"

#include <filesystem>
#include <stdexcept>

namespace enja {

// A link that cannot be followed: the status of the failing step and the link's path.
class SymlinkException : public std::runtime_error {
public:
    SymlinkException(HRESULT hresult, std::filesystem::path path);
    HRESULT GetHResult() const { return hresult_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    HRESULT hresult_;
    std::filesystem::path path_;
};

// The folder of the running program, canonical and ending with "/".
std::filesystem::path GetModuleFilePath();

// The canonical path of a dictionary name with every link followed (a relative target is
// taken from its link's folder). A loop of links throws SymlinkException with the name; a
// missing file throws the file exception of its error.
std::filesystem::path ResolveDictionaryPath(const std::filesystem::path& name);

// The compiled dictionary on an open, readable descriptor, which it takes over. The file
// is read as format 5.0; a file that is not (CorruptDictionary) is read as format 4.0 on
// a duplicate of the descriptor. The 4.0 reader's CorruptDictionary, and any other
// failure, reaches the caller; no descriptor stays open after a failure.
Dictionary_EX OpenCompiledDictionary(int descriptor);

// A compiled dictionary file by name: resolved, opened for reading and read as above. A
// file that cannot be opened throws the file exception of its error.
Dictionary_EX OpenCompiledDictionaryFile(const std::filesystem::path& name);

} // namespace enja
