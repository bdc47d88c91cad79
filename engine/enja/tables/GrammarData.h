// The grammar tables compiled from the readable sources under data/grammar by
// tools/grammar/grammar_tables.py: the record types of their rows and the tables.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>

namespace enja::data {

// A conjugation class code and the Japanese category name it belongs to.
struct ConjugationClassRow {
    int code;
    const char* name;
};

// A grammar category code that this build names.
struct CategoryNameRow {
    int code;
    const char* name;
};

// The code sets of a category's three sub-part-of-speech texts.
struct CategorySetAssignment {
    const char* category;
    int sets[3];
};

// A position descriptor that this build fixes, by number.
struct DescriptorRow {
    int number;
    int bitCount;
    int firstBit;
    int value3;
    const char* characters;
    BYTE codes[16];
    const char* defaultCharacter; // one character, or null when the position has none
};

extern const char* const kSemanticCategoryNames[];
extern const std::size_t kSemanticCategoryNamesCount;
extern const char* const kJapaneseCategoryNames[];
extern const std::size_t kJapaneseCategoryNamesCount;
extern const ConjugationClassRow kConjugationClasses[];
extern const std::size_t kConjugationClassesCount;
extern const CategoryNameRow kBuiltInCategoryNames[];
extern const std::size_t kBuiltInCategoryNamesCount;
extern const CategorySetAssignment kBuiltInCategorySets[];
extern const std::size_t kBuiltInCategorySetsCount;
extern const DescriptorRow kBuiltInDescriptors[];
extern const std::size_t kBuiltInDescriptorsCount;

} // namespace enja::data
