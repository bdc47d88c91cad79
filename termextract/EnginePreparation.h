// Getting an engine ready for a run by language pair: the engine that the engine
// configuration list or the locator gives for the pair, with its default preferences, the
// stored style loaded over them (a style that is missing or unreadable leaves the defaults),
// only the dictionaries that still validate, the run's own dictionary list when it has one,
// and the result handed to the engine only when it differs from what the engine holds.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <vector>

namespace termextract {

// The prepared engine, or null when no engine serves the pair. Throws the failures of the
// locator and of the engine's preferences (E_OUTOFMEMORY when the engine holds none).
com::ComPtr<ITranslationEngine3> PrepareEngineForPair(const std::string& languagePair, const std::string& styleName,
                                                      const std::vector<std::u16string>& dictionaries);

// The interface-language step of the common preferences: unless the system's language is to
// be used, a missing "CurrentUILanguage" is written as "English". Registry failures are
// ignored.
void ApplyInterfaceLanguage();

} // namespace termextract
