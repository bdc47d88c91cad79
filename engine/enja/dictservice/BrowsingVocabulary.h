// The names this engine's dictionary browsing speaks: parts of speech, the inflection
// names of each part of speech on the English and the Japanese side, which Japanese
// inflections a browser shows by default, and the semantic slots of each part of speech.
// The schema hands them to clients; the entry objects enumerate an entry's inflections
// and slots with the same lists, and the English inflector takes its kinds by these names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace enja {

using NameList = std::vector<std::u16string>;

// "Noun" to "Special", the same on both sides.
const NameList& BrowsingPartsOfSpeech();
// The lists of a part of speech, compared exactly; empty for any other name.
NameList SourceInflectionNamesFor(std::u16string_view partOfSpeech);
NameList TranslationInflectionNamesFor(std::u16string_view partOfSpeech);
NameList SemanticSlotNamesFor(std::u16string_view partOfSpeech);
// The inflection kind code the English inflector takes for an inflection name; "Singular"'s
// code for any other name.
int InflectionKindFromName(std::u16string_view inflection);
// Whether a browser shows the Japanese inflection by default.
bool TranslationInflectionShownByDefault(std::u16string_view inflection);

} // namespace enja
