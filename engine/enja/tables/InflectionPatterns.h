// Cells of the conjugation tables written as patterns: "replacement/suffix", where in the
// replacement "C" stands for a class's stem consonant and "E" for its euphonic replacement,
// and a suffix beginning with "P" begins with the class's past-stem letters.
#pragma once

#include "engine/enja/tables/InflectionTables.h"

#include <string>
#include <string_view>

namespace enja::inflection {

// The letters a consonant-stem class puts into the patterns.
struct StemLetters {
    std::string_view c; // stem consonant
    std::string_view e; // euphonic replacement before the past and te endings
    std::string_view p; // past-stem letters
};

// The record a pattern cell stands for.
InflectionRecord ExpandCell(std::string_view cell, const StemLetters& letters, WORD flags);

// The recognition record that accepts "masiou" where the Cohort-P record writes "masyou".
InflectionRecord MasiouVariant(const InflectionRecord& cohortPolite);

// A recognition entry with a replacement and a suffix.
InflectionRecord Recognised(std::string_view replacement, std::string_view suffix, WORD flags);

} // namespace enja::inflection
