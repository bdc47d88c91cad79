/*
 * Checks the arithmetic between stored weights, default counts and learned counts, all within -1
 * to 1. WeightForCount and LearnedCount are tested as inverses; the other tests fix what marks,
 * defaults and limits do.
 */
#include "engine/enja/dictservice/LearningCounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace enja {
namespace {

// The divisor is 2 to the power 23, so this float lies just below 1 and is held exactly.
constexpr float kAlmostOne = 1.0f - 1.0f / 8388608.0f;

TEST(LearningCounts, PutCountsComeBackOverEveryDefault)
{
    for (const float defaultCount : {-1.0f, -0.5f, 0.0f, 0.3f, 0.5f, 1.0f}) {
        for (const float count : {-1.0f, -0.5f, 0.0f, 0.25f, 0.5f, 1.0f}) {
            // The weight depends on the default it is stored against, so reading it back needs the
            // same default.
            const float weight = WeightForCount(defaultCount, count);
            EXPECT_GE(weight, -1.0f);
            EXPECT_LE(weight, 1.0f);
            EXPECT_NEAR(LearnedCount(defaultCount, {}, true, weight), count, 1e-6)
                << defaultCount << ' ' << count;
        }
    }
}

TEST(LearningCounts, WithoutAWeightMarksHoldTheCountNearItsEnd)
{
    struct Case {
        LearningMarks marks;
        bool hasLearning;
        float count;
    };
    // With both marks set the answer depends on hasLearning: the negative end wins with it, the
    // positive end without it. With no mark the default 0.5 comes through.
    const Case cases[] = {
        {{false, false}, true, 0.5f},
        {{true, false}, true, -std::sqrt(kAlmostOne)},
        {{false, true}, true, std::sqrt(kAlmostOne)},
        {{true, true}, true, -std::sqrt(kAlmostOne)},
        {{false, false}, false, 0.5f},
        {{true, false}, false, -1.0f},
        {{false, true}, false, 1.0f},
        {{true, true}, false, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LearnedCount(0.5f, c.marks, c.hasLearning, std::nullopt), c.count);
}

TEST(LearningCounts, AWeightOfMinusOneGivesMinusOneWhateverTheDefault)
{
    // The second mark alone would pull the count towards 1, so this also shows that a weight
    // overrides the marks.
    for (const float defaultCount : {-1.0f, 0.0f, 0.9f, 1.0f})
        EXPECT_FLOAT_EQ(LearnedCount(defaultCount, {false, true}, true, -1.0f), -1.0f);
}

TEST(LearningCounts, DefaultsAreTheSignedRootOfTheMeanStoredWeight)
{
    EXPECT_FLOAT_EQ(DefaultCountFromStoredWeights(0, 0), 0.0f);
    // The mean 8192 divided by 32768 is 0.25, whose root is 0.5; a negative mean is rooted by its
    // size and gets its sign back.
    EXPECT_FLOAT_EQ(DefaultCountFromStoredWeights(8192, 8192), 0.5f);
    EXPECT_FLOAT_EQ(DefaultCountFromStoredWeights(-8192, -8192), -0.5f);
    EXPECT_FLOAT_EQ(DefaultCountFromStoredWeights(32767, 32767), std::sqrt(32767.0f / 32768.0f));
    EXPECT_FLOAT_EQ(DefaultCountFromStoredWeights(-32768, -32768), -1.0f);
}

TEST(LearningCounts, OnlyNumbersFromMinusOneToOneArePut)
{
    EXPECT_TRUE(IsValidCount(1.0f));
    EXPECT_TRUE(IsValidCount(-1.0f));
    EXPECT_TRUE(IsValidCount(0.0f));
    EXPECT_FALSE(IsValidCount(1.0001f));
    EXPECT_FALSE(IsValidCount(-1.0001f));
    // Every comparison with NaN is false, so a check that merely rejects values below -1 or above
    // 1 would let it through.
    EXPECT_FALSE(IsValidCount(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(IsValidCount(std::numeric_limits<float>::infinity()));
}

} // namespace
} // namespace enja
