// Where the product keeps the user's data (rule files, dictionaries): the base folder the
// user chose or the documents folder, then the product's folder that the installation
// names, then a sub-folder, every missing folder made on the way. The engines and the
// client programs share this one reading of the installation's values.
#pragma once

#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace client {

inline constexpr const char16_t* kProductInfoKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo";
inline constexpr const char16_t* kUserPathRootValue = u"UserPathRoot";
inline constexpr const char16_t* kInstallFolderValue = u"InstallFolder";

// The folder numbers: the user's documents folder, and the base folder the user chose.
inline constexpr int kDocumentsFolder = 5;
inline constexpr int kUserChosenFolder = 256;

// The whole string value, whatever its length; nothing when the key or the value cannot be
// read.
std::optional<std::u16string> ReadRegistryString(HKEY root, const char16_t* subKey, const char16_t* name);

// The user's chosen base folder (the user's "UserPathRoot"); false when none is stored.
bool ReadUserPathRootValue(std::filesystem::path& folder);
// The installation folder (the machine's "InstallFolder"); false when none is stored.
bool GetInstallFolder(std::filesystem::path& folder);

// Makes the folders of `relative` (parts between "\" or "/") below `base`, one level at a
// time; true when all of them exist afterwards.
bool EnsureFolderPath(const std::filesystem::path& base, std::u16string_view relative);

// The base folder of the number, then the product folder and the sub-folder below it,
// made where missing; false, leaving `folder` untouched, when the number has no base
// folder, the installation names no product folder or a folder cannot be made.
bool GetSpecialFolder(int number, std::u16string_view subFolder, std::filesystem::path& folder);

// The sub-folder under the user's chosen base folder, else under the documents folder.
bool GetUserDataFolder(std::u16string_view subFolder, std::filesystem::path& folder);

} // namespace client
