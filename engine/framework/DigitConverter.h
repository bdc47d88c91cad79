// The chain stage that writes the letters and digits of numbers and words in half width
// or full width, as the run's "DigitTranslation" asks; with mode 0 it passes every token
// through without reading its text.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <string>

namespace framework {

class DigitConverter : public Filter {
public:
    static constexpr std::int32_t kUnchanged = 0;
    static constexpr std::int32_t kHalfWidth = 1;
    static constexpr std::int32_t kFullWidth = 2;

    void SetMode(std::int32_t mode) { mode_ = mode; }
    std::int32_t Mode() const { return mode_; }
    TokenCode NextToken() override;

private:
    std::int32_t mode_ = kUnchanged;
};

// Full-width letters and digits become ASCII, and the reverse; true when a character
// changed. Other characters are left as they are.
bool ToHalfWidthAlnum(std::u16string& text);
bool ToFullWidthAlnum(std::u16string& text);

} // namespace framework
