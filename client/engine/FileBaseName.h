// The name a document or profile takes from its file: the file name without its folders
// and its extension.
#pragma once

#include <filesystem>
#include <string>

namespace client {

// "REPORT" for "/home/u/REPORT.TXT"; a name without extension is kept whole.
std::string FileBaseName(const std::filesystem::path& path);

} // namespace client
