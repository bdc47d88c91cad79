// Writes a whole file by writing a new file beside it and renaming that into place, so a
// crash or a full disk leaves the earlier contents whole, and a writer killed half-way
// leaves no file behind.
#pragma once

#include "platform/base/File.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace base {

// Calls `write` with a new, empty file in the target's folder; when it returns, commits
// that file to disk and renames it over `target`. When `write` throws or any step fails,
// the new file is removed, `target` is left as it was, and the error is passed on (errors
// of the new file name `target`). An existing target's permissions carry over to the new
// file.
//
// The new file has no name while it is written (O_TMPFILE), so a writer killed then leaves
// nothing; it is named "<target>.new-<12 hex digits>" just before the rename. Where the
// filesystem cannot make unnamed files, it has that name from the start. Either way a
// writer killed while the name exists leaves the file behind, so each save first removes
// the "<target>.new-*" files of writers that are gone: a writer holds its new file open
// with sharing denied from before the file has a name until it is renamed, so a file that
// another opener can take with sharing denied belongs to no live writer.
void WriteFileAtomically(const std::filesystem::path& target, const std::function<void(File&)>& write);

// The same for contents already in memory.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

} // namespace base
