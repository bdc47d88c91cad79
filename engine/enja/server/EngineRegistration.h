// What "RegServer" and "UnregServer" of the English-to-Japanese engine program write and
// remove: the class keys of `TranslationEngine` with its two ProgIDs, and the engine's entry
// under "Software\Quillmark_Corp\KMaxV4\TranslationEngines" in the machine's part of the
// registry, through which the engine locator learns that the engine is installed.
#pragma once

#include "platform/base/HResult.h"

#include <filesystem>

namespace enja {

// The name of the engine's entry under TranslationEngines.
inline constexpr const char16_t* kEngineEntryName = u"K MAX V4 E to J Translation Engine 7.0";

// Applies (or removes) the registration with `program` as the class's local server.
HRESULT RegisterEngineEnJa(const std::filesystem::path& program, bool registering);

} // namespace enja
