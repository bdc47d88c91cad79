// A 16-bit value for every 16-bit key, kept as 256 pages of 256 values of which pages that
// are alike are stored once: a code page's tables are mostly empty or alike, and whole
// tables of 65,536 values would hold 128 KB each for every process. Internal to platform_text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace text::codecs {

class PagedCodeTable {
public:
    static constexpr std::size_t kKeys = 0x10000;

    // From the value of every key, whole.size() == kKeys.
    explicit PagedCodeTable(const std::vector<std::uint16_t>& whole);

    std::uint16_t operator[](std::uint16_t key) const { return pages_[pageOf_[key >> 8]][key & 0xFF]; }

    // How many distinct pages the table holds.
    std::size_t StoredPages() const { return pages_.size(); }

private:
    using Page = std::array<std::uint16_t, 256>;

    std::uint16_t StoredPageOf(const Page& page);

    std::array<std::uint16_t, 256> pageOf_{};
    std::vector<Page> pages_;
};

} // namespace text::codecs
