#include "engine/enja/front/SentenceEndFromStringLexer.h"

#include <algorithm>

namespace enja {

std::size_t SentenceEndFromStringLexer::LexerInput(char16_t* buffer, std::size_t max)
{
    const std::size_t count = std::min(max, text_.size() - read_);
    std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(read_), count, buffer);
    read_ += count;
    return count;
}

} // namespace enja
