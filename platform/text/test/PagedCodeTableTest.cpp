// A paged code table reads back every key's value it was made from and keeps pages that
// are alike once, wherever they lie in the table.
#include "platform/text/PagedCodeTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using text::codecs::PagedCodeTable;

struct Fill {
    std::string name;
    std::function<std::uint16_t(std::uint32_t key)> value;
    std::size_t distinctPages;
};

std::vector<std::uint16_t> WholeOf(const Fill& fill)
{
    std::vector<std::uint16_t> whole(PagedCodeTable::kKeys);
    for (std::uint32_t key = 0; key < PagedCodeTable::kKeys; ++key)
        whole[key] = fill.value(key);
    return whole;
}

const std::vector<Fill>& Fills()
{
    static const std::vector<Fill> fills = {
        {"every key empty", [](std::uint32_t) { return std::uint16_t{0xFFFF}; }, 1},
        {"one key set", [](std::uint32_t key) { return std::uint16_t(key == 0x4E00 ? 0x88EA : 0xFFFF); }, 2},
        // The last value of the last page alone tells it from the empty ones.
        {"only the last key set", [](std::uint32_t key) { return std::uint16_t(key == 0xFFFF ? 1 : 0xFFFF); }, 2},
        // Pages 0x00 and 0x80 hold the same values; every other page is empty.
        {"two far pages alike",
         [](std::uint32_t key) {
             const std::uint32_t high = key >> 8;
             return std::uint16_t(high == 0x00 || high == 0x80 ? key & 0xFF : 0xFFFF);
         },
         2},
        // Pages that differ from each other in their first value only.
        {"every page its own", [](std::uint32_t key) { return std::uint16_t((key & 0xFF) == 0 ? key >> 8 : 7); }, 256},
        {"the key itself", [](std::uint32_t key) { return std::uint16_t(key); }, 256},
    };
    return fills;
}

TEST(PagedCodeTable, EveryKeyReadsTheValueItWasMadeFrom)
{
    for (const Fill& fill : Fills()) {
        const std::vector<std::uint16_t> whole = WholeOf(fill);
        const PagedCodeTable table(whole);
        for (std::uint32_t key = 0; key < PagedCodeTable::kKeys; ++key)
            ASSERT_EQ(table[static_cast<std::uint16_t>(key)], whole[key]) << fill.name << " key " << key;
    }
}

TEST(PagedCodeTable, PagesThatAreAlikeAreStoredOnce)
{
    for (const Fill& fill : Fills())
        EXPECT_EQ(PagedCodeTable(WholeOf(fill)).StoredPages(), fill.distinctPages) << fill.name;
}

TEST(PagedCodeTable, ATableOfAnyOtherSizeIsRefused)
{
    for (const std::size_t size : {std::size_t{0}, PagedCodeTable::kKeys - 1, PagedCodeTable::kKeys + 1})
        EXPECT_THROW(PagedCodeTable(std::vector<std::uint16_t>(size)), std::invalid_argument) << size;
}

} // namespace
