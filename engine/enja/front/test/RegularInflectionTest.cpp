/*
 * Runs InflectRegularly over a table of texts and inflection codes and compares each result with
 * the expected spelling.
 */
#include "engine/enja/front/RegularInflection.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

struct InflectionCase {
    const char* text;
    int code;
    const char* inflected;
};

// Names a failing case by its text and code instead of raw bytes.
void PrintTo(const InflectionCase& c, std::ostream* out) { *out << c.text << " " << c.code; }

class RegularInflection : public ::testing::TestWithParam<InflectionCase> {};

TEST_P(RegularInflection, FollowsTheSpellingRules)
{
    EXPECT_EQ(InflectRegularly(GetParam().text, GetParam().code), GetParam().inflected);
}

// Verb endings go on the first word ("looked up") and plural endings on the last ("cup of teas"),
// with inner blanks kept. The spelling rules look at lower-case letters only, so "BOX" gives
// "BOXs". "y" has no letter before it and gives "yed", not "ied". Code 12 leaves the text
// unchanged, and an empty text gives the bare ending.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegularInflection,
    ::testing::Values(
        InflectionCase{"box", kInflectPlural, "boxes"}, InflectionCase{"city", kInflectPlural, "cities"},
        InflectionCase{"day", kInflectPlural, "days"}, InflectionCase{"potato", kInflectPlural, "potatoes"},
        InflectionCase{"a", kInflectPlural, "as"}, InflectionCase{"wish", kInflectThirdPerson, "wishes"},
        InflectionCase{"bake", kInflectPast, "baked"}, InflectionCase{"bake", kInflectPresentParticiple, "baking"},
        InflectionCase{"see", kInflectPresentParticiple, "seeing"}, InflectionCase{"carry", kInflectPast, "carried"},
        InflectionCase{"play", kInflectPastParticiple, "played"}, InflectionCase{"y", kInflectPast, "yed"},
        InflectionCase{"look up", kInflectPast, "looked up"}, InflectionCase{"cup of tea", kInflectPlural, "cup of teas"},
        InflectionCase{"give  up", kInflectThirdPerson, "gives  up"},
        InflectionCase{"beautiful", kInflectComparative, "more beautiful"},
        InflectionCase{"beautiful", kInflectSuperlative, "most beautiful"},
        InflectionCase{"BOX", kInflectPlural, "BOXs"}, InflectionCase{"CITY", kInflectPlural, "CITYs"},
        InflectionCase{"go", kInflectInfinitive, "go"}, InflectionCase{"child ", kInflectSingular, "child"},
        InflectionCase{"run", 12, "run"}, InflectionCase{"", kInflectPast, "ed"}));

} // namespace
} // namespace enja
