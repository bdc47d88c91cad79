/*
 * Resolves the folders that hold dictionary files and gives an empty path when a look-up or a
 * folder creation fails, which callers have to test for before joining a name.
 */
#include "engine/enja/services/DictionaryFolders.h"

#include "engine/enja/dict/DictionaryFiles.h"

#include <system_error>

namespace enja {

std::filesystem::path UserDataFolder(const std::filesystem::path& subfolder)
{
    std::filesystem::path folder;
    return client::GetUserDataFolder(subfolder.u16string(), folder) ? folder : std::filesystem::path();
}

std::filesystem::path GetTechDictFolder()
{
    std::optional<std::u16string> named = ReadRegistryString(HKEY_CURRENT_USER, kTechDictKey, kTechDictFolderValue);
    if (!named)
        named = ReadRegistryString(HKEY_LOCAL_MACHINE, kTechDictKey, kTechDictFolderValue);
    // A value that is present but empty ends the search: an empty user value hides the machine's
    // value.
    if (named && named->empty())
        return {};
    std::filesystem::path folder = named ? std::filesystem::path(*named) : GetModuleFilePath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return {};
    // A trailing separator leaves the path without a file name, and parent_path then drops it:
    // "/opt/td/" becomes "/opt/td".
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace enja
