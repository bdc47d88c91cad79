// The arithmetic between the learning counts a client sees (-1 to 1) and the weights the
// learning statistics keep: counts and weights are related through a signed square, a
// learned weight t moves the default part of the way towards 1 (t > 0) or -1 (t < 0), and
// putting a count records the weight that brings the default to it.
#pragma once

#include "platform/base/Types.h"

#include <optional>

namespace enja {

// x·x for x >= 0, -x·x below.
float SignedSquare(float x);
// The signed square root of v clamped to [-1, 1].
float SignedRoot(float v);

// The default count from the stored weights of a paraphrase and a FinePOS.
float DefaultCountFromStoredWeights(SHORT paraphraseWeight, SHORT finePOSWeight);

struct LearningMarks {
    bool low = false;  // the paraphrase or the form is dispreferred
    bool high = false; // the form's preference class is 4
};

// The count of a pair: the default's square moved by the learned weight; without one,
// held near -1 or 1 by the marks. `hasLearning` tells whether the dictionary keeps
// learned weights at all.
float LearnedCount(float defaultCount, LearningMarks marks, bool hasLearning, std::optional<float> weight);
// The weight that makes LearnedCount give `count` over `defaultCount`.
float WeightForCount(float defaultCount, float count);
// Whether a client's count may be put: a number from -1 to 1.
bool IsValidCount(float count);

} // namespace enja
