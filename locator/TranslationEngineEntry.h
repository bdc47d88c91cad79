// One installed engine's entry under the machine's TranslationEngines key, as the locator
// reads it: the wildcard flag and the narrow (ANSI code page) texts of the entry's name and
// of the values it names.
#pragma once

#include "platform/registry/Registry.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace locator {

// The key every engine's registration writes its entry under, in the machine's hive.
inline constexpr const char* kTranslationEnginesKey = "Software\\Quillmark_Corp\\KMaxV4\\TranslationEngines";

struct TranslationEngineEntry {
    bool wildCard = false;
    std::string fullName; // the entry's sub-key name
    std::string sourceLanguage;
    std::string targetLanguage;
    std::string engineProgID;
    std::string preferencesEditorProgID;
    std::string dictionaryBrowserProgID;
    std::string userDictionaryEditorProgID;
    std::string tmaEditorProgID;
    std::string fuzzyMatchEditorProgID;
};

// An entry without a name or without an engine ProgID.
class RegistryEntryNotFound : public std::runtime_error {
public:
    RegistryEntryNotFound() : std::runtime_error("the registry entry names no engine") {}
};

// Reads the entry of the open sub-key `key` named `name`. A string value counts only as
// REG_SZ and `WildCard` only as a 4-byte REG_DWORD; anything else reads as missing. Throws
// RegistryEntryNotFound when the name or the engine ProgID is empty.
TranslationEngineEntry ReadTranslationEngineEntry(HKEY key, std::string_view name);

} // namespace locator
