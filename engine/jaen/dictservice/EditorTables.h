// The attribute tables of this engine's user-dictionary entries: the source attributes of
// each Japanese part of speech with their values and defaults, the English parts of speech
// of each Japanese one, and the translation attributes of each English part of speech with
// their values and defaults. Names are matched exactly; a name the tables do not know gives
// the list of one empty name, or the empty default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

using Names = std::vector<std::u16string>;

Names SourceAttrNames(std::u16string_view sourcePartOfSpeech);
Names SourceAttrValues(std::u16string_view sourcePartOfSpeech, std::u16string_view name);
std::u16string SourceAttrDefaultValue(std::u16string_view sourcePartOfSpeech, std::u16string_view name);
Names TranslationPOSNames(std::u16string_view sourcePartOfSpeech);
Names TranslationAttrNames(std::u16string_view translationPartOfSpeech);
Names TranslationAttrValues(std::u16string_view translationPartOfSpeech, std::u16string_view name);
std::u16string TranslationAttrDefaultValue(std::u16string_view translationPartOfSpeech, std::u16string_view name);

} // namespace jaen
