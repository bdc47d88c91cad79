// Where the engine's dictionary files live: the user-data root of the installation, under
// which the user-data sub-folders are, and the technical-dictionary folder, named by the
// value "InstallFolder" of the key "SOFTWARE\Quillmark_Corp\KMaxV4\TechDict\EtoJ" (the
// user's part first, then the machine's) or, without one, the program's folder.
#pragma once

#include "common/services/UserDataFolder.h"
#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>
#include <string>

namespace enja {

inline constexpr const char16_t* kTechDictKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\EtoJ";
inline constexpr const char16_t* kTechDictFolderValue = u"InstallFolder";

using client::kProductInfoKey;
using client::kUserPathRootValue;
using client::ReadRegistryString;

// A sub-folder (given relative) under the installation's user-data root, as the client
// programs find it (client::GetUserDataFolder). Empty when the machine names no product
// folder or a folder cannot be made; the engine installs it as the user-data folder
// look-up, which then falls back to the documents folder.
std::filesystem::path UserDataFolder(const std::filesystem::path& subfolder);

// The technical-dictionary folder, created when it is missing; an empty path when the
// registry names an empty folder or the folder cannot be created.
std::filesystem::path GetTechDictFolder();

} // namespace enja
