// The text form in which grammar data and dictionaries write semantic feature sets
// ("N townname personname product", "SUBJ human", "OBJ1 -animate", quoted names), read
// into the four feature sets of a translation or parse node, and the two built-in
// triples of noun slots.
#pragma once

#include "engine/enja/dict/FeatureSet.h"

#include <array>
#include <string_view>

namespace enja {

using FeatureSets = std::array<FeatureSet, 4>;

// Clears the four sets and fills them from the text: "N" marks the first set as a noun
// set, "SUBJ", "OBJ1" and "OBJ2" make the first, second or third set current as a
// role-marked set, a quoted word is a name, a semantic category name (with "+" or, for an
// excluded category, "-" before it) is a code; unknown words are ignored, as are an
// eleventh code and a third name of one set. After "SUBJ", "human" becomes "dospeak"
// followed by "human".
void FeatureSetsFromText(FeatureSets& sets, std::string_view text);

// Whether none of the first three sets has a first code, a first name or a slot flag.
bool FeatureSetsEmpty(const FeatureSets& sets);

// Copies the first set alone (clearing the second and third) when its flag bit 0 is set,
// else all three; the fourth set is never touched.
void AssignFeatureSets(FeatureSets& destination, const FeatureSets& source);

// The semantic slots of a proper noun ("N townname personname product") and of a common
// noun ("N"), made on first use.
const SemanticSlots& ProperNounSemanticSlots();
const SemanticSlots& CommonNounSemanticSlots();

} // namespace enja
