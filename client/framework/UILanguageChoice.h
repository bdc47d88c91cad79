// The start-up step that chooses the interface language from the common preferences: the
// stored "CurrentUILanguage", or the language of the user's environment when
// "UseOSUserDefaultUILanguage" is set (or absent). A first start stores "Japanese" and the
// flag 0. Programs that exist in English and Japanese only make their choice among those
// two: there a Spanish setting gives English.
#pragma once

namespace client {

// The interface languages a program offers; each program chooses once at start-up, before
// the language is selected. Until then every program offers the three.
enum class UILanguageOffer { eEnglishJapaneseOrSpanish, eEnglishOrJapanese };
void SetUILanguageOffer(UILanguageOffer offer);

// Chooses the language among those offered, makes it the process's UILanguageIndex and
// returns it. Throws
// RegistryEntryNotFound when the common preferences key can be neither opened nor created.
int SelectUILanguage();

} // namespace client
