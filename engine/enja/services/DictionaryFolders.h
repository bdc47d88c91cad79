// Where the engine's dictionary files live apart from the user-data sub-folders: the
// technical-dictionary folder, named by the value "InstallFolder" of the key
// "SOFTWARE\Quillmark_Corp\KMaxV4\TechDict\EtoJ" (the user's part first, then the
// machine's) or, without one, the program's folder.
#pragma once

#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>
#include <string>

namespace enja {

inline constexpr const char16_t* kTechDictKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\TechDict\\EtoJ";
inline constexpr const char16_t* kTechDictFolderValue = u"InstallFolder";

// The whole string value, whatever its length; nothing when the key or the value cannot be
// read.
std::optional<std::u16string> ReadRegistryString(HKEY root, const char16_t* subKey, const char16_t* name);

// The technical-dictionary folder, created when it is missing; an empty path when the
// registry names an empty folder or the folder cannot be created.
std::filesystem::path GetTechDictFolder();

} // namespace enja
