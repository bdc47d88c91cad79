// The file that a dictionary name of a preference set denotes. A "builtin://" name is a file
// shipped in the program's folder; any other name is a file in the folder of its kind (the
// user-data sub-folders, the technical-dictionary folder), whatever folder or "file:///" the
// name carries. A name that could reach outside those folders denotes no file.
#pragma once

#include <filesystem>
#include <string_view>

namespace enja {

// The path, or an empty path for an empty name, a name of no known kind, a system
// dictionary not named by "builtin://", a "builtin://" name whose rest is not one plain file
// name, and a name whose folder cannot be had; opening an empty path fails as a missing file.
std::filesystem::path DictionaryNameToPath(std::u16string_view name);

} // namespace enja
