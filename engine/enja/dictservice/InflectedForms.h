// The English forms and Japanese conjugations a result entry reports: which forms of a
// base FinePOS an inflection name selects (by the inflection code in each form's first
// feature text), the text a client sees for a form (headword, then a phrasal verb's
// particle and preposition), and the translation conjugated to the form tag an
// inflection name asks for.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

inline constexpr std::u16string_view kMatchAnyInflection = u"Match Any Inflection";

// The forms of the base, in the dictionary's order and without excluded ones, whose
// inflection code fits the named inflection.
std::vector<FinePOS_EX> SelectInflectedForms(const FinePOS_EX& base, std::u16string_view inflection);
// The headword of the form's entry; for verbs and adjectives taking a preposition, its
// particle and preposition after it with blanks for "_".
std::u16string FormText(const FinePOS_EX& form);
// The texts of the selected forms, duplicates kept.
std::vector<std::u16string> InflectedFormTexts(const FinePOS_EX& base, std::u16string_view inflection);
// What a result entry reports for an English inflection of its paraphrase's FinePOS: the
// forms of the inflection when the FinePOS's part of speech has it, every form for
// "Match Any Inflection", else nothing.
std::vector<std::u16string> SourceInflectionTexts(const Paraphrase_EX& paraphrase, std::u16string_view inflection);

// The Japanese form tag of a translation inflection name; none for a base form and for
// names of no form.
std::optional<std::string_view> TranslationFormTag(std::u16string_view inflection);
// The translation in a form: its stored text cleaned and conjugated by the paraphrase's
// conjugation class and its FinePOS's word class.
std::u16string ConjugateTranslation(const Paraphrase_EX& paraphrase, std::string_view tag);
// What a result entry reports for a translation inflection: the conjugated translation,
// or the translation as shown for a name of no form.
std::u16string TranslationInflectionText(const Paraphrase_EX& paraphrase, std::u16string_view inflection);

} // namespace enja
