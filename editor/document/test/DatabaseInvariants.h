// The layout every sentence database keeps between operations, checked from outside: for
// the tests and the fuzz target.
#pragma once

#include "editor/document/SentenceDatabase.h"

#include <string>

namespace editor::testing {

// Empty when the ranges tile both texts, every sentence but the last ends with exactly one
// U+0000 (its last character), the last holds none, and every annotation lies inside its
// sentence; else what is wrong.
std::string InvariantFaults(SentenceDatabase& database);

} // namespace editor::testing
