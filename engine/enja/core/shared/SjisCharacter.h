// The one-character step of the core's Shift-JIS text walks.
#pragma once

#include "engine/enja/dict/SjisText.h"

#include <cstddef>
#include <string_view>

namespace enja {

// Bytes of the character at position: two for a lead byte with a byte after it, else one.
inline std::size_t CharacterLengthAt(std::string_view text, std::size_t position)
{
    return ByteLengthOfCharacters(text.substr(position), 1);
}

} // namespace enja
