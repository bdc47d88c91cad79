// The folders the translation library works in and the registry values that name them. The
// engine writes them under its own key of the current user before it loads the library:
// "TSBMTDLLPATH" (the program folder's DLLs/) in "CommonPreferences", and in its sub-key
// "JE" the library's data, control, user, temporary and technical-dictionary folders. The
// same folders go to the library in its initialisation block.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace jaen {

inline constexpr const char16_t* kLibraryRegistryKey = u"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences";
inline constexpr const char* kLibraryRegistryPath = "Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences";

struct LibraryFolders {
    std::filesystem::path dlls;     // TSBMTDLLPATH
    std::filesystem::path sys;      // JEPATH
    std::filesystem::path ctl;      // JEPATH_CTL
    std::filesystem::path user;     // JEPATH_USER
    std::filesystem::path memories; // the user folder's tm2_usr
    std::filesystem::path temp;     // JETMPDIR
    std::filesystem::path tech;     // JEPATH_TECH
};

// The folders as this installation has them.
LibraryFolders LibraryFoldersOfInstallation();

// Creates the folders, writes the registry values, and copies the master user dictionary
// SYS/jeuser.master to USER/transac.jud when no file of that name is there. Nothing when a
// key cannot be opened or created or a value cannot be written; failing to create a folder
// or to copy is left for the library to report.
std::optional<LibraryFolders> WriteLibraryConfiguration();

// The library folder as the registry names it, read whole; nothing when the key or value
// cannot be read.
std::optional<std::filesystem::path> ReadLibraryFolder();

// The technical-dictionary folder: "InstallFolder" of the key
// "SOFTWARE\Quillmark_Corp\KMaxV4\TechDict\JtoE" (the user's part, then the machine's), else
// the program folder's sub-folder; created when missing. Empty when it cannot be created.
std::filesystem::path GetTechDictFolder(std::string_view subfolder);

} // namespace jaen
