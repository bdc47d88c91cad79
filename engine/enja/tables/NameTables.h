// The three category vocabularies of the English-to-Japanese engine (grammar categories,
// semantic categories and Japanese categories) and what a Japanese category's name tells:
// its conjugation class and its coarse class.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace enja {

inline constexpr int kSemanticCategoryCount = 657;
inline constexpr int kJapaneseCategoryCount = 270;

// The grammar category names of the installed table set (the grammar symbol names), by code.
std::span<const char* const> GrammarSymbolNames();
// The semantic category names, by semantic code.
std::span<const char* const> SemanticCategoryNames();
// The Japanese category names, by Japanese category code; the inflection patterns of
// translations are these codes.
std::span<const char* const> JapaneseCategoryNames();
inline std::span<const char* const> InflectionPatternNames() { return JapaneseCategoryNames(); }

// The name of a code, or null for a code without one (outside the table or, for grammar
// categories, a phrase code of 15000 or more).
const char* CategoryName(int code);
const char* SemanticCategoryName(int code);
const char* JapaneseCategoryName(int code);

// The code of a semantic category name (exact comparison); none when it is not one.
std::optional<int> SemanticCategoryCode(std::string_view name);

// The conjugation class code of a Japanese category: the code paired with its name (a name
// holding "DUMMY" counts as "SUPPRESS"); 0 when no pair has the name.
int ConjugationClassOf(int japaneseCode);

// The Japanese category code of the first name paired with a conjugation class code; 0
// when no pair has the code or the name is no category.
int JapaneseCodeOfClass(int classCode);

// The coarse class of a Japanese category, 1 to 6, from its name: "VADJ"... 3, "V"... 2,
// "NA"... 3, "ADJ"... 3, "ADV"... 4, exactly "N" 1, "PostP"..., "Acc"... or "Nom"... 5,
// anything else (and a code without a name) 6.
int JapaneseCategoryClass(int japaneseCode);

// The dictionaries' names for the conjugation class and the coarse class of an inflection
// pattern.
inline int PatternFormCode(int pattern) { return ConjugationClassOf(pattern); }
inline int PatternTableKind(int pattern) { return JapaneseCategoryClass(pattern); }

} // namespace enja
