#include "engine/enja/dict/FeatureSet.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace enja {

int FeatureSet::CodeCount() const
{
    const auto end = std::find(codes.begin(), codes.end(), SHORT{0});
    return static_cast<int>(end - codes.begin());
}

std::string_view FeatureSet::NameText(const std::array<char, kFeatureSetNameBytes>& name)
{
    const auto end = std::find(name.begin(), name.end(), '\0');
    return {name.data(), static_cast<std::size_t>(end - name.begin())};
}

void FeatureSet::SetName(std::array<char, kFeatureSetNameBytes>& name, std::string_view text)
{
    name.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), name.size()), name.begin());
}

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The bytes of a little-endian word before its first NUL, the others cleared; all of it
// when it has none. The lowest byte the zero test marks is the first NUL.
template <class Word>
Word KeptBeforeNul(Word word, bool& ended)
{
    if (ended)
        return 0;
    const auto every = static_cast<Word>(kEveryByte);
    const auto high = static_cast<Word>(kHighBits);
    const Word zero = static_cast<Word>((word - every) & ~word & high);
    if (zero == 0)
        return word;
    ended = true;
    const Word lowest = static_cast<Word>(zero & (~zero + 1));
    return static_cast<Word>(word & ((lowest >> 7) - 1));
}

// The name's bytes up to its first NUL and NULs after them, as SetName of its NameText
// writes them, worked out on its 8 and 4 bytes at once: feature sets are copied many
// times a sentence.
[[gnu::always_inline]] inline void CopyName(std::array<char, kFeatureSetNameBytes>& to,
                                            const std::array<char, kFeatureSetNameBytes>& from)
{
    static_assert(kFeatureSetNameBytes == sizeof(std::uint64_t) + sizeof(std::uint32_t));
    if constexpr (std::endian::native != std::endian::little) {
        FeatureSet::SetName(to, FeatureSet::NameText(from));
    } else {
        std::uint64_t first = 0;
        std::uint32_t second = 0;
        std::memcpy(&first, from.data(), sizeof first);
        std::memcpy(&second, from.data() + sizeof first, sizeof second);
        bool ended = false;
        first = KeptBeforeNul(first, ended);
        second = KeptBeforeNul(second, ended);
        std::memcpy(to.data(), &first, sizeof first);
        std::memcpy(to.data() + sizeof first, &second, sizeof second);
    }
}

} // namespace

void FeatureSet::CopyFrom(const FeatureSet& other)
{
    SetSlotFlags(other.SlotFlags());
    for (int i = 0; i < kFeatureSetCodes; ++i) {
        codes[i] = other.codes[i];
        if (other.codes[i] == 0)
            break;
    }
    CopyName(firstName, other.firstName);
    if (firstName[0] != '\0')
        CopyName(secondName, other.secondName);
}

bool FeatureSet::IsEmpty() const
{
    return HasNoSlotFlags() && codes[0] == 0 && firstName[0] == '\0';
}

void FeatureSet::Clear()
{
    SetSlotFlags(0);
    codes[0] = 0;
    firstName[0] = '\0';
}

} // namespace enja
