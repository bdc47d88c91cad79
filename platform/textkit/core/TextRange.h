// A range [start, end) of text positions.
#pragma once

#include <cstddef>

namespace textkit {

struct TextRange {
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const TextRange&) const = default;
};

} // namespace textkit
