// The start-up step that chooses the interface language from the common preferences: the
// stored "CurrentUILanguage", or the language of the user's environment when
// "UseOSUserDefaultUILanguage" is set (or absent). A first start stores "Japanese" and the
// flag 0.
#pragma once

namespace client {

// Chooses the language, makes it the process's UILanguageIndex and returns it. Throws
// RegistryEntryNotFound when the common preferences key can be neither opened nor created.
int SelectUILanguage();

} // namespace client
