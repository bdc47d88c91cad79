// Copies that the acceptors make when they build a derived entry in a look-up's temporary
// dictionary from an entry found in another dictionary: a FinePOS's attributes, a
// translation's attributes and its learned weight.
#pragma once

#include "engine/enja/dict/Handles.h"

namespace enja {

// Category, flags, class, weight, sub-part-of-speech texts and domain items; the class
// (the reading class) of the copy is 0.
void CopyFinePOSAttributes(const FinePOS_EX& from, const FinePOS_EX& to);

// Japanese text, its inflection and pattern, key, semantic sets, attribute bits, second
// text, class, flag and weight.
void CopyParaphraseAttributes(const Paraphrase_EX& from, const Paraphrase_EX& to);

// The learned weight of (from FinePOS, from translation) given to (to FinePOS, to
// translation), when both dictionaries learn and the pair has one.
void CopyLearnedValue(const FinePOS_EX& fromFinePOS, const Paraphrase_EX& fromParaphrase, const FinePOS_EX& toFinePOS,
                      const Paraphrase_EX& toParaphrase);

// A new FinePOS of the entry with every translation of the given one copied to it.
FinePOS_EX CopyFinePOSWithTranslations(const FinePOS_EX& from, const Entry_EX& to);

} // namespace enja
