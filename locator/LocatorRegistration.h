// What "RegServer" and "UnregServer" of the locator program write and remove: the class keys
// of `TranslationEngineLocator` with its two ProgIDs and its local server, and the locator's
// type library. The locator writes nothing under TranslationEngines; it only reads it.
#pragma once

#include "platform/base/HResult.h"

#include <filesystem>

namespace locator {

inline constexpr const char16_t* kLocatorProgID = u"EngineLocator.Locator";

// Writes the class keys with `program` as the local server, then registers the type library
// that `program` carries. S_OK, or the first failure (which ends the step).
HRESULT RegisterEngineLocator(const std::filesystem::path& program);
// Removes the class keys and the type library's registration; failures are not reported.
void UnregisterEngineLocator(const std::filesystem::path& program);

// Registers the type library that `program` carries (or the ".tlb" beside it).
HRESULT RegisterLocatorTypeLibrary(const std::filesystem::path& program);

} // namespace locator
