// How the entry editor shows a stored attribute value of this engine's user-dictionary
// entries: an empty value as what the library does without one ("自動推定" and the like),
// coded values as their meaning, and irregular English forms, written after a "/", as the
// forms themselves. Every result is a new text; names are matched exactly.
#pragma once

#include <string>
#include <string_view>

namespace jaen {

// The text shown for a source attribute's value.
std::u16string SourceAttributeForUI(std::u16string_view sourcePartOfSpeech, std::u16string_view name,
                                    std::u16string_view value);
// The text shown for a translation attribute's value; "活用語" picks a word of the
// translation text.
std::u16string TranslationAttributeForUI(std::u16string_view translation, std::u16string_view translationPartOfSpeech,
                                         std::u16string_view name, std::u16string_view value);

// The word of the translation that inflects: the value counts words from 1 (at single
// spaces, after trimming spaces at both ends); a value that is no number above 0 names the
// last word, and so does one past the end. "自動推定" for a blank translation.
std::u16string InflectingWord(std::u16string_view translation, std::u16string_view value);

} // namespace jaen
