// Bounds-checked views into the tables of a GrammarTableSet, shared by its readers.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace enja::tables {

// The part of a table from first on, count records long; empty when it runs past the end.
template <typename Record>
std::span<const Record> Slice(std::span<const Record> table, std::size_t first, std::size_t count)
{
    if (first > table.size() || count > table.size() - first)
        return {};
    return table.subspan(first, count);
}

// A record of a table numbered from 1, record 0 being empty; null for 0 and outside the
// table.
template <typename Record>
const Record* NumberedRecord(std::span<const Record> table, int number)
{
    if (number <= 0 || static_cast<std::size_t>(number) >= table.size())
        return nullptr;
    return &table[static_cast<std::size_t>(number)];
}

// The zero-ended text that starts at byte first of a pool; empty when first lies past the
// pool or no zero ends the text inside it.
inline std::string_view ZeroEndedText(std::span<const char> pool, std::size_t first)
{
    if (first >= pool.size())
        return {};
    const std::string_view text(pool.data() + first, pool.size() - first);
    const std::size_t end = text.find('\0');
    if (end == std::string_view::npos)
        return {};
    return text.substr(0, end);
}

} // namespace enja::tables
