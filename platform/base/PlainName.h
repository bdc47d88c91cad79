// Checks that a name meant as a bare file or folder name (a dictionary base name, a
// learning-set name) is one: not empty, not "." or "..", and holding no "/", "\" or NUL,
// so that joining it to a folder cannot reach outside that folder.
#pragma once

#include <string_view>

namespace base {

bool IsPlainName(std::u16string_view name);
bool IsPlainName(std::string_view name);

} // namespace base
