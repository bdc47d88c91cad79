// The user's special folders, mapped to the XDG folders of the desktop, and the folder
// of the running program or of a loaded library.
#pragma once

#include <filesystem>

namespace base {

enum class SpecialFolder {
    Home,      // $HOME
    Documents, // XDG_DOCUMENTS_DIR from user-dirs.dirs, else ~/Documents
    AppData,   // $XDG_DATA_HOME, else ~/.local/share
    Config,    // $XDG_CONFIG_HOME, else ~/.config
    Cache,     // $XDG_CACHE_HOME, else ~/.cache
};

// The folder's path; it need not exist yet. Throws std::runtime_error when no home
// folder is known.
std::filesystem::path SpecialFolderPath(SpecialFolder folder);

// The running program's file and its folder.
std::filesystem::path ProgramPath();
std::filesystem::path ProgramFolder();

// The file of the program or shared library that holds `address` (a function of it).
std::filesystem::path ModulePath(const void* address);

} // namespace base
