/*
 * Works on signed squares: a count is squared with its sign kept, a weight moves that square
 * towards 1 or -1, and the signed root turns it back into a count. LearnedCount and WeightForCount
 * undo each other over the same default, so a change to one needs the matching change in the
 * other.
 */
#include "engine/enja/dictservice/LearningCounts.h"

#include <algorithm>
#include <cmath>

namespace enja {

namespace {

// The largest float below 1: 1 - 2^-23.
constexpr float kAlmostOne = 1.0f - 1.0f / 8388608.0f;

} // namespace

float SignedSquare(float x)
{
    return x >= 0 ? x * x : -x * x;
}

float SignedRoot(float v)
{
    v = std::clamp(v, -1.0f, 1.0f);
    return v >= 0 ? std::sqrt(v) : -std::sqrt(-v);
}

float DefaultCountFromStoredWeights(SHORT paraphraseWeight, SHORT finePOSWeight)
{
    const float v = (paraphraseWeight / 32768.0f + finePOSWeight / 32768.0f) * 0.5f;
    return SignedRoot(v);
}

float LearnedCount(float defaultCount, LearningMarks marks, bool hasLearning, std::optional<float> weight)
{
    const float q = SignedSquare(defaultCount);
    float v = q;
    if (!hasLearning) {
        if (marks.high)
            v = 1;
        else if (marks.low)
            v = -1;
    } else if (weight) {
        const float t = *weight;
        // The exact test gives -1 itself, with no rounding from q - (q + 1).
        if (t == -1.0f)
            v = -1;
        else
            v = t >= 0 ? q + t * (1 - q) : q + t * (q + 1);
    } else if (marks.low) {
        v = -kAlmostOne;
    } else if (marks.high) {
        v = kAlmostOne;
    }
    return SignedRoot(v);
}

float WeightForCount(float defaultCount, float count)
{
    const float g = SignedSquare(defaultCount);
    const float f = SignedSquare(count);
    // With default 0.5 and count 0.8, g is 0.25 and f is 0.64, so the weight is 0.39 / 0.75 =
    // 0.52. A default of 1 leaves no room above it, hence the zero weight instead of a division by
    // zero.
    if (f >= g)
        return 1 - g == 0 ? 0.0f : (f - g) / (1 - g);
    return (f - g) / (g + 1);
}

bool IsValidCount(float count)
{
    return count >= -1.0f && count <= 1.0f;
}

} // namespace enja
