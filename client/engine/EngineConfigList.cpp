/*
 * Resolves a language pair to an engine in two stages: the configured entries first, then the
 * locator's own list. An EngineConfigList holds the raw entry texts and parses them again at each
 * look-up, so Load must run before a look-up can find anything.
 * GetEngineSpecificationForLanguagePair does this with a new list on each call, so changed
 * preferences take effect without any notice.
 */
#include "client/engine/EngineConfigList.h"

#include "client/engine/EngineLocatorClient.h"
#include "client/engine/NumberedStrings.h"

#include "common/prefs/SharedPrefFiles.h"

namespace client {

namespace {

constexpr std::string_view kPairSeparator = "->";
constexpr std::string_view kVersionSeparator = "::";
constexpr std::string_view kLatestMarker = "**LATEST**";

} // namespace

bool ParseEngineConfigEntry(std::string_view entry, EngineConfigEntry& parsed)
{
    const std::size_t arrow = entry.find(kPairSeparator);
    if (arrow == std::string_view::npos)
        return false;
    const std::size_t nameStart = arrow + kPairSeparator.size();
    // Searched after the arrow, so that a "::" inside the pair never gives a name of
    // negative length.
    const std::size_t colons = entry.find(kVersionSeparator, nameStart);
    if (colons == std::string_view::npos)
        return false;
    // "English to Japanese->Abc::3" has its arrow at 19, the name from 21 and the colons at 24,
    // which gives the name "Abc" and the version "3". The output is written only from here on, so
    // a failed parse leaves it untouched.
    parsed.pair = entry.substr(0, arrow);
    parsed.engineName = entry.substr(nameStart, colons - nameStart);
    parsed.version = entry.substr(colons + kVersionSeparator.size());
    parsed.latest = parsed.version == kLatestMarker;
    return true;
}

TranslationEngineSpecificationRef FindEngineSpecification(std::string_view engineName, std::string_view version,
                                                          bool latest)
{
    const EngineLocatorClient locator;
    if (latest)
        return locator.GetLatestForVersionIndependentFullName(engineName);
    for (const TranslationEngineSpecificationRef& specification :
         locator.GetAllTranslationEnginesForVersionIndependentFullName(engineName)) {
        // The version must match as exact text; the first match in the locator's order wins.
        if (specification.GetMajorVersionName(kNarrow) == version)
            return specification;
    }
    return {};
}

void EngineConfigList::Load()
{
    entries_.clear();
    XQPrefsFile_TranslationEnginePrefs prefs;
    ReadNumberedStrings(prefs, "EngineConfig_", entries_);
}

int EngineConfigList::FindEntryIndex(std::string_view pair) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        EngineConfigEntry parsed;
        // A malformed entry is passed over but still counts, so the result indexes entries_
        // directly.
        if (ParseEngineConfigEntry(entries_[i], parsed) && parsed.pair == pair)
            return static_cast<int>(i);
    }
    return -1;
}

std::string EngineConfigList::GetEntry(std::string_view pair) const
{
    const int index = FindEntryIndex(pair);
    return index < 0 ? std::string() : entries_[static_cast<std::size_t>(index)];
}

TranslationEngineSpecificationRef EngineConfigList::GetEngineSpecification(std::string_view pair) const
{
    EngineConfigEntry parsed;
    // Without an entry the text is "", which has no arrow and fails to parse.
    if (!ParseEngineConfigEntry(GetEntry(pair), parsed))
        return {};
    return FindEngineSpecification(parsed.engineName, parsed.version, parsed.latest);
}

TranslationEngineSpecificationRef GetEngineSpecificationForLanguagePair(std::string_view pair)
{
    EngineConfigList list;
    list.Load();
    // A configured entry is final: when the locator does not know its engine or version, the
    // answer is the empty reference and the search below is not tried.
    if (!list.GetEntry(pair).empty())
        return list.GetEngineSpecification(pair);
    const EngineLocatorClient locator;
    const std::vector<std::string> names = locator.GetAllVersionIndependentFullNamesForLanguagePair(pair, true);
    return names.empty() ? TranslationEngineSpecificationRef() : locator.GetLatestForVersionIndependentFullName(names.front());
}

} // namespace client
