// The installed engines as the machine's TranslationEngines key lists them: one description
// per valid ordinary entry, in ascending full-name order, and the engine ProgIDs of the valid
// wildcard entries in the order the registry enumerates them.
#pragma once

#include "locator/TranslationEngineSpecification.h"

#include <string>
#include <vector>

namespace locator {

struct InstalledEngines {
    std::vector<com::ComPtr<TranslationEngineSpecification>> engines;
    std::vector<std::string> wildCardProgIDs;
};

// Reads the key. A missing key gives empty lists; an entry that cannot be opened or read, or
// that names no engine, is skipped; a sub-key name of 1024 characters or more ends the
// enumeration.
InstalledEngines ReadInstalledEngines();

// True when full name `a` sorts before `b`: UTF-16 code units compared as unsigned numbers.
bool FullNameLess(const std::string& a, const std::string& b);

} // namespace locator
