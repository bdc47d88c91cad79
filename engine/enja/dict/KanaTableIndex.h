// An index of a constant kana table (kana and romaji pairs) by either side's text, so that
// converting a text between kana and romaji finds each piece at once instead of reading
// the table through for it. It answers what reading the table in order answers: the first
// pair whose text is the one asked for.
#pragma once

#include "engine/enja/dict/DictionaryData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace enja {

class KanaTableIndex {
public:
    enum class Side { Kana, Romaji };

    // The table must outlive the index.
    KanaTableIndex(std::span<const data::KanaPair> table, Side side);

    // The other side's text of the first pair whose text on the indexed side is the text;
    // null when no pair has it.
    const char* Find(std::string_view text) const;

private:
    // Texts of up to this many bytes are found through the map; longer ones by reading
    // the table.
    static constexpr std::size_t kLongestKey = 7;

    static std::optional<std::uint64_t> KeyOf(std::string_view text);
    std::string_view Indexed(const data::KanaPair& pair) const;
    const char* Other(const data::KanaPair& pair) const;

    std::span<const data::KanaPair> table_;
    Side side_;
    std::unordered_map<std::uint64_t, const char*> found_;
};

} // namespace enja
