// The inflected Japanese form of a dictionary translation, as entries report it: the
// translation in the mixed notation (stem in kanji or kana, a "-" at the stem boundary,
// the inflecting ending romanised, as 読m- or 食べ-) is conjugated through the inflection
// tables of its pattern and turned into kana.
#pragma once

#include "engine/enja/dict/CopulaRewrite.h"

#include <string>
#include <string_view>

namespace enja {

// The kana of text in the named form (the first form when none is named or the table has
// no such form) of the inflection pattern; copulaPair is the pair a forward copula rewrite
// of the text used, if any. A pattern without a conjugation table gives the base form of
// the text in the internal notation, and failing that the kana of the text.
std::string InflectTranslation(std::string_view text, int pattern, int translationClass,
                               std::string_view formName = {}, int copulaPair = kNoCopulaPair);

// The translation without its first "-MO2" and then its first "-MO"; empty when what is
// left is no romanised Japanese (it begins with "xx", or holds a capital letter other than
// the small vowels, N and Q, or one at the start or after a "-", before any "{").
std::string CleanTranslation(std::string_view text);

// The inflected form that an in-memory entry reports for a translation: the cleaned
// translation in the first form of its pattern, for the class of the FinePOS's category.
std::string BuildTranslationInflection(std::string_view translation, int pattern, int symbol);

} // namespace enja
