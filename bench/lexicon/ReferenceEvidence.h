// What the lexicon benchmark takes as evidence that a reference sentence uses a translation:
// a text long or specific enough not to occur in most sentences by chance, found in the
// reference at a character boundary. Texts are Shift-JIS.
#pragma once

#include <string>
#include <string_view>

namespace bench {

// The stem of a stored text: its characters before the first ASCII one (食べ- gives 食べ).
std::string StoredStem(std::string_view stored);

// The text whose presence shows the translation: the stem when it holds a kanji or two
// characters or more; else the dictionary form (なr-, なる) when that has two or more;
// else nothing. A lone kana occurs in most sentences, a verb's stem kana (な of なる, い
// of いる) among them.
std::string Evidence(std::string_view stem, std::string_view form);

// Whether the non-empty text occurs in the reference starting at one of its characters
// (not at the second byte of a double-byte one).
bool OccursInReference(std::string_view reference, std::string_view text);

} // namespace bench
