// Where the rule files of the engine pairs live: each kind (pre-edit or post-edit, English
// to Japanese or Japanese to English, told by its extension) in its own sub-folder of the
// user-data folder. Only the file-name part of a listed name is used, so a list entry can
// never reach another folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace editor {

// The sub-folder ("\" or "/" separating its levels) of the user-data folder, made where
// missing; empty when it cannot be had.
std::filesystem::path UserDataSubFolder(std::u16string_view subFolder);

// The file of that name in the sub-folder of its kind; empty for an empty name, a name
// without a file-name part, an extension of no rule kind, or a sub-folder that cannot be had.
std::filesystem::path RuleFileLocation(std::u16string_view fileName);

} // namespace editor
