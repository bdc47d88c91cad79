// What the dictionary browsing service reads of a FinePOS and a paraphrase, named for
// what it means there: the fine code, the base form of a form, whether inflection lists
// leave a form out, preference and dispreference marks, and the Japanese conjugation
// class and word class of a translation.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <string>

namespace enja {

// The grammar symbol of the FinePOS's category; empty for a code the grammar lacks.
std::string FineCodeOf(const FinePOS_EX& finePOS);
// The base form's FinePOS: the leader of the form's group (itself for a base form).
FinePOS_EX BaseFinePOS(const FinePOS_EX& form);
// A form that inflection lists leave out: the FinePOS's skip bit (never set in user
// dictionaries).
bool IsExcludedForm(const FinePOS_EX& form);
// The 3-bit preference class (0 to 7).
int PreferenceClass(const FinePOS_EX& finePOS);
// The dispreference marks: the FinePOS's and the paraphrase's mark bits.
bool IsDispreferred(const FinePOS_EX& finePOS);
bool IsDispreferred(const Paraphrase_EX& paraphrase);
// The conjugation class of a translation: its inflection pattern.
int ConjugationClass(const Paraphrase_EX& paraphrase);
// The word class the Japanese conjugator takes for a fine-code index; -1 for phrase
// codes and codes of no word class.
int JapaneseWordClass(int fineCodeIndex);

} // namespace enja
