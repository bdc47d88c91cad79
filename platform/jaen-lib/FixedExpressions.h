// Everyday fixed expressions (greetings, thanks, apologies) that a sentence can be alone:
// English says each with a set phrase of its own, not word by word.
#pragma once

#include <optional>
#include <string_view>

namespace jaenlib {

// The English of a sentence that is a fixed expression and nothing else, without its closing
// mark unless it is a question; the Japanese is the sentence's words joined, without
// punctuation.
std::optional<std::string_view> FixedExpression(std::string_view japanese);

} // namespace jaenlib
