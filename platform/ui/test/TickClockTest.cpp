/*
 * Checks that the tick count follows a replaced source and leaves it once an empty function is
 * set.
 */
#include "platform/ui/TickClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TickClock, ReadsAReplacedSourceUntilRestored)
{
    // Needs more than 32 bits, so a truncated count would fail; 60000 is 0xEA60, hence the ending
    // ea65 below.
    std::uint64_t now = 0x1'0000'0005ull;
    ui::SetTickSource([&] { return now; });
    EXPECT_EQ(ui::TickCount64(), 0x1'0000'0005ull);
    now += 60000;
    EXPECT_EQ(ui::TickCount64(), 0x1'0000'ea65ull);

    ui::SetTickSource({});
    const std::uint64_t first = ui::TickCount64();
    EXPECT_NE(first, now);
    EXPECT_LE(first, ui::TickCount64());
}

} // namespace
