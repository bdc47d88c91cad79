// The choice of the engine for a language pair: the configured "EngineConfig_" entries of the
// shared translation-engine preferences ("pair->engine name::major version", or "**LATEST**"
// for the newest version), else the newest version of the first engine the locator lists for
// the pair.
#pragma once

#include "common/services/TranslationEngineSpecificationRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

struct EngineConfigEntry {
    std::string pair;
    std::string engineName;
    std::string version;
    bool latest = false;
};

// Splits an entry at its first "->" and the first "::" after it; false when either is
// missing.
bool ParseEngineConfigEntry(std::string_view entry, EngineConfigEntry& parsed);

// The engine of that name in the major version given, or its newest version; the empty
// reference when the locator knows none.
TranslationEngineSpecificationRef FindEngineSpecification(std::string_view engineName, std::string_view version,
                                                          bool latest);

class EngineConfigList {
public:
    // Reads the entries anew, in index order up to the first missing index.
    void Load();
    // The index of the first well-formed entry for exactly this pair, or -1.
    int FindEntryIndex(std::string_view pair) const;
    // The first entry for the pair, or "".
    std::string GetEntry(std::string_view pair) const;
    // The engine the pair's entry names; the empty reference without an entry.
    TranslationEngineSpecificationRef GetEngineSpecification(std::string_view pair) const;

    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

// The engine for the pair (a narrow pair name such as "English to Japanese"); the empty
// reference when nothing fits. Throws when the locator cannot be created or fails.
TranslationEngineSpecificationRef GetEngineSpecificationForLanguagePair(std::string_view pair);

} // namespace client
