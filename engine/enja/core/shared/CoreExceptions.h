// The exceptions of the translation core: an analysis limit reached, memory exhausted
// inside the core, and a request ended without a word to the user.
#pragma once

#include <stdexcept>

namespace enja {

// An analysis limit was reached; the chart parse turns it into its partial result, and
// the translator retries the sentence with more pruning.
class HitLimitException : public std::runtime_error {
public:
    HitLimitException() : std::runtime_error("an analysis limit was reached") {}
};

// Memory ran out inside the core; the sentence fails, the run goes on.
class xalloc_dead_core : public std::runtime_error {
public:
    xalloc_dead_core() : std::runtime_error("the translation core ran out of memory") {}
};

// The request ends quietly; it passes every handler of a sentence.
class SilentExitException : public std::runtime_error {
public:
    SilentExitException() : std::runtime_error("the request ended") {}
};

} // namespace enja
