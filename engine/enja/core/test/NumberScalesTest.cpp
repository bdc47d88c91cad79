#include "engine/enja/core/NumberScales.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Sjis;

TEST(RewriteScaledNumber, GroupsDigitsByFourAndEmptiesTheScaleWord)
{
    struct Case {
        std::string headword;
        std::string numberText;
        NumberScale scale;
        std::string rewritten;
        bool scaleEmptied;
    };
    const Case cases[] = {
        {"12345", Sjis(u8"１２３４５"), NumberScale::Thousand, Sjis(u8"１２３４万５千"), true},
        {"12,345", Sjis(u8"１２,３４、５"), NumberScale::Thousand, Sjis(u8"１２３４万５千"), true},
        {"10000", Sjis(u8"１００００"), NumberScale::Thousand, Sjis(u8"１０００万"), true},
        {"0", Sjis(u8"０"), NumberScale::Thousand, Sjis(u8"０"), true},
        {"3", Sjis(u8"３"), NumberScale::Thousand, Sjis(u8"３千"), true},
        {"123456789012", Sjis(u8"１２３４５６７８９０１２"), NumberScale::Thousand,
         Sjis(u8"１２３兆４５６７億８９０１万２千"), true},
        {"1.5", "1.5", NumberScale::Million, Sjis(u8"１５０万"), true},
        {"3", "3", NumberScale::Billion, Sjis(u8"３０億"), true},
        {"2.25", "2.25", NumberScale::Billion, Sjis(u8"２２.５億"), true},
        {"123456", "x", NumberScale::Million, Sjis(u8"１２３４億５６００万"), true},
        {"1,234,567", "x", NumberScale::Billion, Sjis(u8"１２３４兆５６７０億"), true},
        {"5,000", Sjis(u8"５、０００"), NumberScale::Trillion, Sjis(u8"５０００"), false},
        {"123456789012345678901", "1,2", NumberScale::Million, "1,2", false},
    };
    for (const Case& c : cases) {
        std::string number = c.numberText;
        std::string scale = "scale";
        RewriteScaledNumber(number, scale, c.headword, c.scale);
        EXPECT_EQ(number, c.rewritten) << c.headword;
        EXPECT_EQ(scale.empty(), c.scaleEmptied) << c.headword;
    }
}

TEST(ShiftDigits, MovesTheDecimalPointAndDropsLeadingZeros)
{
    const std::tuple<std::string_view, int, std::string> cases[] = {
        {"1.5", 2, Sjis(u8"１５０")},  {"2.25", 1, Sjis(u8"２２.５")}, {"0.05", 1, Sjis(u8"０.５")},
        {"0.05", 2, Sjis(u8"５")},     {"1,200", 1, Sjis(u8"１２０００")}, {"", 2, Sjis(u8"０")},
        {".75", 0, Sjis(u8"０.７５")}, {"1.2.3", 1, Sjis(u8"１２.３")},
    };
    for (const auto& [headword, k, shifted] : cases)
        EXPECT_EQ(ShiftDigits(headword, k), shifted) << headword << " " << k;
}

TEST(InsertUnit, AppendsTheUnitToTheRunThatEndsAtTheSplit)
{
    const std::string man = Sjis(u8"万");
    const std::tuple<std::string, int, std::string> cases[] = {
        {Sjis(u8"１２３４５"), 1, Sjis(u8"１２３４万５")},
        {Sjis(u8"１２３４万５"), 0, Sjis(u8"１２３４万５万")},
        {Sjis(u8"１２３４５"), 5, Sjis(u8"１２３４５")},       // not below the digit count
        {Sjis(u8"００１２３"), 1, Sjis(u8"１２万３")},          // leading zeros of the run go
        {Sjis(u8"１００００"), 4, Sjis(u8"１万００００")},
        {Sjis(u8"１万００００"), 0, Sjis(u8"１万")},            // an all-zero run is dropped
        {Sjis(u8"００"), 0, Sjis(u8"００")},                    // unless it is the whole head
        {Sjis(u8"００.５"), 0, Sjis(u8"０.５万")},              // the zero before "." stays
        {Sjis(u8"１２３４.５"), 1, Sjis(u8"１２３万４.５")},    // counted in the integer part
        {"abc", 0, "abc"},                                      // no digits end the head
        {"a\x82\x4F" "b", 1, "a\x82\x4F" "b"},                // a split inside a character
    };
    for (const auto& [text, g, result] : cases)
        EXPECT_EQ(InsertUnit(text, g, man), result) << g;
}

TEST(NumberScaleOfLabel, KnowsTheFourScalesWithOrWithoutHash)
{
    const std::pair<std::string_view, std::optional<NumberScale>> cases[] = {
        {"NUMBER1000", NumberScale::Thousand},         {"#NUMBER1000", NumberScale::Thousand},
        {"NUMBER_MILLION", NumberScale::Million},      {"#NUMBER_MILLION", NumberScale::Million},
        {"NUMBER_BILLION", NumberScale::Billion},      {"#NUMBER_BILLION", NumberScale::Billion},
        {"NUMBER_TRILLION", NumberScale::Trillion},    {"#NUMBER_TRILLION", NumberScale::Trillion},
        {"NUMBER", std::nullopt},                      {"##NUMBER1000", std::nullopt},
    };
    for (const auto& [label, scale] : cases)
        EXPECT_EQ(NumberScaleOfLabel(label), scale) << label;
}

} // namespace
} // namespace enja
