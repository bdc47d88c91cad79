// Small records of the translation settings that every sentence context copies: the
// weight of user-dictionary readings, which reading grades are allowed, and a one-code
// setting.
#pragma once

#include <array>
#include <cstdint>

namespace enja {

// The weight that scales the user-dictionary term of a candidate's score.
struct UserWeightSetting {
    static constexpr float kBaseWeight = 0.11f;

    std::int32_t percentage = 20;
    float weight = kBaseWeight;

    // Made from a percentage p: p and p percent of the base weight.
    static UserWeightSetting FromPercentage(std::int32_t p)
    {
        return {p, static_cast<float>(p * kBaseWeight * 0.01)};
    }
};

// Which of the reading grades 1, 2 and 3 the analysis allows, set by a code character:
// ")" allows all three, "*" only grade 1, "+" only grade 2, "," only grade 3.
class ReadingGradeOption {
public:
    explicit ReadingGradeOption(char code = ')') { SetCode(code); }

    // Any other character is kept as the code and leaves the grades as they were.
    void SetCode(char code);
    char Code() const { return code_; }
    // Whether readings of grade 1 to 3 are allowed.
    bool Allows(int grade) const { return grade >= 1 && grade <= 3 && allowed_[grade - 1]; }

private:
    std::array<bool, 3> allowed_{};
    char code_ = ')';
};

// A setting of one code.
struct CodeSetting {
    std::int32_t code = 23;
};

} // namespace enja
