// The spelling-variant tables compiled from data/grammar/affixes/spelling-variants.txt by
// tools/grammar/grammar_tables.py: the record types of their rows and the tables.
#pragma once

#include <cstddef>

namespace enja::data {

// A stretch of a word that is also tried written another way.
struct InfixVariantRow {
    const char* from;
    const char* to;
    int minimumRest; // the word's length less the stretch's must be at least this
    bool stop; // the row ends the tries at its position, producing nothing
};

// An ending that is also tried written another way (a suffix rewrite).
struct EndingVariantRow {
    const char* from;
    const char* to;
    int minimumStem;
};

extern const InfixVariantRow kInfixVariants[];
extern const std::size_t kInfixVariantsCount;
extern const EndingVariantRow kEndingVariants[];
extern const std::size_t kEndingVariantsCount;

} // namespace enja::data
