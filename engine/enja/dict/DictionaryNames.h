// Dictionary names as clients see them: "file:///" followed by a path for a dictionary
// file, "builtin://" followed by a name for a dictionary that is part of the engine.
#pragma once

#include <string>
#include <string_view>

namespace enja {

// "builtin://" followed by the name.
std::string ToBuiltinURL(std::string_view name);
std::u16string ToBuiltinURL(std::u16string_view name);

// The name without a leading "builtin://"; other names unchanged.
std::string FromBuiltinURL(std::string_view name);
std::u16string FromBuiltinURL(std::u16string_view name);

} // namespace enja
