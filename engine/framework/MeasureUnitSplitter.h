// The stage that separates numbers from the units and currency names written against
// them: a "Word" 5kg becomes the "Number" 5 and the "Word" kg, and EURO100 becomes the
// "Word" EURO and the "Number" 100. Other tokens pass through unchanged.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <deque>

namespace framework {

class MeasureUnitSplitter : public Filter {
public:
    TokenCode NextToken() override;

private:
    std::deque<TokenCode> queue_;
};

// At least one digit, and nothing but digits and periods.
bool IsNumberText(std::u16string_view text);

} // namespace framework
