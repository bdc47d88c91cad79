// The markup schemes built into the program, compiled in from the scheme files under
// schemes/: the HTML scheme under the name "HTMLMARKUP".
#pragma once

#include <optional>
#include <string_view>

namespace framework {

// The bytes of the built-in scheme of the upper-case name, or nothing.
std::optional<std::string_view> FindBuiltinMarkupScheme(std::u16string_view upperCaseName);

} // namespace framework
