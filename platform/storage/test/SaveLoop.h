// What the save loop (SaveLoop.cpp, the process the kill test kills) puts in the compound
// file it saves again and again: save n adds the stream "Item<n>" and rewrites "Bulk", so
// the file of save n holds Item0 to Item<n> and the Bulk of save n.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::u16string_view kBulkName = u"Bulk";
inline constexpr std::size_t kItemSize = 4096;
inline constexpr std::size_t kBulkSize = 2 << 20;

inline std::u16string ItemName(int n)
{
    const std::string name = "Item" + std::to_string(n);
    return std::u16string(name.begin(), name.end());
}
