// The process-wide registry of free features: the preposition and particle words that a
// sub-part-of-speech text may name instead of a code. The names of the compiled atom table
// (the built-in free features, then the grammar's atoms) have fixed indexes; any other name
// gets the next index the first time it is seen and keeps it until the process ends. Any
// thread may use it.
#pragma once

#include <string>
#include <string_view>

namespace enja {

// Index 0, the name of no free feature.
inline constexpr std::string_view kFreeFeatureBadValue = "<<FreeFeaturesBadValue>>";

// The index of a name, added when new.
int FreeFeatureIndex(std::string_view name);

// The name of an index; empty when no name has it.
std::string FreeFeatureName(int index);

} // namespace enja
