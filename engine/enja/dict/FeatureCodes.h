// Translation between the part-of-speech and feature codes stored in dictionaries and the
// indexes of the grammar's category name table, through the fixed table of 610 dictionary
// feature codes and their names.
#pragma once

#include <span>
#include <string_view>

namespace enja {

struct FeatureCode {
    int code;
    std::string_view name;
};

// The dictionary feature codes, in ascending byte order of their names.
std::span<const FeatureCode> FeatureCodeTable();

// The grammar category index of a dictionary code: the index of the code's name in the
// category name table; 0 when the table has no name for the code; the code itself when
// the grammar does not know the name.
int FeatureIndexFromCode(int code);

// The dictionary code of a grammar category index: the code of the category's name; 1
// when the name is not a dictionary feature.
int FeatureCodeFromIndex(int index);
inline int DictionaryCodeOfFeature(int index) { return FeatureCodeFromIndex(index); }

} // namespace enja
