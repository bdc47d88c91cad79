/*
 * Packs each short text of the indexed side into a 64-bit number and maps it to the paired text
 * once, in the constructor. Find packs its argument the same way and asks the map, or scans the
 * table when the text is too long to pack.
 */
#include "engine/enja/dict/KanaTableIndex.h"

namespace enja {

KanaTableIndex::KanaTableIndex(std::span<const data::KanaPair> table, Side side) : table_(table), side_(side)
{
    for (const data::KanaPair& pair : table_)
        if (const std::optional<std::uint64_t> key = KeyOf(Indexed(pair)))
            found_.emplace(*key, Other(pair)); // a later pair with the same text is never found
}

const char* KanaTableIndex::Find(std::string_view text) const
{
    if (const std::optional<std::uint64_t> key = KeyOf(text)) {
        const auto found = found_.find(*key);
        // A miss is final here, since the constructor entered every indexed text short enough to
        // have a key.
        return found == found_.end() ? nullptr : found->second;
    }
    for (const data::KanaPair& pair : table_)
        if (Indexed(pair) == text)
            return Other(pair);
    return nullptr;
}

// The bytes of a short text, and its length in the top byte.
std::optional<std::uint64_t> KanaTableIndex::KeyOf(std::string_view text)
{
    if (text.size() > kLongestKey)
        return std::nullopt;
    // "ka" gives 0x020000000000616B. The bytes go through unsigned char because a sign-extended
    // byte from 0x80 up would overwrite the higher ones.
    std::uint64_t key = static_cast<std::uint64_t>(text.size()) << 56;
    for (std::size_t i = 0; i < text.size(); ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return key;
}

std::string_view KanaTableIndex::Indexed(const data::KanaPair& pair) const
{
    return side_ == Side::Kana ? pair.kana : pair.romaji;
}

const char* KanaTableIndex::Other(const data::KanaPair& pair) const
{
    return side_ == Side::Kana ? pair.romaji : pair.kana;
}

} // namespace enja
