// The base name by which the translation library knows a user dictionary or translation
// memory: the client's dictionary name (a "file:///" URL, a path or a bare name) without its
// folders and its extension. The library files of a dictionary are that name with their
// extensions in the library's folders, so a name that leaves no plain file name is refused.
#pragma once

#include <string>
#include <string_view>

namespace jaen {

// The name without a "file:///" prefix, its folders and its extension.
std::u16string DictionaryBaseName(std::u16string_view name);

// The base name as the library receives it (code page 932). Throws
// base::FileError(ERROR_INVALID_NAME) when it is no plain file name (empty, "." or "..",
// holding NUL) or holds a character code page 932 cannot write, so that no client's name
// reaches outside the library's folders or turns into another dictionary's name.
std::string LibraryBaseName(std::u16string_view name);

// The base name as it stands in the library's file names (UTF-8), which the library makes
// from the code page 932 form; LibraryBaseName's refusals apply.
std::string LibraryFileBaseName(std::u16string_view name);

} // namespace jaen
