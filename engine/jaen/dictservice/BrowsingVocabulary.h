// The fixed vocabulary of the engine's dictionary browsing service: the parts of speech of
// both sides, the English inflection names of each part of speech, and what a look-up may
// ask for (sides, modes, parts of speech). Each list is written here once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// The Japanese side's parts of speech, in the order clients are shown them.
const std::vector<std::u16string>& SourcePartsOfSpeech();
// The English side's parts of speech.
const std::vector<std::u16string>& TranslationPartsOfSpeech();
// The English inflection names of a part of speech (compared exactly); "Base Form" alone
// for a name the table does not know.
const std::vector<std::u16string>& TranslationInflectionNames(std::u16string_view partOfSpeech);

const std::vector<std::u16string>& SupportedLookupOns();
const std::vector<std::u16string>& SupportedLookupModes();
const std::vector<std::u16string>& SupportedLookupPOSes();

} // namespace jaen
