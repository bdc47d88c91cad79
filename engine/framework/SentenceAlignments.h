// The word alignment that a translation chain keeps per sentence: for the token that
// ends a sentence, groups of source tokens with the target tokens that translate them.
// The translation core fills it; the markup annotator reads it.
#pragma once

#include "engine/framework/TokenCode.h"

#include <cstdint>
#include <vector>

namespace framework {

struct AlignmentGroup {
    std::vector<TokenCode> source;
    std::vector<TokenCode> target;
};

class SentenceAlignments {
public:
    virtual ~SentenceAlignments() = default;
    // The groups of the sentence ended by the token of the serial; false when it has none.
    virtual bool Find(std::uint32_t endSerial, std::vector<AlignmentGroup>& groups) const = 0;
};

} // namespace framework
