// How the engine's dictionary names meet the translation library's files: the file of a
// dictionary named with a type suffix (".WQTJE" technical, ".WQUJE" user, ".WQMJE" memory,
// any other suffix kept as the file's extension), the character check of new dictionary
// names, and the listing of a folder's dictionary files as the URLs clients choose from.
#pragma once

#include "engine/jaen/DictionaryBaseName.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// Results of the character check of a new dictionary name.
inline constexpr std::uint32_t kNameCharactersAllowed = 0;
inline constexpr std::uint32_t kNameCharacterRefused = 0x20000000;
inline constexpr std::uint32_t kNameUnderscoreAtEdge = 0x20000001;

// The library's file of the dictionary: in the technical-dictionary folder with ".jtd" for
// ".WQTJE", else in the user-data sub-folder with ".jud" (".WQUJE"), ".tmd" (".WQMJE") or
// the suffix itself; suffixes compare without regard to case. Nothing when the base name
// is no plain file name (empty, "." or "..").
std::optional<std::filesystem::path> EngineDictionaryFileName(std::string_view subfolder, std::u16string_view name,
                                                              std::u16string_view suffix);

// Capitals, digits and inner "_" only; an empty name passes.
std::uint32_t CheckDictionaryNameCharacters(std::u16string_view name);

// The names of the folder's entries that are no directories and end with the suffix
// (without regard to ASCII case); none when the folder is empty or cannot be read.
std::vector<std::u16string> ListFolderFiles(const std::filesystem::path& folder, std::u16string_view suffix);

// Each name with the extra suffix (in capitals) as a "file:///" URL, leaving out the names
// of built-in dictionaries.
std::vector<std::u16string> ToDictionaryURLs(const std::vector<std::u16string>& names, std::u16string_view extraSuffix,
                                             const std::vector<std::u16string>& builtIn);

// The URLs of the user's files with the suffix in the user-data sub-folder (made when
// missing); file names only, without the folder.
std::vector<std::u16string> ListUserDictionaryURLs(std::string_view subfolder, std::u16string_view suffix,
                                                   const std::vector<std::u16string>& builtIn);

} // namespace jaen
