// Where the engine keeps its user data: the user's special folders by the numbers the
// engine asks for them with (mapped to the desktop's XDG folders), the user-data
// sub-folders ("EJTranslation\USER" and the like), created on first use, and the file-name
// part of a name, which never names anything outside a folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace framework {

// The special folders the engine asks for.
inline constexpr int kCsidlPersonal = 0x0005;
inline constexpr int kCsidlAppData = 0x001A;
inline constexpr int kCsidlLocalAppData = 0x001C;
inline constexpr int kCsidlProfile = 0x0028;

// The folder's path (the documents folder for kCsidlPersonal), or an empty path for a
// folder that has no counterpart here or when no home folder is known.
std::filesystem::path GetShellFolderPath(int csidl);

// Answers a user-data sub-folder from the product's installation information, or an empty
// path when it has none; the engine server installs it.
using UserDataFolderLookup = std::function<std::filesystem::path(const std::filesystem::path& subfolder)>;
void SetUserDataFolderLookup(UserDataFolderLookup lookup);

// The full path of a user-data sub-folder, given as components separated by "\" or "/":
// the installed lookup's answer, else the sub-folder of the documents folder, creating
// every missing folder along it (the documents folder too). Empty when a folder cannot be
// created.
std::filesystem::path GetUserDataSubfolder(std::string_view subfolder);

// Appends the components of `relative` to `prefix` one at a time, creating each folder
// that does not exist; false as soon as one cannot be created.
bool CreateFolderPath(const std::filesystem::path& prefix, std::string_view relative);

// The text after the last "/" or "\" (so "file:///" and "builtin://" count as folder
// text); empty when that text is empty, "." or "..", which name no file.
std::u16string GetFileNamePart(std::u16string_view name);

} // namespace framework
