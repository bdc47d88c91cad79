// The key=value header text of user-dictionary files: lines of a key, "=" and a value,
// read into an ordered map and written back from one.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

using KeyValueMap = std::map<std::string, std::string>;

// The pieces of the text between separators; empty pieces are left out.
std::vector<std::string> SplitBySeparator(std::string_view text, char separator);
// The text without leading and trailing ASCII white space.
std::string TrimSpace(std::string_view text);
// Each piece splits at its first "=" into a trimmed key and value (the value is empty when
// there is no "="); a key that occurs again keeps its first value.
KeyValueMap ParseKeyValueText(std::string_view text, char separator);
// key=value for each element in key order, with the separator between elements.
std::string FormatKeyValueText(const KeyValueMap& map, char separator);

} // namespace enja
