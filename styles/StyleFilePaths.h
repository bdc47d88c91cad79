// The path helpers of exported style folders. Folders and files are std::filesystem paths;
// a name that comes from an engine or a style may use "/" or "\" between its parts, and
// both split it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace styles {

// The part of an engine's or a style's name after its last "/" or "\".
std::u16string LastNamePart(std::u16string_view name);
// That part without its extension (what follows its last dot).
std::u16string NameBase(std::u16string_view name);
// A regular file (a link to one counts); a folder, a missing path or an error does not.
bool FileExists(const std::filesystem::path& path);

} // namespace styles
