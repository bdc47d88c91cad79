/*
 * Checks the two functions that turn learning counts into text and back, first each one against
 * fixed tables and then both together. Parsing gives an empty optional when no number starts the
 * text, so a failed reading stays distinct from a count of zero.
 */
#include "engine/framework/LearningCountText.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace framework;

TEST(LearningCountText, WritesSixDecimalsAsPrintfDoesInTheCLocale)
{
    struct Case {
        float count;
        std::u16string_view text;
    };
    // The nearest float to 123456.789 is 123456.7890625, which explains the digits that are
    // expected.
    const Case cases[] = {
        {0.5f, u"0.500000"},
        {-2.25f, u"-2.250000"},
        {0.0f, u"0.000000"},
        {1e-7f, u"0.000000"},
        {0.0000005f, u"0.000000"}, // the float lies just below the half
        {123456.789f, u"123456.789062"},
        {std::numeric_limits<float>::max(), u"340282346638528859811704183484516925440.000000"},
        {std::numeric_limits<float>::infinity(), u"inf"},
        {-std::numeric_limits<float>::infinity(), u"-inf"},
        {std::numeric_limits<float>::quiet_NaN(), u"nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLearningCount(c.count), c.text) << c.count;
}

TEST(LearningCountText, ReadsTheNumberAtTheStartAsScanfDoes)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        std::u16string_view text;
        std::optional<float> count;
    };
    // Reading skips leading whitespace and stops at the first character that does not fit, so
    // 12abc gives 12 and 0x gives the zero before the x. Values too large become infinity and
    // values too small become zero; neither counts as a failure.
    const Case cases[] = {
        {u"0.500000", 0.5f},
        {u" \t\r\n-0.5", -0.5f},
        {u"+2", 2.0f},
        {u".25", 0.25f},
        {u"1e3", 1000.0f},
        {u"12abc", 12.0f},
        {u"3,5", 3.0f}, // a comma is no decimal separator here
        {u"0x1p-1", 0.5f},
        {u"0x", 0.0f},
        {u"inf", kInfinity},
        {u"-Infinity", -kInfinity},
        {u"1e50", kInfinity},
        {u"-1e50", -kInfinity},
        {u"1e-50", 0.0f},
        {u"340282346638528859811704183484516925440.000000", std::numeric_limits<float>::max()},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"abc", std::nullopt},
        {u"-", std::nullopt},
        {u"+-1", std::nullopt},
        {u"--1", std::nullopt},
        {u"０.５", std::nullopt}, // full-width digits are no number
        {u"e5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLearningCount(c.text), c.count) << text::ToUtf8(c.text);
}

TEST(LearningCountText, ReadsNaN)
{
    // NaN is unequal to itself, so it cannot be a row in the table above.
    const std::optional<float> count = ParseLearningCount(u"nan");
    ASSERT_TRUE(count.has_value());
    EXPECT_TRUE(std::isnan(*count));
}

TEST(LearningCountText, WhatIsWrittenReadsBackAsTheSameFloatToSixDecimals)
{
    // These values need at most six decimals. A smaller one such as 1e-7 would be written as zero
    // and not come back.
    for (float count : {0.5f, -2.25f, 1.0f, 1000000.0f, -0.125f})
        EXPECT_EQ(ParseLearningCount(FormatLearningCount(count)), count) << count;
}
