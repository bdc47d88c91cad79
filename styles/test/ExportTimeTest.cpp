/*
 * Checks the export time in both its forms: the Japanese text shown to users and the decimal
 * seconds stored with a style.
 */
#include "styles/ExportTime.h"

#include <gtest/gtest.h>

namespace styles {
namespace {

TEST(ExportTime, IsALongJapaneseDateAndTimeInTheZoneGiven)
{
    // 2005-04-01 03:34:56 UTC.
    const std::time_t exported = 1112326496;
    // Tokyo is nine hours ahead of UTC, so 3:34:56 becomes 12:34:56. The hour has no leading zero,
    // as the next two lines show.
    EXPECT_EQ(FormatExportTime(exported, "Asia/Tokyo"), u"2005年4月1日 12:34:56");
    EXPECT_EQ(FormatExportTime(exported, "UTC"), u"2005年4月1日 3:34:56");
    EXPECT_EQ(FormatExportTime(0, "UTC"), u"1970年1月1日 0:00:00");
    EXPECT_FALSE(FormatExportTime(exported).empty());
}

TEST(ExportTime, TheSaveTimeIsDecimalSecondsAndReadsAsTheNumberItBeginsWith)
{
    EXPECT_EQ(SaveTimeText(1112326496), u"1112326496");
    EXPECT_EQ(SaveTimeText(0), u"0");
    EXPECT_EQ(SaveTimeText(-5), u"-5");
    struct Case {
        std::u16string_view text;
        std::time_t seconds;
    };
    // Leading blanks and a sign are accepted and trailing text is ignored. Text without leading
    // ASCII digits, or a number too large to hold, gives 0.
    const Case cases[] = {
        {u"1112326496", 1112326496}, {u"  42", 42},   {u"+7", 7},  {u"-3", -3},
        {u"12abc", 12},              {u"", 0},        {u"abc", 0}, {u"+", 0},
        {u"99999999999999999999999", 0}, {u"１２", 0}, {u"5\u00A0", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(ParseSaveTime(c.text), c.seconds);
    }
    EXPECT_EQ(ParseSaveTime(SaveTimeText(1112326496)), 1112326496) << "the two forms meet";
}

} // namespace
} // namespace styles
