// What "RegServer" and "UnregServer" of the Japanese-to-English engine program write and
// remove of its own in the registration both engines share (server::RegisterTranslationEngine):
// the class of `TranslationEngine`, its ProgID, and the values of its one entry among the
// translation engines that the engine locator lists.
#pragma once

#include "engine/server/EngineRegistration.h"

namespace jaen {

extern const server::EngineRegistrationValues kEngineRegistration;

} // namespace jaen
