#include "bench/translation/ChrF.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

TEST(ChrF, ScoresCharacterNGramsOfWholeCorpora)
{
    const struct {
        std::vector<std::string> hypotheses;
        std::vector<std::string> references;
        double score;
    } cases[] = {
        {{"猫が座っている。", "abcdefg"}, {"猫が座っている。", "abcdefg"}, 100},
        {{"猫 が 座って いる 。"}, {"猫が\t座っている。"}, 100}, // blanks and tabs do not count
        {{"The Cat Sat"}, {"the cat sat"}, 100},               // nor does the case of ASCII letters
        // A text shorter than six characters has no n-grams of the longer sizes, which
        // count as neither precise nor recalled: "abc" scores on three sizes of six.
        {{"abc"}, {"abc"}, 100.0 * 3 / 6},
        {{"xyz"}, {"abc"}, 0},
        {{""}, {"abc"}, 0},
        {{}, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ChrF(c.hypotheses, c.references), c.score) << ::testing::PrintToString(c.hypotheses);
}

TEST(ChrF, WeighsRecallFourTimesAsMuchAsPrecision)
{
    // "ab" against "abcd": precision (1 + 1 + 0 + 0 + 0 + 0) / 6 = 1/3, recall
    // (2/4 + 1/3 + 0 + 0 + 0 + 0) / 6 = 5/36; F = 5PR / (4P + R) = 25/159.
    EXPECT_NEAR(ChrF({"ab"}, {"abcd"}), 2500.0 / 159, 1e-9);
    // "abcdxyzw" against "abcd": the same n-grams found with four extra characters: recall
    // 4/6, precision (4/8 + 3/7 + 2/6 + 1/5) / 6; extra text costs less than missing text.
    const double precision = (4.0 / 8 + 3.0 / 7 + 2.0 / 6 + 1.0 / 5) / 6;
    const double recall = 4.0 / 6;
    EXPECT_NEAR(ChrF({"abcdxyzw"}, {"abcd"}), 500 * precision * recall / (4 * precision + recall), 1e-9);
    EXPECT_LT(ChrF({"ab"}, {"abcd"}), ChrF({"abcdxyzw"}, {"abcd"}));
}

} // namespace
} // namespace bench
