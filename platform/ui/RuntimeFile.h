// Files that programs meet at by name (named locks, activation channels), per user in a
// folder of the object layer's runtime folder. The name is written so that it stays one
// file name whatever it holds: letters, digits, '_' and '-' as they are, every other byte
// as "%XX".
#pragma once

#include <filesystem>
#include <string_view>

namespace ui {

// "<runtime folder>/<subfolder>/<prefix><written name>", the folder created when missing.
// Throws std::system_error when the runtime folder cannot be used.
std::filesystem::path RuntimeFile(const char* subfolder, std::string_view prefix, std::string_view name);

} // namespace ui
