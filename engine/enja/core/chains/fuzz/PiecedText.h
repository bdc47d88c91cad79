// The text the chain fuzz targets translate: each byte from 0xE0 on stands for one of the
// target's pieces (words the grammar knows, pieces of markup), so that the fuzzer reaches
// whole sentences; the other bytes are characters of their own (0x80 to 0xDF as Latin-1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace enja::fuzz {

inline constexpr std::size_t kMaxCharacters = 2000;

inline std::u16string PiecedText(const std::uint8_t* data, std::size_t size, std::span<const char16_t* const> pieces)
{
    std::u16string text;
    for (std::size_t i = 0; i < size && text.size() < kMaxCharacters; ++i) {
        if (data[i] >= 0xE0)
            text += pieces[(data[i] - 0xE0) % pieces.size()];
        else
            text += static_cast<char16_t>(data[i]);
    }
    return text;
}

} // namespace enja::fuzz
