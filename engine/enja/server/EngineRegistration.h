// What "RegServer" and "UnregServer" of the English-to-Japanese engine program write and
// remove of its own in the registration both engines share (server::RegisterTranslationEngine):
// the class of `TranslationEngine`, its ProgID, and the values of the engine's entry under
// "Software\Quillmark_Corp\KMaxV4\TranslationEngines", through which the engine locator
// learns that the engine is installed.
#pragma once

#include "engine/server/EngineRegistration.h"

namespace enja {

// The name of the engine's entry under TranslationEngines.
inline constexpr const char16_t* kEngineEntryName = u"K MAX V4 E to J Translation Engine 7.0";

extern const server::EngineRegistrationValues kEngineRegistration;

} // namespace enja
