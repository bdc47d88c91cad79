// The benchmarks' translation score: corpus-level chrF, the F-score (beta 2) of character
// n-grams, n = 1 to 6, with white space removed from both sides and ASCII letters
// lower-cased, over lines of UTF-8 text.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The score from 0 to 100 of the hypotheses against the references, line by line; lines
// beyond the shorter list are not scored.
double ChrF(const std::vector<std::string>& hypotheses, const std::vector<std::string>& references);

} // namespace bench
