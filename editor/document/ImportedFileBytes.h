// The bytes of a file the document imports, read whole, with the read failure given as the
// user interface's file exception that the import's callers report.
#pragma once

#include <filesystem>
#include <string>

namespace editor {

// The file's bytes; a file that cannot be read is thrown as its ui::FileException.
std::string ReadImportedFileBytes(const std::filesystem::path& path);

} // namespace editor
