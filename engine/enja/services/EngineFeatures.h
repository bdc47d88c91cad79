// The optional features the engine says it has, by name: the name is compared in the ANSI
// code page without regard to ASCII case; a known name is answered 1, any other 0, and
// "AddSentencesToTMA" as the engine answers "TMAs".
#pragma once

#include "platform/base/Types.h"

#include <optional>
#include <string_view>

namespace enja {

struct FeatureAnswer {
    LONG supported = 0;
    // The name whose answer is this one's, when the engine answers it as another.
    std::optional<std::u16string_view> answeredAs;
};

FeatureAnswer LookUpFeature(std::u16string_view name);

} // namespace enja
