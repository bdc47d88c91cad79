// The grammar tables compiled from the readable sources under data/grammar by
// tools/grammar/grammarc.py: the record types of their rows and the tables.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>

namespace enja::data {

// A conjugation class code and the Japanese category name it belongs to.
struct ConjugationClassRow {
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
// The category names by code ("" for a code without a name), ended by a null entry, and
// the named codes in the byte order of their names.
extern const char* const kCategoryNames[];
extern const std::size_t kCategoryNamesCount;
extern const WORD kCategoryNameIndex[];
extern const std::size_t kCategoryNameIndexCount;
extern const CategorySetAssignment kBuiltInCategorySets[];
extern const std::size_t kBuiltInCategorySetsCount;
extern const DescriptorRow kBuiltInDescriptors[];
extern const std::size_t kBuiltInDescriptorsCount;

} // namespace enja::data
