// The mappings between the translation library's Japanese part-of-speech names and the
// English names the browsing interfaces use, and the one-line text of an entry's
// translations that a look-up shows and filters.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// The English name of a library part of speech (exact comparison); "Special" for any name
// the table does not know, the empty name included.
std::u16string JapanesePOSToEnglish(std::u16string_view japanese);
// The library's name for an English part of speech (exact comparison); the empty name for
// any other.
std::u16string EnglishPOSToJapanese(std::u16string_view english);
// The translation texts joined by ", ", a separator placed before each text once the
// joined text is not empty: an empty translation after a text leaves two separators in a
// row, empty ones before the first text leave nothing.
std::u16string JoinTranslationTexts(const std::vector<TranslationInfo>& translations);

} // namespace jaen
