#include "styles/ExportTime.h"

#include <gtest/gtest.h>

namespace styles {
namespace {

TEST(ExportTime, IsALongJapaneseDateAndTimeInTheZoneGiven)
{
    // 2005-04-01 03:34:56 UTC.
    const std::time_t exported = 1112326496;
    EXPECT_EQ(FormatExportTime(exported, "Asia/Tokyo"), u"2005年4月1日 12:34:56");
    EXPECT_EQ(FormatExportTime(exported, "UTC"), u"2005年4月1日 3:34:56");
    EXPECT_EQ(FormatExportTime(0, "UTC"), u"1970年1月1日 0:00:00");
    EXPECT_FALSE(FormatExportTime(exported).empty());
}

} // namespace
} // namespace styles
