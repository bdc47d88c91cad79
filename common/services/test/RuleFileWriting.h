// Writes rule files as the companion editors do: UTF-16 little-endian, with or without the
// FF FE mark.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

inline void WriteRuleFile(const std::filesystem::path& path, std::u16string_view text, bool byteOrderMark = true)
{
    std::string bytes = byteOrderMark ? std::string("\xFF\xFE") : std::string();
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    std::ofstream(path, std::ios::binary) << bytes;
}
