// The configuration of a translation run built from a preference set: its opened dictionary
// chain, the markup settings and the block of numeric settings every translation chain
// copies, with the mapping of each preference onto that block. Building it opens files and
// can fail; the preferences object builds it once per change of the set and shares it.
#pragma once

#include "engine/enja/prefs/DictionaryChain.h"
#include "engine/framework/RunSettings.h"

#include <memory>
#include <string>

namespace enja {

class PreferenceSet;

struct DecorePrefs {
    bool dictionariesOpened = false;
    DictionaryChain chain;
    bool allowNoSystemDictionary = false;
    bool html = false;
    bool sgml = false;
    std::u16string htmlBaseURL;    // only when HTML is on
    std::u16string htmlLinkPrefix; // only when HTML is on
    framework::RunSettings runSettings;
    std::string sgmlPublicDocType;
};

// Applies the set's preferences to the block's numeric, flag and file fields, starting from
// whatever the block holds; a preference that is missing or not one of its keywords leaves
// its field as it is.
void ApplyPreferenceSettings(const PreferenceSet& set, framework::RunSettings& settings);

// Builds a whole configuration; throws what building the dictionary chain throws.
std::shared_ptr<const DecorePrefs> BuildDecorePrefs(IUnknown* preferences, IDispatch* errorInterface,
                                                    bool allowNoSystemDictionary);

} // namespace enja
