/*
 * Works out the user's folders from the environment and finds the file of the running program or a
 * loaded module. SpecialFolderPath chooses a helper for each kind of folder, and these fall back
 * on HomeFolder when no usable setting is found. Nothing is cached, so a changed environment shows
 * in the next call.
 */
#include "platform/base/SpecialFolders.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace base {

namespace {

std::filesystem::path HomeFolder()
{
    // An empty HOME counts as unset, and the password database is asked instead.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    throw std::runtime_error("the home folder is not known");
}

// An absolute path from an XDG variable, else the fallback below the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* fallback)
{
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        return value;
    return HomeFolder() / fallback;
}

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs.dirs file, if present.
std::filesystem::path DocumentsFolder()
{
    // If the file is missing, the stream has failed, the loop does not run and the default below
    // is returned.
    std::ifstream dirs(XdgFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        // The key ends with the opening quote. Without the size test, a line holding just the key
        // would pass its own quote off as the closing one, and the length below would wrap around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With home /home/u, "$HOME/Docs" gives "/home/u" + "/Docs". Joined with the path
        // operator, the leading slash would replace the home folder.
        if (value.rfind("$HOME", 0) == 0)
            return HomeFolder().string() + value.substr(5);
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return HomeFolder() / "Documents";
}

} // namespace

std::filesystem::path SpecialFolderPath(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::Home: return HomeFolder();
    case SpecialFolder::Documents: return DocumentsFolder();
    case SpecialFolder::AppData: return XdgFolder("XDG_DATA_HOME", ".local/share");
    case SpecialFolder::Config: return XdgFolder("XDG_CONFIG_HOME", ".config");
    case SpecialFolder::Cache: return XdgFolder("XDG_CACHE_HOME", ".cache");
    }
    throw std::invalid_argument("unknown special folder");
}

std::filesystem::path ProgramPath() { return std::filesystem::read_symlink("/proc/self/exe"); }

std::filesystem::path ProgramFolder() { return ProgramPath().parent_path(); }

std::filesystem::path ModulePath(const void* address)
{
    Dl_info info{};
    // Falls back to the program when no loaded module holds the address or its name is empty.
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return ProgramPath();
    return std::filesystem::canonical(info.dli_fname);
}

} // namespace base
