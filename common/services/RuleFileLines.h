// Reading a rule file line by line: UTF-16 little-endian, an optional FF FE mark at the
// start, lines ending with LF. A last line without LF, and an odd last byte, are not read.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace client {

// Hands each complete line, with its LF, to `line`, which answers whether to go on.
// False when the file cannot be opened.
bool ForEachRuleFileLine(const std::filesystem::path& path, const std::function<bool(std::u16string_view)>& line);

} // namespace client
