// Writes a whole file by writing a new file beside it and renaming that into place, so a
// crash or a full disk leaves the earlier contents whole.
#pragma once

#include "platform/base/File.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace base {

// Calls `write` with a new, empty file in the target's folder; when it returns, commits
// that file to disk and renames it over `target`. When `write` throws or any step fails,
// the new file is removed, `target` is left as it was, and the error is passed on.
// An existing target's permissions carry over to the new file.
void WriteFileAtomically(const std::filesystem::path& target, const std::function<void(File&)>& write);

// The same for contents already in memory.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

} // namespace base
