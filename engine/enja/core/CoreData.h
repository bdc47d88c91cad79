// The fixed vocabularies of the translation core compiled from data/grammar by
// tools/grammar/grammar_tables.py.
#pragma once

#include <cstddef>

namespace enja::data {

// The subject-domain names by domain number, ended by a null.
extern const char* const kDomainNames[];
extern const std::size_t kDomainNamesCount;

} // namespace enja::data
